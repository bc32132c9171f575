#pragma once

namespace HN::UI::Screens::Dev {

// One login at a time on the developer screen, and the boot chain continued
// at most once from it: a second press while a login waits, or any press
// after the chain was continued, does nothing.
class DevLoginGate {
public:
    // True when no login runs and the chain was not continued; the login then runs.
    bool TryBeginLogin();
    // The running login failed: another may start.
    void EndLogin();
    // True the first time only; a running login counts as ended.
    bool TryContinueChain();
    bool IsLoginRunning() const { return _loginRunning; }
    bool HasContinued() const { return _continued; }

private:
    bool _loginRunning = false;
    bool _continued = false;
};

}  // namespace HN::UI::Screens::Dev
