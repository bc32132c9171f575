/*
 * Turns a rejected session into one sign-out. NotifySessionInvalidated asks the arm whether this
 * is the first notice since login, then either calls ForceLogout at once or marks it pending and
 * shows a toast; CompletePendingLogout later picks up the pending one. ForceLogout runs the
 * clean-up as separate guarded steps and ends with the logout handler. The app's hooks sit in one
 * process-wide struct, while the arm and the consumed flag belong to the guard. Reset must follow
 * each login, because until then the arm refuses notices.
 */
#include "profile/SessionGuard.h"

#include <exception>

#include "backend/SocialData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "profile/ISessionCleanup.h"
#include "profile/ProfileToast.h"
#include "profile/SessionWipeSequence.h"
#include "profile/UserData.h"
#include "save/GameSceneClassifier.h"
#include "save/SessionAuthClassifier.h"

namespace Hobnook::Save {

using Platform::Engine::Log;

namespace {

struct Hooks {
    SessionGuard::Action logoutHandler;
    std::shared_ptr<ISessionCleanup> cleanup;
    SessionGuard::Action clearPopups;
    SessionGuard::GameSceneProbe gameSceneProbe;
};

Hooks& Installed() {
    static Hooks hooks;
    return hooks;
}

// Rethrows the stored exception to read its message; a thrown value that is no std::exception has
// none and gets a fixed text.
std::string Describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return "unknown error";
    }
}

// Runs one clean-up step; a failure is logged with its prefix and the
// sign-out goes on.
template <typename Step>
void RunStep(const char* failurePrefix, bool asWarning, Step step) {
    try {
        step();
    } catch (...) {
        const std::string line = std::string(failurePrefix) + Describe(std::current_exception());
        if (asWarning) {
            Log::Warning(line);
        } else {
            Log::Error(line);
        }
    }
}

bool InGameScene() {
    const SessionGuard::GameSceneProbe probe = Installed().gameSceneProbe;
    // An installed probe replaces the scene check entirely; the active scene's name counts only
    // while no probe is set.
    return probe ? probe() : SessionGuard::IsActiveSceneGameScene();
}

}  // namespace

SessionGuard& SessionGuard::Instance() {
    // Kept for the process: the backend client holds it as its guard.
    static SessionGuard guard;
    return guard;
}

void SessionGuard::SetLogoutHandler(Action handler) {
    Installed().logoutHandler = std::move(handler);
}

void SessionGuard::SetCleanup(std::shared_ptr<ISessionCleanup> cleanup) {
    Installed().cleanup = std::move(cleanup);
}

void SessionGuard::SetClearPopups(Action clearPopups) {
    Installed().clearPopups = std::move(clearPopups);
}

void SessionGuard::SetGameSceneProbe(GameSceneProbe probe) {
    Installed().gameSceneProbe = std::move(probe);
}

void SessionGuard::ResetStatics() {
    Installed() = Hooks{};
    SessionGuard& guard = Instance();
    // Disarm and not Reset: the guard goes back to its state before a login, where notices are
    // ignored.
    guard._arm.Disarm();
    guard._logoutHandlerConsumed = false;
}

bool SessionGuard::IsActiveSceneGameScene() {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    const Platform::Engine::Scene* scene = runtime != nullptr ? runtime->ActiveScene() : nullptr;
    return scene != nullptr && GameSceneClassifier::IsGameSceneName(scene->Name());
}

bool SessionGuard::IsAuthInvalidationError(const std::string& errorMessage) const {
    return SessionAuthClassifier::IsAuthInvalidError(errorMessage);
}

void SessionGuard::NotifySessionInvalidated(const std::string& reason) {
    try {
        // The arm counts as handled from here on, so a second notice for the same session returns
        // without a log line, toast or sign-out.
        if (!_arm.BeginInvalidation()) {
            return;
        }
        Log::Info("[SessionGuard] session invalidated (reason=" + reason + ")");
        if (!InGameScene()) {
            ForceLogout();
            return;
        }
        // The arm stays handled while the sign-out is pending, so further notices in this match
        // show no second toast.
        _arm.DeferLogout();
        Log::Info("[SessionGuard] in active match, deferring logout until return-to-lobby");
        ProfileToast::Show(DeferredToastText, DeferredToastSeconds);
    } catch (...) {
        // The backend's failure road calls this; it must never see a fault.
        Log::Error("[SessionGuard] session invalidation failed: " + Describe(std::current_exception()));
    }
}

void SessionGuard::ForceLogout() {
    Log::Info("[SessionGuard] forcing logout to login screen");
    // The wipe also disarms the arm and drops a pending sign-out, so a CompletePendingLogout after
    // a direct ForceLogout finds nothing to do.
    RunStep("[SessionGuard] local wipe on logout: ", false,
            [this] { SessionWipeSequence::ApplyLocalWipe(&_arm); });
    RunStep("[SessionGuard] clearing the profile on logout: ", false, [] {
        UserData::SetCurrentUser(nullptr);
        UserData::WriteSkinBridge(std::nullopt);
    });
    RunStep("[SessionGuard] SocialData.Clear on logout: ", true, [] { Backend::SocialData::Clear(); });
    // The copied pointer keeps the owner alive through the call, even if SetCleanup replaces it
    // meanwhile.
    const std::shared_ptr<ISessionCleanup> cleanup = Installed().cleanup;
    if (cleanup) {
        RunStep("[SessionGuard] WS disconnect on logout: ", false,
                [&cleanup] { cleanup->DisconnectPushIfConnected(); });
    }
    const Action clearPopups = Installed().clearPopups;
    if (clearPopups) {
        RunStep("[SessionGuard] ClearPopups on logout: ", false, clearPopups);
    }
    // Only the handler is limited to one run per cycle; the clean-up above repeats on each call.
    if (_logoutHandlerConsumed) {
        Log::Info(
            "[SessionGuard] ForceLogout LogoutHandler already consumed this cycle \xE2\x80\x94 skip restart");
        return;
    }
    // Set before the handler runs, so a handler that calls ForceLogout again does not start itself
    // again, and one that throws still counts as used.
    _logoutHandlerConsumed = true;
    RunLogoutHandler();
}

void SessionGuard::RunLogoutHandler() {
    const Action handler = Installed().logoutHandler;
    if (!handler) {
        Log::Warning("[SessionGuard] no LogoutHandler set; session cleared but login flow not restarted.");
        return;
    }
    RunStep("[SessionGuard] LogoutHandler failed: ", false, handler);
}

bool SessionGuard::CompletePendingLogout() {
    // The pending mark is cleared before the sign-out starts, so a second call returns false.
    if (!_arm.CompletePending()) {
        return false;
    }
    Log::Info("[SessionGuard] completing deferred logout after match end");
    ForceLogout();
    return true;
}

void SessionGuard::Reset() {
    _arm.Reset();
    _logoutHandlerConsumed = false;
}

}  // namespace Hobnook::Save
