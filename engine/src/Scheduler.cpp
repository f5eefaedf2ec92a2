/*
 * Drives coroutines that belong to behaviours. Start runs a sequence at once up to its first wait,
 * and ResumeReady continues it in later frames when the wait stored in its promise is over. Every
 * ending goes through Finish, which destroys the coroutine and unlinks it from its owner but
 * leaves the entry in m_entries until ResumeReady compacts the list. The running flag delays an
 * ending while the sequence's own code is on the stack.
 */
#include "Scheduler.h"

#include <algorithm>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace engine {

void Sequence::promise_type::unhandled_exception() noexcept {
    // No exception crosses a frame: the sequence ends and the frame goes on.
    failed = true;
    Log::Error("sequence", "a timed sequence ended with an exception");
}

Scheduler::~Scheduler() {
    for (auto& e : m_entries)
        if (e->handle) e->handle.destroy();
}

std::uint64_t Scheduler::Start(Behaviour* owner, Sequence sequence, std::string name, std::uint64_t frame) {
    auto entry = std::make_unique<SequenceEntry>();
    entry->id = m_nextId++;
    entry->handle = sequence.Release();
    entry->owner = owner;
    entry->name = std::move(name);
    SequenceEntry* raw = entry.get();
    if (!raw->handle) return 0;
    // The entry is listed here and with its owner before it first runs, so the sequence can
    // already be cancelled from inside. The raw pointer survives growth of m_entries because each
    // entry is allocated separately.
    m_entries.push_back(std::move(entry));
    owner->m_sequences.push_back(raw);
    Resume(raw, frame);
    return raw->done ? 0 : raw->id;
}

void Scheduler::Resume(SequenceEntry* entry, std::uint64_t frame) {
    entry->running = true;
    // Clears the previous wait; a suspension that sets no new one counts as ready in the next
    // frame.
    entry->handle.promise().kind = WaitKind::None;
    entry->handle.resume();
    entry->running = false;
    entry->suspendedFrame = frame;
    // A cancel that came during the resume takes effect only now, since a coroutine must not be
    // destroyed while it runs.
    if (entry->cancelled || entry->handle.done() || entry->handle.promise().failed) Finish(entry);
}

void Scheduler::Cancel(SequenceEntry* entry) {
    if (entry->done) return;
    entry->cancelled = true;
    if (!entry->running) Finish(entry);
}

void Scheduler::Finish(SequenceEntry* entry) {
    if (entry->done) return;
    // Set before the frame is destroyed, so a cancel triggered by the destructors of its locals
    // returns early. It also keeps m_doneCount exact.
    entry->done = true;
    ++m_doneCount;
    if (entry->handle) {
        entry->handle.destroy();
        entry->handle = {};
    }
    auto& list = entry->owner->m_sequences;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
}

void Scheduler::ResumeReady(double scaledNow, double unscaledNow, std::uint64_t frame) {
    const std::size_t count = m_entries.size();  // sequences started meanwhile wait for the next frame
    for (std::size_t k = 0; k < count; ++k) {
        // Indexing instead of iterating matters: a resumed sequence may start others and make
        // m_entries reallocate.
        SequenceEntry* e = m_entries[k].get();
        if (e->done || e->suspendedFrame == frame) continue;
        auto& promise = e->handle.promise();
        bool ready = false;
        switch (promise.kind) {
            case WaitKind::Scaled: ready = DeadlineReached(scaledNow, promise.until); break;
            case WaitKind::Realtime: ready = DeadlineReached(unscaledNow, promise.until); break;
            case WaitKind::NextFrame: ready = true; break;
            case WaitKind::Until:
                // The condition is game code: it may end its own sequence (deactivate or
                // destroy the owner), which must not free the condition while it runs.
                e->running = true;
                ready = !promise.predicate || promise.predicate();
                e->running = false;
                if (e->cancelled) {
                    Finish(e);
                    continue;
                }
                break;
            case WaitKind::None: ready = true; break;
        }
        if (ready) Resume(e, frame);
    }
    // Compact once enough entries have ended, keeping start order.
    if (m_doneCount > 32 && m_doneCount * 2 > m_entries.size()) {
        std::erase_if(m_entries, [](const auto& e) { return e->done; });
        m_doneCount = 0;
    }
}

std::size_t Scheduler::LiveCount() const { return m_entries.size() - m_doneCount; }

std::vector<std::string> Scheduler::LiveNames() const {
    std::vector<std::string> out;
    for (const auto& e : m_entries)
        if (!e->done) out.push_back(std::string(e->owner->TypeName()) + "." + (e->name.empty() ? "?" : e->name));
    return out;
}

} // namespace engine

namespace engine::detail {
double ScaledNow() { return Engine::Current().time().scaledTime(); }
double UnscaledNow() { return Engine::Current().time().unscaledTime(); }
} // namespace engine::detail
