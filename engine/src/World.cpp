/*
 * Owns all game objects and moves them and their components through their lives. New objects
 * either go live at once or, during Build and instantiation, are collected and brought to life
 * together by Join. Changes of activity run through Propagate, which calls ComponentEnter or
 * ComponentExit and keeps the tag index in step; enabled behaviours pass from the start queue to
 * the update list. Destruction marks objects first and frees them later in FreeDestroyed.
 * Callbacks can change almost any of this state, so flags are set before the call and checked
 * again after it.
 */
#include "engine/World.h"

#include <algorithm>

#include "Scheduler.h"  // Required for: DeadlineReached
#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/FrameClock.h"
#include "engine/SceneRegistry.h"

namespace engine {

namespace {
const std::vector<GameObject*> kNoObjects;

// Collects the handles copied into a subtree that is being instantiated.
class SubtreeClone final : public CloneContext {
public:
    // The previous context is saved and put back by the destructor, so clones can nest.
    SubtreeClone() : m_previous(Current()) { SetCurrent(this); }
    ~SubtreeClone() override { SetCurrent(m_previous); }
    void Register(HandleBase* handle) override { handles.push_back(handle); }
    std::vector<HandleBase*> handles;

private:
    CloneContext* m_previous;
};

thread_local CloneContext* t_cloneContext = nullptr;
} // namespace

CloneContext* CloneContext::Current() { return t_cloneContext; }
void CloneContext::SetCurrent(CloneContext* context) { t_cloneContext = context; }

World::World(const FrameClock& clock, SceneRegistry& scenes) : m_clock(clock), m_scenes(scenes) {}

World::~World() = default;

// ---------------------------------------------------------------------------
// Frame steps

void World::RunStarts() {
    // Behaviours activated by a Start start in this same step.
    for (std::size_t k = 0; k < m_startQueue.size(); ++k) {
        Behaviour* b = m_startQueue[k].get();
        if (!b) continue;
        b->m_startQueued = false;
        // One that went inactive meanwhile is queued again when it comes back.
        if (b->m_started || !b->m_enabledCalled) continue;
        // Set before Start, so a behaviour that switches itself off and on inside Start goes
        // straight to the update list. The slot test below then keeps it from being added twice.
        b->m_started = true;
        b->Start();
        if (b->m_enabledCalled && b->m_hasUpdate && b->m_updateSlot < 0) {
            b->m_updateSlot = static_cast<std::ptrdiff_t>(m_updateList.size());
            m_updateList.push_back(b);
        }
    }
    m_startQueue.clear();
}

void World::RunUpdates() {
    // Behaviours added during this pass wait for the next one. Those removed leave a null, so the
    // positions of the others hold while the loop runs.
    const std::size_t count = m_updateList.size();
    for (std::size_t k = 0; k < count; ++k) {
        Behaviour* b = m_updateList[k];
        if (!b) continue;
        b->Update();
        if (!b->m_hasUpdate && b->m_updateSlot >= 0) {
            // Never overridden: never visited again.
            m_updateList[static_cast<std::size_t>(b->m_updateSlot)] = nullptr;
            b->m_updateSlot = -1;
            m_updateListDirty = true;
        }
    }
    if (m_updateListDirty) {
        std::erase(m_updateList, nullptr);
        // Closing the gaps moves entries, so each slot is renumbered: in [A, null, C], C goes from
        // 2 to 1.
        for (std::size_t k = 0; k < m_updateList.size(); ++k) m_updateList[k]->m_updateSlot = static_cast<std::ptrdiff_t>(k);
        m_updateListDirty = false;
    }
}

// A transition only changes its own animator, so the lists stay where they are.
void World::EvaluateAnimators(float dt) {
    // The clock and the animator at the same index belong together. These pointers hold only while
    // no step registers or unregisters an animator.
    AnimatorClock* const clocks = m_animatorClocks.data();
    Animator* const* const animators = m_animators.data();
    const std::size_t count = m_animatorClocks.size();
    for (std::size_t k = 0; k < count; ++k) Animator::Step(clocks[k], dt, animators[k]);
}

void World::RunDestructions() {
    // Delays count in scaled time, as DestroyObject set them.
    const double now = m_clock.scaledTime();
    for (auto it = m_destroyLater.begin(); it != m_destroyLater.end();) {
        if (DeadlineReached(now, it->first)) {
            m_destroyQueue.push_back(it->second);
            it = m_destroyLater.erase(it);
        } else {
            ++it;
        }
    }
    // OnDestroy may destroy more: run until nothing is queued.
    while (!m_destroyQueue.empty()) {
        // The batch is taken out first, because OnDestroy may append to the queue during the walk.
        // Handles whose object is already dead resolve to null and are skipped.
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& h : queue)
            if (GameObject* o = h.get()) RunDestroy(o);
    }
    while (!m_componentsToRemove.empty()) {
        auto queue = std::move(m_componentsToRemove);
        m_componentsToRemove.clear();
        for (auto& h : queue)
            if (Component* c = h.get()) RunComponentDestroy(c);
    }
    FreeDestroyed();
}

void World::FreeDestroyed() {
    // Erasing the map entry deletes the object together with the components it still owns.
    for (GameObject* o : m_destroyNow) m_objects.erase(o->m_id);
    m_destroyNow.clear();
}

// ---------------------------------------------------------------------------
// Scenes

std::vector<GameObject*> World::Build(const std::function<void()>& build) {
    std::vector<GameObject*> created;
    // While m_building is set, CreateObject only collects objects and none of them wakes. The
    // outer list is put back afterwards, so a nested build keeps its objects apart.
    std::vector<GameObject*>* outer = std::exchange(m_building, &created);
    if (build) build();
    m_building = outer;
    return created;
}

void World::Join(const std::vector<GameObject*>& objects) {
    // The whole set goes live before any activity is worked out, because the check below also
    // demands live ancestors.
    for (GameObject* o : objects) o->m_live = true;
    // Activity is settled for the whole set first, then the components come to
    // life object by object in creation order: a child made after a later root
    // wakes after that root, as the scene builder wrote it.
    for (GameObject* o : objects) {
        bool active = !o->m_destroyed;
        // The walk begins at the object itself, so one inactive, dormant or destroyed link up to
        // the root is enough to keep it inactive.
        for (const GameObject* p = o; p && active; p = p->m_parent) active = p->m_activeSelf && p->m_live && !p->m_destroyed;
        if (active && !o->m_activeInHierarchy) {
            o->m_activeInHierarchy = true;
            TagIndexAdd(o);
        }
    }
    for (GameObject* o : objects) {
        if (o->m_destroyed || !o->m_activeInHierarchy) continue;
        // Callbacks may add, remove or deactivate: walk a snapshot and re-check.
        std::vector<Component*> components;
        components.reserve(o->m_components.size());
        for (const auto& c : o->m_components) components.push_back(c.get());
        for (Component* c : components) {
            if (!o->m_activeInHierarchy || o->m_destroyed || c->m_object != o || !c->IsAlive()) break;
            // An earlier callback may have switched this object off and on and so entered the
            // component already; the flags in ComponentEnter prevent a second Awake or OnEnable.
            ComponentEnter(c);
        }
    }
}

void World::DestroyScene(const Scene& scene) {
    std::vector<GameObject*> roots;
    // Only roots are picked, as RunDestroy takes their children along. Trees moved by
    // MarkPersistent belong to another scene and survive.
    for (auto& [id, object] : m_objects)
        if (object->m_scene == &scene && !object->m_parent && !object->m_destroyed) roots.push_back(object.get());
    for (GameObject* root : roots) RunDestroy(root);
    FreeDestroyed();
}

void World::DestroyAll() {
    // RunDestroy only marks objects, so it erases nothing from the map being walked; the memory
    // goes afterwards.
    for (auto& [id, object] : m_objects)
        if (!object->m_parent && !object->m_destroyed) RunDestroy(object.get());
    FreeDestroyed();
}

// ---------------------------------------------------------------------------
// Objects

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::unique_ptr<GameObject>(new GameObject());
    GameObject* raw = object.get();
    raw->m_id = m_nextId++;
    raw->m_name = std::move(name);
    Scene& active = m_scenes.ActiveOrUntitled();
    // A child takes its parent's scene, even when another scene is active.
    raw->m_scene = parent ? parent->m_scene : &active;
    if (parent) {
        raw->m_parent = parent;
        parent->m_children.push_back(raw);
    }
    // The map is the sole owner; parent and child links are plain pointers.
    m_objects.emplace(raw->m_id, std::move(object));
    if (m_building) {
        m_building->push_back(raw);
    } else if (!parent || parent->m_live) {
        raw->m_live = true;
        RefreshActive(raw);
    }
    return raw;
}

// Copies a subtree depth first and records in remap which copy stands for each source object and
// component. The caller must have m_building set, so that nothing activates while the copy is half
// filled.
GameObject* World::CopyTree(const GameObject& source, GameObject* parent,
                             std::unordered_map<const Lifetime*, Lifetime*>& remap, std::uint64_t firstCopyId) {
    GameObject* copy = CreateObject(source.m_name, parent);
    copy->m_tag = source.m_tag;  // the tag index learns it as the copy activates
    copy->m_activeSelf = source.m_activeSelf;
    copy->m_localPosition = source.m_localPosition;
    copy->m_localRotation = source.m_localRotation;
    copy->m_localScale = source.m_localScale;
    remap[&source] = copy;
    for (const auto& c : source.m_components) {
        std::unique_ptr<Component> clone = c->Clone();
        remap[c.get()] = clone.get();
        clone->m_object = copy;
        copy->m_components.push_back(std::move(clone));
    }
    // When the copy is placed under its own source, this list already contains it. With source 5,
    // child 6 and firstCopyId 7, copy 7 is now a child of 5; the id test copies 6 and skips 7,
    // which would otherwise recurse without end.
    const std::vector<GameObject*> children = source.m_children;
    for (GameObject* child : children)
        if (child->m_id < firstCopyId) CopyTree(*child, copy, remap, firstCopyId);
    return copy;
}

GameObject* World::InstantiateObject(const GameObject& original, GameObject* parent, std::optional<glm::vec3> position,
                                      std::optional<glm::quat> rotation) {
    std::vector<GameObject*> created;
    std::vector<GameObject*>* outer = m_building;
    // Inside a build the copies join the outer list and wake with it; otherwise they are collected
    // here and joined below.
    if (!outer) m_building = &created;
    std::unordered_map<const Lifetime*, Lifetime*> remap;
    GameObject* copy = nullptr;
    {
        SubtreeClone clone;
        copy = CopyTree(original, parent, remap, m_nextId);
        // References inside the copied subtree point into the copy.
        for (HandleBase* h : clone.handles)
            if (auto it = remap.find(h->RawTarget()); it != remap.end()) h->Retarget(it->second);
    }
    // Placed before Join, so Awake and OnEnable already see the final position and rotation.
    if (position) copy->SetPosition(*position);
    if (rotation) copy->SetRotation(*rotation);
    // Restored before Join, so objects created by the waking callbacks go live at once instead of
    // landing in the created list.
    m_building = outer;
    if (!outer) Join(created);
    return copy;
}

void World::DestroyObject(GameObject* object, float delay) {
    if (object->m_destroyed) return;
    // A zero or negative delay still waits for the next RunDestructions; until then the object
    // stays active.
    if (delay > 0.0f)
        m_destroyLater.emplace_back(m_clock.scaledTime() + delay, object);
    else
        m_destroyQueue.emplace_back(object);
}

// Callbacks run at once, but the memory stays until the next FreeDestroyed.
void World::DestroyObjectImmediate(GameObject* object) { RunDestroy(object); }

void World::DestroyComponent(Component* component) { m_componentsToRemove.emplace_back(component); }

void World::RunDestroy(GameObject* object) {
    if (object->m_destroyed) return;
    // OnDisable reaches the active part of the tree before anything in it is marked destroyed.
    if (object->m_activeInHierarchy) Propagate(object, false);
    std::vector<GameObject*> subtree{object};
    for (std::size_t k = 0; k < subtree.size(); ++k)
        for (GameObject* child : subtree[k]->m_children) subtree.push_back(child);
    for (GameObject* o : subtree) {
        // An OnDestroy earlier in this loop may already have destroyed this part of the tree.
        if (o->m_destroyed) continue;
        o->m_destroyed = true;
        for (const auto& c : o->m_components) {
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                // Ended while the behaviour is still whole, since finishing a sequence edits the
                // owner's list. OnDestroy is only for behaviours that had their Awake.
                b->StopAllSequences();
                if (b->m_awoken) b->OnDestroy();
            }
            c->OnRemoved();
            c->MarkDead();
        }
        o->MarkDead();
        m_destroyNow.push_back(o);
    }
    // A parent that is going too keeps its list; only a surviving one must forget the child.
    if (object->m_parent && !object->m_parent->m_destroyed) std::erase(object->m_parent->m_children, object);
}

void World::RunComponentDestroy(Component* component) {
    GameObject* object = component->m_object;
    if (!object || object->m_destroyed) return;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        // This also clears the behaviour's slot in the update list, which holds plain pointers and
        // would otherwise dangle after the erase below.
        BehaviourDisable(b);
        b->StopAllSequences();
        if (b->m_awoken) b->OnDestroy();
    } else if (component->m_inWorld) {
        component->m_inWorld = false;
        component->OnWorldExit();
    }
    component->OnRemoved();
    component->MarkDead();
    // Unlike an object, the component is freed right here, so nothing may touch it after this
    // line.
    std::erase_if(object->m_components, [component](const auto& c) { return c.get() == component; });
}

void World::MarkPersistent(GameObject* object) {
    GameObject* root = object;
    while (root->m_parent) root = root->m_parent;
    std::vector<GameObject*> subtree{root};
    for (std::size_t k = 0; k < subtree.size(); ++k) {
        subtree[k]->m_scene = &m_scenes.persistent();
        for (GameObject* child : subtree[k]->m_children) subtree.push_back(child);
    }
}

GameObject* World::FindById(std::uint64_t id) const {
    auto it = m_objects.find(id);
    // An object that is destroyed but not yet freed counts as missing.
    return it == m_objects.end() || it->second->m_destroyed ? nullptr : it->second.get();
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    out.reserve(m_objects.size());
    for (const auto& [id, object] : m_objects)
        if (!object->m_destroyed) out.push_back(object.get());
    return out;
}


const std::vector<GameObject*>& World::LookUpTag(std::string_view tag) const {
    auto it = m_tagIndex.find(tag);
    if (it == m_tagIndex.end()) return kNoObjects;
    // The last hit is remembered. TagIndexRemove leaves emptied lists in the map, so it does not
    // invalidate the pointer. A miss is not stored, since the tag may gain a list later.
    m_lastTag = it->first;
    m_lastTagList = &it->second;
    return it->second;
}

std::vector<Component*> World::LiveComponents(std::string_view typeName) const {
    std::vector<Component*> out;
    for (const auto& [id, object] : m_objects) {
        if (object->m_destroyed || !object->m_activeInHierarchy) continue;
        // The name must match exactly, so a derived type is not found under its base. Disabled
        // components are included.
        for (const auto& c : object->m_components)
            if (typeName == c->TypeName()) out.push_back(c.get());
    }
    return out;
}

// ---------------------------------------------------------------------------
// Activation and lifecycle

void World::RefreshActive(GameObject* object) {
    const bool parentActive = !object->m_parent || object->m_parent->m_activeInHierarchy;
    Propagate(object, object->m_live && !object->m_destroyed && object->m_activeSelf && parentActive);
}

void World::Propagate(GameObject* object, bool active) {
    // Nothing to do also means nothing below: the children already follow this state.
    if (object->m_activeInHierarchy == active) return;
    object->m_activeInHierarchy = active;
    if (active)
        TagIndexAdd(object);
    else
        TagIndexRemove(object);
    // Callbacks may add components or children: walk a snapshot.
    std::vector<Component*> components;
    components.reserve(object->m_components.size());
    for (const auto& c : object->m_components) components.push_back(c.get());
    for (Component* c : components) {
        // If a callback flipped the activity again, the nested call has dealt with the components,
        // and carrying on here would undo its work.
        if (object->m_activeInHierarchy != active || c->m_object != object || !c->IsAlive()) break;
        if (active)
            ComponentEnter(c);
        else
            ComponentExit(c);
    }
    const std::vector<GameObject*> children = object->m_children;
    for (GameObject* child : children) {
        if (child->m_parent != object || !child->m_live || child->m_destroyed) continue;
        // Uses the object's present state, not the active argument, so children follow a flip made
        // by a callback above.
        Propagate(child, child->m_activeSelf && object->m_activeInHierarchy);
    }
}

void World::ComponentEnter(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // Awake runs once, even for a disabled behaviour. It may disable the behaviour or
        // deactivate the object, so both are checked before enabling.
        if (!b->m_awoken) {
            b->m_awoken = true;
            b->Awake();
        }
        if (b->m_enabled && b->m_object->m_activeInHierarchy) BehaviourEnable(b);
    } else if (c->m_enabled && !c->m_inWorld) {
        c->m_inWorld = true;
        c->OnWorldEnter();
    }
}

void World::ComponentExit(Component* c) {
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        BehaviourDisable(b);
        b->StopAllSequences();  // sequences end when the object goes inactive
    } else if (c->m_inWorld) {
        c->m_inWorld = false;
        c->OnWorldExit();
    }
}

void World::BehaviourEnable(Behaviour* b) {
    // m_enabledCalled pairs each OnEnable with one OnDisable, however often activity and the
    // enabled flag change.
    if (b->m_enabledCalled) return;
    b->m_enabledCalled = true;
    b->OnEnable();
    if (!b->m_enabledCalled) return;  // OnEnable turned it off again
    if (!b->m_started) {
        // Switching off and on before the first Start leaves the old queue entry in place, so no
        // second one is added.
        if (!b->m_startQueued) {
            b->m_startQueued = true;
            m_startQueue.emplace_back(b);
        }
    } else if (b->m_hasUpdate && b->m_updateSlot < 0) {
        b->m_updateSlot = static_cast<std::ptrdiff_t>(m_updateList.size());
        m_updateList.push_back(b);
    }
}

void World::BehaviourDisable(Behaviour* b) {
    if (!b->m_enabledCalled) return;
    b->m_enabledCalled = false;
    if (b->m_updateSlot >= 0) {
        // Nulled, not erased, because RunUpdates may be walking the list; it closes the gap at the
        // end of its pass.
        m_updateList[static_cast<std::size_t>(b->m_updateSlot)] = nullptr;
        b->m_updateSlot = -1;
        m_updateListDirty = true;
    }
    b->OnDisable();
}

void World::OnComponentEnabledChanged(Component* c) {
    GameObject* o = c->m_object;
    // On an inactive object the flag alone is enough, as ComponentEnter reads it on activation.
    if (!o || !o->m_live || o->m_destroyed || !o->m_activeInHierarchy) return;
    auto* b = dynamic_cast<Behaviour*>(c);
    if (c->m_enabled) {
        if (b)
            ComponentEnter(b);
        else
            ComponentEnter(c);
    } else if (b) {
        // Disabling alone leaves the sequences running; ComponentExit is what ends them when the
        // object goes inactive.
        BehaviourDisable(b);
    } else if (c->m_inWorld) {
        c->m_inWorld = false;
        c->OnWorldExit();
    }
}

void World::TagIndexAdd(GameObject* object) {
    if (object->m_tag == "Untagged") return;
    auto& list = m_tagIndex[object->m_tag];
    // Each list is sorted by id, which is creation order: adding 5 to [3, 8] gives [3, 5, 8]. An
    // object already present is not added again.
    auto it = std::lower_bound(list.begin(), list.end(), object,
                               [](const GameObject* a, const GameObject* b) { return a->m_id < b->m_id; });
    if (it == list.end() || *it != object) list.insert(it, object);
}

void World::TagIndexRemove(GameObject* object) {
    auto found = m_tagIndex.find(object->m_tag);
    if (found == m_tagIndex.end()) return;
    auto& list = found->second;
    auto it = std::lower_bound(list.begin(), list.end(), object,
                               [](const GameObject* a, const GameObject* b) { return a->m_id < b->m_id; });
    if (it != list.end() && *it == object) list.erase(it);
}

void World::OnTagChanged(GameObject* object, const std::string& oldTag) {
    if (!object->m_activeInHierarchy) return;
    // m_tag holds the new tag by now, but TagIndexRemove looks under m_tag. The old tag is put
    // back for the removal, then the new one returns and is indexed.
    std::string current = std::exchange(object->m_tag, oldTag);
    TagIndexRemove(object);
    object->m_tag = std::move(current);
    TagIndexAdd(object);
}

// ---------------------------------------------------------------------------
// Pause and animators

void World::NotifyPause(bool paused) {
    // Walks a snapshot, so objects created by a callback are not notified, while activity is read
    // at each object's turn.
    for (GameObject* o : AllObjects()) {
        if (!o->m_activeInHierarchy) continue;
        for (const auto& c : o->m_components)
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->m_enabledCalled) b->OnApplicationPause(paused);
    }
}

// The clock moves into the world's array on the way in and back out on the
// way out.
void World::RegisterAnimator(Animator* animator) {
    Animator::Slot& slot = animator->m_clock;
    if (slot.index >= 0) return;
    m_animatorClocks.push_back(slot.own);
    m_animators.push_back(animator);
    // Points to the vector, not to the element, because the elements move when the vector grows.
    slot.clocks = &m_animatorClocks;
    slot.index = static_cast<std::ptrdiff_t>(m_animators.size()) - 1;
}

void World::UnregisterAnimator(Animator* animator) {
    Animator::Slot& slot = animator->m_clock;
    if (slot.index < 0) return;
    const auto k = static_cast<std::size_t>(slot.index);
    slot.own = m_animatorClocks[k];
    // The last one takes the place left, with its clock.
    m_animatorClocks[k] = m_animatorClocks.back();
    m_animators[k] = m_animators.back();
    // Removing index 0 of [a, b, c] gives [c, b], and c must learn its new index. If the animator
    // is itself the last, this writes its own old index, so its slot is reset only afterwards.
    m_animators[k]->m_clock.index = slot.index;
    m_animatorClocks.pop_back();
    m_animators.pop_back();
    slot.clocks = nullptr;
    slot.index = -1;
}

} // namespace engine
