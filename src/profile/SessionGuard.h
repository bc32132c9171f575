#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/ISessionGuard.h"
#include "profile/SessionGuardArm.h"

namespace Hobnook::Save {

class ISessionCleanup;

// Ends a session the server no longer accepts (a sign-in on another device,
// a revoked token) exactly once per sign-in: at once outside a match; during
// a match after telling the player, when the match has ended. The forced
// sign-out wipes the account data on the device, clears the profile, the
// cached skin, the social cache, the push connection and the popups, then
// hands over to the app's logout handler, at most once per Reset.
// Main thread only; nothing here throws into its callers.
class SessionGuard : public Backend::ISessionGuard {
public:
    static constexpr const char* Tag = "SessionGuard";
    static constexpr float DeferredToastSeconds = 4.0f;
    static constexpr const char* DeferredToastText =
        "Logged in on another device. You'll be signed out after this match.";

    using Action = std::function<void()>;
    using GameSceneProbe = std::function<bool()>;

    // The one guard of the process.
    static SessionGuard& Instance();
    // The app's forced-logout handler (restarts the login flow).
    static void SetLogoutHandler(Action handler);
    // The push connection's owner; none disconnects nothing.
    static void SetCleanup(std::shared_ptr<ISessionCleanup> cleanup);
    // Closes every popup.
    static void SetClearPopups(Action clearPopups);
    // Whether a match is being played; by default whether the active
    // scene's name is a gameplay scene.
    static void SetGameSceneProbe(GameSceneProbe probe);
    // Hooks back to their defaults, the guard disarmed with its handler allowed again.
    static void ResetStatics();

    bool IsArmed() const { return _arm.IsArmed(); }
    bool HasPendingLogout() const { return _arm.HasPendingLogout(); }

    bool IsAuthInvalidationError(const std::string& errorMessage) const override;
    void NotifySessionInvalidated(const std::string& reason) override;

    void ForceLogout();
    // After a match: runs a deferred sign-out; false when none waited.
    bool CompletePendingLogout();
    // After every successful login: re-arms, and lets the handler run again.
    void Reset();

    // The default probe.
    static bool IsActiveSceneGameScene();

private:
    void RunLogoutHandler();

    SessionGuardArm _arm;
    bool _logoutHandlerConsumed = false;
};

}  // namespace Hobnook::Save
