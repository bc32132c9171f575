#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Platform::Engine {

class GameObject;
class Transform;

// Behaviour attached to a scene object. Override the callbacks you need; the
// runtime calls them in this order:
//   Awake     once, when the object is first active in the hierarchy
//   OnEnable  each time the component becomes active and enabled
//   Start     once, before its first Update
//   FixedUpdate (each fixed step), Update, routines, LateUpdate, OnGUI every frame
//   OnDisable each time it stops being active and enabled
//   OnDestroy once, when destroyed (only if Awake ran)
// An exception escaping a callback is logged with the object's name and the
// frame goes on.
class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Starts a routine hosted by this component: it runs at once up to its first
    // wait and dies with the component (or when its object is deactivated).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }

    // A readable name of the concrete type, for logs.
    std::string TypeName() const;
    std::string LogContextName() const override;

    // Which per-frame callbacks a component type overrides, so that the frame
    // loop skips the empty ones. Worked out when the component is added; an
    // override the check cannot see (not public) counts as present.
    enum FrameCallback : unsigned {
        CallsFixedUpdate = 1u << 0,
        CallsUpdate = 1u << 1,
        CallsLateUpdate = 1u << 2,
        CallsOnGUI = 1u << 3,
        CallsAll = CallsFixedUpdate | CallsUpdate | CallsLateUpdate | CallsOnGUI,
    };
    template <typename T>
    static constexpr unsigned FrameCallbacksOf();

    // A component with no work for some of its frame callbacks until something
    // gives it work can let them sleep (which: FrameCallback bits): the frame
    // loop passes over a sleeping callback without calling it. Whatever gives
    // the component work again must wake it; becoming active and enabled again
    // wakes every callback. Waking a callback later in the current pass gets it
    // called in that pass, as if it had never slept. A runtime that does not
    // allow sleeping (see Runtime::SetFrameCallbackSleepAllowed) keeps them awake.
    void SleepFrameCallbacks(unsigned which);
    void WakeFrameCallbacks(unsigned which);
    // Whether every callback in which sleeps now.
    bool FrameCallbacksAsleep(unsigned which) const { return which != 0 && (_sleepingCallbacks & which) == which; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;

    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _live = false;  // OnEnable has run without a matching OnDisable
    bool _startQueued = false;
    bool _receivesFrameCallbacks = true;
    unsigned _frameCallbacks = CallsAll;
    unsigned _sleepingCallbacks = 0;  // FrameCallback bits the runtime passes over
    size_t _callbackIndex[4] = {0, 0, 0, 0};  // place in the runtime's list of each frame callback
    bool _destroyQueued = false;
    bool _destroying = false;
    size_t _runtimeIndex = 0;  // place in the runtime's engine-order list
};

namespace ComponentDetail {
// True unless T visibly inherits Component's own (empty) implementation.
#define HOBNOOK_OVERRIDES(T, Method)                                             \
    [] {                                                                         \
        if constexpr (requires { &T::Method; }) {                                \
            return !std::is_same_v<decltype(&T::Method), void (Component::*)()>; \
        } else {                                                                 \
            return true;                                                         \
        }                                                                        \
    }()
}  // namespace ComponentDetail

template <typename T>
constexpr unsigned Component::FrameCallbacksOf() {
    unsigned callbacks = 0;
    callbacks |= HOBNOOK_OVERRIDES(T, FixedUpdate) ? CallsFixedUpdate : 0u;
    callbacks |= HOBNOOK_OVERRIDES(T, Update) ? CallsUpdate : 0u;
    callbacks |= HOBNOOK_OVERRIDES(T, LateUpdate) ? CallsLateUpdate : 0u;
    callbacks |= HOBNOOK_OVERRIDES(T, OnGUI) ? CallsOnGUI : 0u;
    return callbacks;
}
#undef HOBNOOK_OVERRIDES

}  // namespace Platform::Engine

#include "platform/engine/GameObject.h"
