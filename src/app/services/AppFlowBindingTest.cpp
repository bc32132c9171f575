/*
 * Runs a whole game on the test rig and checks what the binding connects: the session provider's
 * sources, the profile installed from a login reply, the root and router built by "Boot", and the
 * console's access to the profile. Each test starts the game first, because that is what puts the
 * bindings in place. Hooks and the current user are static, so the tests that leave some behind
 * clear them at the end.
 */
#include "app/services/AppFlowBinding.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "app/Game.h"
#include "app/GameTestRig.h"
#include "backend/LambdaAPI.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "profile/UserData.h"
#include "save/SaveData.h"
#include "shell/AppConfig.h"
#include "shell/AuthSuccessHydrator.h"
#include "shell/DebugConsoleCommands.h"
#include "shell/SceneRouter.h"

namespace Hobnook::App {
namespace {

TEST(AppFlowBinding, TheBackendsSessionProviderReadsTheProfileAndTheSave) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    const Backend::ILambdaSessionProvider& provider = Backend::LambdaAPI::Instance()->SessionProvider();
    EXPECT_EQ(provider.GetCurrentUid(), "") << "empty, not null, when nobody is signed in";
    // A save without a user id answers with the text "null", not with an empty string as the
    // profile's uid does.
    EXPECT_EQ(provider.GetSavedUserId(), "null");
    Save::SaveData::SetUserId("u7");
    Save::SaveData::SetUserToken("tok-7");
    Save::SaveData::SetAdminKey("admin-7");
    // The profile's uid differs from the saved "u7" on purpose, so the checks below show which
    // source each getter reads.
    Save::UserData::SetCurrentUser(std::make_shared<Save::UserData>("u8", "cook", "m"));
    EXPECT_EQ(provider.GetCurrentUid(), "u8");
    EXPECT_EQ(provider.GetSavedUserId(), "u7");
    EXPECT_EQ(provider.GetUserToken(), "tok-7");
    EXPECT_EQ(provider.GetAdminKey(), "admin-7");
    EXPECT_TRUE(provider.GetRoomMemberUids().empty());
}

TEST(AppFlowBinding, AHydratedReplyBecomesTheCurrentProfileWithItsSkinBridged) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    const nlohmann::ordered_json reply{{"userData",
                                        {{"uid", "u3"},
                                         {"username", "Ann"},
                                         {"gender", "female"},
                                         {"skin", "cat.default"},
                                         {"coin", 120},
                                         {"gem", 4},
                                         {"inventory", {"hat.red"}}}},
                                       {"tempToken", "tok-3"}};
    // Goes through the hydrator and not straight to InstallProfile, so it also proves that
    // starting the game registered the installer.
    ASSERT_TRUE(Core::AuthSuccessHydrator::TryApply(&reply, {}, "AppConfig"));
    const std::shared_ptr<Save::UserData> user = Save::UserData::CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->Uid(), "u3");
    EXPECT_EQ(user->Gender(), "female");
    EXPECT_EQ(user->Coin(), 120);
    EXPECT_EQ(user->Gem(), 4);
    EXPECT_TRUE(user->IsHavingThisItem("hat.red"));
    // Read from the rig's preferences and not from the profile, since the skin bridge is a
    // separate stored value.
    EXPECT_EQ(rig.preferences->GetString(Save::UserData::SkinPrefsKey, ""), "cat.default");
    EXPECT_EQ(Save::SaveData::GetUserToken(), "tok-3");
}

TEST(AppFlowBinding, BootHoldsOneRootAndOneRouterAndAStoppedGameLeavesNeither) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture quiet;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    int screens = 0;
    // Set before the boot, because the root gets its copy of the hook when "Boot" builds it.
    AppFlowBinding::SetDevStartScreen([&screens] { ++screens; });
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);
    ASSERT_NE(Core::AppConfig::Instance(), nullptr);
    ASSERT_NE(Core::SceneRouter::Instance(), nullptr);
    EXPECT_EQ(screens, 1) << "a desktop shows its start screen";
    Core::AppConfig* first = Core::AppConfig::Instance();
    ASSERT_TRUE(rig.runtime->LoadScene("Boot"));
    rig.Frames(2);
    // The unchanged pointer and the count still at 1 together show that the second load neither
    // replaced the root nor ran its start screen again.
    EXPECT_EQ(Core::AppConfig::Instance(), first) << "a second load of Boot keeps the first root";
    EXPECT_EQ(screens, 1);
    game.Stop();
    EXPECT_EQ(Core::AppConfig::Instance(), nullptr);
    EXPECT_EQ(Core::SceneRouter::Instance(), nullptr);
    // Stop also has to take back the static installer, or a later login reply would still reach
    // this binding's code.
    EXPECT_FALSE(Core::AuthSuccessHydrator::HasProfileInstaller());
    // The hook refers to a local counter but sits in static storage, so it is cleared before the
    // test ends.
    AppFlowBinding::ResetHooks();
}

#if HOBNOOK_DEV_TOOLS
TEST(AppFlowBinding, TheConsolesUserCommandsReachTheSignedInProfileAfterTheBootUntilTheGameStops) {
    Testing::GameTestRig rig;
    Platform::Engine::LogCapture log;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    AppFlowBinding::SetDevStartScreen([] {});
    // The boot's start-up resets run first and drop the commands' hooks; the root binds them again.
    ASSERT_TRUE(rig.runtime->Boot("Boot"));
    rig.Frames(2);

    Core::DebugConsoleCommands::PrintUser();
    EXPECT_TRUE(log.Contains("No user logged in (UserData.CurrentUser is null).",
                             Platform::Engine::LogLevel::Warning));
    auto user = std::make_shared<Save::UserData>("u5", "Kim", "m");
    user->SetSkinId("cat.default");
    // Granted before the subscription below, so the event count covers the console's grant alone.
    user->ApplyWalletGrant(10, 2);
    Save::UserData::SetCurrentUser(user);
    int walletEvents = 0;
    user->SubscribeMoneyUpdated([&walletEvents](int, int) { ++walletEvents; });

    Core::DebugConsoleCommands::PrintUser();
    EXPECT_TRUE(log.Contains("Uid: u5\nUsername: Kim\nCoin: 10, Gem: 2\nSkin: cat.default"));
    // The amounts are added to the wallet and may be negative: 10 + 100 gives 110 coins and 2 - 1
    // gives 1 gem, in a single event.
    Core::DebugConsoleCommands::AddToWallet(100, -1);
    EXPECT_EQ(user->Coin(), 110);
    EXPECT_EQ(user->Gem(), 1);
    EXPECT_EQ(walletEvents, 1) << "the wallet labels hear the grant";
    EXPECT_TRUE(log.Contains("Wallet now Coin: 110, Gem: 1"));

    game.Stop();
    // The profile is made current again after the stop, so an unchanged wallet shows that the
    // console's access is gone and not merely that nobody is signed in.
    Save::UserData::SetCurrentUser(user);
    Core::DebugConsoleCommands::AddToWallet(5, 5);
    EXPECT_EQ(user->Coin(), 110) << "without the game the console reaches no profile";
    // Drops the profile that was made current after the stop, which the game's own shutdown could
    // no longer clear.
    Save::UserData::ResetStatics();
    AppFlowBinding::ResetHooks();
}
#endif

}  // namespace
}  // namespace Hobnook::App
