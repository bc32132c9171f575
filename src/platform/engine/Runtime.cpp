/*
 * Owns the scenes and objects of the engine and drives them frame by frame. RunFrame advances the
 * clocks, then runs starts, fixed steps, updates, routines, late updates and GUI in a fixed order,
 * and leaves queued destroys and scene changes to the end. CreateObject and OnComponentAdded enter
 * new components in the lists; WakeTree and RefreshLive take them through Awake, OnEnable and the
 * start queue. Destruction disables components, tells them, marks them dead and nulls their list
 * slots; inside a frame, memory and gaps stay until its passes are over. A build holds back waking
 * until its outermost EndBuild.
 */
#include "platform/engine/Runtime.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/StartupPhases.h"

namespace Platform::Engine {

namespace {

// Starts at 1 so that a cache holding 0 has never been filled.
std::atomic<std::uint64_t> s_hierarchyVersion{1};

Runtime*& CurrentRuntime() {
    static Runtime* current = nullptr;
    return current;
}

// Runs one callback of a component; an exception it throws is logged, never passed on.
template <typename Call>
void Guarded(Component* component, const char* what, Call&& call) {
    // Exceptions end here, so a throwing callback can't cut short the loop that called it, and the
    // state changes that follow the call still happen.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + " of \"" + component->Name() + "\" (" + component->TypeName() +
                   ") failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(what) + " of \"" + component->Name() + "\" (" + component->TypeName() +
                   ") failed with an unknown exception");
    }
}

void CollectTree(GameObject* root, std::vector<Handle<GameObject>>& out) {
    // A parent is written before its children; OnActiveChanged relies on that order.
    out.emplace_back(root);
    for (Transform* child : root->GetTransform().Children()) {
        CollectTree(&child->GetGameObject(), out);
    }
}

GameObject* FindInTree(GameObject* node, const std::string& name, bool includeInactive,
                       const std::string* tag) {
    // With a tag given, name is ignored. A hidden node can't be the result, yet its children are
    // still walked. The search goes depth first, so a parent wins over its children and an earlier
    // branch over a later one.
    const bool visible = includeInactive || node->ActiveInHierarchy();
    if (visible && node->IsAlive() && (tag != nullptr ? node->CompareTag(*tag) : node->Name() == name)) {
        return node;
    }
    for (Transform* child : node->GetTransform().Children()) {
        if (GameObject* found = FindInTree(&child->GetGameObject(), name, includeInactive, tag)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Runtime::Runtime(std::shared_ptr<IClock> clock) : _clock(std::move(clock)) {
    if (!_clock) {
        _clock = std::make_shared<SystemClock>();
    }
    _startSeconds = _clock->NowSeconds();
    _lastFrameSeconds = _startSeconds;
    // The persistent scene holds what outlives scene loads; the other takes new roots until a
    // scene is loaded. Both have an empty path, which is how LoadSceneNow tells the starting scene
    // from a loaded one.
    _scenes.push_back(std::make_unique<Scene>(++_lastSceneHandle, Scene::PersistentSceneName, ""));
    _persistentScene = _scenes.back().get();
    _scenes.push_back(std::make_unique<Scene>(++_lastSceneHandle, "Untitled", ""));
    _activeScene = _scenes.back().get();
    if (CurrentRuntime() != nullptr) {
        Log::Warning("a second runtime replaces the running one");
    }
    CurrentRuntime() = this;
    Application::SetIsPlaying(true);
}

Runtime::~Runtime() {
    _inFrame = false;
    for (const auto& scene : _scenes) {
        // DestroyObjectNow takes the root out of scene->_roots, so the loop walks a copy.
        const std::vector<GameObject*> roots = scene->_roots;
        for (GameObject* root : roots) {
            DestroyObjectNow(root);
        }
    }
    // Hosted routines ended with their objects above; this ends the ones started without a host.
    _routines.StopEverything();
    _deadComponents.clear();
    _deadObjects.clear();
    _objects.clear();
    // Done last, so that callbacks and cleanups above can still reach this runtime through
    // Current. A newer runtime that has taken the place keeps it.
    if (CurrentRuntime() == this) {
        CurrentRuntime() = nullptr;
    }
    Application::SetIsPlaying(false);
}

Runtime* Runtime::Current() {
    return CurrentRuntime();
}

// ---------------------------------------------------------------- frames

void Runtime::RunFrame() {
    _inFrame = true;
    ++_frameCount;
    AdvanceClocks();
    RunHooks(FramePhase::FrameStart);
    RunStarts();
    RunFixedSteps();
    CallEach(&Component::Update, Component::CallsUpdate, "Update");
    RunHooks(FramePhase::AfterUpdate);
    // Routines run after Update and before LateUpdate, so LateUpdate sees what they changed.
    _routines.ResumeReady();
    CallEach(&Component::LateUpdate, Component::CallsLateUpdate, "LateUpdate");
    RunHooks(FramePhase::BeforeCanvasRender);
    CallEach(&Component::OnGUI, Component::CallsOnGUI, "OnGUI");
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroys();
    _inFrame = false;
    if (!_pendingScene.empty()) {
        // Name and operation are moved out before loading, so a LoadSceneAsync made while the new
        // scene is being built is kept for the next frame instead of being wiped.
        const std::string scene = std::move(_pendingScene);
        _pendingScene.clear();
        const std::shared_ptr<SceneLoadOperation> operation = std::move(_pendingOperation);
        _pendingOperation.reset();
        LoadSceneNow(scene);
        if (operation) {
            operation->_done = true;
        }
    }
    _deadComponents.clear();
    _deadObjects.clear();
    CompactComponents();
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        RunFrame();
    }
}

void Runtime::AdvanceClocks() {
    const double now = _clock->NowSeconds();
    // A clock that steps back counts as no time. With a maximum of 0.1 and a scale of 2, an
    // elapsed 0.5 gives an unscaled delta of 0.5 but a game delta of min(0.5, 0.1) * 2 = 0.2: the
    // cap comes before the scale, so a scaled delta may exceed it.
    const double elapsed = std::max(0.0, now - _lastFrameSeconds);
    _lastFrameSeconds = now;
    _unscaledDeltaTime = static_cast<float>(elapsed);
    _deltaTime = std::min(_unscaledDeltaTime, _maximumDeltaTime) * _timeScale;
    _unscaledTime += elapsed;
    _gameTime += _deltaTime;
}

void Runtime::SetFixedDeltaTime(float seconds) {
    // Zero or less is ignored: RunFixedSteps adds this value until it catches up, and with 0 it
    // might never end.
    if (seconds > 0.0f) {
        _fixedDeltaTime = seconds;
    }
}

std::uint64_t Runtime::AddFrameHook(FramePhase phase, std::string name, Hook hook) {
    const std::uint64_t id = ++_lastHookId;
    _hooks.push_back({id, phase, std::move(name), std::move(hook)});
    return id;
}

void Runtime::RemoveFrameHook(std::uint64_t id) {
    std::erase_if(_hooks, [id](const FrameHook& hook) { return hook.id == id; });
}

void Runtime::RunHooks(FramePhase phase) {
    // A hook may add or remove hooks while it runs. The copy keeps the loop valid, and the change
    // takes effect from the next RunHooks on, so a hook removed by an earlier one still runs this
    // time.
    const std::vector<FrameHook> snapshot = _hooks;
    for (const FrameHook& hook : snapshot) {
        if (hook.phase != phase || !hook.hook) {
            continue;
        }
        try {
            hook.hook();
        } catch (const std::exception& error) {
            Log::Error("frame hook " + hook.name + " failed: " + error.what());
        } catch (...) {
            Log::Error("frame hook " + hook.name + " failed with an unknown exception");
        }
    }
}

void Runtime::RunStarts() {
    // Start may add components whose Start then runs in the same pass.
    for (size_t i = 0; i < _startQueue.size(); ++i) {
        Component* component = _startQueue[i].Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared even when Start is skipped, so a component disabled before its turn is queued
        // again by RefreshLive when it is next enabled.
        component->_startQueued = false;
        if (component->_live && !component->_started) {
            component->_started = true;
            Guarded(component, "Start", [component] { component->Start(); });
        }
    }
    _startQueue.clear();
}

void Runtime::RunFixedSteps() {
    // With a fixed step of 0.02 and game time at 0.05, steps bring the fixed clock to 0.02 and
    // 0.04, and 0.01 is left for a later frame. The 1e-9 lets through a step that rounding puts
    // just past the game clock. During a step _deltaTime holds the fixed step, so FixedUpdate
    // reads that; the frame's own value is put back afterwards.
    const float realDelta = _deltaTime;
    // Fixed steps catch the fixed clock up with the game clock.
    while (_fixedTime + _fixedDeltaTime <= _gameTime + 1e-9) {
        _fixedTime += _fixedDeltaTime;
        _deltaTime = _fixedDeltaTime;
        CallEach(&Component::FixedUpdate, Component::CallsFixedUpdate, "FixedUpdate");
        RunHooks(FramePhase::PhysicsStep);
    }
    _deltaTime = realDelta;
}

void Runtime::CallEach(void (Component::*callback)(), unsigned which, const char* what) {
    // Expects a single bit in which; its position picks the list, so 4 gives list 2. During a pass
    // the lists only grow or get nulls, which keeps the indexes steady.
    const int kind = __builtin_ctz(which);
    const std::vector<Component*>& list = _callbackLists[kind];
    const std::vector<std::uint8_t>& asleep = _callbackAsleep[kind];
    // Components added during the pass are not started yet, so the count taken here is enough.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        if (asleep[i] != 0) {
            continue;
        }
        Component* component = list[i];
        if (component != nullptr && component->_live && component->_started) {
            Guarded(component, what, [component, callback] { (component->*callback)(); });
        }
    }
}

bool Runtime::Boot(const std::string& firstScene) {
    StartupPhases::Run(StartupPhase::SubsystemRegistration);
    StartupPhases::Run(StartupPhase::BeforeFirstScene);
    // Outside a frame this builds the scene at once, so the AfterFirstScene steps find it
    // standing. They also run when the load was refused.
    const bool loaded = LoadScene(firstScene);
    StartupPhases::Run(StartupPhase::AfterFirstScene);
    return loaded;
}

void Runtime::SendApplicationPause(bool paused) {
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_live && component->_receivesFrameCallbacks) {
            Guarded(component, "OnApplicationPause",
                    [component, paused] { component->OnApplicationPause(paused); });
        }
    }
}

void Runtime::SendApplicationFocus(bool focused) {
    Application::SetFocus(focused);
    const size_t count = _components.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = _components[i];
        if (component != nullptr && component->_live && component->_receivesFrameCallbacks) {
            Guarded(component, "OnApplicationFocus",
                    [component, focused] { component->OnApplicationFocus(focused); });
        }
    }
}

// ---------------------------------------------------------------- objects

GameObject* Runtime::CreateObject(std::string name, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* object = owned.get();
    _objects[object->GetInstanceId()] = std::move(owned);
    Transform* transform = &object->GetTransform();
    transform->_runtimeIndex = _components.size();
    _components.push_back(transform);
    Register(transform);
    if (parent != nullptr && parent->IsAlive()) {
        transform->_parent = parent;
        parent->_children.push_back(transform);
        object->_activeInHierarchy = parent->GetGameObject().ActiveInHierarchy();
    } else {
        AttachRoot(object, _activeScene);
    }
    if (Building()) {
        _builtObjects.emplace_back(object);
    } else {
        WakeTree(object);
    }
    return object;
}

GameObject* Runtime::Instantiate(const ObjectTemplate& objectTemplate, Transform* parent,
                                 bool worldPositionStays) {
    // The build depth holds back Awake until the template has filled the object and the parent is
    // set. If the template throws a std::exception, the object is kept as far as it got. The
    // result is read from a handle after EndBuild, because waking may destroy the object.
    BeginBuild();
    GameObject* object = CreateObject(objectTemplate.name, nullptr);
    if (objectTemplate.build) {
        try {
            objectTemplate.build(*object);
        } catch (const std::exception& error) {
            Log::Error("building \"" + objectTemplate.name + "\" failed: " + error.what());
        }
    }
    if (parent != nullptr && object->IsAlive()) {
        object->GetTransform().SetParent(parent, worldPositionStays);
    }
    Handle<GameObject> handle(object);
    EndBuild();
    return handle.Get();
}

GameObject* Runtime::Instantiate(const ObjectTemplate& objectTemplate, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent) {
    // An outer build: starting from depth 0, the inner Instantiate ends by going from 2 to 1 and
    // wakes nothing, so Awake sees the object already in position.
    BeginBuild();
    Handle<GameObject> handle(Instantiate(objectTemplate, parent, false));
    if (handle) {
        handle->GetTransform().SetPositionAndRotation(position, rotation);
    }
    EndBuild();
    return handle.Get();
}

void Runtime::BeginBuild() {
    ++_buildDepth;
}

void Runtime::EndBuild() {
    if (--_buildDepth > 0) {
        return;
    }
    std::vector<Handle<GameObject>> built;
    // Swapped out first, because Awake may run a build of its own, whose EndBuild must not walk
    // this list too. An object can be listed more than once, for example after a component was
    // added to it; a second WakeTree then finds its components already awoken and live.
    built.swap(_builtObjects);
    for (const Handle<GameObject>& object : built) {
        if (object) {
            WakeTree(object.Get());
        }
    }
}

void Runtime::WakeTree(GameObject* object) {
    // Wakes the components of this one object and doesn't go down to its children; they get calls
    // of their own from EndBuild or OnActiveChanged.
    if (!object->ActiveInHierarchy()) {
        return;
    }
    // Awake may add or remove components, so the loop walks a copy and checks a handle before and
    // after the call. An Awake that deactivates the object leaves the remaining components asleep
    // until it is active again.
    const std::vector<Component*> components = [&] {
        std::vector<Component*> list;
        for (const auto& component : object->Components()) {
            list.push_back(component.get());
        }
        return list;
    }();
    for (Component* raw : components) {
        Handle<Component> component(raw);
        if (!component || !object->ActiveInHierarchy()) {
            continue;
        }
        if (!component->_awoken) {
            component->_awoken = true;
            if (component->_receivesFrameCallbacks) {
                Guarded(raw, "Awake", [raw] { raw->Awake(); });
            }
        }
        if (component) {
            RefreshLive(raw);
        }
    }
}

void Runtime::OnComponentAdded(Component* component) {
    component->_runtimeIndex = _components.size();
    _components.push_back(component);
    Register(component);
    for (int kind = 0; kind < CallbackKinds; ++kind) {
        // A component enters only the lists whose bits it has: _frameCallbacks 5, bits 0 and 2,
        // puts it in lists 0 and 2. The index kept per kind lets Unlist and SetCallbacksAsleep
        // find it without a search.
        if ((component->_frameCallbacks & (1u << kind)) != 0) {
            component->_callbackIndex[kind] = _callbackLists[kind].size();
            _callbackLists[kind].push_back(component);
            _callbackAsleep[kind].push_back(0);
        }
    }
    if (Building()) {
        // Objects made before the build started wake with the built ones.
        _builtObjects.emplace_back(&component->GetGameObject());
    } else {
        WakeTree(&component->GetGameObject());
    }
}

void Runtime::RefreshLive(Component* component) {
    if (!component->_receivesFrameCallbacks) {
        return;
    }
    const GameObject& object = component->GetGameObject();
    // Live means awoken, enabled, active along with its parents and not on the way out. _live
    // changes before the callback, so a call back into here from OnEnable or OnDisable does
    // nothing more unless the wanted state has changed again.
    const bool wanted = component->IsAlive() && !component->_destroying && !object._destroying &&
                        component->_awoken && component->_enabled && object.ActiveInHierarchy();
    if (wanted && !component->_live) {
        component->_live = true;
        // Whatever it slept for may have changed while it was off.
        SetCallbacksAsleep(component, Component::CallsAll, false);
        Guarded(component, "OnEnable", [component] { component->OnEnable(); });
        // Asked again because OnEnable may have disabled or destroyed the component. Start is left
        // to RunStarts, and _startQueued keeps a quick disable and enable from queuing it twice.
        if (component->IsAlive() && component->_live && !component->_started && !component->_startQueued) {
            component->_startQueued = true;
            _startQueue.emplace_back(component);
        }
    } else if (!wanted && component->_live) {
        component->_live = false;
        Guarded(component, "OnDisable", [component] { component->OnDisable(); });
    }
}

void Runtime::OnEnabledChanged(Component* component) {
    if (!Building()) {
        RefreshLive(component);
    }
}

void Runtime::SetCallbacksAsleep(Component* component, unsigned which, bool asleep) {
    if (asleep && !_sleepAllowed) {
        return;
    }
    for (int kind = 0; kind < CallbackKinds; ++kind) {
        const unsigned bit = 1u << kind;
        if ((which & bit) == 0 || (component->_frameCallbacks & bit) == 0) {
            continue;
        }
        const size_t index = component->_callbackIndex[kind];
        if (index >= _callbackLists[kind].size() || _callbackLists[kind][index] != component) {
            continue;  // not (or no longer) listed here
        }
        _callbackAsleep[kind][index] = asleep ? 1 : 0;
        component->_sleepingCallbacks =
            asleep ? (component->_sleepingCallbacks | bit) : (component->_sleepingCallbacks & ~bit);
    }
}

void Runtime::SetFrameCallbackSleepAllowed(bool allowed) {
    _sleepAllowed = allowed;
    if (allowed) {
        return;
    }
    for (int kind = 0; kind < CallbackKinds; ++kind) {
        std::fill(_callbackAsleep[kind].begin(), _callbackAsleep[kind].end(), std::uint8_t{0});
        for (Component* component : _callbackLists[kind]) {
            if (component != nullptr) {
                component->_sleepingCallbacks = 0;
            }
        }
    }
}

void Runtime::OnActiveChanged(GameObject* root) {
    std::vector<Handle<GameObject>> tree;
    CollectTree(root, tree);
    std::vector<Handle<GameObject>> changed;
    for (const Handle<GameObject>& node : tree) {
        const GameObject* parent = node->ParentObject();
        // Parents come first in tree, so the parent's value is already the new one. Turn off A
        // with a child B that is itself on: A becomes false, then B, though B's ActiveSelf stays
        // true, and both land in changed. The whole tree's flags are settled before a callback
        // runs.
        const bool active = node->ActiveSelf() && (parent == nullptr || parent->ActiveInHierarchy());
        if (active != node->ActiveInHierarchy()) {
            node->_activeInHierarchy = active;
            changed.push_back(node);
        }
    }
    if (Building()) {
        for (const Handle<GameObject>& node : changed) {
            if (node->ActiveInHierarchy()) {
                _builtObjects.push_back(node);
            }
        }
        return;
    }
    for (const Handle<GameObject>& node : changed) {
        if (!node) {
            continue;
        }
        if (node->ActiveInHierarchy()) {
            WakeTree(node.Get());
            continue;
        }
        // Routines stop before OnDisable runs, so their cleanup finds the component still live.
        for (const auto& component : node->Components()) {
            _routines.StopAll(component.get());
        }
        std::vector<Handle<Component>> components;
        for (const auto& component : node->Components()) {
            components.emplace_back(component.get());
        }
        for (const Handle<Component>& component : components) {
            if (component) {
                RefreshLive(component.Get());
            }
        }
    }
}

void Runtime::Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    if (!Application::IsPlaying()) {
        DestroyImmediate(object);
        return;
    }
    if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("a transform cannot be destroyed; destroy its object \"" + component->Name() + "\"");
            return;
        }
        if (component->_destroyQueued) {
            return;
        }
        component->_destroyQueued = true;
    } else if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        if (gameObject->_destroyQueued) {
            return;
        }
        gameObject->_destroyQueued = true;
    }
    // Taken up by FlushDestroys at the end of a frame; until then the object is alive and can
    // still get callbacks. A handle is stored, since DestroyImmediate may get to it first.
    _destroyQueue.emplace_back(object);
}

void Runtime::DestroyImmediate(Object* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyObjectNow(gameObject);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("a transform cannot be destroyed; destroy its object \"" + component->Name() + "\"");
            return;
        }
        DestroyComponentNow(component);
    }
    // Inside a frame, loops such as CallEach may still hold raw pointers, so RunFrame frees the
    // dead at its end.
    if (!_inFrame) {
        _deadComponents.clear();
        _deadObjects.clear();
    }
}

void Runtime::FlushDestroys() {
    // OnDestroy may ask for more destroys; a bounded number of rounds keeps a cycle from hanging.
    for (int round = 0; round < 16 && !_destroyQueue.empty(); ++round) {
        // Swapping lets OnDestroy queue more while this batch is walked. If 16 rounds don't empty
        // the queue, the rest waits for the next frame.
        std::vector<Handle<Object>> queue;
        queue.swap(_destroyQueue);
        for (const Handle<Object>& object : queue) {
            if (object) {
                DestroyImmediate(object.Get());
            }
        }
    }
}

void Runtime::DestroyObjectNow(GameObject* object) {
    if (!object->IsAlive() || object->_destroying) {
        return;
    }
    std::vector<Handle<GameObject>> tree;
    CollectTree(object, tree);
    // The whole tree is marked before a callback runs: RefreshLive then turns components off and
    // can't bring one back, and a nested DestroyObjectNow on one of these nodes returns at once.
    for (const Handle<GameObject>& node : tree) {
        node->_destroying = true;
    }
    // The phases keep an order: routines stop and OnDisable runs for the whole tree before the
    // first OnDestroy, and OnDestroy has run throughout before a node is marked dead, so callbacks
    // can still read their neighbours.
    for (const Handle<GameObject>& node : tree) {
        for (const auto& component : node->Components()) {
            _routines.StopAll(component.get());
            RefreshLive(component.get());
        }
    }
    for (const Handle<GameObject>& node : tree) {
        for (size_t i = 0; i < node->Components().size(); ++i) {
            Component* component = node->Components()[i].get();
            if (component->_awoken && component->_receivesFrameCallbacks && component->IsAlive()) {
                Guarded(component, "OnDestroy", [component] { component->OnDestroy(); });
            }
        }
    }
    Transform& transform = object->GetTransform();
    if (transform.Parent() != nullptr) {
        transform.Parent()->RemoveChild(&transform);
        transform._parent = nullptr;
    } else {
        DetachRoot(object);
    }
    for (const Handle<GameObject>& node : tree) {
        GameObject* dying = node.Raw();
        for (const auto& component : dying->Components()) {
            component->MarkDead();
            Unlist(component.get());
        }
        dying->MarkDead();
        const auto owned = _objects.find(dying->GetInstanceId());
        if (owned != _objects.end()) {
            _deadObjects.push_back(std::move(owned->second));
            _objects.erase(owned);
        }
    }
}

void Runtime::DestroyComponentNow(Component* component) {
    if (!component->IsAlive() || component->_destroying) {
        return;
    }
    // Same order as for a whole object: routines, OnDisable, OnDestroy, then dead and out of the
    // lists. _destroying makes a repeated call from those callbacks return at once.
    component->_destroying = true;
    _routines.StopAll(component);
    RefreshLive(component);
    if (component->_awoken && component->_receivesFrameCallbacks) {
        Guarded(component, "OnDestroy", [component] { component->OnDestroy(); });
    }
    component->MarkDead();
    Unlist(component);
    auto& owned = component->GetGameObject()._components;
    const auto found = std::find_if(owned.begin(), owned.end(), [component](const auto& candidate) {
        return candidate.get() == component;
    });
    if (found != owned.end()) {
        _deadComponents.push_back(std::move(*found));
        owned.erase(found);
    }
}

std::uint64_t Runtime::HierarchyVersion() {
    return s_hierarchyVersion.load(std::memory_order_relaxed);
}

void Runtime::NoteHierarchyChanged() {
    s_hierarchyVersion.fetch_add(1, std::memory_order_relaxed);
}

void Runtime::Register(Component* component) {
    NoteHierarchyChanged();
    for (const std::unique_ptr<ComponentRegistryBase>& registry : _registries) {
        if (registry != nullptr) {
            registry->Offer(component);
        }
    }
}

int ComponentRegistryBase::NextTypeSlot() {
    static std::atomic<int> s_nextSlot{0};
    return s_nextSlot.fetch_add(1);
}

void Runtime::Unlist(Component* component) {
    NoteHierarchyChanged();
    for (const std::unique_ptr<ComponentRegistryBase>& registry : _registries) {
        if (registry != nullptr) {
            registry->Withdraw(component);
        }
    }
    // The slot is nulled, not erased, so loops under way keep their place and other components'
    // stored indexes stay right; CompactComponents closes the gaps later.
    if (component->_runtimeIndex < _components.size() && _components[component->_runtimeIndex] == component) {
        _components[component->_runtimeIndex] = nullptr;
        _componentsHaveGaps = true;
    }
    for (int kind = 0; kind < CallbackKinds; ++kind) {
        std::vector<Component*>& list = _callbackLists[kind];
        const size_t index = component->_callbackIndex[kind];
        if ((component->_frameCallbacks & (1u << kind)) != 0 && index < list.size() &&
            list[index] == component) {
            list[index] = nullptr;
        }
    }
}

void Runtime::CompactComponents() {
    if (!_componentsHaveGaps) {
        return;
    }
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) {
        _components[i]->_runtimeIndex = i;
    }
    // Closes gaps and keeps the call order: [A, null, B] with asleep [0, 0, 1] becomes [A, B] with
    // [0, 1], and B's index goes from 2 to 1. Flags and stored indexes must move with the
    // pointers, or SetCallbacksAsleep and Unlist would miss their component.
    for (int kind = 0; kind < CallbackKinds; ++kind) {
        std::vector<Component*>& list = _callbackLists[kind];
        std::vector<std::uint8_t>& asleep = _callbackAsleep[kind];
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i] != nullptr) {
                list[kept] = list[i];
                asleep[kept] = asleep[i];
                list[kept]->_callbackIndex[kind] = kept;
                ++kept;
            }
        }
        list.resize(kept);
        asleep.resize(kept);
    }
    _componentsHaveGaps = false;
}

GameObject* Runtime::FindObject(const std::string& name, bool includeInactive) const {
    for (Scene* scene : LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            if (GameObject* found = FindInTree(root, name, includeInactive, nullptr)) {
                return found;
            }
        }
    }
    return nullptr;
}

GameObject* Runtime::FindObjectWithTag(const std::string& tag) const {
    for (Scene* scene : LoadedScenes()) {
        for (GameObject* root : scene->RootObjects()) {
            if (GameObject* found = FindInTree(root, "", false, &tag)) {
                return found;
            }
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- scenes

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    for (auto& entry : _sceneBuilders) {
        if (entry.first == name) {
            entry.second = std::move(builder);
            return;
        }
    }
    _sceneBuilders.emplace_back(name, std::move(builder));
}

bool Runtime::IsSceneRegistered(const std::string& name) const {
    return std::any_of(_sceneBuilders.begin(), _sceneBuilders.end(),
                       [&name](const auto& entry) { return entry.first == name; });
}

std::vector<std::string> Runtime::RegisteredScenes() const {
    std::vector<std::string> names;
    for (const auto& entry : _sceneBuilders) {
        names.push_back(entry.first);
    }
    return names;
}

bool Runtime::LoadScene(const std::string& name) {
    if (!IsSceneRegistered(name)) {
        Log::Error("scene \"" + name + "\" is not registered");
        return false;
    }
    // Loading now would destroy objects under the running pass, so RunFrame does it at its end.
    // True then means accepted, not yet loaded.
    if (_inFrame) {
        _pendingScene = name;
        _pendingOperation.reset();
        return true;
    }
    LoadSceneNow(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> Runtime::LoadSceneAsync(const std::string& name) {
    if (!IsSceneRegistered(name)) {
        Log::Error("scene \"" + name + "\" is not registered");
        return nullptr;
    }
    // The last request wins, as with LoadScene.
    _pendingScene = name;
    // Deferred even outside a frame: the frame now running, or else the next one, loads the scene
    // at its end and sets _done.
    _pendingOperation = std::make_shared<SceneLoadOperation>(name);
    return _pendingOperation;
}

void Runtime::LoadSceneNow(const std::string& name) {
    // Copied, because a builder may itself register scenes and so move or replace the stored one.
    SceneBuilder builder;
    for (const auto& entry : _sceneBuilders) {
        if (entry.first == name) {
            builder = entry.second;
        }
    }
    Scene* previous = _activeScene;
    if (previous != nullptr) {
        // Only the active scene's roots go; persistent ones stay. The old Scene itself remains in
        // _scenes, so the references given to the events below stay valid.
        const std::vector<GameObject*> roots = previous->_roots;
        for (GameObject* root : roots) {
            DestroyObjectNow(root);
        }
        previous->_loaded = false;
        // The unnamed scene a runtime starts with was never loaded, so nobody hears of its end.
        if (!previous->Path().empty()) {
            SceneUnloaded.Raise(*previous);
        }
    }
    _scenes.push_back(std::make_unique<Scene>(++_lastSceneHandle, name, "Scenes/" + name));
    Scene& scene = *_scenes.back();
    _activeScene = &scene;
    // The scene is already active here, so roots the builder makes land in it. They wake at
    // EndBuild, before ActiveSceneChanged and SceneLoaded are raised; their Start waits for the
    // next RunStarts.
    BeginBuild();
    if (builder) {
        try {
            builder(scene);
        } catch (const std::exception& error) {
            Log::Error("building scene \"" + name + "\" failed: " + error.what());
        }
    }
    EndBuild();
    ActiveSceneChanged.Raise(previous != nullptr && !previous->Path().empty() ? previous : nullptr, scene);
    SceneLoaded.Raise(scene);
    if (!_inFrame) {
        _deadComponents.clear();
        _deadObjects.clear();
    }
}

std::vector<Scene*> Runtime::LoadedScenes() const {
    std::vector<Scene*> loaded;
    // The active scene comes first, so FindObject and FindObjectWithTag prefer its objects over
    // persistent ones.
    if (_activeScene != nullptr) {
        loaded.push_back(_activeScene);
    }
    loaded.push_back(_persistentScene);
    return loaded;
}

void Runtime::DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr || !object->IsAlive()) {
        return;
    }
    // The topmost parent is moved, because only roots are listed in a scene; the whole tree goes
    // with it.
    MoveToScene(&object->GetTransform().Root()->GetGameObject(), _persistentScene);
}

void Runtime::MoveToScene(GameObject* object, Scene* scene) {
    if (object == nullptr || scene == nullptr || object->GetTransform().Parent() != nullptr) {
        return;
    }
    DetachRoot(object);
    AttachRoot(object, scene);
}

void Runtime::DetachRoot(GameObject* root) {
    if (Scene* scene = SceneByHandle(root->_sceneHandle)) {
        std::erase(scene->_roots, root);
    }
    root->_sceneHandle = 0;
}

void Runtime::AttachRoot(GameObject* root, Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    root->_sceneHandle = scene->Handle();
    scene->_roots.push_back(root);
}

Scene* Runtime::SceneByHandle(int handle) const {
    for (const auto& scene : _scenes) {
        if (scene->Handle() == handle) {
            return scene.get();
        }
    }
    return nullptr;
}

}  // namespace Platform::Engine
