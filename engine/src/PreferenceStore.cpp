#include "engine/PreferenceStore.h"

#include "engine/Log.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <limits>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr const char* kLog = "store";
constexpr int kKindInt = 1;
constexpr int kKindText = 2;
// Long enough to ride out another connection's checkpoint, short enough that a
// stuck lock does not freeze the game.
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)";

// What opening an existing file found.
enum class Outcome {
    Ok,
    Damaged,  // not a usable store: move it aside and start again
    Failed,   // the file may be fine (locked, out of memory): leave it alone
};

// How a file is opened: to run on, or only to be read (and copied to memory)
// when it cannot be written. Immutable reads the main file alone, needing
// neither side files nor the right to make them.
enum class Access { ReadWrite, ReadOnly, Immutable };

// Locks and memory say nothing about the file; every other failure does.
// Only reading, a refusal to write (a journal to roll back that we may not
// touch) says nothing about it either.
Outcome Classify(int rc, Access access = Access::ReadWrite) {
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
        return Outcome::Failed;
    case SQLITE_READONLY:
        return access == Access::ReadWrite ? Outcome::Damaged : Outcome::Failed;
    default:
        return Outcome::Damaged;
    }
}

std::string SqliteError(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    const int sys = db ? sqlite3_system_errno(db) : 0;
    if (sys != 0) text += std::string(" (") + std::strerror(sys) + ")";
    return text;
}

// A null data pointer would bind SQL NULL instead of an empty text.
int BindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    return sqlite3_bind_text64(stmt, index, text.empty() ? "" : text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

// Returns a kept statement to its unused state however the call ends.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~StatementUse() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

// Owns a one-off statement.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int PrepareResult() const { return m_rc; }
    sqlite3_stmt* Handle() const { return m_stmt; }
    std::string Text(int column) const {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_stmt, column))) : std::string();
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc = SQLITE_OK;
};

void LogWriteError(sqlite3* db, const char* what, std::string_view key) {
    Log::Error(kLog, std::string("could not ") + what + " '" + std::string(key) + "': " + sqlite3_errmsg(db));
}

void LogClosed(const char* what, std::string_view key) {
    Log::Error(kLog, std::string("not open, so the ") + what + " of '" + std::string(key) + "' was dropped");
}

// Steps the kept lookup statement for one key; true when the key has a row,
// whose columns the caller reads before its StatementUse resets it.
bool FindRow(sqlite3* db, sqlite3_stmt* get, std::string_view key) {
    int rc = BindText(get, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(get);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) {
        Log::Error(kLog, "could not read '" + std::string(key) + "': " + sqlite3_errmsg(db));
    }
    return false;
}

// A row someone edited into nonsense (an unknown kind, a missing value, an int
// beyond 32 bits) reads as absent rather than as a wrong value.
PreferenceStore::Kind RowKind(sqlite3_stmt* get) {
    const int kind = sqlite3_column_int(get, 0);
    if (kind == kKindInt && sqlite3_column_type(get, 1) == SQLITE_INTEGER) {
        const sqlite3_int64 value = sqlite3_column_int64(get, 1);
        if (value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max()) {
            return PreferenceStore::Kind::Int;
        }
    }
    if (kind == kKindText && sqlite3_column_type(get, 2) == SQLITE_TEXT) return PreferenceStore::Kind::Text;
    return PreferenceStore::Kind::Absent;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    fs::path out = file;
    out += suffix;
    return out;
}

constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};

bool Present(const fs::path& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

void RemoveSideFiles(const fs::path& file) {
    std::error_code ec;
    for (const char* suffix : kSideSuffixes) fs::remove(WithSuffix(file, suffix), ec);
}

void RemoveWithSideFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    RemoveSideFiles(file);
}

// The rename that publishes a new store must survive power loss too.
void SyncDirectory(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool HasDatabaseHeader(const fs::path& file) {
    static constexpr char kMagic[] = "SQLite format 3";  // with its NUL: 16 bytes
    char header[sizeof kMagic] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(header, sizeof header);
    return in.gcount() == static_cast<std::streamsize>(sizeof header) && std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

// Checks that the tables are exactly ours. A missing table is fine (a fresh
// database someone created empty); the caller creates it.
Outcome CheckShape(sqlite3* db, Access access, bool* hasTable, std::string* why) {
    *hasTable = false;
    {
        Statement objects(db, "SELECT type, name FROM sqlite_schema WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
        if (objects.PrepareResult() != SQLITE_OK) {
            *why = SqliteError(db, objects.PrepareResult());
            return Classify(objects.PrepareResult(), access);
        }
        int rc;
        while ((rc = sqlite3_step(objects.Handle())) == SQLITE_ROW) {
            const std::string type = objects.Text(0);
            const std::string name = objects.Text(1);
            if (type == "table" && name == "prefs") {
                *hasTable = true;
            } else {
                *why = "it holds an unexpected " + type + " '" + name + "'";
                return Outcome::Damaged;
            }
        }
        if (rc != SQLITE_DONE) {
            *why = SqliteError(db, rc);
            return Classify(rc, access);
        }
    }
    if (!*hasTable) return Outcome::Ok;

    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    static constexpr Column kColumns[] = {
        {"key", "TEXT", 1}, {"kind", "INTEGER", 0}, {"ival", "INTEGER", 0}, {"sval", "TEXT", 0}};
    Statement info(db, "PRAGMA table_info(prefs)");
    if (info.PrepareResult() != SQLITE_OK) {
        *why = SqliteError(db, info.PrepareResult());
        return Classify(info.PrepareResult(), access);
    }
    std::size_t count = 0;
    int rc;
    while ((rc = sqlite3_step(info.Handle())) == SQLITE_ROW) {
        const bool matches = count < std::size(kColumns) && info.Text(1) == kColumns[count].name &&
                             sqlite3_stricmp(info.Text(2).c_str(), kColumns[count].type) == 0 &&
                             sqlite3_column_int(info.Handle(), 5) == kColumns[count].pk;
        if (!matches) {
            *why = "its prefs table has the wrong columns";
            return Outcome::Damaged;
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        *why = SqliteError(db, rc);
        return Classify(rc, access);
    }
    if (count != std::size(kColumns)) {
        *why = "its prefs table has the wrong columns";
        return Outcome::Damaged;
    }
    // Keys are case-sensitive; a NOCASE key column would merge "Volume" and "volume".
    const char* collation = nullptr;
    rc = sqlite3_table_column_metadata(db, "main", "prefs", "key", nullptr, &collation, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *why = SqliteError(db, rc);
        return Classify(rc, access);
    }
    if (!collation || sqlite3_stricmp(collation, "BINARY") != 0) {
        *why = "its keys are not case-sensitive";
        return Outcome::Damaged;
    }
    return Outcome::Ok;
}

// "file:" URI of a path, for the open flags only a URI can give.
std::string FileUri(const fs::path& file, const char* query) {
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    if (ec) absolute = file;
    std::string uri = "file://";
    for (const char c : absolute.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static constexpr char kHex[] = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
            uri += kHex[static_cast<unsigned char>(c) & 0xf];
        } else {
            uri += c;
        }
    }
    return uri + "?" + query;
}

bool HasWalFrames(const fs::path& file) {
    std::error_code ec;
    const auto size = fs::file_size(WithSuffix(file, "-wal"), ec);
    return !ec && size > 0;
}

// Opens an existing file, checks it is a healthy store of ours and sets the
// connection up. On anything but Ok, *out stays null and *why says what.
// Opened only to be read, the connection is left as it is, and *hasTableOut
// says whether the file has our table yet.
Outcome OpenChecked(const fs::path& file, sqlite3** out, std::string* why, Access access = Access::ReadWrite,
                    bool* hasTableOut = nullptr) {
    *out = nullptr;
    // SQLite would take an empty file for a new database, but we never leave one
    // behind (stores are created aside and renamed in), so it is a damaged file.
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        if (fs::file_size(file, ec) == 0 && !ec) {
            *why = "the file is empty";
            return Outcome::Damaged;
        }
        // Judge the header ourselves: given a file that is no database at all,
        // SQLite would still open its -wal as a journal and delete it on close,
        // and those side files belong with the damaged file.
        if (!HasDatabaseHeader(file)) {
            *why = "it is not an SQLite database";
            return Outcome::Damaged;
        }
    }

    sqlite3* db = nullptr;
    int rc = SQLITE_OK;
    switch (access) {
    case Access::ReadWrite: rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr); break;
    case Access::ReadOnly: rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr); break;
    case Access::Immutable:
        rc = sqlite3_open_v2(FileUri(file, "mode=ro&immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
        break;
    }
    auto fail = [&](Outcome outcome, std::string text) {
        *why = std::move(text);
        sqlite3_close_v2(db);
        return outcome;
    };
    auto classify = [&](int code) { return Classify(code, access); };
    if (rc != SQLITE_OK) return fail(classify(rc), SqliteError(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite quietly falls back to read-only; every write would then fail.
    if (access == Access::ReadWrite && sqlite3_db_readonly(db, "main") == 1) {
        return fail(Outcome::Damaged, "the file cannot be written");
    }

    bool hasTable = false;
    std::string shapeWhy;
    const Outcome shape = CheckShape(db, access, &hasTable, &shapeWhy);
    if (shape != Outcome::Ok) return fail(shape, shapeWhy);

    {
        Statement check(db, "PRAGMA quick_check");
        rc = check.PrepareResult();
        if (rc == SQLITE_OK) rc = sqlite3_step(check.Handle());
        if (rc != SQLITE_ROW) return fail(classify(rc), SqliteError(db, rc));
        const std::string verdict = check.Text(0);
        if (verdict != "ok") {
            // One log line: keep only the first line of the first finding.
            return fail(Outcome::Damaged, "its integrity check failed: " + verdict.substr(0, verdict.find('\n')));
        }
    }
    if (access != Access::ReadWrite) {
        if (hasTableOut) *hasTableOut = hasTable;
        *out = db;
        return Outcome::Ok;
    }

    {
        Statement journal(db, "PRAGMA journal_mode=WAL");
        rc = journal.PrepareResult();
        if (rc == SQLITE_OK) rc = sqlite3_step(journal.Handle());
        if (rc != SQLITE_ROW) return fail(Classify(rc), SqliteError(db, rc));
        // A committed WAL frame survives a process crash without an fsync per
        // write; only power loss needs the sync that Flush does. Where WAL is
        // not available (no shared memory on the file system), every commit has
        // to be synced instead.
        const char* sync = "PRAGMA synchronous=NORMAL";
        if (sqlite3_stricmp(journal.Text(0).c_str(), "wal") != 0) {
            Log::Info(kLog, "write-ahead log unavailable for " + file.string() + "; syncing every write");
            sync = "PRAGMA synchronous=FULL";
        }
        rc = sqlite3_exec(db, sync, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(Classify(rc), SqliteError(db, rc));
    }

    if (!hasTable) {
        rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return fail(Classify(rc), SqliteError(db, rc));
    }
    *out = db;
    return Outcome::Ok;
}

// Copies a store opened only to be read into a database in memory, which the
// game then runs on; the file connection is closed either way.
Outcome CopyIntoMemory(sqlite3* file, bool hasTable, sqlite3** out, std::string* why) {
    *out = nullptr;
    sqlite3* memory = nullptr;
    int rc = sqlite3_open(PreferenceStore::kInMemory, &memory);
    if (rc == SQLITE_OK) {
        sqlite3_extended_result_codes(memory, 1);
        // An empty database in memory takes the page size of the copy only if
        // told before it has any page.
        Statement size(file, "PRAGMA page_size");
        rc = size.PrepareResult();
        if (rc == SQLITE_OK && sqlite3_step(size.Handle()) == SQLITE_ROW) {
            const std::string set = "PRAGMA page_size=" + std::to_string(sqlite3_column_int(size.Handle(), 0));
            rc = sqlite3_exec(memory, set.c_str(), nullptr, nullptr, nullptr);
        }
    }
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", file, "main");
        if (!backup) {
            rc = sqlite3_errcode(memory);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    if (rc == SQLITE_OK && !hasTable) rc = sqlite3_exec(memory, kCreateTable, nullptr, nullptr, nullptr);
    const Outcome outcome = rc == SQLITE_OK ? Outcome::Ok : Classify(rc, Access::ReadOnly);
    if (rc != SQLITE_OK) {
        *why = "could not copy it into memory: " + SqliteError(memory, rc);
        sqlite3_close_v2(memory);
        memory = nullptr;
    }
    sqlite3_close_v2(file);
    *out = memory;
    return outcome;
}

// Reads a healthy store that cannot be written into memory. A WAL holds the
// latest writes and is read if it can be; a store without one (closed
// cleanly) is read whole from the main file, touching nothing on disk.
Outcome OpenReadOnlyCopy(const fs::path& file, sqlite3** out, std::string* why, std::string* note) {
    sqlite3* db = nullptr;
    bool hasTable = false;
    Outcome outcome = Outcome::Damaged;
    if (HasWalFrames(file)) {
        outcome = OpenChecked(file, &db, why, Access::ReadOnly, &hasTable);
        if (outcome != Outcome::Ok) {
            *note = "its write-ahead log cannot be read (" + *why + "), so its latest writes are missing";
        }
    }
    if (!db) outcome = OpenChecked(file, &db, why, Access::Immutable, &hasTable);
    if (outcome != Outcome::Ok) return outcome;
    return CopyIntoMemory(db, hasTable, out, why);
}

// Says, for a store that could not be opened to write, what stops the writes.
std::string WhyUnwritable(const fs::path& file, const std::string& found) {
    if (::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0) {
        return std::string("the file is read-only (") + std::strerror(errno) + ")";
    }
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    if (::faccessat(AT_FDCWD, dir.c_str(), W_OK, AT_EACCESS) != 0) {
        return "its directory " + dir.string() + " is read-only (" + std::strerror(errno) + ")";
    }
    return found;
}

// Builds an empty store under a temporary name and renames it into place, so
// a crash halfway never leaves a half-made store at the real name.
bool CreateFresh(const fs::path& file, std::string* why) {
    const fs::path temp = WithSuffix(file, ".new");
    RemoveWithSideFiles(temp);
    // Side files of a store that is gone would be replayed into the new one.
    RemoveSideFiles(file);

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        *why = SqliteError(db, rc);
        sqlite3_close_v2(db);
        RemoveWithSideFiles(temp);
        return false;
    }
    // Closing the only connection checkpoints and removes the WAL, leaving one file.
    rc = sqlite3_close(db);
    if (rc != SQLITE_OK) {
        *why = sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        RemoveWithSideFiles(temp);
        return false;
    }
    std::error_code ec;
    fs::rename(temp, file, ec);
    if (ec) {
        *why = ec.message();
        RemoveWithSideFiles(temp);
        return false;
    }
    SyncDirectory(file.parent_path());
    return true;
}

// Renames a damaged store (and its side files, which belong with it) to
// "<name>.damaged-YYYYMMDD-HHMMSS[-N]" next to it. *aside gets the new path.
bool MoveAside(const fs::path& file, fs::path* aside, std::string* why) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file.filename().string() + ".damaged-" + stamp;

    for (int n = 1; n <= 1000; ++n) {
        const fs::path candidate = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        bool taken = Present(candidate);
        for (const char* suffix : kSideSuffixes) taken = taken || Present(WithSuffix(candidate, suffix));
        if (taken) continue;

        std::error_code ec;
        fs::rename(file, candidate, ec);
        if (ec) {
            *why = "could not move it aside: " + ec.message();
            return false;
        }
        for (const char* suffix : kSideSuffixes) {
            const fs::path side = WithSuffix(file, suffix);
            if (!Present(side)) continue;
            fs::rename(side, WithSuffix(candidate, suffix), ec);
            // A side file left behind would be applied to the new store.
            if (ec) fs::remove(side, ec);
            if (ec) {
                *why = "could not move " + side.string() + " aside: " + ec.message();
                return false;
            }
        }
        *aside = candidate;
        return true;
    }
    *why = "could not find a free name to move it aside";
    return false;
}

bool Fail(std::string* error, std::string message) {
    Log::Error(kLog, message);
    if (error) *error = std::move(message);
    return false;
}

} // namespace

PreferenceStore::~PreferenceStore() { Close(); }

bool PreferenceStore::Open(const fs::path& file, std::string* error) {
    Close();
    m_crashed = false;
    m_writesBeforeCrash = -1;
    m_path = file;
    if (error) error->clear();
    try {
        return OpenFile(error);
    } catch (const std::exception& e) {
        Close();
        return Fail(error, "cannot open the store " + file.string() + ": " + e.what());
    }
}

bool PreferenceStore::OpenFile(std::string* error) {
    const std::string name = m_path.string();
    std::string why;
    sqlite3* db = nullptr;
    std::string damage;
    std::string readOnly;  // why a healthy store cannot be written
    fs::path aside;

    if (name == kInMemory) {
        // A store that lives only as long as this object (tests, tools).
        if (sqlite3_open(kInMemory, &db) != SQLITE_OK ||
            sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, ival INTEGER, sval TEXT)",
                         nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return Fail(error, "cannot create an in-memory store");
        }
    } else if (Present(m_path)) {
        Outcome outcome = OpenChecked(m_path, &db, &why);
        if (outcome == Outcome::Damaged) {
            // Only a file that cannot be read as our store is damaged. One
            // that merely cannot be written keeps the player's progress: it
            // is run from a copy in memory.
            std::string readWhy;
            std::string note;
            const Outcome read = OpenReadOnlyCopy(m_path, &db, &readWhy, &note);
            if (read == Outcome::Ok) {
                outcome = Outcome::Ok;
                readOnly = WhyUnwritable(m_path, why);
                if (!note.empty()) readOnly += "; " + note;
            } else if (read == Outcome::Failed) {
                outcome = Outcome::Failed;
                why = readWhy;
            }
        }
        if (outcome == Outcome::Failed) return Fail(error, "cannot open the store " + name + ": " + why);
        if (outcome == Outcome::Damaged) {
            damage = why;
            if (!MoveAside(m_path, &aside, &why)) {
                return Fail(error, "the store " + name + " is damaged (" + damage + ") and " + why);
            }
        }
    }
    if (!db) {
        if (!CreateFresh(m_path, &why)) {
            if (!damage.empty()) {
                return Fail(error, "the store " + name + " was damaged (" + damage + ") and kept as " + aside.string() +
                                       ", but no new store could be created: " + why);
            }
            return Fail(error, "cannot create the store " + name + ": " + why);
        }
        if (OpenChecked(m_path, &db, &why) != Outcome::Ok) {
            return Fail(error, "cannot open the new store " + name + ": " + why);
        }
    }

    m_db = db;
    const struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&m_get, "SELECT kind, ival, sval FROM prefs WHERE key = ?1"},
        {&m_setInt, "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, 1, ?2, NULL)"},
        {&m_setText, "INSERT OR REPLACE INTO prefs(key, kind, ival, sval) VALUES(?1, 2, NULL, ?2)"},
        {&m_delete, "DELETE FROM prefs WHERE key = ?1"},
    };
    for (const auto& s : statements) {
        // Kept for the life of the connection, so tell SQLite to plan for reuse.
        const int rc = sqlite3_prepare_v3(m_db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
        if (rc != SQLITE_OK) {
            std::string message = "cannot prepare the store " + name + ": " + sqlite3_errmsg(m_db);
            Close();
            return Fail(error, std::move(message));
        }
    }
    if (!damage.empty()) {
        Log::Error(kLog, "the store " + name + " was damaged (" + damage + "); kept it as " + aside.string() +
                             " and started an empty store");
    }
    m_readOnly = !readOnly.empty();
    if (m_readOnly) {
        Log::Error(kLog, "progress is not being saved: the store " + name + " cannot be written, as " + readOnly +
                             "; playing on with the saved progress, and this run's changes last until the game closes");
    }
    return true;
}

void PreferenceStore::FinalizeStatements() {
    for (sqlite3_stmt** stmt : {&m_get, &m_setInt, &m_setText, &m_delete}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
}

void PreferenceStore::Close() {
    FinalizeStatements();
    if (m_db && m_depth > 0) Log::Error(kLog, "closed inside a group of writes, so none of the group was saved");
    m_depth = 0;
    m_groupFailed = false;
    m_flushPending = false;
    m_readOnly = false;
    if (!m_db) return;
    // The last connection to close checkpoints the WAL into the file (and
    // rolls back a group still open).
    const int rc = sqlite3_close_v2(m_db);
    if (rc != SQLITE_OK) Log::Error(kLog, std::string("could not close the store: ") + sqlite3_errstr(rc));
    m_db = nullptr;
}

std::int32_t PreferenceStore::GetInt(std::string_view key, std::int32_t fallback) const {
    if (!m_db) return fallback;
    StatementUse use(m_get);
    if (!FindRow(m_db, m_get, key) || RowKind(m_get) != Kind::Int) return fallback;
    return static_cast<std::int32_t>(sqlite3_column_int64(m_get, 1));
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
    if (!m_db) return std::string(fallback);
    StatementUse use(m_get);
    if (!FindRow(m_db, m_get, key) || RowKind(m_get) != Kind::Text) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 2));
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(m_get, 2)));
}

PreferenceStore::Kind PreferenceStore::KindOf(std::string_view key) const {
    if (!m_db) return Kind::Absent;
    StatementUse use(m_get);
    return FindRow(m_db, m_get, key) ? RowKind(m_get) : Kind::Absent;
}

bool PreferenceStore::MayWrite(const char* what, std::string_view key) {
    // A dead process neither writes nor logs.
    if (m_crashed) return false;
    if (!m_db) {
        LogClosed(what, key);
        return false;
    }
    if (m_groupFailed) {
        Log::Error(kLog, std::string("its group of writes failed, so the ") + what + " of '" + std::string(key) +
                             "' was dropped");
        return false;
    }
    if (m_writesBeforeCrash == 0) {
        Crash();
        return false;
    }
    if (m_writesBeforeCrash > 0) --m_writesBeforeCrash;
    return true;
}

// Inside a group, one lost write would make the rest a half-done action, so
// the whole group goes.
void PreferenceStore::WriteFailed(const char* what, std::string_view key) {
    LogWriteError(m_db, what, key);
    if (m_depth == 0) return;
    // Some errors (a full disk, I/O) have already rolled the transaction back.
    if (sqlite3_get_autocommit(m_db) == 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_groupFailed = true;
}

void PreferenceStore::SetInt(std::string_view key, std::int32_t value) {
    if (!MayWrite("write", key)) return;
    StatementUse use(m_setInt);
    int rc = BindText(m_setInt, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(m_setInt, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_setInt);
    if (rc != SQLITE_DONE) WriteFailed("write", key);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    if (!MayWrite("write", key)) return;
    StatementUse use(m_setText);
    int rc = BindText(m_setText, 1, key);
    if (rc == SQLITE_OK) rc = BindText(m_setText, 2, value);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_setText);
    if (rc != SQLITE_DONE) WriteFailed("write", key);
}

void PreferenceStore::DeleteKey(std::string_view key) {
    if (!MayWrite("delete", key)) return;
    StatementUse use(m_delete);
    int rc = BindText(m_delete, 1, key);
    if (rc == SQLITE_OK) rc = sqlite3_step(m_delete);
    if (rc != SQLITE_DONE) WriteFailed("delete", key);
}

void PreferenceStore::DeleteAll() {
    if (m_crashed) return;
    if (!m_db) {
        Log::Error(kLog, "not open, so deleting every key was dropped");
        return;
    }
    if (!MayWrite("delete", "every key")) return;
    if (sqlite3_exec(m_db, "DELETE FROM prefs", nullptr, nullptr, nullptr) != SQLITE_OK) {
        WriteFailed("delete", "every key");
    }
}

void PreferenceStore::Flush() {
    if (!m_db) return;
    // A checkpoint now would sync nothing of the open group; the group's end does it.
    if (m_depth > 0) {
        m_flushPending = true;
        return;
    }
    CheckpointNow();
}

void PreferenceStore::CheckpointNow() {
    // With synchronous=NORMAL, commits sit in the WAL unsynced. A checkpoint
    // syncs the WAL, copies it into the database file and syncs that file, so
    // afterwards every write is on disk. FULL rather than PASSIVE waits out
    // other connections instead of stopping short and leaving frames behind.
    // (Without WAL every commit was already synced: nothing to do, returns OK.)
    const int rc = sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr);
    if (rc != SQLITE_OK) Log::Error(kLog, std::string("could not flush the store: ") + sqlite3_errmsg(m_db));
}

bool PreferenceStore::Begin() {
    if (m_crashed) return false;
    if (!m_db) {
        Log::Error(kLog, "not open, so no group of writes can begin");
        return false;
    }
    if (m_depth > 0) {
        if (m_groupFailed) {
            Log::Error(kLog, "cannot join a group of writes that has failed");
            return false;
        }
        ++m_depth;
        return true;
    }
    // Deferred: the write lock is taken by the first write, and a write that
    // cannot get it fails the group rather than letting part of it through.
    if (sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(kLog, std::string("could not begin a group of writes: ") + sqlite3_errmsg(m_db));
        return false;
    }
    m_depth = 1;
    m_groupFailed = false;
    return true;
}

bool PreferenceStore::Commit() {
    if (m_crashed) return false;
    if (m_depth == 0) {
        Log::Error(kLog, "commit without a group of writes");
        return false;
    }
    if (m_depth > 1) {
        --m_depth;
        if (m_groupFailed) Log::Error(kLog, "a group of writes failed, so none of it is saved");
        return !m_groupFailed;
    }
    if (m_groupFailed) {
        Log::Error(kLog, "a group of writes failed, so none of it is saved");
        EndGroup();
        return false;
    }
    // The commit is the write that makes the group durable, so a simulated
    // crash can fall just before it.
    if (m_writesBeforeCrash == 0) {
        Crash();
        return false;
    }
    if (m_writesBeforeCrash > 0) --m_writesBeforeCrash;
    bool ok = true;
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(kLog, std::string("could not commit a group of writes, so none of it is saved: ") +
                             sqlite3_errmsg(m_db));
        // A busy commit leaves the transaction open.
        if (sqlite3_get_autocommit(m_db) == 0) sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        ok = false;
    }
    EndGroup();
    return ok;
}

void PreferenceStore::Rollback() {
    if (m_crashed) return;
    if (m_depth == 0) {
        Log::Error(kLog, "rollback without a group of writes");
        return;
    }
    if (!m_groupFailed && m_db && sqlite3_get_autocommit(m_db) == 0) {
        if (sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) {
            Log::Error(kLog, std::string("could not roll back a group of writes: ") + sqlite3_errmsg(m_db));
        }
    }
    // The enclosing levels carry on as a failed group: their writes would be
    // the rest of an action whose start is gone.
    if (--m_depth == 0) {
        EndGroup();
    } else {
        m_groupFailed = true;
    }
}

void PreferenceStore::EndGroup() {
    m_depth = 0;
    m_groupFailed = false;
    if (m_flushPending) {
        m_flushPending = false;
        CheckpointNow();
    }
}

void PreferenceStore::SimulateCrashAfterWrites(int writes) { m_writesBeforeCrash = writes < 0 ? -1 : writes; }

// What a SIGKILL leaves: no checkpoint, the WAL and its index left in place,
// the open transaction never committed, and the locks gone with the process.
// Closing without a checkpoint gives exactly that (its rollback of the open
// transaction only drops pages from memory; in WAL mode it writes nothing).
void PreferenceStore::Crash() {
    m_crashed = true;
    m_writesBeforeCrash = -1;
    FinalizeStatements();
    m_depth = 0;
    m_groupFailed = false;
    m_flushPending = false;
    if (!m_db) return;
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

} // namespace engine
