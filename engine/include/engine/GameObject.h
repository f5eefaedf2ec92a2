#pragma once
// A scene object: name, tag, activity, place in the hierarchy, transform and
// components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {

class PhysicsWorld;
class Scene;

enum class Space { Self, World };

class GameObject final : public Lifetime {
    ENGINE_POOLED(GameObject)

public:
    // ---- Creation and destruction (in the active scene) ------------------
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    // A deep copy of `original` and its subtree with all components; handles
    // inside the copy that pointed into the original subtree point into the copy.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                                   const glm::quat& rotation, GameObject* parent = nullptr);
    // Destroys at the end of this frame, or `delay` seconds of scaled time later.
    static void Destroy(GameObject* object, float delay = 0.0f);
    // Destroys at once: OnDisable and OnDestroy run now.
    static void DestroyImmediate(GameObject* object);
    // Keeps the object (a root) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // The first object with the tag that is active in the hierarchy, in
    // creation order; answered from the tag index.
    static GameObject* FindWithTag(std::string_view tag);
    static const std::vector<GameObject*>& FindGameObjectsWithTag(std::string_view tag);

    // ---- Identity -------------------------------------------------------
    // Positive, never reused within a run; also the creation order.
    std::uint64_t id() const { return m_id; }
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    Scene* scene() const { return m_scene; }
    bool destroyed() const { return m_destroyed; }

    // ---- Activity -------------------------------------------------------
    bool activeSelf() const { return m_activeSelf; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    // ---- Hierarchy ------------------------------------------------------
    GameObject* parent() const { return m_parent; }
    // Keeps the world pose unless worldPositionStays is false.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return m_children.size(); }
    GameObject* GetChild(std::size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
    const std::vector<GameObject*>& children() const { return m_children; }
    // Position among the parent's children.
    std::size_t siblingIndex() const;
    // Finds a direct child by name.
    GameObject* FindChild(std::string_view name) const;

    // ---- Transform (Y up; +Z is an object's forward, +X its right) -------
    const glm::vec3& localPosition() const { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        m_localPosition = p;
        Moved();
    }
    const glm::quat& localRotation() const { return m_localRotation; }
    void SetLocalRotation(const glm::quat& q) {
        m_localRotation = glm::normalize(q);
        Moved();
    }
    const glm::vec3& localScale() const { return m_localScale; }
    void SetLocalScale(const glm::vec3& s) {
        m_localScale = s;
        Moved();
    }

    // Roots (nearly every object that moves) answer inline, without matrices.
    glm::vec3 position() const { return m_parent ? ParentedPosition() : m_localPosition; }
    void SetPosition(const glm::vec3& world) {
        if (m_parent) {
            SetParentedPosition(world);
        } else {
            m_localPosition = world;
            Moved();
        }
    }
    glm::quat rotation() const { return m_parent ? ParentedRotation() : m_localRotation; }
    void SetRotation(const glm::quat& world);
    // Euler angles in degrees (pitch x, yaw y, roll z), world.
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // Kept from the last call until this object or one above it moves.
    const glm::mat4& localToWorld() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Turns the object so that its forward axis points at the target.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const GameObject& target) { LookAt(target.position()); }
    // Moves by `delta`, along the object's own axes by default.
    void Translate(const glm::vec3& delta, Space space = Space::Self) {
        if (m_parent) {
            TranslateParented(delta, space);
            return;
        }
        m_localPosition += space == Space::Self ? m_localRotation * delta : delta;
        Moved();
    }
    // Rotates by Euler angles in degrees.
    void Rotate(const glm::vec3& degrees, Space space = Space::Self);

    // ---- Components -----------------------------------------------------
    // Adds a component; on a live active object its lifecycle starts at once.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    template <class T>
    T* GetComponent() const {
        if constexpr (ExactComponentClass<T>) {
            for (const auto& c : m_components)
                if (c->TypeKey() == T::ClassKey()) return static_cast<T*>(c.get());
        } else {
            for (const auto& c : m_components)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>(); t && (includeInactive || m_activeInHierarchy)) return t;
        for (GameObject* child : m_children)
            if (includeInactive || child->activeInHierarchy())
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components) {
            if constexpr (ExactComponentClass<T>) {
                if (c->TypeKey() == T::ClassKey()) out.push_back(static_cast<T*>(c.get()));
            } else if (auto* t = dynamic_cast<T*>(c.get())) {
                out.push_back(t);
            }
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }
    // Finds a component by its registered class name.
    Component* GetComponentByName(std::string_view typeName) const;
    // Removes and destroys one component at the end of the frame.
    static void DestroyComponent(Component* component);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

private:
    friend class PhysicsWorld;
    friend class World;
    GameObject() = default;
    Component* Attach(std::unique_ptr<Component> component);
    glm::vec3 ParentedPosition() const;
    void SetParentedPosition(const glm::vec3& world);
    glm::quat ParentedRotation() const;
    void TranslateParented(const glm::vec3& delta, Space space);
    // The local transform changed: the world matrices of this subtree are stale.
    // Physics hears of it once per step: only what moved is synced.
    void Moved() {
        if (m_worldValid)
            InvalidateWorld();
        else if (m_moveWatch == MoveWatch::Watched)
            QueueMove();
    }
    void InvalidateWorld();
    void QueueMove();

    // Whether physics has a collider here and has been told of a move since its last step.
    enum class MoveWatch : std::uint8_t { None, Watched, Queued };

    // What every frame reads first (parent, transform, activity, components),
    // the rest after it: a position is read from one cache line.
    GameObject* m_parent = nullptr;
    glm::vec3 m_localPosition{0.0f};
    // Between the two that a turn and a move write and read back, so that no
    // load of the move spans both and waits for the turn's store.
    glm::vec3 m_localScale{1.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
    bool m_live = false;       // has joined the world (scene built / object created at run time)
    bool m_destroyed = false;  // destruction has run; the memory goes at the end of the frame
    // m_world is up to date. Never true below an object whose matrix is stale.
    mutable bool m_worldValid = false;
    MoveWatch m_moveWatch = MoveWatch::None;
    std::vector<std::unique_ptr<Component>> m_components;
    std::uint64_t m_id = 0;
    std::string m_tag = "Untagged";
    std::string m_name;
    Scene* m_scene = nullptr;
    std::vector<GameObject*> m_children;
    // Made the first time someone asks for the matrix (children and their
    // parents, mostly), so that the many objects nobody asks keep small.
    mutable std::unique_ptr<glm::mat4> m_world;
    // The physics slots of this object's colliders (a chain through the slots).
    PhysicsWorld* m_physics = nullptr;
    std::int32_t m_firstSlot = -1;
};

} // namespace engine
