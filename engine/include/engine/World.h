#pragma once
// The world of objects: creation and instantiation, the activity of the
// hierarchy and the lifecycle it drives (Awake, OnEnable, Start, Update,
// OnDisable, OnDestroy), the tag index, destruction, and the animators that
// advance after Update.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/AnimatorClock.h"
#include "engine/GameObject.h"
#include "engine/SameText.h"

namespace engine {

class Animator;
class Behaviour;
class FrameClock;
class Scene;
class SceneRegistry;

class World {
public:
    // Delayed destructions count the clock's scaled time; new root objects go
    // into the registry's active scene.
    World(const FrameClock& clock, SceneRegistry& scenes);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- Objects --------------------------------------------------------
    GameObject* CreateObject(std::string name, GameObject* parent);
    GameObject* InstantiateObject(const GameObject& original, GameObject* parent,
                                  std::optional<glm::vec3> position = std::nullopt,
                                  std::optional<glm::quat> rotation = std::nullopt);
    // At step 7 of this frame, or `delay` seconds of scaled time later.
    void DestroyObject(GameObject* object, float delay);
    void DestroyObjectImmediate(GameObject* object);
    // At step 7 of this frame.
    void DestroyComponent(Component* component);
    void MarkPersistent(GameObject* object);
    // By id; also finds nothing for a destroyed one.
    GameObject* FindById(std::uint64_t id) const;
    // Every object not yet destroyed, in creation order.
    std::vector<GameObject*> AllObjects() const;
    GameObject* FindWithTag(std::string_view tag) const {
        const auto& list = ActiveWithTag(tag);
        return list.empty() ? nullptr : list.front();
    }
    // Thousands of behaviours ask for the same tag every frame: the last list
    // found answers without hashing (the index never drops a tag, and its
    // lists stay where they are).
    const std::vector<GameObject*>& ActiveWithTag(std::string_view tag) const {
        if (m_lastTagList && SameText(tag, m_lastTag)) return *m_lastTagList;
        return LookUpTag(tag);
    }
    // Live (active in the hierarchy, not destroyed) components of a registered
    // class, in the order their objects were created.
    std::vector<Component*> LiveComponents(std::string_view typeName) const;

    // ---- Scenes ---------------------------------------------------------
    // Runs a scene's builder with the lifecycle held back; returns the objects
    // it made, in creation order.
    std::vector<GameObject*> Build(const std::function<void()>& build);
    // Brings built objects to life object by object in creation order: Awake
    // and OnEnable now, Start at the next step 3.
    void Join(const std::vector<GameObject*>& objects);
    // Destroys every object of the scene now, with their sequences.
    void DestroyScene(const Scene& scene);
    // Destroys every object now, as a quitting application does.
    void DestroyAll();

    // ---- Frame steps ----------------------------------------------------
    void RunStarts();                  // 3
    void RunUpdates();                 // 5
    void EvaluateAnimators(float dt);  // 5, after Update
    void RunDestructions();            // 7
    // OnApplicationPause of every active, enabled behaviour.
    void NotifyPause(bool paused);

    // Animators in the world, evaluated once a frame.
    void RegisterAnimator(Animator* animator);
    void UnregisterAnimator(Animator* animator);

private:
    friend class GameObject;
    friend class Component;

    // Activation and lifecycle.
    void RefreshActive(GameObject* object);
    void Propagate(GameObject* object, bool active);
    void ComponentEnter(Component* component);
    void ComponentExit(Component* component);
    void BehaviourEnable(Behaviour* behaviour);
    void BehaviourDisable(Behaviour* behaviour);
    void OnComponentEnabledChanged(Component* component);
    void RunDestroy(GameObject* object);
    void RunComponentDestroy(Component* component);
    void FreeDestroyed();
    // Objects with ids from `firstCopyId` on are copies made by this same
    // instantiation (it may put the copy inside the original): never copied again.
    GameObject* CopyTree(const GameObject& source, GameObject* parent, std::unordered_map<const Lifetime*, Lifetime*>& remap,
                         std::uint64_t firstCopyId);
    const std::vector<GameObject*>& LookUpTag(std::string_view tag) const;
    void TagIndexAdd(GameObject* object);
    void TagIndexRemove(GameObject* object);
    void OnTagChanged(GameObject* object, const std::string& oldTag);

    const FrameClock& m_clock;
    SceneRegistry& m_scenes;

    std::map<std::uint64_t, std::unique_ptr<GameObject>> m_objects;  // creation order
    std::uint64_t m_nextId = 1;
    // Looked up by string_view without making a string.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::vector<GameObject*>, TagHash, std::equal_to<>> m_tagIndex;  // active only, by id
    mutable std::string_view m_lastTag;  // a key of m_tagIndex
    mutable const std::vector<GameObject*>* m_lastTagList = nullptr;
    std::vector<Handle<GameObject>> m_destroyQueue;  // Destroy(object) of this frame, at step 7
    std::vector<GameObject*> m_destroyNow;          // destruction ran; freed at step 7
    std::vector<std::pair<double, Handle<GameObject>>> m_destroyLater;  // scaled time
    std::vector<Handle<Component>> m_componentsToRemove;
    std::vector<GameObject*>* m_building = nullptr;  // objects made by the scene builder

    std::vector<Behaviour*> m_updateList;  // may hold nulls, compacted after Update
    bool m_updateListDirty = false;
    std::vector<Handle<Behaviour>> m_startQueue;
    // The animators in the world and their clocks, at the same indices: the
    // frame's walk reads the clocks alone, in address order, and an animator
    // only when a transition may fire or its clip wraps.
    std::vector<Animator*> m_animators;
    std::vector<AnimatorClock> m_animatorClocks;
};

} // namespace engine
