#pragma once

#include <memory>
#include <string>
#include <vector>

#include "backend/ILambdaSessionProvider.h"
#include "shell/AppShellServices.h"
#include "shell/DebugConsoleCommands.h"

namespace Hobnook::Backend {
class DailyMissionMatchReporter;
}
namespace Hobnook::Core {
class IBootScreens;
}

namespace Hobnook::App {

// The backend client's view of who is signed in: the current profile's uid,
// the saved user id, session token and admin key, and no room members.
class LambdaSessionProvider : public Backend::ILambdaSessionProvider {
public:
    std::string GetCurrentUid() const override;
    std::string GetSavedUserId() const override;
    std::string GetUserToken() const override;
    std::string GetAdminKey() const override;
    std::vector<std::string> GetRoomMemberUids() const override { return {}; }
};

// The app root's slots bound to the game's live services: the backend
// client, the profile and its session guard, the online services, the
// server configuration's readers, the scene router and the match-end
// services. Owns the daily-mission match reporter the root reports to.
class AppFlowBinding {
public:
    AppFlowBinding();
    ~AppFlowBinding();
    AppFlowBinding(const AppFlowBinding&) = delete;
    AppFlowBinding& operator=(const AppFlowBinding&) = delete;

    Core::AppShellServices Services();
    std::shared_ptr<Core::IBootScreens> Screens();

    // The screens other areas own install themselves here; the binding reads
    // them whenever "Boot" builds its root. Empty: not installed.
    using AccountPopup = std::function<Platform::Async::Task<bool>(Core::AccountPopupRequest request)>;
    static void SetAccountPopup(AccountPopup popup);
    static void SetDevStartScreen(std::function<void()> show);
    static bool HasAccountPopup();
    static bool HasDevStartScreen();
    static void ResetHooks();

    // The hydrator's profile installer: the cached inventory restored for the
    // uid, the profile made current, then the skin bridge written.
    static void InstallProfile(const Core::AuthProfile& profile);
    // What the developer console's "user" and "wallet.add" read and change:
    // the signed-in profile, and its wallet set on this device only.
    static Core::DebugConsoleCommands::UserAccess ConsoleUserAccess();
    // The ads flags applied from the server configuration, as one log line.
    static std::string ApplyAdsFlags(const nlohmann::ordered_json* data);

private:
    std::unique_ptr<Backend::DailyMissionMatchReporter> _matchReporter;
    std::shared_ptr<Core::IBootScreens> _screens;
};

}  // namespace Hobnook::App
