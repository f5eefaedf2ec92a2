#pragma once
// The cross-promotion list as downloaded: {"allGames": [Game, ...]}.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/_CP/Game.h"
#include "engine/Registry.h"

struct GamesList {
    std::vector<Game> allGames;  // in list order; only the first is shown

    // Keys match by their exact names; other keys are not used, a missing or
    // null one reads empty. Nullopt with the reason in *error for a text that
    // is not JSON, a root that is not an object, no "allGames" array, or a
    // game that is not an object or has a key of the wrong type.
    static std::optional<GamesList> FromJson(std::string_view text, std::string* error);
};

template <>
struct engine::ValueTraits<GamesList> {
    static Value To(const GamesList& v) {
        Value x;
        x.kind = Value::Kind::Record;
        x.keys = {"allGames"};
        x.items = {ValueTraits<std::vector<Game>>::To(v.allGames)};
        return x;
    }
    static bool From(const Value&, GamesList&) { return false; }
    static constexpr const char* kType = "record";
};
