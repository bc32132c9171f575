#pragma once

namespace Hobnook::Save {

// What a forced sign-out clears beyond the save and the profile: the social
// cache and the push connection. Their owners implement it; either call may
// throw, and the sign-out goes on regardless.
class ISessionCleanup {
public:
    virtual ~ISessionCleanup() = default;

    virtual void ClearSocialData() = 0;
    virtual void DisconnectPushIfConnected() = 0;
};

}  // namespace Hobnook::Save
