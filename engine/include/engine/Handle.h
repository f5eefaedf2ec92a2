#pragma once
// Weak references to objects and components that read as empty once their
// target is destroyed, as the scene references of the common engines do.
#include "engine/Assert.h"
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared between a target and every handle to it; flipped when it dies.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Handle can point at. A copy gets a token of its own.
// NOTE: handle targets use single inheritance only, so a pointer to any base
// has the address of the whole object (the clone remap relies on it).
class Lifetime {
public:
    Lifetime() : m_life(std::make_shared<LifeToken>()) {}
    Lifetime(const Lifetime&) : m_life(std::make_shared<LifeToken>()) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() { m_life->alive = false; }

    bool IsAlive() const { return m_life->alive; }
    const std::shared_ptr<LifeToken>& LifeTokenPtr() const { return m_life; }

protected:
    void MarkDead() { m_life->alive = false; }

private:
    std::shared_ptr<LifeToken> m_life;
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
    explicit HandleBase(Lifetime* target)
        : m_token(target ? target->LifeTokenPtr() : nullptr), m_ptr(target) {}
    HandleBase(const HandleBase& other) : m_token(other.m_token), m_ptr(other.m_ptr) { RegisterForClone(); }
    HandleBase& operator=(const HandleBase&) = default;

    Lifetime* RawTarget() const { return (m_token && m_token->alive) ? m_ptr : nullptr; }
    // Points the handle elsewhere (used by the clone remap).
    void Retarget(Lifetime* target) {
        m_token = target ? target->LifeTokenPtr() : nullptr;
        m_ptr = target;
    }
    void Reset() { Retarget(nullptr); }

private:
    void RegisterForClone() {
        if (m_ptr) {
            if (CloneContext* context = CloneContext::Current()) context->Register(this);
        }
    }
    std::shared_ptr<LifeToken> m_token;
    Lifetime* m_ptr = nullptr;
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
