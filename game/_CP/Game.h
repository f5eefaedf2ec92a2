#pragma once
// One promoted game of the cross-promotion list.
#include <string>

#include "engine/Registry.h"

struct Game {
    std::string Name;      // read, not used
    std::string GameLink;  // the store's id: Android's `id` query value, the iOS path after /us/app/
    std::string ImageURL;  // absolute address of its picture (PNG or JPEG)
};

template <>
struct engine::ValueTraits<Game> {
    static Value To(const Game& v) {
        Value x;
        x.kind = Value::Kind::Record;
        x.keys = {"Name", "GameLink", "ImageURL"};
        x.items = {Value::Text(v.Name), Value::Text(v.GameLink), Value::Text(v.ImageURL)};
        return x;
    }
    static bool From(const Value&, Game&) { return false; }
    static constexpr const char* kType = "record";
};
