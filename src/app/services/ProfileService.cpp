#include "app/services/ProfileService.h"

#include <memory>

#include "app/GameToast.h"
#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaServerConnect.h"
#include "platform/engine/Runtime.h"
#include "profile/ISessionCleanup.h"
#include "profile/ProfileToast.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"

namespace Hobnook::App {
namespace {

// A forced sign-out closes the signed-in player's push socket.
class PushSessionCleanup : public Save::ISessionCleanup {
public:
    void DisconnectPushIfConnected() override { Backend::LambdaServerConnect::DisconnectIfConnected(); }
};

}  // namespace

std::string ProfileService::Start(GameContext& context) {
    if (!context.LeaveUnbound("ProfileToast game toast")) {
        Save::ProfileToast::Install(&GameToast::Show);
        _toastForwarded = true;
    }
    if (!context.LeaveUnbound("CurrentBackendAccount profile lookup")) {
        // The profile keeps the current user alive; the backend only borrows it.
        Backend::CurrentBackendAccount::Install(
            []() -> Backend::IBackendAccount* { return Save::UserData::CurrentUser().get(); });
        _accountLookupBound = true;
    }
    if (!context.LeaveUnbound("UserData inventory retry frame hook")) {
        _inventoryRetryHook = context.runtime.AddFrameHook(
            Platform::Engine::FramePhase::AfterUpdate, "profile inventory retry", [] {
                if (const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser()) {
                    user->RetryInventoryIfNeeded();
                }
            });
    }
    if (!context.LeaveUnbound("SessionGuard clean-up (push)")) {
        // The signed-in player's push socket: it connects once someone signs in, steps every
        // frame on unscaled time, and a forced sign-out closes it.
        Backend::LambdaServerConnect::EnsureInstance();
        Backend::LambdaServerConnect::SetToastHook(&GameToast::Show);
        _pushStepHook = context.runtime.AddFrameHook(
            Platform::Engine::FramePhase::AfterUpdate, "push connection step", [] {
                if (Backend::LambdaServerConnect* push = Backend::LambdaServerConnect::Instance()) {
                    push->Update();
                }
            });
        Save::SessionGuard::SetCleanup(std::make_shared<PushSessionCleanup>());
    }
    // The guard's logout handler is the app flow's; it clears the social cache itself.
    return {};
}

void ProfileService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("ProfileToast game toast", [this] { return _toastForwarded; });
    ports.Require("CurrentBackendAccount profile lookup", [this] { return _accountLookupBound; });
    ports.Require("UserData inventory retry frame hook", [this] { return _inventoryRetryHook != 0; });
    // The guard clears the social cache itself at sign-out; only the push client is left to it.
    ports.Require("SessionGuard clean-up (push)", [this] {
        return _pushStepHook != 0 && Backend::LambdaServerConnect::Instance() != nullptr;
    });
}

void ProfileService::Stop(GameContext& context) {
    if (_pushStepHook != 0) {
        context.runtime.RemoveFrameHook(_pushStepHook);
        _pushStepHook = 0;
    }
    Backend::LambdaServerConnect::DestroyInstance();
    Backend::LambdaServerConnect::SetToastHook({});
    if (_inventoryRetryHook != 0) {
        context.runtime.RemoveFrameHook(_inventoryRetryHook);
        _inventoryRetryHook = 0;
    }
    // The signed-in player belongs to this run; its reset points the
    // backend at it again, so the account's own reset follows.
    Save::UserData::ResetStatics();
    Backend::CurrentBackendAccount::ResetStatics();
    Save::SessionGuard::ResetStatics();
    Save::ProfileToast::ResetStatics();
    _accountLookupBound = false;
    _toastForwarded = false;
}

}  // namespace Hobnook::App
