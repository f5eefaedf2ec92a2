#pragma once
// A piece of data or behaviour attached to a scene object.
#include <memory>
#include <type_traits>

#include "engine/Handle.h"
#include "engine/ObjectPool.h"

namespace engine {

class GameObject;

// Every concrete component names itself, can copy itself and lives in its
// class's pool; put ENGINE_COMPONENT(ClassName) at the top of the class body.
#define ENGINE_COMPONENT(T)                                                                   \
    ENGINE_POOLED(T)                                                                          \
public:                                                                                      \
    std::unique_ptr<::engine::Component> Clone() const override { return std::make_unique<T>(*this); } \
    const char* TypeName() const override { return #T; }                                     \
    using EngineComponentClass = T;                                                          \
    static const void* ClassKey() {                                                          \
        static const char key = 0;                                                           \
        return &key;                                                                         \
    }                                                                                        \
    const void* TypeKey() const override { return ClassKey(); }                              \
                                                                                             \
private:

// A final class that names itself with ENGINE_COMPONENT: a component is one
// exactly when its key is the class's, which is cheaper than a dynamic_cast.
template <class T>
concept ExactComponentClass = std::is_final_v<T> && requires { typename T::EngineComponentClass; } &&
                              std::is_same_v<typename T::EngineComponentClass, T>;

class Component : public Lifetime {
public:
    Component() = default;
    // A copy belongs to no object until the engine attaches it.
    Component(const Component& other) : Lifetime(other), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    // The class name under which the member registry knows this component.
    virtual const char* TypeName() const = 0;
    // One address per concrete class.
    virtual const void* TypeKey() const = 0;

    GameObject* gameObject() const { return m_object; }
    bool enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    // Engine-side hooks for data components (colliders, audio). Behaviours use
    // the lifecycle of Behaviour instead.
    // Runs when the component starts or stops taking part in the world: its
    // object became active/inactive in the hierarchy, or it was enabled/disabled.
    virtual void OnWorldEnter() {}
    virtual void OnWorldExit() {}
    // Runs once, when the component is destroyed (after OnWorldExit).
    virtual void OnRemoved() {}

private:
    friend class World;
    friend class GameObject;
    GameObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_inWorld = false;  // OnWorldEnter ran and OnWorldExit has not
};

} // namespace engine
