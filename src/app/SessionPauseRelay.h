#pragma once

#include "platform/engine/Component.h"

namespace Hobnook::Net::Session {
class SessionOrchestrator;
}

namespace Hobnook::App {

// Tells the session orchestrator when the app goes to the background and
// comes back (a guest whose match link died meanwhile dials the host again).
class SessionPauseRelay : public Platform::Engine::Component {
public:
    // Cleared by the owner before the orchestrator goes.
    Net::Session::SessionOrchestrator* orchestrator = nullptr;

    void OnApplicationPause(bool paused) override;
};

}  // namespace Hobnook::App
