#pragma once
// A banner's size in density-independent pixels.
namespace services {

struct AdSize {
    int width = 0;   // dp
    int height = 0;  // dp

    static constexpr AdSize Banner() { return {320, 50}; }
    static constexpr AdSize MediumRectangle() { return {300, 250}; }
    bool operator==(const AdSize&) const = default;
};

} // namespace services
