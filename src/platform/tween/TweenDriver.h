#pragma once

#include <cstdint>

#include "platform/engine/Component.h"

namespace Platform::Engine {
class Runtime;
}

namespace Platform::Tween {

class TweenManager;

// Plays the app's shared tween manager with the frames of the running
// runtime. Screens play their tweens on Shared(); the first call while a
// runtime runs adds a "[Tweens]" object kept across scene loads whose driver
// steps the manager after each frame's updates. When the driver goes (its
// runtime ends) every shared tween is killed without completing, so nothing
// is left writing to the objects of a runtime that is gone.
class TweenDriver : public Engine::Component {
public:
    static constexpr const char* ObjectName = "[Tweens]";

    // The shared manager, driven by the current runtime when one runs.
    static TweenManager& Shared();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Runtime* _runtime = nullptr;
    std::uint64_t _hookId = 0;
};

}  // namespace Platform::Tween
