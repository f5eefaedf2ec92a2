#pragma once
// Weak references to objects and components that read as empty once their
// target is destroyed, as the scene references of the common engines do.
#include "engine/Assert.h"
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

// Base of everything a Handle can point at: it holds a slot in one table of
// generations, and a handle remembers the slot and the generation it saw. The
// target's death moves the generation on, so every handle to it reads empty,
// and the slot may then serve a new target without any old handle mistaking
// it for its own. A copy gets a slot of its own.
// NOTE: handle targets use single inheritance only, so a pointer to any base
// has the address of the whole object (the clone remap relies on it).
class Lifetime {
public:
    Lifetime() { Take(); }
    Lifetime(const Lifetime&) { Take(); }
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime();

    bool IsAlive() const { return !m_dead; }
    std::uint32_t lifeSlot() const { return m_slot; }
    std::uint32_t lifeGeneration() const { return m_generation; }
    // Whether a target seen in `slot` at `generation` is still alive.
    static bool Current(std::uint32_t slot, std::uint32_t generation);

protected:
    void MarkDead();

private:
    void Take();
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
    bool m_dead = false;
};

class HandleBase;

// While a subtree is being copied, every handle copied into it registers here
// so that references inside the copied subtree can be pointed at the copies.
class CloneContext {
public:
    static CloneContext* Current();
    virtual void Register(HandleBase* handle) = 0;

protected:
    static void SetCurrent(CloneContext* context);
    virtual ~CloneContext() = default;
};

class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(Lifetime* target) { Retarget(target); }
    HandleBase(const HandleBase& other) : m_ptr(other.m_ptr), m_slot(other.m_slot), m_generation(other.m_generation) {
        RegisterForClone();
    }
    HandleBase& operator=(const HandleBase&) = default;

    Lifetime* RawTarget() const { return m_ptr && Lifetime::Current(m_slot, m_generation) ? m_ptr : nullptr; }
    // Points the handle elsewhere (used by the clone remap).
    void Retarget(Lifetime* target) {
        m_ptr = target;
        m_slot = target ? target->lifeSlot() : 0;
        m_generation = target ? target->lifeGeneration() : 0;
        if (target && !target->IsAlive()) m_ptr = nullptr;  // a handle to the dead is empty from the start
    }
    void Reset() { Retarget(nullptr); }

private:
    void RegisterForClone() {
        if (m_ptr) {
            if (CloneContext* context = CloneContext::Current()) context->Register(this);
        }
    }
    Lifetime* m_ptr = nullptr;
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : HandleBase(target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : HandleBase(other) {}

    // The target, or nullptr once it is destroyed.
    T* get() const { return static_cast<T*>(RawTarget()); }
    T* operator->() const {
        T* target = get();
        ENGINE_ASSERT(target, "dereferencing an empty or destroyed handle");
        return target;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
};

} // namespace engine
