#pragma once

#include <string>

namespace Hobnook::Backend {

// Told when a failed action's text means the session was invalidated (for
// example a sign-in on another device). The rule and the sign-out are the
// guard's own.
class ISessionGuard {
public:
    virtual ~ISessionGuard() = default;

    virtual bool IsAuthInvalidationError(const std::string& errorMessage) const = 0;
    virtual void NotifySessionInvalidated(const std::string& reason) = 0;
};

}  // namespace Hobnook::Backend
