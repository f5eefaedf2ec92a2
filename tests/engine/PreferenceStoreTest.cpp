/*
 * Checks that preferences survive restarts, kills, damaged files and places that cannot be
 * written, using real files in temporary directories. A test typically writes through one
 * PreferenceStore, ends it by a close, a kill or a simulated crash, then opens the same path again
 * and compares keys, file names and logged errors. Forked children stand in for a restart, a crash
 * or a user without special rights, and report back by exit status or a pipe. The log is shared by
 * the whole process, so a test that counts errors must clear it after its setup.
 */
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace preference_store_test {

namespace fs = std::filesystem;
using engine::PreferenceStore;
using Kind = PreferenceStore::Kind;
using namespace std::chrono_literals;

// Besides being an edge value to store, this serves as the fallback in the kill test, where
// AckValue cannot produce it.
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Owns a directory on disk and removes it with its contents when destroyed. Copying is disabled
// because two owners would delete the same directory, the first while the second still used it.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal. On failure the path stays empty, which the users of the
        // class can check.
        char pattern[] = "/tmp/rampage-store-test-XXXXXX";
        if (const char* made = mkdtemp(pattern)) m_path = made;
    }
    ~TempDir() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ec;
        if (!m_path.empty()) fs::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

// Reads the file in binary so that the bytes compare exactly. A file that cannot be opened gives
// an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bare file names instead of full paths, so that the contents of two different directories can be
// compared.
std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

std::vector<std::string> ErrorLines() {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::Snapshot()) {
        if (line.level == engine::LogLevel::Error) lines.push_back(line.text);
    }
    return lines;
}

// Waits for a child; one that outlives the limit is killed, so nothing hangs.
// Returns the wait status, or -1 if the child had to be killed.
int WaitChild(pid_t pid, std::chrono::milliseconds limit) {
    // The steady clock keeps the limit correct even if the system time is changed while waiting.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (true) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return status;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // A blocking wait is fine after SIGKILL, and it reaps the child so that no zombie
            // remains.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(1ms);
    }
}

// Runs `body` in a forked process (a separate SQLite instance and page cache
// view, as after a restart of the game); true when it returned true.
bool RunInChild(const std::function<bool()>& body) {
    // The child has its own copy of the test's memory, so a variable set or an expectation failed
    // inside `body` is not seen by the parent. Only the returned bool gets across, as the exit
    // code.
    const pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (...) {
        }
        // _exit skips destructors of static objects, exit handlers and buffered output inherited
        // from the parent, which would otherwise run or be written a second time. An exception
        // from `body` ends here as exit code 1.
        _exit(ok ? 0 : 1);
    }
    const int status = WaitChild(pid, 30s);
    // -1 has to be ruled out first, since it marks a child that was killed for taking too long and
    // is not a real wait status.
    return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Bytes of a database that SQLite itself made from `sql`.
std::string SqliteFile(const char* sql) {
    TempDir scratch;
    const fs::path file = scratch.path() / "made.sqlite3";
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    // Closed on both paths, as sqlite3_open can hand out a handle even when it fails. Closing
    // before ReadBytes also means that the file is complete when it is read.
    sqlite3_close(db);
    return rc == SQLITE_OK ? ReadBytes(file) : std::string();
}

// A store of ours whose table root page has been overwritten.
std::string StoreWithSmashedPage() {
    TempDir scratch;
    const fs::path file = scratch.path() / PreferenceStore::kFileName;
    {
        PreferenceStore store;
        if (!store.Open(file)) return {};
        // Enough rows to spread the table over several pages, so that page 2 lies inside the file
        // with more data behind it. The store closes at the end of this block, before the bytes
        // are read.
        for (int i = 0; i < 300; ++i) store.SetString(std::string("k").append(std::to_string(i)), std::string(40, 'x'));
    }
    std::string bytes = ReadBytes(file);
    constexpr std::size_t kPage = 4096;  // SQLite's default page size
    // Fewer than 12288 bytes means the layout is not the one expected here. The empty result makes
    // the caller's setup check fail instead of testing an undamaged file.
    if (bytes.size() < 3 * kPage) return {};
    // Overwrites bytes 4096 to 8191, which is page 2. Page 1 with the SQLite header stays valid,
    // so the file still looks like a database and the damage lies deeper.
    std::fill(bytes.begin() + kPage, bytes.begin() + 2 * kPage, '\xa5');
    return bytes;
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated.
std::string Garbage(std::size_t size) {
    std::mt19937 rng(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Gives each test a directory of its own, since gtest constructs a new fixture for every test.
// StorePath is where a store would live in it; no file is there until a test makes one.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // empty path.
        ASSERT_FALSE(m_dir.path().empty()) << "mkdtemp failed";
        engine::Log::Clear();
    }
    fs::path Dir() const { return m_dir.path(); }
    fs::path StorePath() const { return m_dir.path() / PreferenceStore::kFileName; }

private:
    TempDir m_dir;
};

TEST_F(StoreTest, StoreReadsBackInANewProcessWhatAnotherWrote) {
    const fs::path path = StorePath();
    ASSERT_TRUE(RunInChild([&] {
        PreferenceStore store;
        if (!store.Open(path)) return false;
        // Three spellings that differ only in case must remain three keys. A fourth spelling is
        // looked up later and must be absent.
        store.SetInt("volume", 7);
        store.SetInt("Volume", -3);
        store.SetInt("VOLUME", 0);
        store.SetInt("lowest", kIntMin);
        store.SetInt("highest", kIntMax);
        store.SetString("name", "Zoë the 象 🐘");
        store.SetString("blank", std::string_view{});  // null data, not just ""
        store.SetString(std::string_view{}, "under the empty key");
        // Writing a value of the other type must replace the old one, so that the key ends up with
        // a single kind.
        store.SetInt("intThenText", 5);
        store.SetString("intThenText", "five");
        store.SetString("textThenInt", "two");
        store.SetInt("textThenInt", 2);
        store.SetInt("overwritten", 1);
        store.SetInt("overwritten", 11);
        store.SetInt("deleted", 1);
        store.DeleteKey("deleted");
        store.DeleteKey("neverWritten");
        store.Close();
        return true;
    }));

    PreferenceStore store;
    std::string error;
    ASSERT_TRUE(store.Open(path, &error)) << error;
    // The fallbacks differ from every stored value, and from 0 and the empty text, so a key that
    // is present cannot be mistaken for one that is missing.
    constexpr std::int32_t kIntFallback = 424242;
    const std::string textFallback = "fallback";
    const struct {
        std::string_view key;
        Kind kind;
        std::int32_t intValue;
        std::string_view textValue;
    } cases[] = {
        {"volume", Kind::Int, 7, {}},
        {"Volume", Kind::Int, -3, {}},
        {"VOLUME", Kind::Int, 0, {}},
        {"vOLUME", Kind::Absent, 0, {}},
        {"lowest", Kind::Int, kIntMin, {}},
        {"highest", Kind::Int, kIntMax, {}},
        {"name", Kind::Text, 0, "Zoë the 象 🐘"},
        {"blank", Kind::Text, 0, ""},
        {"", Kind::Text, 0, "under the empty key"},
        {"intThenText", Kind::Text, 0, "five"},
        {"textThenInt", Kind::Int, 2, {}},
        {"overwritten", Kind::Int, 11, {}},
        {"deleted", Kind::Absent, 0, {}},
        {"neverWritten", Kind::Absent, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("key '" + std::string(c.key) + "'");
        EXPECT_EQ(store.KindOf(c.key), c.kind);
        EXPECT_EQ(store.HasKey(c.key), c.kind != Kind::Absent);
        // Asking for the wrong type counts as missing: GetInt on "name" gives 424242 although the
        // key exists.
        EXPECT_EQ(store.GetInt(c.key, kIntFallback), c.kind == Kind::Int ? c.intValue : kIntFallback);
        EXPECT_EQ(store.GetString(c.key, textFallback),
                  c.kind == Kind::Text ? std::string(c.textValue) : textFallback);
    }
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreTest, StoreDeleteAllEmptiesTheStoreForGood) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(StorePath()));
        store.SetInt("a", 1);
        store.SetString("b", "two");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // A write after DeleteAll must still be saved, so the reopened store has to hold exactly
        // this one of the three keys.
        store.SetInt("c", 3);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("c", -1), 3);
}

// Round 2, index 15 gives "r2-k15". With the round in the key, later rounds add to the file
// without overwriting what earlier rounds wrote.
std::string AckKey(int round, std::int32_t index) {
    std::string key = "r";
    key += std::to_string(round);
    key += "-k";
    key += std::to_string(index);
    return key;
}
std::int32_t AckValue(int round, std::int32_t index) { return index * 7919 - 1000000 + round; }

// Writes keys in order, acknowledging each completed write on `ackFd`, until
// the parent kills it.
[[noreturn]] void WriteUntilKilled(const fs::path& path, int round, int ackFd) {
    PreferenceStore store;
    if (!store.Open(path)) _exit(2);
    for (std::int32_t i = 0; i < 200000; ++i) {
        // The order matters: the index goes to the pipe only after SetInt has returned, so an
        // index the parent receives stands for a write the store has finished.
        store.SetInt(AckKey(round, i), AckValue(round, i));
        // Four bytes are far below the size up to which a pipe write is atomic, so a kill cannot
        // leave half an index in the pipe. If the pipe is full, the writer waits here for the
        // parent to read.
        if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
    // Reached only if the parent was too slow to kill the writer. The parent expects a death by
    // SIGKILL and reports this exit as a failed run.
    _exit(0);
}

TEST_F(StoreTest, StoreKeepsEveryAcknowledgedWriteWhenTheWriterIsKilled) {
    // A new seed on each run tries different moments for the kill. The trace prints it with a
    // failure so that the same choices can be made again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> ackTarget(200, 2000);
    std::uniform_int_distribution<int> pauseUs(0, 300);

    // Several kills of the same file: recovering from one crash must leave a
    // store that survives the next.
    constexpr int kRounds = 3;
    std::vector<std::int32_t> lastAck(kRounds, -1);
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteUntilKilled(StorePath(), round, fds[1]);
        }
        // The parent has to give up its own write end. Otherwise the draining read after the kill
        // would wait forever, as the pipe would still have a writer.
        close(fds[1]);

        std::string pending;
        std::int32_t acks = 0;
        bool inOrder = true;
        // A read can end in the middle of an index, so leftover bytes wait in `pending` for the
        // next one. With 10 bytes present, two indices are taken and 2 bytes are kept.
        auto takeAcks = [&](const char* data, ssize_t size) {
            pending.append(data, static_cast<std::size_t>(size));
            std::size_t used = 0;
            for (; used + sizeof(std::int32_t) <= pending.size(); used += sizeof(std::int32_t)) {
                std::int32_t index;
                // Copied byte by byte because the position in the string need not be aligned for
                // an integer.
                std::memcpy(&index, pending.data() + used, sizeof index);
                // The writer counts up from 0, so the next index must equal the number received so
                // far. A gap or a repeat makes this false for the rest of the round.
                inOrder = inOrder && index == acks;
                ++acks;
            }
            pending.erase(0, used);
        };

        const int target = ackTarget(rng);
        char buffer[4096];
        while (acks < target) {
            pollfd ready{fds[0], POLLIN, 0};
            if (poll(&ready, 1, 10000) <= 0) break;  // a writer this slow is stuck
            const ssize_t got = read(fds[0], buffer, sizeof buffer);
            if (got <= 0) break;  // the writer ended by itself
            takeAcks(buffer, got);
        }
        // The pause puts the kill anywhere inside a write, not just between them.
        std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(rng)));
        kill(pid, SIGKILL);
        const int status = WaitChild(pid, 10s);
        // Acknowledgements still in the pipe are completed writes too.
        for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;) takeAcks(buffer, got);
        close(fds[0]);

        // Any other ending means that the writer failed or finished by itself, and then the round
        // would not have tested a kill.
        ASSERT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer was not killed mid-run (wait status " << status << ")";
        ASSERT_GE(acks, target) << "the writer stopped acknowledging";
        ASSERT_TRUE(inOrder);
        // Indices start at 0, so 350 acknowledgements mean that 349 is the last index known to be
        // saved.
        lastAck[round] = acks - 1;

        PreferenceStore store;
        std::string error;
        ASSERT_TRUE(store.Open(StorePath(), &error)) << error;
        // Earlier rounds are checked again as well, because recovering from a later crash must not
        // lose what had survived an earlier one.
        for (int r = 0; r <= round; ++r) {
            std::int32_t missing = 0;
            std::int32_t firstMissing = -1;
            for (std::int32_t i = 0; i <= lastAck[r]; ++i) {
                // A missing key returns kIntMin, which is never a value of AckValue, so missing
                // and wrong values are both caught by this one comparison.
                if (store.GetInt(AckKey(r, i), kIntMin) != AckValue(r, i)) {
                    if (missing++ == 0) firstMissing = i;
                }
            }
            EXPECT_EQ(missing, 0) << "round " << r << " lost " << missing << " of " << lastAck[r] + 1
                                  << " acknowledged writes, the first being " << AckKey(r, firstMissing);
            // The write in flight at the kill is either whole or absent.
            const std::string inFlight = AckKey(r, lastAck[r] + 1);
            // The writer may have been killed after saving this key but before acknowledging it,
            // so finding it is allowed. If it is there, its value must be the right one.
            if (store.HasKey(inFlight)) {
                EXPECT_EQ(store.GetInt(inFlight, kIntMin), AckValue(r, lastAck[r] + 1));
            }
        }
        // A crash is not damage: nothing may be moved aside.
        EXPECT_TRUE(ErrorLines().empty());
        store.Close();
        // A clean close folds the WAL into the main file and removes the side files, so the
        // directory holds nothing else.
        EXPECT_EQ(Names(Dir()), std::set<std::string>{PreferenceStore::kFileName});
    }
}

// A player action of several writes around a nested group, framed by single
// writes; each step makes exactly one write statement (the outer Commit is one).
struct ActionStep {
    const char* what;
    std::function<void(PreferenceStore&)> run;
};
const std::vector<ActionStep>& PurchaseSteps() {
    static const std::vector<ActionStep> steps = {
        {"single write before", [](PreferenceStore& s) { s.SetInt("before", 1); }},
        {"begin, take coins",
         [](PreferenceStore& s) {
             s.Begin();
             // Reads the balance inside the group, so the seeded 1500 becomes 500.
             s.SetInt("coins", s.GetInt("coins") - 1000);
         }},
        {"unlock", [](PreferenceStore& s) { s.SetInt("unlocked.lion", 1); }},
        {"nested begin, claim",
         [](PreferenceStore& s) {
             s.Begin();
             s.SetString("claim.day", "2026-12-23");
         }},
        {"drop the pending claim, nested commit",
         [](PreferenceStore& s) {
             // Removes the key that SeedPurchase put there. It must disappear together with the
             // new claim or not at all.
             s.DeleteKey("claim.pending");
             s.Commit();
         }},
        {"commit", [](PreferenceStore& s) { s.Commit(); }},
        {"single write after", [](PreferenceStore& s) { s.SetInt("after", 1); }},
    };
    return steps;
}
// Index of the outer commit in PurchaseSteps, counted from 0. It has to follow any change to that
// list, because the expected contents switch at this step.
constexpr std::size_t kCommitStep = 5;

using Dump = std::map<std::string, std::string>;
// Flattens the known keys into a map that gtest can compare and print. Text is put in quotes so
// that the integer 1 and the text "1" differ, and absent keys are left out.
Dump DumpKeys(const PreferenceStore& store) {
    Dump out;
    for (const char* key : {"coins", "before", "unlocked.lion", "claim.day", "claim.pending", "after"}) {
        switch (store.KindOf(key)) {
            case Kind::Int: out[key] = std::to_string(store.GetInt(key)); break;
            case Kind::Text: out[key] = "'" + store.GetString(key) + "'"; break;
            case Kind::Absent: break;
        }
    }
    return out;
}

// The state before the purchase: 1500 coins and a claim still to be made. The store closes on
// return, so the tests begin from a saved file.
void SeedPurchase(const fs::path& path) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetInt("coins", 1500);
    store.SetInt("claim.pending", 1);
}

TEST_F(StoreTest, StoreGroupKilledAtAnyWriteIsSavedWholeOrNotAtAll) {
    const auto& steps = PurchaseSteps();
    // Runs one case more than there are steps: 0 dies before the first write, and the last case
    // completes the whole action.
    for (std::size_t kill = 0; kill <= steps.size(); ++kill) {
        SCOPED_TRACE("killed before step " + std::to_string(kill) +
                     (kill < steps.size() ? std::string(" (") + steps[kill].what + ")" : std::string(" (never)")));
        // The same action runs twice, once with the simulated crash and once in a process that is
        // really killed. Comparing the two shows that the simulation can be relied on in other
        // tests.
        TempDir simulatedDir, killedDir;
        const fs::path simulated = simulatedDir.path() / PreferenceStore::kFileName;
        const fs::path killed = killedDir.path() / PreferenceStore::kFileName;
        SeedPurchase(simulated);
        SeedPurchase(killed);
        engine::Log::Clear();

        // The same action in a process that really is killed there.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            PreferenceStore store;
            if (!store.Open(killed)) _exit(2);
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // Dies before step `kill` runs. In the last case no step matches, and the process
                // is killed after the loop instead, so it never closes its store.
                if (i == kill) raise(SIGKILL);
                steps[i].run(store);
            }
            raise(SIGKILL);
        }
        const int status = WaitChild(pid, 30s);
        ASSERT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        PreferenceStore crashed;
        ASSERT_TRUE(crashed.Open(simulated));
        // Each step makes one write, so the number of writes allowed before the crash equals the
        // index of the step that must not happen.
        crashed.SimulateCrashAfterWrites(static_cast<int>(kill));
        for (const auto& step : steps) step.run(crashed);
        // The store closes itself at the simulated crash. It stays open only in the last case,
        // where all seven writes are allowed.
        EXPECT_EQ(crashed.IsOpen(), kill == steps.size());
        EXPECT_EQ(crashed.InTransaction(), false);

        // The crashed store is still alive, holding nothing, as a dead process.
        EXPECT_EQ(Names(simulatedDir.path()), Names(killedDir.path()));
        PreferenceStore reopened;
        std::string error;
        ASSERT_TRUE(reopened.Open(simulated, &error)) << error;
        PreferenceStore reopenedKilled;
        ASSERT_TRUE(reopenedKilled.Open(killed, &error)) << error;
        const Dump got = DumpKeys(reopened);
        EXPECT_EQ(got, DumpKeys(reopenedKilled));

        // The expected contents by case: with 0 just the seed, from 1 to 5 also "before", at 6 the
        // whole group, and at 7 also "after". In cases 2 to 5 part of the group had run and must
        // leave no trace.
        Dump expected{{"coins", "1500"}, {"claim.pending", "1"}};
        if (kill > 0) expected["before"] = "1";
        // Case 5 dies just before the outer commit and keeps the old coins; case 6 dies just after
        // it and has everything. The nested commit in step 4 makes no difference.
        if (kill > kCommitStep) {
            expected = {{"coins", "500"}, {"before", "1"}, {"unlocked.lion", "1"}, {"claim.day", "'2026-12-23'"}};
        }
        if (kill == steps.size()) expected["after"] = "1";
        EXPECT_EQ(got, expected);
        // Nothing of a crash reads as damage, and the reopened store takes writes.
        EXPECT_TRUE(ErrorLines().empty());
        reopened.SetInt("after", 2);
        EXPECT_EQ(reopened.GetInt("after"), 2);
    }
}

TEST_F(StoreTest, StoreGroupIsSavedOnlyByItsOutermostCommit) {
    // Each case ends the same open group in a different way. `saved` is both the result `end` must
    // give and whether the group's writes must be found afterwards.
    struct Case {
        const char* name;
        std::function<bool(PreferenceStore&)> end;  // ends the group the test began; its result
        bool saved;
    };
    const Case cases[] = {
        {"commit", [](PreferenceStore& s) { return s.Commit(); }, true},
        {"rollback",
         [](PreferenceStore& s) {
             s.Rollback();
             return false;
         },
         false},
        {"nested group committed, then the outer one",
         [](PreferenceStore& s) {
             // The comma runs the write and then takes the result of Commit, so `inner` is true
             // only if both Begin and the nested Commit succeeded.
             const bool inner = s.Begin() && (s.SetInt("extra", 1), s.Commit());
             // The nested commit saved nothing yet.
             PreferenceStore other;
             // A second connection sees only what has been committed to the file. It must still
             // find the old 1500 coins and no "extra".
             const bool unseen = other.Open(s.Path()) && !other.HasKey("extra") && other.GetInt("coins") == 1500;
             return inner && unseen && s.Commit();
         },
         true},
        {"nested group rolled back, then the outer one committed",
         [](PreferenceStore& s) {
             s.Begin();
             s.SetInt("extra", 1);
             // Rolling back the nested group spoils the whole action, but the outer group stays
             // open until its own end.
             s.Rollback();
             // The rest of an action whose start is gone is dropped too.
             s.SetInt("late", 1);
             const bool stillIn = s.InTransaction();
             // Gives the expected false only if the commit fails and the group was still open
             // before it. Had the nested rollback closed the group, this would return true and the
             // case would fail.
             return s.Commit() || !stillIn;
         },
         false},
        {"Flush inside, then killed at the commit",
         [](PreferenceStore& s) {
             // A flush in an open group must not save the half-finished action. With the crash set
             // to hit the next write, which is the commit, the old values must remain.
             s.Flush();
             s.SimulateCrashAfterWrites(0);  // dies at the commit
             return s.Commit();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.path() / PreferenceStore::kFileName;
        SeedPurchase(path);
        engine::Log::Clear();
        {
            PreferenceStore store;
            ASSERT_TRUE(store.Open(path));
            ASSERT_FALSE(store.InTransaction());
            ASSERT_TRUE(store.Begin());
            EXPECT_TRUE(store.InTransaction());
            store.SetInt("coins", 500);
            store.SetString("animal", "lion");
            store.DeleteKey("claim.pending");
            // The group reads its own writes.
            EXPECT_EQ(store.GetInt("coins"), 500);
            EXPECT_EQ(store.GetString("animal"), "lion");
            EXPECT_FALSE(store.HasKey("claim.pending"));

            EXPECT_EQ(c.end(store), c.saved);
            EXPECT_FALSE(store.InTransaction());
            // After the simulated crash the store is closed and has nothing to read, so that case
            // is judged by the reopened file alone.
            if (store.IsOpen()) {
                EXPECT_EQ(store.GetInt("coins"), c.saved ? 500 : 1500);
                EXPECT_EQ(store.HasKey("claim.pending"), !c.saved);
            }
        }
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.GetInt("coins"), c.saved ? 500 : 1500);
        EXPECT_EQ(store.GetString("animal", "none"), c.saved ? "lion" : "none");
        EXPECT_EQ(store.HasKey("claim.pending"), !c.saved);
        EXPECT_FALSE(store.HasKey("late"));
        // Both nested cases write "extra", but only the one whose groups were committed may keep
        // it.
        EXPECT_EQ(store.HasKey("extra"), c.saved && std::string_view(c.name).starts_with("nested"));
    }
}

TEST_F(StoreTest, StoreFlushInsideAGroupMakesItDurableAtItsEnd) {
    SeedPurchase(StorePath());
    PreferenceStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    ASSERT_TRUE(store.Begin());
    store.SetInt("coins", 500);
    // The flush comes before the last write of the group, yet that write must reach the main file
    // too: the request is carried out when the group ends, for all of it.
    store.Flush();
    store.SetInt("unlocked.lion", 1);
    ASSERT_TRUE(store.Commit());

    // Only the main file, as if the WAL had been lost with the power.
    TempDir copyDir;
    const fs::path copy = copyDir.path() / PreferenceStore::kFileName;
    // The store is still open here, so closing it cannot have been what moved the data into the
    // main file.
    ASSERT_TRUE(fs::copy_file(StorePath(), copy));
    PreferenceStore copied;
    ASSERT_TRUE(copied.Open(copy));
    EXPECT_EQ(copied.GetInt("coins"), 500);
    EXPECT_EQ(copied.GetInt("unlocked.lion"), 1);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreTest, StoreGroupWithAFailedWriteSavesNoneOfIt) {
    SeedPurchase(StorePath());
    PreferenceStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    // Another connection makes one key refuse writes, a write failure that
    // leaves the transaction itself open.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
    // RAISE(ABORT) undoes the one statement and leaves the transaction open, so it is up to the
    // store to remember the failure. Only the key "unlocked.lion" is refused; the writes around it
    // would succeed by themselves.
    constexpr const char* kRefuse =
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'unlocked.lion'"
        " BEGIN SELECT RAISE(ABORT, 'refused'); END";
    ASSERT_EQ(sqlite3_exec(other, kRefuse, nullptr, nullptr, nullptr), SQLITE_OK);

    ASSERT_TRUE(store.Begin());
    store.SetInt("coins", 500);
    store.SetInt("unlocked.lion", 1);
    store.SetString("claim.day", "2026-12-23");
    // One refused write makes the whole group fail. The coins written before it and the claim
    // written after it must both be gone.
    EXPECT_FALSE(store.Commit());
    EXPECT_FALSE(store.InTransaction());
    EXPECT_EQ(store.GetInt("coins"), 1500);
    EXPECT_FALSE(store.HasKey("claim.day"));
    const auto errors = ErrorLines();
    ASSERT_FALSE(errors.empty());
    for (const auto& line : errors) EXPECT_TRUE(line.starts_with("store: ")) << line;

    // The next group is a group of its own again.
    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    ASSERT_TRUE(store.Begin());
    store.SetInt("coins", 700);
    EXPECT_TRUE(store.Commit());
    store.Close();
    // Closing and opening again makes the checks read what was saved and not what the store held
    // while it was open.
    ASSERT_TRUE(store.Open(StorePath()));
    EXPECT_EQ(store.GetInt("coins"), 700);
    EXPECT_FALSE(store.HasKey("unlocked.lion"));
}

TEST_F(StoreTest, PrefsTransactionSavesOnlyWhatItCommits) {
    engine::EngineConfig config;
    // The engine puts its store into this directory under the usual file name, which is why
    // StorePath finds it at the end.
    config.dataDir = Dir();
    engine::Engine engine(config);
    std::string error;
    ASSERT_TRUE(engine.OpenStore(&error)) << error;
    using engine::Prefs;
    Prefs::SetInt("coins", 1500);
    {
        // Leaving the scope without Commit rolls the writes back, so an early return from a game
        // action cannot save half of it.
        Prefs::Transaction tx;
        Prefs::SetInt("coins", 500);
        EXPECT_EQ(Prefs::GetInt("coins"), 500);
    }  // left without Commit
    EXPECT_EQ(Prefs::GetInt("coins"), 1500);
    {
        Prefs::Transaction outer;
        Prefs::SetInt("coins", 500);
        {
            Prefs::Transaction inner;
            Prefs::SetInt("unlocked.lion", 1);
        }  // the inner step gave up: the whole action goes
        // The inner transaction ended without a commit, so the outer one can no longer save
        // anything, although its own write had succeeded.
        EXPECT_FALSE(outer.Commit());
    }
    EXPECT_EQ(Prefs::GetInt("coins"), 1500);
    EXPECT_FALSE(Prefs::HasKey("unlocked.lion"));
    {
        Prefs::Transaction outer;
        Prefs::SetInt("coins", 500);
        {
            Prefs::Transaction inner;
            Prefs::SetInt("unlocked.lion", 1);
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(outer.Commit());
        EXPECT_FALSE(outer.Commit());  // a second commit saves nothing more
    }
    EXPECT_FALSE(engine.prefs().InTransaction());
    // Opened beside the engine's store, which is still running, to show that the committed values
    // are in the file and not just in the engine.
    PreferenceStore reopened;
    ASSERT_TRUE(reopened.Open(StorePath()));
    EXPECT_EQ(reopened.GetInt("coins"), 500);
    EXPECT_EQ(reopened.GetInt("unlocked.lion"), 1);
}

// Runs `body` in a child process with no special rights over files and
// returns what it reported. As root, a mode bit would never stop a write, so
// the child first becomes an ordinary user (`player`).
std::string RunAsPlayer(uid_t player, const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return "no pipe";
    const pid_t pid = fork();
    if (pid < 0) return "no fork";
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        // Groups are dropped before the user id, since the process loses the right to change its
        // groups once it is no longer root. If it already runs as the player, nothing is changed.
        if (geteuid() != player && (setgroups(0, nullptr) != 0 || setgid(player) != 0 || setuid(player) != 0)) {
            report = "could not become the player";
        } else {
            try {
                report = body();
            } catch (...) {
                report = "threw";
            }
        }
        const ssize_t put = write(fds[1], report.data(), report.size());
        _exit(put == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    // Without this the read loop would not see the end of the pipe when the child exits and would
    // wait for the timeout.
    close(fds[1]);
    std::string report;
    char buffer[4096];
    while (true) {
        pollfd ready{fds[0], POLLIN, 0};
        if (poll(&ready, 1, 30000) <= 0) break;
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) break;
        report.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    const int status = WaitChild(pid, 30s);
    // The note is added to the report, so the caller's comparison with the expected text fails
    // even if the child had written everything before it failed.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the player's process failed)";
    return report;
}

// A snapshot of names and contents, taken before and after the read-only session to find out what
// it changed.
std::map<std::string, std::string> FileBytes(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& entry : fs::directory_iterator(dir)) out[entry.path().filename().string()] = ReadBytes(entry.path());
    return out;
}

TEST_F(StoreTest, StoreThatCannotBeWrittenPlaysOnWithTheSavedProgress) {
    // Root may write anything, so as root the store is read by "nobody".
    const uid_t player = geteuid() == 0 ? 65534 : geteuid();
    // After a crash the latest coins are only in the WAL; without the WAL's
    // index a read-only directory lets nobody read it, and the main file is
    // all there is.
    enum class Wal { None, Whole, WithoutIndex };
    const struct {
        const char* name;
        mode_t fileMode;
        mode_t dirMode;
        Wal wal;
    } cases[] = {
        {"read-only file", 0444, 0755, Wal::None},
        {"read-only directory", 0644, 0555, Wal::None},
        {"read-only file and directory", 0444, 0555, Wal::None},
        {"read-only file, WAL left by a crash", 0444, 0755, Wal::Whole},
        {"read-only file and directory, WAL left by a crash", 0444, 0555, Wal::Whole},
        {"read-only file and directory, WAL without its index", 0444, 0555, Wal::WithoutIndex},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path path = dir.path() / PreferenceStore::kFileName;
        {
            PreferenceStore store;
            ASSERT_TRUE(store.Open(path));
            store.SetInt("coins", 1500);
            store.SetString("name", "Rex");
            if (c.wal != Wal::None) {
                // The flush puts 1500 into the main file, then 1700 goes into the WAL alone. With
                // the crash set to hit the next write, "dropped" triggers it and is lost, and the
                // WAL stays behind.
                store.Flush();
                store.SetInt("coins", 1700);
                store.SimulateCrashAfterWrites(0);
                store.SetInt("dropped", 1);
            }
        }
        ASSERT_EQ(fs::exists(path.string() + "-wal"), c.wal != Wal::None);
        if (c.wal == Wal::WithoutIndex) {
            ASSERT_TRUE(fs::remove(path.string() + "-shm"));
        }
        // Only a WAL with its index can be read here and gives the newer 1700. Without a WAL the
        // main file has 1500, and with the index missing its 1500 is the best that can be read.
        const std::int32_t savedCoins = c.wal == Wal::Whole ? 1700 : 1500;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            ASSERT_EQ(chown(entry.path().c_str(), player, player), 0);
            // The case's mode applies to the main file. Side files stay writable for their owner.
            ASSERT_EQ(chmod(entry.path().c_str(), entry.path() == path ? c.fileMode : 0644), 0);
        }
        ASSERT_EQ(chown(dir.path().c_str(), player, player), 0);
        ASSERT_EQ(chmod(dir.path().c_str(), c.dirMode), 0);
        const auto before = FileBytes(dir.path());

        const std::string report = RunAsPlayer(player, [&] {
            engine::Log::Clear();
            PreferenceStore store;
            std::string error;
            if (!store.Open(path, &error)) return "not opened: " + error;
            std::string out = "read-only " + std::to_string(store.IsReadOnly());
            out += ", coins " + std::to_string(store.GetInt("coins")) + ", name " + store.GetString("name");
            // The store is read-only, but the session must go on as if it were not: later reads
            // have to see 900, and a group must commit in memory.
            store.SetInt("coins", 900);
            const bool grouped = store.Begin() && (store.SetInt("unlocked.lion", 1), store.Commit());
            out += ", then coins " + std::to_string(store.GetInt("coins")) + " lion " +
                   std::to_string(store.GetInt("unlocked.lion")) + (grouped ? " committed" : " not committed");
            store.Flush();
            store.Close();
            const auto errors = ErrorLines();
            // One error for the whole session, although several writes, a flush and a close have
            // all gone unsaved.
            out += ", errors " + std::to_string(errors.size());
            for (const auto& line : errors) {
                // The message must say that progress is not being saved, name the file and give
                // the reason. Any other error text is copied into the report, where the comparison
                // will show it.
                const bool clear = line.starts_with("store: progress is not being saved") &&
                                   line.find(path.string()) != std::string::npos &&
                                   line.find("read-only") != std::string::npos;
                out += clear ? " (clear)" : " [" + line + "]";
                if (line.find("latest writes are missing") != std::string::npos) out += " (missing writes)";
            }
            return out;
        });
        EXPECT_EQ(report, "read-only 1, coins " + std::to_string(savedCoins) +
                              ", name Rex, then coins 900 lion 1 committed, errors 1 (clear)" +
                              (c.wal == Wal::WithoutIndex ? " (missing writes)" : ""));

        // Nothing on disk changed, and nothing was moved aside. (A reader may
        // rebuild the WAL's index, which holds no data.)
        auto after = FileBytes(dir.path());
        if (after.contains("prefs.sqlite3-shm") && before.contains("prefs.sqlite3-shm")) {
            // Replaces the index's new bytes with the old ones, so that the comparison below
            // ignores a rebuilt index but still notices one that appears or disappears.
            after["prefs.sqlite3-shm"] = before.at("prefs.sqlite3-shm");
        }
        std::set<std::string> names;
        for (const auto& [name, bytes] : before) names.insert(name);
        EXPECT_EQ(Names(dir.path()), names);
        std::string changed;
        // The first loop finds new and altered files, the second finds those that are gone. The
        // names are collected in a string so that a failure shows which files changed.
        for (const auto& [name, bytes] : after) {
            if (!before.contains(name) || before.at(name) != bytes) changed += " " + name;
        }
        for (const auto& [name, bytes] : before) {
            if (!after.contains(name)) changed += " " + name + " (gone)";
        }
        EXPECT_EQ(changed, "");
        // Write access is given back so that the store can be opened normally, and so that TempDir
        // can empty the directory at the end.
        ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);
        ASSERT_EQ(chmod(path.c_str(), 0644), 0);
        engine::Log::Clear();
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_FALSE(store.IsReadOnly());
        // Writable again, the store reads its WAL whole.
        EXPECT_EQ(store.GetInt("coins"), c.wal == Wal::None ? 1500 : 1700);
        // What was written during the read-only session lived in memory and must not turn up in
        // the file afterwards.
        EXPECT_FALSE(store.HasKey("unlocked.lion"));
        EXPECT_TRUE(ErrorLines().empty());
    }
}

TEST_F(StoreTest, StoreMovesADamagedFileAsideAndStartsEmpty) {
    const struct {
        const char* name;
        std::function<std::string()> content;
        bool withSideFiles;
    } cases[] = {
        {"random bytes", [] { return Garbage(64 * 1024); }, false},
        {"random bytes with side files", [] { return Garbage(8 * 1024); }, true},
        {"short text", [] { return std::string("these are not the settings you are looking for\n"); }, false},
        {"zero-length file", [] { return std::string(); }, false},
        {"wrong prefs table",
         [] { return SqliteFile("CREATE TABLE prefs(name TEXT, value BLOB); INSERT INTO prefs VALUES('volume', 7);"); },
         false},
        {"foreign table", [] { return SqliteFile("CREATE TABLE scores(player TEXT, points INTEGER);"); }, false},
        {"case-blind keys",
         [] {
             // A sound database with nearly the right table, but NOCASE would make "volume" and
             // "Volume" the same key. The store needs them apart, so this counts as damage too.
             return SqliteFile("CREATE TABLE prefs(key TEXT PRIMARY KEY COLLATE NOCASE, kind INTEGER NOT NULL,"
                               " ival INTEGER, sval TEXT); INSERT INTO prefs VALUES('volume', 1, 7, NULL);");
         },
         false},
        {"smashed page", StoreWithSmashedPage, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_FALSE(dir.path().empty());
        engine::Log::Clear();
        const fs::path path = dir.path() / PreferenceStore::kFileName;
        const std::string original = c.content();
        // An empty string is how the helpers report a failed setup. It is the intended content in
        // just one case, which is therefore left out of the check.
        if (std::string_view(c.name) != "zero-length file") {
            ASSERT_FALSE(original.empty()) << "setup failed";
        }
        WriteBytes(path, original);
        // Side files next to a damaged store belong to it. They have to move with it, or SQLite
        // could take them for the new store's own.
        if (c.withSideFiles) {
            WriteBytes(dir.path() / "prefs.sqlite3-wal", "old wal");
            WriteBytes(dir.path() / "prefs.sqlite3-shm", "old shm");
        }

        {
            PreferenceStore store;
            std::string error;
            ASSERT_TRUE(store.Open(path, &error)) << error;
            EXPECT_TRUE(store.IsOpen());
            // Some of the damaged files hold "volume" or "k1". Neither may be carried over into
            // the new store.
            EXPECT_FALSE(store.HasKey("volume"));
            EXPECT_FALSE(store.HasKey("k1"));
            store.SetInt("volume", 9);
            EXPECT_EQ(store.GetInt("volume"), 9);
        }

        std::vector<fs::path> aside;
        for (const auto& entry : fs::directory_iterator(dir.path())) {
            const std::string name = entry.path().filename().string();
            // Picks the main file that was set aside. Its side files share the prefix and are
            // checked separately below.
            if (name.starts_with("prefs.sqlite3.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
                aside.push_back(entry.path());
            }
        }
        ASSERT_EQ(aside.size(), 1u);
        // The damaged file is kept byte for byte, so whatever can still be recovered from it is
        // not lost.
        EXPECT_EQ(ReadBytes(aside[0]), original);
        std::set<std::string> expected{PreferenceStore::kFileName, aside[0].filename().string()};
        if (c.withSideFiles) {
            const std::string wal = aside[0].string() + "-wal";
            const std::string shm = aside[0].string() + "-shm";
            EXPECT_EQ(ReadBytes(wal), "old wal");
            EXPECT_EQ(ReadBytes(shm), "old shm");
            expected.insert(fs::path(wal).filename().string());
            expected.insert(fs::path(shm).filename().string());
        }
        EXPECT_EQ(Names(dir.path()), expected);

        const auto errors = ErrorLines();
        // One line for one incident, and it must give both the original path and the new one so
        // that the file can be found.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].starts_with("store: ")) << errors[0];
        EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];

        // The replacement is a healthy store: reopening keeps its data and logs nothing.
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        EXPECT_EQ(store.GetInt("volume"), 9);
        // The log has not been cleared since the damage was reported, so a count that is still 1
        // means the second opening added nothing.
        EXPECT_EQ(ErrorLines().size(), 1u);
    }
}

TEST_F(StoreTest, StoreKeepsEachDamagedFileUnderItsOwnName) {
    const std::set<std::string> originals{"first broken store", "second broken store"};
    // Each pass overwrites the main file with bad bytes again, which in the second pass destroys
    // the healthy store made by the first.
    for (const std::string& bytes : originals) {
        WriteBytes(StorePath(), bytes);
        PreferenceStore store;
        ASSERT_TRUE(store.Open(StorePath()));
    }
    std::set<std::string> aside;
    for (const auto& entry : fs::directory_iterator(Dir())) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) aside.insert(ReadBytes(entry.path()));
    }
    // The two files are set aside in quick succession. If both got the same name, one would
    // replace the other and its contents would be missing here.
    EXPECT_EQ(aside, originals);
    EXPECT_EQ(ErrorLines().size(), 2u);
}

TEST_F(StoreTest, StoreIgnoresSideFilesLeftByARemovedStore) {
    const fs::path path = StorePath();
    // Exits without closing, so its writes are still only in the WAL.
    ASSERT_TRUE(RunInChild([&] {
        PreferenceStore store;
        if (!store.Open(path)) return false;
        store.SetInt("old", 1);
        // Leaves without running the store's destructor, so nothing is moved out of the WAL. Exit
        // code 0 is also what RunInChild takes as success.
        _exit(0);
    }));
    std::error_code ec;
    ASSERT_GT(fs::file_size(path.string() + "-wal", ec), 0u) << "setup left no WAL";
    // Only the main file goes. The WAL stays behind, as when somebody deletes the store by hand to
    // start over.
    ASSERT_TRUE(fs::remove(path));

    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(path));
        // The leftover WAL still contains this key. Finding it would mean that the old writes had
        // been replayed into the new store.
        EXPECT_FALSE(store.HasKey("old"));
        store.SetInt("new", 2);
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(path));
    EXPECT_FALSE(store.HasKey("old"));
    EXPECT_EQ(store.GetInt("new"), 2);
    EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(StoreTest, StoreFlushPutsEveryWriteIntoTheMainFile) {
    PreferenceStore store;
    ASSERT_TRUE(store.Open(StorePath()));
    store.SetInt("volume", 5);
    store.SetString("name", "Rex");
    store.Flush();

    // Only the main file, as if the WAL had been lost with the power.
    TempDir copyDir;
    const fs::path copy = copyDir.path() / PreferenceStore::kFileName;
    // Copied while the store is still open, so that the data can have got into the main file only
    // through Flush.
    ASSERT_TRUE(fs::copy_file(StorePath(), copy));
    PreferenceStore copied;
    ASSERT_TRUE(copied.Open(copy));
    EXPECT_EQ(copied.GetInt("volume"), 5);
    EXPECT_EQ(copied.GetString("name"), "Rex");
    EXPECT_TRUE(ErrorLines().empty());
}

// Where no store can be opened, the game must still be able to call it: reads give their
// fallbacks, writes do nothing but log an error, and nothing is created or altered on disk.
TEST_F(StoreTest, StoreWithNowhereToLiveFailsSafely) {
    WriteBytes(Dir() / "afile", "just a file");
    const struct {
        const char* name;
        fs::path path;
    } cases[] = {
        {"under a regular file", Dir() / "afile" / PreferenceStore::kFileName},
        {"in a missing directory", Dir() / "missing" / PreferenceStore::kFileName},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Log::Clear();
        PreferenceStore store;
        std::string error;
        EXPECT_FALSE(store.Open(c.path, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(store.IsOpen());

        const std::pair<const char*, std::function<void()>> writes[] = {
            {"SetInt", [&] { store.SetInt("volume", 3); }},
            {"SetString", [&] { store.SetString("name", "Rex"); }},
            {"DeleteKey", [&] { store.DeleteKey("volume"); }},
            {"DeleteAll", [&] { store.DeleteAll(); }},
        };
        for (const auto& [call, write] : writes) {
            // Clearing before each call ties the single expected error to that call, so a write
            // that fails silently is not covered by the one before it.
            engine::Log::Clear();
            write();
            const auto errors = ErrorLines();
            ASSERT_EQ(errors.size(), 1u) << call << " on a store that is not open must be logged";
            EXPECT_TRUE(errors[0].starts_with("store: ")) << errors[0];
        }
        store.Flush();

        EXPECT_EQ(store.GetInt("volume", -8), -8);
        EXPECT_EQ(store.GetString("name", "none"), "none");
        EXPECT_EQ(store.KindOf("volume"), Kind::Absent);
        store.Close();
    }
    EXPECT_EQ(ReadBytes(Dir() / "afile"), "just a file");
    // Opening must not create the missing directory, so a wrong path does not leave an empty
    // folder behind.
    EXPECT_FALSE(fs::exists(Dir() / "missing"));
}

} // namespace
