#pragma once
// The base of every game behaviour: the lifecycle the engine calls, and the
// timed sequences a behaviour owns.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Sequence.h"

namespace engine {

class Collider;
struct Collision;
class SequenceEntry;

class Behaviour : public Component {
public:
    Behaviour() = default;
    // A copy keeps the fields and the enabled flag, not the lifecycle state.
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    // ---- Lifecycle. One line each: when it runs, how often. -------------
    // Once, the first time the object is active in the hierarchy (even when
    // the behaviour itself is disabled). Runs before OnEnable.
    virtual void Awake() {}
    // Each time the behaviour becomes active and enabled.
    virtual void OnEnable() {}
    // Once, at step 3 of the first frame in which it is active and enabled,
    // before its first Update; behaviours start in the order they were activated.
    virtual void Start() {}
    // Every frame while active and enabled, after physics. A behaviour that
    // does not override it is dropped from the update list after one call.
    // WARNING: an override must not call the base Update, or it is dropped too.
    virtual void Update();
    // Each time it stops being active and enabled (also before OnDestroy).
    virtual void OnDisable() {}
    // Once, when it is destroyed, if Awake ran.
    virtual void OnDestroy() {}
    // When the application goes to the background (true) and comes back (false).
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Physics: after a step, for each pair that began or ended overlapping.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

    // ---- Timed sequences ------------------------------------------------
    // Runs the sequence at once up to its first wait; it is resumed by the
    // frame loop and ends when it returns, when it is stopped, or when this
    // object is deactivated or destroyed (disabling the behaviour alone does
    // not end it). Returns an id for StopSequence.
    std::uint64_t StartSequence(Sequence sequence, std::string name = {});
    void StopSequence(std::uint64_t id);
    void StopAllSequences();
    // Calls the named public operation of this behaviour's class after
    // `delay` seconds of scaled time, as a sequence named after it.
    void Invoke(std::string_view operation, float delay);
    // Stops every pending Invoke of this behaviour.
    void CancelInvoke();
    bool IsInvoking(std::string_view operation) const;
    // Names of this behaviour's live sequences, for debugging.
    std::vector<std::string> SequenceNames() const;

    bool started() const { return m_started; }

private:
    friend class World;
    friend class Scheduler;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool m_hasUpdate = true;       // cleared when the base Update runs
    std::ptrdiff_t m_updateSlot = -1;
    std::vector<SequenceEntry*> m_sequences;
};

} // namespace engine
