#pragma once
// Every key a store holds. The store answers by key only, so the names are
// read from its file on a read-only connection of their own; the values are
// then read through the store as the game reads them.
#include <string>
#include <vector>

#include "session/replay/ReplayFile.h"

namespace engine {
class PreferenceStore;
}

namespace replay {

class SavedKeys {
public:
    // Sorted; empty for a store in memory or one whose file cannot be read.
    static std::vector<std::string> List(const engine::PreferenceStore& store);
    // The keys with their values, as a recording writes them.
    static std::vector<ReplayPref> Read(const engine::PreferenceStore& store);
};

} // namespace replay
