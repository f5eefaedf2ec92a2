#pragma once
// Frame times for the F3 overlay and the --stats report: milliseconds of the
// last frames split into game update, physics and render, the frame rate
// they add up to, and draw calls.
#include <cstddef>
#include <deque>

namespace render {

struct FrameSample {
    double frameMs = 0.0;    // start of one frame to the start of the next
    double updateMs = 0.0;   // the engine's frame less physics and render
    double physicsMs = 0.0;
    double renderMs = 0.0;   // drawing and presenting the picture
    int drawCalls = 0;       // 3D and UI
};

class FrameStats {
public:
    // Frames kept for the overlay's averages.
    static constexpr std::size_t kWindow = 60;

    void Add(const FrameSample& sample);
    // Averages over the last kWindow frames (or fewer at the start).
    FrameSample Recent() const;
    double RecentFps() const;
    // Since the first frame.
    FrameSample Overall() const;
    double OverallFps() const;
    std::size_t frames() const { return m_count; }
    // Slowest frame of the recent window, ms.
    double RecentWorstMs() const;

private:
    std::deque<FrameSample> m_recent;
    FrameSample m_sum;
    std::size_t m_count = 0;
};

} // namespace render
