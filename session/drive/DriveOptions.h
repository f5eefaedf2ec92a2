#pragma once
// The launch options of `rampage drive`.
#include <optional>
#include <string>
#include <vector>

#include "session/GameSession.h"

namespace drive {

struct DriveOptions {
    app::SessionOptions session;
    float dt = 0.0166666667f;  // unscaled seconds per frame
    std::string promoUrl;
    std::string record;  // --record FILE: the session is recorded there (docs/REPLAY.md)
};

// Parses the arguments after "drive". False with a message on a bad option.
bool ParseDriveOptions(const std::vector<std::string>& args, DriveOptions& out, std::string& error);

} // namespace drive
