#pragma once

#include "core/AsyncOperation.h"
#include "core/Behaviour.h"
#include "core/EngineModule.h"
#include "core/Event.h"
#include "core/FrameClock.h"
#include "core/GameObject.h"
#include "core/Ref.h"
#include "core/RoutineScheduler.h"
#include "core/Scene.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// Owns the loaded scenes, the persistent scene, the routines, the frame clock, the engine modules (one per
/// ModuleSlot, installed by the application) and the frame loop. One world runs at a time; creating one makes it
/// the current world (tests build a fresh one per case, with the modules they need).
///
/// One Tick is one frame, in this order:
///  1. Input module, then the Interface module   2. time advances    3. Start for components not yet started
///  4. Physics module     5. Update              6. routines waiting for a frame, seconds or a condition
///  7. a pending scene load completes            8. Navigation module, then the Animation module
///  9. LateUpdate, then the Visibility module    10. Audio module, then the Render module
/// 11. routines waiting for the end of the frame 12. destroys requested during the frame
class World {
public:
    /// Builds the objects of a scene by name into `scene` (detached until the world loads it).
    /// Returns false, having logged why, when the scene cannot be built.
    using SceneBuilder = std::function<bool(Scene& scene)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();
    /// Unique among the worlds of the process (a new world never reuses an old one's id, unlike its address).
    std::uint64_t id() const { return _id; }

    void Tick(double frameSeconds);

    // Scenes.
    Scene& activeScene() { return *_scenes.back(); }
    Scene& persistentScene() { return *_persistent; }
    /// Asks for a scene by name; it replaces the loaded scenes on a later frame. An unknown name or a scene
    /// that fails to build is a logged error and the operation reports `failed`.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& sceneName);
    /// Loads a scene before the first frame (the start-up scene): replaces the loaded scenes at once.
    /// Returns false, having logged why, when the scene is unknown or fails to build.
    bool LoadSceneNow(const std::string& sceneName);
    void SetSceneBuilder(SceneBuilder builder) { _sceneBuilder = std::move(builder); }
    /// The scenes of the build, in order; empty means any name the builder knows.
    void SetSceneList(std::vector<std::string> scenes) { _sceneList = std::move(scenes); }
    const std::vector<std::string>& sceneList() const { return _sceneList; }
    /// Moves the object's root into the persistent scene, keeping it alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    /// Name of the scene that was unloaded.
    Event<const std::string&> sceneUnloaded;
    /// Name of the scene that has just loaded (after Awake, OnEnable and Start of its components).
    Event<const std::string&> sceneLoaded;
    /// Raised once when the game is about to quit.
    Event<> quitting;
    void NotifyQuit();
    void SendApplicationFocus(bool hasFocus);

    /// Components of type T on active objects of all loaded scenes (then the persistent scene),
    /// in hierarchy order: stable from frame to frame.
    template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        ForEachScene([&](Scene& scene) {
            for (const auto& root : scene.rootObjects())
                root->GetComponentsInChildren(found, includeInactive);
        });
        return found;
    }
    template <typename T> T* FindObjectOfType(bool includeInactive = false) {
        std::vector<T*> found = FindObjectsOfType<T>(includeInactive);
        return found.empty() ? nullptr : found.front();
    }
    GameObject* FindWithTag(std::string_view tag);
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    void ForEachScene(const std::function<void(Scene&)>& visit);

    // Lifetime.
    /// Destroys a game object (with its children) or a component at the end of the frame.
    void Destroy(Object& object);
    void Destroy(Object* object) {
        if (object)
            Destroy(*object);
    }
    /// For the engine's own use: destroys at once, with OnDisable and OnDestroy.
    void DestroyImmediate(GameObject& object);
    void DestroyImmediate(Component& component);

    RoutineScheduler& routines() { return _routines; }
    /// This world's frame clock (what Time reads while this world runs).
    FrameClock& clock() { return _clock; }
    const FrameClock& clock() const { return _clock; }

    // Modules.
    /// Takes ownership of an engine module (not null: Uninstall removes one) for its slot (T::SLOT), replacing and
    /// destroying what was there. Modules are destroyed after the scenes, in the reverse order of installing.
    template <typename T> T& Install(std::unique_ptr<T> module) {
        T& installed = *module;
        InstallModule(T::SLOT, std::move(module));
        return installed;
    }
    /// Destroys the module of T's slot now; the world runs on without it.
    template <typename T> void Uninstall() { InstallModule(T::SLOT, nullptr); }
    /// The module installed for T's slot, or null when this world runs without it.
    template <typename T> T* Find() const { return static_cast<T*>(_modules[static_cast<std::size_t>(T::SLOT)].get()); }

    // Called by GameObject, Scene and Behaviour when the hierarchy or a switch changes.
    void RefreshActive(GameObject& object);
    void OnEnabledChanged(Behaviour& behaviour);
    void OnComponentAdded(Component& component);

    /// Runs Start for everything waiting to start (used by scene loads and by tests that build by hand).
    void RunPendingStarts(bool untilNoneLeft = true);

private:
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::uint64_t requestedFrame;
    };

    struct ActiveChange {
        Ref<GameObject> object;
        bool active;
    };
    void RefreshActive(GameObject& object, bool parentActive);
    void MarkActive(GameObject& object, bool parentActive, std::vector<ActiveChange>& changes);
    void ApplyActiveChanges(const std::vector<ActiveChange>& changes);
    void BecomeLive(Component& component);
    void BecomeDead(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void AddToUpdate(Behaviour& behaviour);
    void RemoveFromUpdate(Behaviour& behaviour);
    void CompactUpdateList();
    void QueueStart(Component& component);
    void RunUpdates(bool late);
    void CompletePendingLoad();
    bool CheckLoadable(AsyncOperation& operation);
    void CompleteLoad(AsyncOperation& operation);
    void FlushDestroys();
    void CallOnDestroy(GameObject& object);
    void MarkDestroyed(GameObject& object);

    void InstallModule(ModuleSlot slot, std::unique_ptr<EngineModule> module);
    void StepModule(ModuleSlot slot);
    void DestroyModules();

    FrameClock _clock;
    RoutineScheduler _routines;
    std::array<std::unique_ptr<EngineModule>, MODULE_SLOT_COUNT> _modules;
    /// Slots in the order their modules were installed: they are destroyed in reverse.
    std::vector<ModuleSlot> _installOrder;
    std::unique_ptr<Scene> _persistent;
    std::vector<std::unique_ptr<Scene>> _scenes;
    std::vector<Behaviour*> _updating;
    std::size_t _updateHoles = 0;
    std::vector<Ref<Component>> _pendingStarts;
    std::vector<Ref<GameObject>> _destroyObjects;
    std::vector<Ref<Component>> _destroyComponents;
    std::deque<PendingLoad> _pendingLoads;
    SceneBuilder _sceneBuilder;
    std::vector<std::string> _sceneList;
    bool _quitNotified = false;
    World* _previous = nullptr;
    std::uint64_t _id;
};

} // namespace Engine
