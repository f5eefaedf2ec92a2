#pragma once
// The analytics service's application object; events are sent on its behalf.
#include <string>

namespace services {

struct AnalyticsApp {
    std::string name;  // "default" for the default application object
};

} // namespace services
