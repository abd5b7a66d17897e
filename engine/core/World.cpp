/*
 * Drives the life of game objects: Tick runs the frame's steps in a fixed order, and activation,
 * scene loading and destruction all lead to the same few lifecycle functions. Switching objects on
 * or off first marks the whole tree, then calls Awake, OnEnable or OnDisable from the recorded
 * changes. Enabled behaviours pass through the pending starts into the update list, which
 * tolerates changes while it is being walked. Callbacks may re-enter nearly any of this, so flags
 * are set before the calls they guard and queues are swapped out before they are processed.
 */
#include "core/World.h"

#include "core/Debug.h"
#include "core/GuardedCall.h"
#include "core/Time.h"
#include "core/Transform.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine {

namespace {
// The running world (the newest one made), and the last id handed out: what World::Current() answers.
World* g_currentWorld = nullptr;
// Incremented before use, so the first world gets 1 and a destroyed world's id is not handed out
// again.
std::uint64_t g_lastWorldId = 0;
// Bounds FlushDestroys, which would otherwise never return if each OnDestroy requested another
// destroy.
constexpr int MAX_DESTROY_ROUNDS = 16;
} // namespace

// The world that was current is remembered and restored by the destructor, so nested worlds must
// be destroyed in the reverse order of their creation.
World::World()
    : _routines(_clock), _persistent(std::make_unique<Scene>("DontDestroyOnLoad", true)), _previous(g_currentWorld),
      _id(++g_lastWorldId) {
    g_currentWorld = this;
    // These two scenes do not come through CompleteLoad, so they are marked loaded here; objects
    // in a scene that is not loaded stay inactive.
    _persistent->_loaded = true;
    _scenes.push_back(std::make_unique<Scene>(""));
    _scenes.back()->_loaded = true;
}

// Quit handlers run while the objects still exist, objects go before the modules their callbacks
// may use, and the current world is reset last so that World::Current() works throughout.
World::~World() {
    NotifyQuit();
    for (auto& scene : _scenes)
        while (!scene->_roots.empty())
            DestroyImmediate(*scene->_roots.back());
    while (!_persistent->_roots.empty())
        DestroyImmediate(*_persistent->_roots.back());
    _routines.StopAll();
    DestroyModules();
    g_currentWorld = _previous;
}

// Installing into an occupied slot replaces the module and moves the slot to the end of the order;
// a null module just empties the slot.
void World::InstallModule(ModuleSlot slot, std::unique_ptr<EngineModule> module) {
    auto& held = _modules[static_cast<std::size_t>(slot)];
    std::erase(_installOrder, slot);
    held = std::move(module);
    if (held)
        _installOrder.push_back(slot);
}

void World::StepModule(ModuleSlot slot) {
    if (EngineModule* module = _modules[static_cast<std::size_t>(slot)].get())
        module->Step();
}

// Goes backwards through the install order, so a module can still rely on those installed before
// it while it is being destroyed.
void World::DestroyModules() {
    while (!_installOrder.empty()) {
        _modules[static_cast<std::size_t>(_installOrder.back())].reset();
        _installOrder.pop_back();
    }
}

// Aborts when there is no world, so callers need no null check; code that may run without one asks
// HasCurrent first.
World& World::Current() {
    if (!g_currentWorld) {
        Debug::LogError("No world is running: create an Engine::World before making scene objects.");
        std::abort();
    }
    return *g_currentWorld;
}

bool World::HasCurrent() {
    return g_currentWorld != nullptr;
}

void World::Tick(double frameSeconds) {
    StepModule(ModuleSlot::Input);      // 1. platform events → devices → actions → player-input messages,
    StepModule(ModuleSlot::Interface);  //    then the same frame's pointer and keys reach the interface
    _clock.BeginFrame(frameSeconds);    // 2. time
    RunPendingStarts(false);            // 3. Start
    StepModule(ModuleSlot::Physics);    // 4. physics: moved colliders, trigger enter and exit
    RunUpdates(false);                  // 5. Update
    _routines.ResumeFrameWaits();       // 6. routines waiting for a frame, seconds or a condition
    CompletePendingLoad();              // 7. scene-load progress
    StepModule(ModuleSlot::Navigation); // 8. navigation agents, then animators
    StepModule(ModuleSlot::Animation);
    RunUpdates(true); // 9. LateUpdate, then visibility groups
    StepModule(ModuleSlot::Visibility);
    StepModule(ModuleSlot::Audio); // 10. sound, then the picture
    StepModule(ModuleSlot::Render);
    _routines.ResumeEndOfFrame(); // 11. routines waiting for the end of the frame
    // Last, so an object passed to Destroy during the frame remains valid for the steps above.
    FlushDestroys();              // 12. destroys requested during the frame
}

void World::RunUpdates(bool late) {
    // The count is fixed up front: a behaviour added by an Update call lies beyond it and waits
    // for the next pass, which is this frame's LateUpdate. Indexing also survives the list
    // reallocating.
    const std::size_t count = _updating.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Null marks a behaviour that RemoveFromUpdate took out, possibly earlier in this same
        // pass.
        Behaviour* behaviour = _updating[i];
        if (!behaviour)
            continue;
        if (late)
            GuardedCall(*behaviour, "LateUpdate", [behaviour] { behaviour->LateUpdate(); });
        else
            GuardedCall(*behaviour, "Update", [behaviour] { behaviour->Update(); });
    }
    // Holes are closed only after the late pass, when the loop above no longer depends on
    // positions in the list.
    if (late)
        CompactUpdateList();
}

// --- activation -------------------------------------------------------------------------------------------

void World::RefreshActive(GameObject& object) {
    // A root has no parent to ask, so its scene being loaded takes that place.
    const bool parentActive =
        object._parent ? object._parent->_activeInHierarchy : (object._scene && object._scene->_loaded);
    RefreshActive(object, parentActive);
}

void World::RefreshActive(GameObject& object, bool parentActive) {
    std::vector<ActiveChange> changes;
    MarkActive(object, parentActive, changes);
    ApplyActiveChanges(changes);
}

void World::MarkActive(GameObject& object, bool parentActive, std::vector<ActiveChange>& changes) {
    const bool active = parentActive && object._activeSelf && object._scene && object._scene->_loaded;
    // Descendants derive their state from this one, so if it is unchanged the subtree needs no
    // visit. A child switched off by itself stops the walk here when its parent is switched on.
    if (active == object._activeInHierarchy)
        return;
    object._activeInHierarchy = active;
    // Held as a Ref because a callback for an earlier entry may destroy this object before its
    // turn. Parents are recorded before their children, so their callbacks run first.
    changes.push_back({Ref<GameObject>(object), active});
    for (const auto& child : object._children)
        MarkActive(*child, active, changes);
}

void World::ApplyActiveChanges(const std::vector<ActiveChange>& changes) {
    // The whole tree is marked first, so an Awake can already find every object that comes alive with it.
    for (const ActiveChange& change : changes) {
        GameObject* object = change.object.get();
        // Indexed loop: a lifecycle call may add components while we walk.
        for (std::size_t i = 0; object && i < object->_components.size(); ++i) {
            if (object->_activeInHierarchy != change.active)
                break; // a callback switched the object again; that call has done the rest
            Component& component = *object->_components[i];
            if (change.active)
                BecomeLive(component);
            else
                BecomeDead(component);
        }
    }
}

void World::BecomeLive(Component& component) {
    if (!component._awoken) {
        // Set before the call, so re-entry from Awake cannot run it a second time; it is not
        // cleared on deactivation, so Awake runs once per component.
        component._awoken = true;
        GuardedCall(component, "Awake", [&component] { component.Awake(); });
    }
    // Asked after Awake, which may have disabled its own component.
    if (component.ShouldBeEnabled())
        EnableComponent(component);
}

// Coroutines stop here and not in DisableComponent, so disabling only the behaviour leaves them
// running while deactivating its object ends them.
void World::BecomeDead(Component& component) {
    DisableComponent(component);
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
        behaviour->StopAllCoroutines();
}

// The _enabledCalled flag pairs the callbacks: OnEnable is not repeated until DisableComponent has
// cleared it, and OnDisable does not run without an earlier OnEnable.
void World::EnableComponent(Component& component) {
    if (component._enabledCalled)
        return;
    component._enabledCalled = true;
    GuardedCall(component, "OnEnable", [&component] { component.OnEnable(); });
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    // OnEnable may have disabled the component or its object again, in which case it must not be
    // queued or updated.
    if (!behaviour || !component._enabledCalled || !component.ShouldBeEnabled())
        return;
    // A behaviour that has started rejoins at the end of the update list; a new one gets there
    // through RunPendingStarts, so Update does not precede Start.
    if (component._started)
        AddToUpdate(*behaviour);
    else
        QueueStart(component);
}

void World::DisableComponent(Component& component) {
    if (!component._enabledCalled)
        return;
    component._enabledCalled = false;
    // Leaves the update list before OnDisable runs, so a callback that enables the behaviour again
    // adds a fresh entry which nothing removes afterwards.
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
        RemoveFromUpdate(*behaviour);
    GuardedCall(component, "OnDisable", [&component] { component.OnDisable(); });
}

void World::OnEnabledChanged(Behaviour& behaviour) {
    // On an inactive object the changed flag is enough, since BecomeLive reads it later. An object
    // marked active whose Awake is still due is likewise left to BecomeLive.
    if (!behaviour._gameObject || !behaviour._gameObject->_activeInHierarchy || !behaviour._awoken)
        return;
    if (behaviour._enabled)
        EnableComponent(behaviour);
    else
        DisableComponent(behaviour);
}

// A component added to an inactive object gets no Awake until that object is activated.
void World::OnComponentAdded(Component& component) {
    if (component.gameObject()._activeInHierarchy)
        BecomeLive(component);
}

// The behaviour stores its own position, with a negative value meaning absent, so removal needs no
// search.
void World::AddToUpdate(Behaviour& behaviour) {
    if (behaviour._updateIndex >= 0)
        return;
    behaviour._updateIndex = static_cast<int>(_updating.size());
    _updating.push_back(&behaviour);
}

void World::RemoveFromUpdate(Behaviour& behaviour) {
    if (behaviour._updateIndex < 0)
        return;
    // Leaves a hole instead of erasing, which keeps the other stored positions and a running
    // update loop valid.
    _updating[static_cast<std::size_t>(behaviour._updateIndex)] = nullptr;
    behaviour._updateIndex = -1;
    ++_updateHoles;
}

void World::CompactUpdateList() {
    if (_updateHoles == 0)
        return;
    // Works in place because the write position never passes the read position, and keeps the
    // order: A, null, C becomes A, C, and C's index drops from 2 to 1.
    std::size_t kept = 0;
    for (Behaviour* behaviour : _updating) {
        if (!behaviour)
            continue;
        behaviour->_updateIndex = static_cast<int>(kept);
        _updating[kept++] = behaviour;
    }
    _updating.resize(kept);
    _updateHoles = 0;
}

void World::QueueStart(Component& component) {
    // Disabling and re-enabling before Start leaves the one queued entry in place.
    if (component._startQueued || component._started)
        return;
    component._startQueued = true;
    _pendingStarts.emplace_back(&component);
}

void World::RunPendingStarts(bool untilNoneLeft) {
    do {
        std::vector<Ref<Component>> starting;
        // Swapped out so that Start calls can queue more components safely. Those wait for the
        // next Tick, or for another round here when untilNoneLeft is set.
        starting.swap(_pendingStarts);
        for (const Ref<Component>& ref : starting) {
            Component* component = ref.get();
            if (!component)
                continue;
            // Cleared even if the component turns out to be disabled, so that enabling it later
            // can queue it again.
            component->_startQueued = false;
            if (component->_started || !component->_enabledCalled)
                continue;
            component->_started = true;
            GuardedCall(*component, "Start", [component] { component->Start(); });
            // Start may have disabled its own component, which must then stay out of the update
            // list.
            if (component->_enabledCalled)
                if (auto* behaviour = dynamic_cast<Behaviour*>(component))
                    AddToUpdate(*behaviour);
        }
    } while (untilNoneLeft && !_pendingStarts.empty());
}

// --- scenes -----------------------------------------------------------------------------------------------

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& sceneName) {
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName = sceneName;
    // A refused request is returned with failed and error set and is not queued; an accepted one
    // records the frame it was made in.
    if (CheckLoadable(*operation))
        _pendingLoads.push_back({operation, _clock.frameCount()});
    return operation;
}

// Replaces the scenes before returning, so the caller's own object may be destroyed by this call
// unless it is persistent.
bool World::LoadSceneNow(const std::string& sceneName) {
    AsyncOperation operation;
    operation.sceneName = sceneName;
    if (CheckLoadable(operation))
        CompleteLoad(operation);
    return operation.isDone;
}

bool World::CheckLoadable(AsyncOperation& operation) {
    // An empty scene list permits every name.
    const bool listed =
        _sceneList.empty() || std::find(_sceneList.begin(), _sceneList.end(), operation.sceneName) != _sceneList.end();
    if (listed && _sceneBuilder)
        return true;
    operation.failed = true;
    operation.error = !listed ? fmt::format("Scene '{}' is not in the build's scene list", operation.sceneName)
                              : fmt::format("Scene '{}' cannot be loaded: no scene source is set", operation.sceneName);
    Debug::LogError(operation.error);
    return false;
}

void World::CompletePendingLoad() {
    // A load requested while the frame count is 7 waits until the count exceeds 7. At most one
    // completes per call, in the order of the requests.
    if (_pendingLoads.empty() || _pendingLoads.front().requestedFrame >= _clock.frameCount())
        return;
    // Taken off the queue first, because the callbacks run by CompleteLoad may request further
    // loads.
    PendingLoad load = std::move(_pendingLoads.front());
    _pendingLoads.pop_front();
    CompleteLoad(*load.operation);
}

void World::CompleteLoad(AsyncOperation& operation) {
    auto scene = std::make_unique<Scene>(operation.sceneName);
    // The builder fills a scene that is not yet marked loaded, so activation is held back until it
    // is complete. If it fails, the current scenes have not been touched.
    if (!_sceneBuilder(*scene)) {
        operation.failed = true;
        operation.error = fmt::format("Scene '{}' failed to load", operation.sceneName);
        Debug::LogError(operation.error);
        return;
    }

    // The old scenes stay in place while their objects are destroyed, so OnDestroy still sees a world.
    for (auto& old : _scenes) {
        // Each destroy takes the root out of this list, so the loop reads the back anew instead of
        // iterating. The persistent scene is not in _scenes and survives.
        while (!old->_roots.empty())
            DestroyImmediate(*old->_roots.back());
        sceneUnloaded.Invoke(old->name());
    }
    _scenes.clear();

    Scene& loaded = *scene;
    _scenes.push_back(std::move(scene));
    loaded._loaded = true;
    // Every object of the scene is active before the first Awake runs.
    std::vector<ActiveChange> changes;
    for (const auto& root : loaded._roots)
        MarkActive(*root, true, changes);
    ApplyActiveChanges(changes);
    // Unlike in Tick, repeats until no start is pending, so sceneLoaded listeners find the scene
    // fully started.
    RunPendingStarts(true);
    operation.isDone = true;
    sceneLoaded.Invoke(loaded.name());
}

void World::DontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, even if a child was passed, because only roots are owned by a scene.
    GameObject* root = &object;
    while (root->_parent)
        root = root->_parent;
    if (!root->_scene || root->_scene == _persistent.get())
        return;
    // Ownership is held here between the two lists, and every object in the tree is pointed at its
    // new scene before that scene takes the root.
    std::unique_ptr<GameObject> owned = root->DetachFromOwner();
    root->SetSceneRecursive(_persistent.get());
    _persistent->_roots.push_back(std::move(owned));
}

void World::ForEachScene(const std::function<void(Scene&)>& visit) {
    for (auto& scene : _scenes)
        visit(*scene);
    visit(*_persistent);
}

GameObject* World::FindWithTag(std::string_view tag) {
    // The first match in depth-first order, with the persistent scene searched last.
    std::vector<GameObject*> found = FindGameObjectsWithTag(tag);
    return found.empty() ? nullptr : found.front();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    std::function<void(GameObject&)> visit = [&](GameObject& object) {
        // Everything below an inactive object is inactive too, so the whole branch can be skipped.
        if (!object.activeInHierarchy())
            return;
        if (object.CompareTag(tag))
            found.push_back(&object);
        for (const auto& child : object.children())
            visit(*child);
    };
    ForEachScene([&](Scene& scene) {
        for (const auto& root : scene.rootObjects())
            visit(*root);
    });
    return found;
}

void World::NotifyQuit() {
    // An earlier quit notification keeps the destructor from announcing it again, and setting the
    // flag first stops a handler from recursing.
    if (_quitNotified)
        return;
    _quitNotified = true;
    quitting.Invoke();
}

void World::SendApplicationFocus(bool hasFocus) {
    std::vector<Component*> all = FindObjectsOfType<Component>();
    for (Component* component : all)
        GuardedCall(*component, "OnApplicationFocus",
                    [component, hasFocus] { component->OnApplicationFocus(hasFocus); });
}

// --- destruction ------------------------------------------------------------------------------------------

void World::Destroy(Object& object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        // Repeated requests for one object are dropped.
        if (!gameObject->_destroyQueued) {
            gameObject->_destroyQueued = true;
            _destroyObjects.emplace_back(gameObject);
        }
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Debug::LogError(fmt::format("Destroy: the Transform of '{}' cannot be removed; destroy its GameObject "
                                        "instead.",
                                        component->Path()));
            return;
        }
        // A component may be queued twice; its second Ref is empty once the first has been
        // handled, and FlushDestroys skips it.
        _destroyComponents.emplace_back(component);
    } else {
        Debug::LogError("Destroy: only game objects and components can be destroyed.");
    }
}

void World::FlushDestroys() {
    for (int round = 0; round < MAX_DESTROY_ROUNDS; ++round) {
        if (_destroyObjects.empty() && _destroyComponents.empty())
            return;
        // Swapped out so that requests made by OnDestroy land in the emptied queue and are handled
        // in the next round.
        std::vector<Ref<Component>> components;
        components.swap(_destroyComponents);
        for (const Ref<Component>& component : components)
            if (component)
                DestroyImmediate(*component);
        std::vector<Ref<GameObject>> objects;
        objects.swap(_destroyObjects);
        for (const Ref<GameObject>& object : objects)
            if (object)
                DestroyImmediate(*object);
    }
    Debug::LogError("Destroy keeps requesting more destroys from OnDestroy; the rest waits for the next frame.");
}

// The order matters: OnDisable for the active tree, then OnDestroy, then marking as destroyed, and
// only then freeing, so callbacks run on objects that still count as alive.
void World::DestroyImmediate(GameObject& object) {
    if (!object.IsAlive())
        return;
    object._destroyQueued = true;
    // Passing false as the parent's state switches the whole tree off without changing any
    // object's own active setting.
    if (object._activeInHierarchy)
        RefreshActive(object, false);
    CallOnDestroy(object);
    MarkDestroyed(object);
    std::unique_ptr<GameObject> owned = object.DetachFromOwner();
    // `owned` (empty for a tree that had no owner) frees the tree here.
}

void World::DestroyImmediate(Component& component) {
    if (!component.IsAlive())
        return;
    BecomeDead(component);
    // OnDestroy is the counterpart of Awake, so a component that was never awake does not receive
    // it.
    if (component._awoken)
        GuardedCall(component, "OnDestroy", [&component] { component.OnDestroy(); });
    component.MarkDestroyed();
    auto& components = component._gameObject->_components;
    // Frees the component, so the reference must not be used after this statement.
    std::erase_if(components,
                  [&component](const std::unique_ptr<Component>& owned) { return owned.get() == &component; });
}

void World::CallOnDestroy(GameObject& object) {
    // Indexed because OnDestroy may add components or children while the lists are walked; parents
    // are called before their children.
    for (std::size_t i = 0; i < object._components.size(); ++i) {
        Component& component = *object._components[i];
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component))
            behaviour->StopAllCoroutines();
        if (component._awoken)
            GuardedCall(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
    for (std::size_t i = 0; i < object._children.size(); ++i)
        CallOnDestroy(*object._children[i]);
}

// Runs after the whole tree's OnDestroy calls, so none of them meets a relative already marked as
// destroyed.
void World::MarkDestroyed(GameObject& object) {
    object.Object::MarkDestroyed();
    for (auto& component : object._components)
        component->MarkDestroyed();
    for (auto& child : object._children)
        MarkDestroyed(*child);
}

} // namespace Engine
