/*
 * Runs timed work for a component as named sequences held by the current engine's scheduler.
 * Delayed calls of a registered operation are built on the same path: Invoke wraps the call in a
 * sequence whose name carries a prefix, and the cancel and query methods later recognise it by
 * that name. m_sequences is the shared state that the stop and query methods read.
 */
#include "engine/Behaviour.h"

#include <algorithm>

#include "Scheduler.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Registry.h"

namespace engine {

namespace {
constexpr const char* kInvokePrefix = "Invoke:";

// The operation is looked up when it fires: describing the class again in
// the meantime replaces (and frees) the table it would otherwise point into.
Sequence InvokeLater(Behaviour* self, std::string operation, float delay) {
    // The coroutine owns its copy of the name, so the caller's string may be gone by now. self is
    // a raw pointer and must outlive the wait.
    co_await Wait(delay);
    const ClassInfo* info = Registry::Global().Of(*self);
    if (const OperationInfo* op = info ? info->FindOperation(operation) : nullptr) op->invoke(self, nullptr);
}
} // namespace

Behaviour::~Behaviour() = default;

// An override replaces this body, so the flag is cleared when the base version is what runs.
void Behaviour::Update() { m_hasUpdate = false; }

std::uint64_t Behaviour::StartSequence(Sequence sequence, std::string name) {
    Engine& engine = Engine::Current();
    if (!gameObject() || !gameObject()->activeInHierarchy() || gameObject()->destroyed()) {
        // It would never be ended by its owner going inactive.
        Log::Error("sequence", std::string("cannot start ") + (name.empty() ? "a sequence" : name) + " on the inactive object " +
                                   (gameObject() ? gameObject()->name() : std::string("(none)")));
        return 0;
    }
    // The returned id is what StopSequence expects; 0 above means nothing was started.
    return engine.scheduler().Start(this, std::move(sequence), std::move(name), engine.time().frameCount());
}

void Behaviour::StopSequence(std::uint64_t id) {
    // Works on a copy of the list, because Cancel may change m_sequences during the loop.
    for (SequenceEntry* e : std::vector<SequenceEntry*>(m_sequences))
        if (e->id == id) Engine::Current().scheduler().Cancel(e);
}

void Behaviour::StopAllSequences() {
    if (m_sequences.empty()) return;
    Scheduler& scheduler = Engine::Current().scheduler();
    for (SequenceEntry* e : std::vector<SequenceEntry*>(m_sequences)) scheduler.Cancel(e);
}

void Behaviour::Invoke(std::string_view operation, float delay) {
    const ClassInfo* info = Registry::Global().Of(*this);
    const OperationInfo* op = info ? info->FindOperation(operation) : nullptr;
    // InvokeLater passes no argument, so an operation that takes one is refused here, at the call,
    // not after the delay.
    if (!op || !op->argType.empty()) {
        Log::Error("sequence", std::string("Invoke: ") + TypeName() + " has no operation " + std::string(operation));
        return;
    }
    StartSequence(InvokeLater(this, std::string(operation), delay), kInvokePrefix + std::string(operation));
}

void Behaviour::CancelInvoke() {
    Scheduler& scheduler = Engine::Current().scheduler();
    // The prefix decides: "Invoke:Fire" is cancelled, a sequence named "Fire" is left running.
    for (SequenceEntry* e : std::vector<SequenceEntry*>(m_sequences))
        if (e->name.starts_with(kInvokePrefix)) scheduler.Cancel(e);
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    const std::string name = kInvokePrefix + std::string(operation);
    return std::any_of(m_sequences.begin(), m_sequences.end(), [&](const SequenceEntry* e) { return e->name == name; });
}

std::vector<std::string> Behaviour::SequenceNames() const {
    std::vector<std::string> out;
    for (const SequenceEntry* e : m_sequences) out.push_back(e->name);
    return out;
}

} // namespace engine
