/*
 * Implements the object tree: each object has a local pose, a parent link and a list of children,
 * and owns its components. Creation, destruction and tag lookups are passed to the current
 * engine's world. The world matrix is computed on demand and cached, so code here that writes the
 * local pose directly calls Moved() afterwards. InvalidateWorld marks the cached matrices below an
 * object as stale and queues watched objects for physics.
 */
#include "engine/GameObject.h"

#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include "engine/Engine.h"
#include "engine/PhysicsWorld.h"

namespace engine {

namespace {
// Euler angles in degrees, applied z, then x, then y (the common engines' order).
glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}
} // namespace

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Current().world().CreateObject(std::move(name), parent);
}
GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::Current().world().InstantiateObject(original, parent);
}
GameObject* GameObject::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                                    GameObject* parent) {
    // The pose is set before the copy joins the world, so Awake sees it.
    return Engine::Current().world().InstantiateObject(original, parent, position, rotation);
}
void GameObject::Destroy(GameObject* object, float delay) {
    if (object) Engine::Current().world().DestroyObject(object, delay);
}
void GameObject::DestroyImmediate(GameObject* object) {
    if (object) Engine::Current().world().DestroyObjectImmediate(object);
}
void GameObject::DontDestroyOnLoad(GameObject* object) {
    if (object) Engine::Current().world().MarkPersistent(object);
}
GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::Current().world().FindWithTag(tag); }
const std::vector<GameObject*>& GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Current().world().ActiveWithTag(tag);
}
void GameObject::DestroyComponent(Component* component) {
    if (component) Engine::Current().world().DestroyComponent(component);
}

GameObject::~GameObject() {
    // Colliders leave the physics chain of this object while the rest of it is still here.
    m_components.clear();
}

void GameObject::SetTag(std::string tag) {
    if (tag == m_tag) return;
    // m_tag already holds the new tag when the world is told, so the old one is passed along.
    std::string old = std::exchange(m_tag, std::move(tag));
    if (Engine* engine = Engine::TryCurrent()) engine->world().OnTagChanged(this, old);
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active || m_destroyed) return;
    m_activeSelf = active;
    // An object that is not live yet only records the flag.
    if (m_live) Engine::Current().world().RefreshActive(this);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == m_parent || parent == this || m_destroyed) return;
    for (GameObject* p = parent; p; p = p->m_parent)
        if (p == this) return;  // would make a cycle
    // The world pose must be read before the parent link changes, because both values are derived
    // through the parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    if (m_parent) std::erase(m_parent->m_children, this);
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        m_scene = parent->m_scene;
    }
    Moved();  // the same local pose under another parent
    // Only position and rotation are restored. The local scale is untouched, so the size in the
    // world can change under a scaled parent.
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    }
    if (m_live) Engine::Current().world().RefreshActive(this);
}

std::size_t GameObject::siblingIndex() const {
    // A root reports 0, the same as a first child.
    if (!m_parent) return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t k = 0; k < siblings.size(); ++k)
        if (siblings[k] == this) return k;
    return 0;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Looks at direct children only, and the first match in child order wins.
    for (GameObject* child : m_children)
        if (child->m_name == name) return child;
    return nullptr;
}

// Scale applies first, then rotation, then translation. Computing a child brings its ancestors up
// to date too, so a valid object has valid ancestors; InvalidateWorld relies on this when it skips
// stale children.
const glm::mat4& GameObject::localToWorld() const {
    if (!m_worldValid) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                                glm::scale(glm::mat4(1.0f), m_localScale);
        if (!m_world) m_world = std::make_unique<glm::mat4>();
        *m_world = m_parent ? m_parent->localToWorld() * local : local;
        m_worldValid = true;
    }
    return *m_world;
}

void GameObject::InvalidateWorld() {
    // A stale object's subtree is stale already: stop there.
    m_worldValid = false;
    if (m_moveWatch == MoveWatch::Watched) QueueMove();
    for (GameObject* child : m_children)
        if (child->m_worldValid) child->InvalidateWorld();
}

void GameObject::QueueMove() {
    // Leaving the Watched state first means further moves do not queue the object again while it
    // is Queued.
    m_moveWatch = MoveWatch::Queued;
    m_physics->ObjectMoved(*this);
}

glm::vec3 GameObject::ParentedPosition() const {
    // Needs a parent, as do the other Parented pose helpers below. The 1 in the fourth component
    // makes the parent's translation count.
    return glm::vec3(m_parent->localToWorld() * glm::vec4(m_localPosition, 1.0f));
}

void GameObject::SetParentedPosition(const glm::vec3& world) {
    m_localPosition = glm::vec3(glm::inverse(m_parent->localToWorld()) * glm::vec4(world, 1.0f));
    Moved();
}

glm::quat GameObject::ParentedRotation() const { return m_parent->rotation() * m_localRotation; }

void GameObject::SetRotation(const glm::quat& world) {
    const glm::quat w = glm::normalize(world);
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding errors from building up.
    m_localRotation = m_parent ? glm::normalize(glm::inverse(m_parent->rotation()) * w) : w;
    Moved();
}

glm::vec3 GameObject::eulerAngles() const {
    float y = 0, x = 0, z = 0;
    // The Y, X, Z order matches EulerToQuat, so the angles can be fed back to SetEulerAngles.
    // Negative angles are wrapped: -90 is returned as 270.
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation()), y, x, z);
    auto wrap = [](float deg) { return deg < 0.0f ? deg + 360.0f : deg; };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

void GameObject::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }

void GameObject::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    const float lengthSquared = glm::dot(dir, dir);
    // A target closer than about a millionth of a unit gives no usable direction, so the rotation
    // stays as it is.
    if (lengthSquared < 1e-12f) return;
    // The short path needs +Y as up and a direction at least about 0.8 degrees away from vertical.
    // Closer than that, flat nears zero and the yaw is poorly defined.
    if (worldUp == glm::vec3(0, 1, 0) && dir.y * dir.y <= 0.9998f * lengthSquared) {
        // Thousands of walkers aim every frame: the turn is a yaw about +Y and
        // a pitch about the turned x axis, each as a half-angle pair (cos, sin)
        // proportional to (1 + cos, sin) of the full angle, read straight off
        // the direction: no matrix, no trigonometry, one division. Behind the
        // object the yaw pair is taken as (sin, 1 - cos) instead, which keeps
        // its precision near a half turn.
        const float flat = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        const float length = std::sqrt(lengthSquared);
        const bool ahead = dir.z >= 0.0f;
        // For a target along +X, flat is 1 and dir.z is 0, so both yaw terms are 1: a half angle
        // of 45 degrees, a yaw of 90. Straight behind, the terms are 0 and 2, a half turn.
        const float yawCos = ahead ? flat + dir.z : dir.x;
        const float yawSin = ahead ? dir.x : flat - dir.z;
        const float pitchCos = length + flat;
        // A positive turn about x tips +Z downward, hence the minus for a target above.
        const float pitchSin = -dir.y;
        // Dividing by the lengths of both pairs makes the result a unit quaternion.
        const float scale = 1.0f / (std::sqrt(yawCos * yawCos + yawSin * yawSin) *
                                    std::sqrt(pitchCos * pitchCos + pitchSin * pitchSin));
        // This is the yaw quaternion times the pitch quaternion written out, in the order w, x, y,
        // z.
        const glm::quat turn(yawCos * pitchCos * scale, yawCos * pitchSin * scale, yawSin * pitchCos * scale,
                             -yawSin * pitchSin * scale);
        if (m_parent) {
            SetRotation(turn);
        } else {
            // A root's world rotation is its local one, and turn already has unit length, so
            // SetRotation's normalizing is not needed.
            m_localRotation = turn;
            Moved();
        }
        return;
    }
    const float len = std::sqrt(lengthSquared);
    dir /= len;
    glm::vec3 up = worldUp;
    // When up is almost parallel to the view direction the two do not define a roll, so +Z takes
    // its place, for instance when looking straight up with +Y as up.
    if (std::abs(glm::dot(dir, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    SetRotation(glm::quatLookAtLH(dir, up));
}

void GameObject::TranslateParented(const glm::vec3& delta, Space space) {
    // Self turns delta by the object's world rotation but does not scale it.
    SetPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void GameObject::Rotate(const glm::vec3& degrees, Space space) {
    const glm::quat q = EulerToQuat(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left and turns about the world's axes.
        m_localRotation = glm::normalize(m_localRotation * q);
        Moved();
    } else
        SetRotation(q * rotation());
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before ComponentEnter, so the component can reach its object from there.
    // The object owns the component, and the returned pointer is only borrowed.
    raw->m_object = this;
    m_components.push_back(std::move(component));
    if (m_live && m_activeInHierarchy) Engine::Current().world().ComponentEnter(raw);
    return raw;
}

Component* GameObject::GetComponentByName(std::string_view typeName) const {
    for (const auto& c : m_components)
        if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

} // namespace engine
