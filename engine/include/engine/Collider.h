#pragma once
// The base of the box, sphere and capsule colliders: a shape on an object that
// is in the physics world while it is enabled and its object is active in the
// hierarchy.
//
// Two solid colliders touch (OnCollisionEnter/Exit) when they come within
// Bullet's contact distance (about 2% of the smaller shape); a pair with a
// trigger overlaps (OnTriggerEnter/Exit) only when the shapes really overlap.
// NOTE: neither side needs a Rigidbody for its events. Only pairs whose layers
// meet in the world's layer matrix are tested.
//
// After each physics step the engine compares the step's pairs with the last
// step's and calls the enabled behaviours of BOTH objects, outside the step
// (exits first, then enters), so a callback may move, disable, deactivate or
// destroy anything.
//
// Leaving the world: a collider that is disabled, or whose object is
// deactivated, ends its pairs with an Exit to both sides (the inactive side's
// behaviours are not called). NOTE: an object that is destroyed gets no Exit,
// and neither does the other side: events about a destroyed collider are
// dropped (as the common engines do on destroy).
//
// Without a Rigidbody a collider is static: it never moves by itself, but a
// behaviour may move its object at any time and the next step sees the new
// pose. The object's world scale multiplies the shape's sizes.
#include <cstdint>

#include "engine/ColliderDef.h"
#include "engine/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger() const { return m_def.isTrigger; }
    void SetTrigger(bool trigger);
    // Object space, units.
    const glm::vec3& center() const { return m_def.center; }
    void SetCenter(const glm::vec3& center);
    // 0..31.
    int layer() const { return m_def.layer; }
    void SetLayer(int layer);
    float friction() const { return m_def.friction; }
    void SetFriction(float friction);
    float restitution() const { return m_def.restitution; }
    void SetRestitution(float restitution);

    // The enabled Rigidbody on this object when it simulates this collider
    // (the object's first enabled collider); nullptr otherwise.
    Rigidbody* attachedRigidbody() const;
    // In the physics world now: enabled on an object active in the hierarchy.
    bool inWorld() const { return m_link.slot >= 0; }

protected:
    enum class Shape { Box, Sphere, Capsule };
    explicit Collider(const ColliderDef& def);
    Collider(const Collider& other) = default;

    void OnWorldEnter() override;
    void OnWorldExit() override;

    // Derived setters change m_def through this, so the world rebuilds the shape.
    void Changed();
    ColliderDef m_def;

private:
    friend class PhysicsWorld;
    virtual Shape shape() const = 0;

    // Place in the world; a copy is in no world.
    struct Link {
        PhysicsWorld* world = nullptr;
        std::int32_t slot = -1;
        Link() = default;
        Link(const Link&) {}
        Link& operator=(const Link&) { return *this; }
        void Reset() {
            world = nullptr;
            slot = -1;
        }
    } m_link;
};

} // namespace engine
