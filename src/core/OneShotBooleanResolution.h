#pragma once

#include "platform/engine/EngineEvent.h"

namespace Hobnook::Core {

// A yes-or-no answer that resolves exactly once. A confirmation popup
// resolves it with the pressed button, and with false when it is closed or
// destroyed first, so whoever waits on it hears exactly one answer.
class OneShotBooleanResolution {
public:
    // Raised once, with the answer, by the first TryResolve.
    Platform::Engine::EngineEvent<bool> Resolved{"[OneShotBooleanResolution] "};

    bool IsResolved() const { return _resolved; }

    // The first call resolves and tells the subscribers; every later call
    // gives false and tells no one.
    bool TryResolve(bool value) {
        if (_resolved) {
            return false;
        }
        _resolved = true;
        Resolved.Raise(value);
        return true;
    }

private:
    bool _resolved = false;
};

}  // namespace Hobnook::Core
