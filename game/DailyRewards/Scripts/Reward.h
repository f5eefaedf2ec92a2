#pragma once
// One day's reward of the daily-reward cycle, set in the scene.
#include <cstdint>
#include <string>

#include "engine/Registry.h"

struct Reward {
    std::string unit;         // shown after the amount, or alone when the amount is 0 or less
    std::int32_t reward = 0;  // coins paid for the day
};

// Read by the driver as {unit: coins, reward: 100}.
template <>
struct engine::ValueTraits<Reward> {
    static Value To(const Reward& v) {
        Value x;
        x.kind = Value::Kind::Record;
        x.keys = {"unit", "reward"};
        x.items = {Value::Text(v.unit), Value::Int(v.reward)};
        return x;
    }
    static bool From(const Value&, Reward&) { return false; }
    static constexpr const char* kType = "record";
};
