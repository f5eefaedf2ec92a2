#pragma once
// Revenue the service reports for an ad ("paid" event).
#include <cstdint>
#include <string>

namespace services {

struct AdValue {
    std::int64_t valueMicros = 0;  // millionths of the currency unit
    std::string currencyCode;      // ISO 4217
};

} // namespace services
