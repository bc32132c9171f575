/*
 * Runs each delayed action as a routine on the host component and uses the routine's id as the
 * timer id. Zero means no timer: After returns it when the host is gone, and Cancel ignores it.
 */
#include "shell/RoutineTimerHost.h"

#include <utility>

namespace Hobnook::Core {

ITutorialShellTimers::TimerId RoutineTimerHost::After(double seconds, std::function<void()> action) {
    Platform::Engine::Component* host = _host.Get();
    if (host == nullptr) {
        return 0;
    }
    return host->StartRoutine(Wait(seconds, std::move(action))).id;
}

void RoutineTimerHost::Cancel(TimerId id) {
    if (Platform::Engine::Component* host = _host.Get(); host != nullptr && id != 0) {
        host->StopRoutine(Platform::Engine::RoutineHandle{id});
    }
}

// Taking the action by value keeps it alive in the coroutine frame during the wait.
Platform::Engine::Routine RoutineTimerHost::Wait(double seconds, std::function<void()> action) {
    co_await Platform::Engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
    if (action) {
        action();
    }
}

}  // namespace Hobnook::Core
