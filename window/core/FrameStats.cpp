/*
 * Averages per-frame timings in two ways: over a sliding window of the latest samples, and over a
 * running total since the first. Add feeds both; the averages are worked out afresh on each query.
 */
#include "window/core/FrameStats.h"

#include <algorithm>

namespace render {

namespace {
void Accumulate(FrameSample& sum, const FrameSample& s) {
    sum.frameMs += s.frameMs;
    sum.updateMs += s.updateMs;
    sum.physicsMs += s.physicsMs;
    sum.renderMs += s.renderMs;
    sum.drawCalls += s.drawCalls;
}
FrameSample Divide(const FrameSample& sum, std::size_t n) {
    FrameSample a;
    // With no samples yet the averages stay zero, and the rates built on them are 0 too.
    if (n == 0) return a;
    const double d = static_cast<double>(n);
    a.frameMs = sum.frameMs / d;
    a.updateMs = sum.updateMs / d;
    a.physicsMs = sum.physicsMs / d;
    a.renderMs = sum.renderMs / d;
    // Adding 0.5 rounds to nearest: 7 calls over 2 frames give 4.
    a.drawCalls = static_cast<int>(static_cast<double>(sum.drawCalls) / d + 0.5);
    return a;
}
} // namespace

void FrameStats::Add(const FrameSample& sample) {
    m_recent.push_back(sample);
    if (m_recent.size() > kWindow) m_recent.pop_front();
    Accumulate(m_sum, sample);
    ++m_count;
}

FrameSample FrameStats::Recent() const {
    FrameSample sum;
    for (const auto& s : m_recent) Accumulate(sum, s);
    return Divide(sum, m_recent.size());
}

double FrameStats::RecentFps() const {
    const double ms = Recent().frameMs;
    // Rate of the mean time, not mean of rates: 10 ms and 30 ms give 50.
    return ms > 0.0 ? 1000.0 / ms : 0.0;
}

FrameSample FrameStats::Overall() const { return Divide(m_sum, m_count); }

double FrameStats::OverallFps() const {
    const double ms = Overall().frameMs;
    return ms > 0.0 ? 1000.0 / ms : 0.0;
}

double FrameStats::RecentWorstMs() const {
    double worst = 0.0;
    for (const auto& s : m_recent) worst = std::max(worst, s.frameMs);
    return worst;
}

} // namespace render
