/*
 * Lists the keys of a store from its database file, then asks the store itself for the kind and
 * value of each. The recorder's launch lines and SceneDigest both use the result, so a store in
 * memory adds no pref lines to either. A failed open or query gives an empty list, not an error.
 */
#include "session/replay/SavedKeys.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/PreferenceStore.h"

namespace replay {

std::vector<std::string> SavedKeys::List(const engine::PreferenceStore& store) {
    std::vector<std::string> keys;
    const std::string path = store.Path().string();
    if (!store.IsOpen() || path.empty() || path == engine::PreferenceStore::kInMemory) return keys;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        // Waits up to two seconds for a lock another connection holds, rather than giving up at
        // once.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &select, nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW)
                if (const unsigned char* text = sqlite3_column_text(select, 0))
                    keys.emplace_back(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        }
        sqlite3_finalize(select);
    }
    // Needed even when the open failed, since SQLite can hand back a handle then too.
    sqlite3_close(db);
    // The query sets no order; sorting makes equal stores give equal lines.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<ReplayPref> SavedKeys::Read(const engine::PreferenceStore& store) {
    std::vector<ReplayPref> prefs;
    for (const std::string& key : List(store)) {
        ReplayPref p;
        p.key = key;
        switch (store.KindOf(key)) {
        case engine::PreferenceStore::Kind::Int: p.intValue = store.GetInt(key); break;
        case engine::PreferenceStore::Kind::Text:
            p.isText = true;
            p.textValue = store.GetString(key);
            break;
        case engine::PreferenceStore::Kind::Absent: continue;  // a row the store does not read
        }
        prefs.push_back(std::move(p));
    }
    return prefs;
}

} // namespace replay
