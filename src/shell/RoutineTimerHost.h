#pragma once

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "shell/TutorialShellCoordinator.h"

namespace Hobnook::Core {

// Real-time waits hosted as routines of a component (the app root): they die
// with it, and a gone host answers IsAlive false.
class RoutineTimerHost : public ITutorialShellTimers {
public:
    explicit RoutineTimerHost(Platform::Engine::Component& host) : _host(&host) {}

    TimerId After(double seconds, std::function<void()> action) override;
    void Cancel(TimerId id) override;
    bool IsAlive() const override { return _host.IsAlive(); }

private:
    static Platform::Engine::Routine Wait(double seconds, std::function<void()> action);

    Platform::Engine::Handle<Platform::Engine::Component> _host;
};

}  // namespace Hobnook::Core
