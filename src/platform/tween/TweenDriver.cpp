/*
 * Steps one process-wide TweenManager from a frame hook that a TweenDriver component holds while
 * enabled. Shared() adds that component when the current runtime has none, and destroying it kills
 * whatever still plays.
 */
#include "platform/tween/TweenDriver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/TweenManager.h"

namespace Platform::Tween {
namespace {

// Built on first use and kept across runtimes, so tweens would carry over if OnDestroy did not
// kill them.
TweenManager& SharedManager() {
    static TweenManager manager;
    return manager;
}

}  // namespace

TweenManager& TweenDriver::Shared() {
    Engine::Runtime* runtime = Engine::Runtime::Current();
    if (runtime != nullptr && runtime->FindFirstObjectOfType<TweenDriver>(true) == nullptr) {
        Engine::GameObject* host = Engine::GameObject::Create(ObjectName);
        host->AddComponent<TweenDriver>();
        runtime->DontDestroyOnLoad(host);
    }
    return SharedManager();
}

void TweenDriver::OnEnable() {
    _runtime = Engine::Runtime::Current();
    if (_runtime == nullptr) {
        return;
    }
    Engine::Runtime* runtime = _runtime;
    // The hook captures the runtime, not the driver, and OnDisable needs the id to remove it.
    _hookId = runtime->AddFrameHook(Engine::FramePhase::AfterUpdate, "shared tweens", [runtime] {
        SharedManager().Step(runtime->DeltaTime(), runtime->UnscaledDeltaTime());
    });
}

void TweenDriver::OnDisable() {
    if (_runtime != nullptr) {
        _runtime->RemoveFrameHook(_hookId);
        _runtime = nullptr;
        _hookId = 0;
    }
}

void TweenDriver::OnDestroy() {
    SharedManager().KillAll(false);
}

}  // namespace Platform::Tween
