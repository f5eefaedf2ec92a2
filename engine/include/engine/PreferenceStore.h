#pragma once
// The persistent key/value store of the game's saved state, on SQLite.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// 32-bit integers and texts under case-sensitive keys. Every write outside a
// group (Begin/Commit) is committed when it is made, so a crash loses nothing
// already written; Flush makes the writes durable against power loss too.
// Runtime failures are logged ("store: ...") and never thrown.
class PreferenceStore {
public:
    enum class Kind { Absent, Int, Text };

    PreferenceStore() = default;
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // Opens or creates the store file. A damaged or unreadable file is moved
    // aside under a new name, logged at error level, and replaced by an empty
    // store. A healthy store that cannot be written (a read-only file or
    // directory) is read into memory and run from there: reads see the saved
    // progress and this run's writes, the file is never touched, and one
    // error line says that progress is not being saved. Returns false (with a
    // message in *error) only when no store can be opened or created at all,
    // for example when there is none yet in an unwritable directory.
    bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    // True when Open could only read the file: writes last as long as this object.
    bool IsReadOnly() const { return m_readOnly; }
    const std::filesystem::path& Path() const { return m_path; }

    // An absent key (or one holding the other kind) reads the fallback.
    std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    Kind KindOf(std::string_view key) const;
    bool HasKey(std::string_view key) const { return KindOf(key) != Kind::Absent; }

    // A write replaces whatever the key held, of either kind.
    void SetInt(std::string_view key, std::int32_t value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Makes every write so far durable against power loss. Inside a group it
    // waits for the group to end, so it never makes half a group durable.
    void Flush();

    // Groups writes: nothing written between Begin and Commit reaches the file
    // unless Commit succeeds. Nested Begin/Commit pairs join the outermost one.
    // Reads inside see the group's own writes. Returns false (logged) on failure.
    // Every Begin that returned true is ended by one Commit or one Rollback.
    // A write that fails inside a group fails the whole group: its later writes
    // are dropped and its Commits return false.
    bool Begin();
    bool Commit();
    void Rollback();           // drops the outermost group's writes
    bool InTransaction() const { return m_depth > 0; }
    // For tests: after `writes` more write statements have been made, the
    // store acts as if the process died there: the open group is not
    // committed, the connection is abandoned (as a killed process leaves the
    // file), and every later write and commit is dropped. -1 turns it off.
    // Write statements are SetInt, SetString, DeleteKey, DeleteAll and the
    // Commit that ends the outermost group; the one that would be number
    // `writes` + 1 is not made. After the crash the store reads as closed,
    // logging nothing; Open starts afresh with the simulation off.
    void SimulateCrashAfterWrites(int writes);

    // Opening this path gives an empty store that lives only in memory.
    static constexpr const char* kInMemory = ":memory:";
    // File name of the store inside the data directory.
    static constexpr const char* kFileName = "prefs.sqlite3";

private:
    bool OpenFile(std::string* error);
    void FinalizeStatements();
    // Whether a write may go ahead; logs why not, and counts it towards a
    // simulated crash.
    bool MayWrite(const char* what, std::string_view key);
    void WriteFailed(const char* what, std::string_view key);
    void EndGroup();
    void Crash();
    void CheckpointNow();

    std::filesystem::path m_path;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_setInt = nullptr;
    sqlite3_stmt* m_setText = nullptr;
    sqlite3_stmt* m_delete = nullptr;
    int m_depth = 0;               // open Begins of the current group
    bool m_groupFailed = false;    // the group was rolled back before its end
    bool m_flushPending = false;   // Flush was asked for inside the group
    int m_writesBeforeCrash = -1;
    bool m_crashed = false;
    bool m_readOnly = false;
};

} // namespace engine
