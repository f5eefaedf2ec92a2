// Cost of one preference write (a committed SQLite transaction in WAL mode)
// and of one read, as the game pays them when saving and loading settings.
#include "engine/PreferenceStore.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class BenchDir {
public:
    BenchDir() {
        char pattern[] = "/tmp/rampage-store-bench-XXXXXX";
        if (const char* made = mkdtemp(pattern)) m_path = made;
    }
    ~BenchDir() {
        std::error_code ec;
        if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
    }
    BenchDir(const BenchDir&) = delete;
    BenchDir& operator=(const BenchDir&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

bool OpenStore(benchmark::State& state, const BenchDir& dir, engine::PreferenceStore& store) {
    std::string error;
    if (dir.path().empty() || !store.Open(dir.path() / engine::PreferenceStore::kFileName, &error)) {
        state.SkipWithError(("cannot open a store: " + error).c_str());
        return false;
    }
    return true;
}

void BM_PrefWriteInt(benchmark::State& state) {
    BenchDir dir;
    engine::PreferenceStore store;
    if (!OpenStore(state, dir, store)) return;
    std::int32_t value = 0;
    for (auto _ : state) {
        // Alternating values, so every write really changes the row.
        store.SetInt("volume", value);
        value ^= 1;
    }
}
BENCHMARK(BM_PrefWriteInt);

void BM_PrefReadInt(benchmark::State& state) {
    BenchDir dir;
    engine::PreferenceStore store;
    if (!OpenStore(state, dir, store)) return;
    store.SetInt("volume", 7);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("volume"));
}
BENCHMARK(BM_PrefReadInt);

} // namespace
