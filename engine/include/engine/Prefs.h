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

private:
    static PreferenceStore& Store() { return Engine::Current().prefs(); }
};

} // namespace engine
