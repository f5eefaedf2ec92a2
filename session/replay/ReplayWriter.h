#pragma once
// Writes the lines of a replay file (docs/REPLAY.md): the launch lines, one
// line per event and frame, the end line. ReplayReader reads back exactly
// what these write.
#include <cstdint>
#include <string>

#include "session/replay/ReplayFile.h"

namespace replay {

class ReplayWriter {
public:
    // The magic line and the launch lines, through `frames`.
    static std::string Header(const ReplayFile& launch);
    static std::string EventLine(const ReplayEvent& e);
    static std::string FrameLine(float dt, std::uint32_t repeat);
    static std::string EndLine(std::uint64_t frames);
    // A whole file.
    static std::string Write(const ReplayFile& file);
};

} // namespace replay
