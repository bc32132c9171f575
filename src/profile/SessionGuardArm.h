#pragma once

namespace Hobnook::Save {

// Whether the signed-in session is still guarded, and whether a sign-out
// waits for the match to end. Disarmed until a login arms it; only the first
// invalidation of an armed session wins. Main thread only.
class SessionGuardArm {
public:
    bool IsArmed() const { return !_handled; }
    bool HasPendingLogout() const { return _pendingLogout; }

    void Reset() {
        _handled = false;
        _pendingLogout = false;
    }
    void Disarm() {
        _handled = true;
        _pendingLogout = false;
    }
    // True for the first invalidation of an armed session.
    bool BeginInvalidation() {
        if (_handled) {
            return false;
        }
        _handled = true;
        return true;
    }
    void DeferLogout() { _pendingLogout = true; }
    // True when a deferred sign-out was waiting; it no longer is.
    bool CompletePending() {
        if (!_pendingLogout) {
            return false;
        }
        _pendingLogout = false;
        return true;
    }

private:
    bool _handled = true;
    bool _pendingLogout = false;
};

}  // namespace Hobnook::Save
