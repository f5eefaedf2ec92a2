#pragma once
// The preference store of the current engine, for game code.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace engine {

class Prefs {
public:
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0) { return Store().GetInt(key, fallback); }
    static void SetInt(std::string_view key, std::int32_t value) { Store().SetInt(key, value); }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) { return Store().GetString(key, fallback); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void Save() { Store().Flush(); }

    // One player action that writes several keys: all of them reach the store, or none.
    //   engine::Prefs::Transaction tx;  ...SetInt...;  tx.Commit();
    // Leaving the scope without Commit rolls the writes back. Inside another
    // Transaction it joins that one, and a rollback here drops the whole of it.
    class Transaction {
    public:
        Transaction() : m_store(&Store()), m_open(m_store->Begin()) {}
        ~Transaction() {
            if (m_open) m_store->Rollback();
        }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        // False when nothing was saved (logged by the store).
        bool Commit() {
            if (!m_open) return false;
            m_open = false;
            return m_store->Commit();
        }

    private:
        PreferenceStore* m_store;  // the engine's store at the start, even if the current engine changes
        bool m_open;
    };

private:
    static PreferenceStore& Store() { return Engine::Current().prefs(); }
};

} // namespace engine
