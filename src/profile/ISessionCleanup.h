#pragma once

namespace Hobnook::Save {

// What a forced sign-out closes beyond the save, the profile and the social
// cache (which the guard clears itself): the push connection. Its owner
// implements it; the call may throw, and the sign-out goes on regardless.
class ISessionCleanup {
public:
    virtual ~ISessionCleanup() = default;

    virtual void DisconnectPushIfConnected() = 0;
};

}  // namespace Hobnook::Save
