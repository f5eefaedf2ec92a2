#pragma once
// Runs the timed sequences of all behaviours: resumes the ones whose wait is
// over once a frame and ends them with their owners.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Sequence.h"

namespace engine {

class Behaviour;

// Whether a deadline of game time has come. Frame lengths arrive as floats,
// so N frames of dt can add up to a little less than N * dt (0.02 s frames sum
// to 2.99999993 s after 150): a deadline that close counts as reached. The
// rounding grows with the clock, so the tolerance does too (under a
// millisecond in the first hour of play, far below one frame).
inline bool DeadlineReached(double now, double deadline) {
    return now + 1e-9 + 2.5e-7 * (deadline < 0 ? -deadline : deadline) >= deadline;
}

class SequenceEntry {
public:
    std::uint64_t id = 0;
    Sequence::Handle handle;
    Behaviour* owner = nullptr;
    std::string name;
    std::uint64_t suspendedFrame = 0;  // not resumed in the frame it suspended in
    bool running = false;
    bool cancelled = false;
    bool done = false;
};

class Scheduler {
public:
    ~Scheduler();
    // Runs the sequence up to its first wait; returns its id (0 if it ended at once).
    std::uint64_t Start(Behaviour* owner, Sequence sequence, std::string name, std::uint64_t frame);
    // Ends it now, or right after it suspends when it is the one running.
    void Cancel(SequenceEntry* entry);
    // Resumes every sequence whose wait is over, in start order.
    void ResumeReady(double scaledNow, double unscaledNow, std::uint64_t frame);
    std::size_t LiveCount() const;
    // "Owner.name" of every live sequence, for a debug view.
    std::vector<std::string> LiveNames() const;

private:
    void Resume(SequenceEntry* entry, std::uint64_t frame);
    void Finish(SequenceEntry* entry);

    std::vector<std::unique_ptr<SequenceEntry>> m_entries;
    std::uint64_t m_nextId = 1;
    std::size_t m_doneCount = 0;
};

} // namespace engine
