#pragma once
// The device's local clock. Gameplay never reads the wall clock directly; in
// drive it starts at --clock and runs on with the frames. Like every
// date-time it stays within 0001-01-01 to 9999-12-31: at the last instant it stops.
#include "engine/DateTime.h"
#include "engine/Engine.h"

namespace engine {

class Clock {
public:
    static DateTime Now() { return Engine::Current().time().Now(); }
};

} // namespace engine
