#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/RoutineRunner.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {

// A scene load asked for with LoadSceneAsync; poll IsDone.
class SceneLoadOperation {
public:
    explicit SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    const std::string& SceneName() const { return _sceneName; }
    bool IsDone() const { return _done; }

private:
    friend class Runtime;
    std::string _sceneName;
    bool _done = false;
};

// Points in a frame where code outside the scene (services, pumps, the physics
// stand-in, the canvas) can run.
enum class FramePhase : int {
    FrameStart = 0,          // after the clocks advanced, before Start and the fixed steps
    PhysicsStep = 1,         // after each fixed step's FixedUpdate calls
    AfterUpdate = 2,         // after Update, before routines resume
    BeforeCanvasRender = 3,  // after LateUpdate, before the GUI pass
    EndOfFrame = 4,          // after the GUI pass, before deferred destroys and scene loads
};

// The scene runtime: owns every scene object, the loaded scenes, the frame
// clock and the routines, and runs frames. One runs at a time (Current());
// tests make their own and step it frame by frame with a ManualClock.
//
// One frame:
//   clocks advance, frame count + 1 -> FrameStart hooks -> Start of new components
//   -> fixed steps (FixedUpdate, PhysicsStep hooks) -> Update -> AfterUpdate hooks
//   -> routines resume -> LateUpdate -> BeforeCanvasRender hooks -> OnGUI
//   -> EndOfFrame hooks -> deferred destroys -> a requested scene load.
// Components are called in the order they were added ("engine order"), which
// is also the order FindObjectsOfType returns.
class Runtime {
public:
    explicit Runtime(std::shared_ptr<IClock> clock = std::make_shared<SystemClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();

    // ---- frames ----
    void RunFrame();
    void RunFrames(int count);
    int FrameCount() const { return _frameCount; }
    bool InFrame() const { return _inFrame; }

    using Hook = std::function<void()>;
    std::uint64_t AddFrameHook(FramePhase phase, std::string name, Hook hook);
    void RemoveFrameHook(std::uint64_t id);

    // Runs the start-up phases around loading the first scene.
    bool Boot(const std::string& firstScene);

    // Tells every active component that the application paused / resumed or lost / got focus.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);

    // ---- time ----
    IClock& Clock() const { return *_clock; }
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double GameTime() const { return _gameTime; }
    double UnscaledTime() const { return _unscaledTime; }
    double RealtimeSinceStartup() const { return _clock->NowSeconds() - _startSeconds; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale > 0.0f ? scale : 0.0f; }
    float FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(float seconds);
    float MaximumDeltaTime() const { return _maximumDeltaTime; }
    void SetMaximumDeltaTime(float seconds) { _maximumDeltaTime = seconds; }

    // ---- objects ----
    GameObject* CreateObject(std::string name, Transform* parent);
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    void Destroy(Object* object);
    void DestroyImmediate(Object* object);
    // Runs the destroys requested so far (the frame does it at its end).
    void FlushDestroys();
    int ObjectCount() const { return static_cast<int>(_objects.size()); }
    // Every component alive, in engine order (entries may be null mid-frame).
    const std::vector<Component*>& AllComponents() const { return _components; }
    // The first object with this name, depth-first through the loaded scenes' roots.
    GameObject* FindObject(const std::string& name, bool includeInactive) const;
    GameObject* FindObjectWithTag(const std::string& tag) const;

    // Every live component of type T, active or not, in engine order, without a
    // walk over the scene: the runtime keeps the list as components come and go.
    // The list changes when a component is added or destroyed: copy it before
    // calling code that may do either.
    template <typename T>
    const std::vector<T*>& ComponentsOfType() const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    template <typename T>
    T* FindFirstObjectOfType(bool includeInactive = false) const;

    RoutineRunner& Routines() { return _routines; }

    // Whether components may let frame callbacks sleep (Component::SleepFrameCallbacks).
    // On by default. Off, every sleeping callback wakes and no more sleep, so every
    // component is called each frame: a reference to compare sleeping with.
    void SetFrameCallbackSleepAllowed(bool allowed);
    bool FrameCallbackSleepAllowed() const { return _sleepAllowed; }

    // ---- scenes ----
    using SceneBuilder = std::function<void(Scene& scene)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool IsSceneRegistered(const std::string& name) const;
    std::vector<std::string> RegisteredScenes() const;  // in registration order
    // Replaces the loaded scene (objects kept across loads stay). Takes effect at
    // once between frames, at the end of the frame when asked mid-frame.
    // False, with an error logged, for a scene nobody registered.
    bool LoadScene(const std::string& name);
    // Loads at the end of the current frame (or of the next one, between frames);
    // none, with an error logged, for a scene nobody registered.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    Scene* ActiveScene() const { return _activeScene; }
    Scene* PersistentScene() const { return _persistentScene; }
    std::vector<Scene*> LoadedScenes() const;
    // Keeps a root object (or the root of the given object) across scene loads.
    void DontDestroyOnLoad(GameObject* object);
    void MoveToScene(GameObject* object, Scene* scene);
    bool SceneLoadPending() const { return !_pendingScene.empty(); }

    EngineEvent<Scene&> SceneLoaded;
    EngineEvent<Scene&> SceneUnloaded;
    EngineEvent<Scene*, Scene&> ActiveSceneChanged;  // previous (may be null), new

    // ---- internal, for GameObject and Component ----
    void OnComponentAdded(Component* component);
    // Bumped whenever a component is added or destroyed or an object changes
    // parent, in any runtime: caches of "the component above me" compare it.
    static std::uint64_t HierarchyVersion();
    static void NoteHierarchyChanged();
    void OnActiveChanged(GameObject* root);
    void OnEnabledChanged(Component* component);
    void SetCallbacksAsleep(Component* component, unsigned which, bool asleep);
    bool Building() const { return _buildDepth > 0; }
    void DetachRoot(GameObject* root);
    void AttachRoot(GameObject* root, Scene* scene);

private:
    struct FrameHook {
        std::uint64_t id;
        FramePhase phase;
        std::string name;
        Hook hook;
    };

    void AdvanceClocks();
    void RunHooks(FramePhase phase);
    void RunStarts();
    void RunFixedSteps();
    void CallEach(void (Component::*callback)(), unsigned which, const char* what);
    void Unlist(Component* component);
    void Register(Component* component);
    template <typename T>
    const ComponentRegistry<T>& RegistryOf() const;
    void RefreshLive(Component* component);
    void WakeTree(GameObject* root);
    void BeginBuild();
    void EndBuild();
    void LoadSceneNow(const std::string& name);
    void DestroyObjectNow(GameObject* object);
    void DestroyComponentNow(Component* component);
    void CompactComponents();
    Scene* SceneByHandle(int handle) const;

    std::shared_ptr<IClock> _clock;
    double _startSeconds = 0.0;
    double _lastFrameSeconds = 0.0;
    float _deltaTime = 0.0f;
    float _unscaledDeltaTime = 0.0f;
    double _gameTime = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    float _timeScale = 1.0f;
    float _fixedDeltaTime = 0.02f;
    float _maximumDeltaTime = 1.0f / 3.0f;
    int _frameCount = 0;
    bool _inFrame = false;

    std::unordered_map<int, std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    // The components that override each frame callback, in engine order (bit k of FrameCallback).
    static constexpr int CallbackKinds = 4;
    std::vector<Component*> _callbackLists[CallbackKinds];
    // Beside each list: non-zero where the component lets that callback sleep,
    // so that the frame loop passes over it without touching the component.
    std::vector<std::uint8_t> _callbackAsleep[CallbackKinds];
    bool _sleepAllowed = true;
    bool _componentsHaveGaps = false;
    // The registries asked for so far, by ComponentRegistry<T>::TypeSlot (filled on first use).
    mutable std::vector<std::unique_ptr<ComponentRegistryBase>> _registries;
    std::vector<Handle<Component>> _startQueue;
    std::vector<Handle<Object>> _destroyQueue;
    // Objects destroyed while a callback may still be on the stack; freed at a safe point.
    std::vector<std::unique_ptr<GameObject>> _deadObjects;
    std::vector<std::unique_ptr<Component>> _deadComponents;
    int _buildDepth = 0;
    std::vector<Handle<GameObject>> _builtObjects;

    std::vector<FrameHook> _hooks;
    std::uint64_t _lastHookId = 0;
    RoutineRunner _routines;

    std::vector<std::pair<std::string, SceneBuilder>> _sceneBuilders;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene* _activeScene = nullptr;
    Scene* _persistentScene = nullptr;
    std::string _pendingScene;
    std::shared_ptr<SceneLoadOperation> _pendingOperation;
    int _lastSceneHandle = 0;
};

template <typename T>
const ComponentRegistry<T>& Runtime::RegistryOf() const {
    const auto slot = static_cast<std::size_t>(ComponentRegistry<T>::TypeSlot());
    if (slot >= _registries.size()) {
        _registries.resize(slot + 1);
    }
    std::unique_ptr<ComponentRegistryBase>& entry = _registries[slot];
    if (entry == nullptr) {
        auto made = std::make_unique<ComponentRegistry<T>>();
        for (Component* component : _components) {
            if (component != nullptr && component->IsAlive()) {
                made->Offer(component);
            }
        }
        entry = std::move(made);
    }
    return static_cast<const ComponentRegistry<T>&>(*entry);
}

template <typename T>
const std::vector<T*>& Runtime::ComponentsOfType() const {
    return RegistryOf<T>().Items();
}

template <typename T>
std::vector<T*> Runtime::FindObjectsOfType(bool includeInactive) const {
    const ComponentRegistry<T>& registry = RegistryOf<T>();
    const std::vector<T*>& items = registry.Items();
    const std::vector<Component*>& components = registry.AsComponents();
    std::vector<T*> found;
    found.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (includeInactive || components[i]->GetGameObject().ActiveInHierarchy()) {
            found.push_back(items[i]);
        }
    }
    return found;
}

template <typename T>
T* Runtime::FindFirstObjectOfType(bool includeInactive) const {
    const ComponentRegistry<T>& registry = RegistryOf<T>();
    const std::vector<T*>& items = registry.Items();
    const std::vector<Component*>& components = registry.AsComponents();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (includeInactive || components[i]->GetGameObject().ActiveInHierarchy()) {
            return items[i];
        }
    }
    return nullptr;
}

}  // namespace Platform::Engine
