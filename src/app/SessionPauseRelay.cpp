/*
 * Forwards the engine's pause callback to the session orchestrator, and does nothing while no
 * orchestrator is set.
 */
#include "app/SessionPauseRelay.h"

#include "net/session/SessionOrchestrator.h"

namespace Hobnook::App {

void SessionPauseRelay::OnApplicationPause(bool paused) {
    if (orchestrator == nullptr) {
        return;
    }
    if (paused) {
        orchestrator->OnApplicationPaused();
    } else {
        orchestrator->OnApplicationResumed();
    }
}

}  // namespace Hobnook::App
