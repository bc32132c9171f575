/*
 * TryContinueChain sets _continued and nothing here clears it, so from then on TryBeginLogin
 * refuses, while EndLogin only reopens the gate after a failed login.
 */
#include "ui/screens/dev/DevLoginGate.h"

namespace HN::UI::Screens::Dev {

bool DevLoginGate::TryBeginLogin() {
    if (_loginRunning || _continued) {
        return false;
    }
    _loginRunning = true;
    return true;
}

void DevLoginGate::EndLogin() {
    _loginRunning = false;
}

bool DevLoginGate::TryContinueChain() {
    _loginRunning = false;
    if (_continued) {
        return false;
    }
    _continued = true;
    return true;
}

}  // namespace HN::UI::Screens::Dev
