#pragma once
// The reward a viewer earned by watching a rewarded ad to its end, as the
// ad unit's configuration gives it.
#include <string>

namespace services {

struct AdReward {
    double amount = 0.0;  // in units of `type`
    std::string type;
};

} // namespace services
