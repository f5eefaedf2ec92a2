#include "engine/Handle.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Slots come in chunks that never move, so a handle reads its generation
// without a lock while targets are made and freed.
constexpr std::uint32_t kChunkBits = 12;
constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
constexpr std::uint32_t kMaxChunks = 1u << 14;  // 64 M targets alive at once

using Generation = std::atomic<std::uint32_t>;

struct GenerationTable {
    std::atomic<Generation*> chunks[kMaxChunks] = {};
    std::mutex mutex;                 // slots taken and given back
    std::vector<std::uint32_t> free;  // given back, to be reused
    std::uint32_t next = 0;           // the first slot never used
};

// Made once and never destroyed: targets may outlive every static.
GenerationTable& Table() {
    static auto* table = new GenerationTable();
    return *table;
}

Generation& GenerationOf(GenerationTable& table, std::uint32_t slot) {
    return table.chunks[slot >> kChunkBits].load(std::memory_order_acquire)[slot & (kChunkSize - 1)];
}

} // namespace

void Lifetime::Take() {
    GenerationTable& table = Table();
    const std::lock_guard lock(table.mutex);
    if (!table.free.empty()) {
        m_slot = table.free.back();
        table.free.pop_back();
    } else {
        ENGINE_ASSERT(table.next < kChunkSize * kMaxChunks, "too many objects and components alive at once");
        if (table.next >= kChunkSize * kMaxChunks) std::abort();  // no slot to give: never hand out a shared one
        m_slot = table.next++;
        if ((m_slot & (kChunkSize - 1)) == 0) {
            auto* chunk = new Generation[kChunkSize];
            for (std::uint32_t k = 0; k < kChunkSize; ++k) chunk[k].store(0, std::memory_order_relaxed);
            table.chunks[m_slot >> kChunkBits].store(chunk, std::memory_order_release);
        }
    }
    m_generation = GenerationOf(table, m_slot).load(std::memory_order_relaxed);
}

void Lifetime::MarkDead() {
    if (m_dead) return;
    m_dead = true;
    GenerationOf(Table(), m_slot).store(m_generation + 1, std::memory_order_relaxed);
}

Lifetime::~Lifetime() {
    MarkDead();
    GenerationTable& table = Table();
    const std::lock_guard lock(table.mutex);
    table.free.push_back(m_slot);
}

bool Lifetime::Current(std::uint32_t slot, std::uint32_t generation) {
    GenerationTable& table = Table();
    const Generation* chunk = table.chunks[slot >> kChunkBits].load(std::memory_order_acquire);
    return chunk && chunk[slot & (kChunkSize - 1)].load(std::memory_order_relaxed) == generation;
}

} // namespace engine
