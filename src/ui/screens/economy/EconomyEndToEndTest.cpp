// The level unlock popup and the daily calendar driven through the UI
// against a fresh hobnook-devserver process, over the game's backend client.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerConfigCache.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/LiveSignUp.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "ui/screens/economy/BuyLevelPopup.h"
#include "ui/screens/economy/DailyRewardPopup.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"
#include "HobnookBuildPaths.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Backend::ServerConfigCache;
using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::DevServerProcess;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Save::UserData;
using nlohmann::json;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// Starts each player with 150 gems, enough for the one purchase in the test, whose last wallet
// check expects 50 to remain.
DevServerProcess::Options RichStart() {
    DevServerProcess::Options options;
    options.ConfigPatch = R"({"startingWallet": {"coin": 500, "gem": 150}})";
    return options;
}

// Owns one server process per test and resets the process-wide state on both sides, so nothing
// left by an earlier test leaks in and nothing leaks out.
class EconomyEndToEndTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // The clients are pointed at the server before any other set-up step. A fatal failure here
        // skips the test body, but TearDown still runs.
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        Platform::UI::UiRaycasters::Register();
        Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        UserData::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        DailyRewardPopup::ResetStatics();
        // The calendar's two layout files are copied from the real resource folder into the
        // scene's files, so the popup is built from the packaged layouts.
        for (const char* name : {"UI/DailyRewards.txt", "UI/DayCell.txt"}) {
            const std::optional<std::string> text =
                Platform::Engine::Files::ReadAllText(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name);
            ASSERT_TRUE(text.has_value()) << name;
            WriteText(name, *text);
        }
        ASSERT_TRUE(backend.StartClient(&session, &Hobnook::Save::SessionGuard::Instance()));
        // Answers that no game scene is running. It is installed after the guard's reset above, as
        // a reset may drop it.
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
    }

    void TearDown() override {
        // The UI goes first, so no popup is left to use the client and the statics that are
        // cleared below it.
        DestroyManager();
        backend.DropClient();
        DailyRewardPopup::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        ServerConfigCache::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTestScene::TearDown();
        // Stopping comes last, once the client has been dropped. It is an expectation of its own,
        // so an unclean server exit fails a test whose body passed.
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    std::shared_ptr<UserData> SignUp(const std::string& name) {
        return Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, name);
    }

    // Asks the server for its wallet instead of reading UserData, so comparing the two shows
    // whether the client's balances have drifted.
    json ServerWallet() { return LiveBackend::Data(waiter.Wait(backend.Api().GetWallet(true)))["wallet"]; }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    LiveBackend backend{RichStart()};
    Hobnook::Save::Testing::ProfileSession session;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    // Declared after the scheduler it is built with, since members are constructed in order. Each
    // step advances the scene by 0.05 seconds, so twenty steps make one second of UI time.
    FrameStepWaiter waiter{scheduler, [this] { Frame(0.05f); }};
};

TEST_F(EconomyEndToEndTest, ANewPlayerBuysLevelThreeAndClaimsDayOne) {
    auto user = SignUp("Economist");
    // Confirms that the config patch reached the new account before the sums below rely on it.
    ASSERT_EQ(user->Gem(), 150);
    // What the boot chain stores and the lobby reads when a locked level is tapped.
    const ServerResponse config = waiter.Wait(backend.Api().GetServerConfig());
    ASSERT_TRUE(config.IsSuccess()) << config.ErrorMessage();
    // The cache has to be filled before the two price lookups below, which read from it and not
    // from the response.
    ServerConfigCache::Set(*config.GetData());
    const bool purchasable = !user->IsLevelOwned(3) && ServerConfigCache::HasPerLevelPrice(3);
    const std::string price = ServerConfigCache::GetLevelPrice(3, BuyLevelPopup::DefaultPrice);
    ASSERT_TRUE(purchasable);

    UIManager& manager = UIManager::Instance();
    auto* buy = BuyLevelPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                    ->GetComponent<BuyLevelPopup>();
    // Collects every level raised instead of setting a flag, so a second event arriving before the
    // check would make the comparison with a single 3 fail.
    std::vector<int> bought;
    buy->LevelPurchased.Subscribe([&bought](int level) { bought.push_back(level); });
    buy->ShowPreviewForLevel(3, nullptr, purchasable, price);
    manager.PushPopup(buy);
    // The click waits until the button is shown and the opening animation is over.
    ASSERT_TRUE(waiter.RunUntil([&] { return UiDriver::IsShown("BuyButtonBg") && !buy->IsAnimating(); }));
    // Click reports the layer that took it: this popup answers on the canvas, the calendar further
    // down on the document layer.
    EXPECT_EQ(UiDriver::Click("BuyButtonBg"), UiLayer::Canvas);
    // The event alone is not enough to go on: the purchase must also have ended before balances
    // are compared.
    ASSERT_TRUE(waiter.RunUntil([&] { return !bought.empty() && !buy->BuyInProgress(); }));
    EXPECT_EQ(bought, std::vector<int>{3});
    EXPECT_TRUE(user->IsLevelOwned(3));
    // The server call counts levels from zero, so 2 here is the level that the UI calls 3. A
    // refused second purchase proves the first was recorded.
    EXPECT_EQ(waiter.Wait(backend.Api().BuyLevel(2)).ErrorMessage(), "already_owned") << "level 3 is owned on the server";
    EXPECT_EQ(ServerWallet(), (json{{"coin", user->Coin()}, {"gem", user->Gem()}}));
    // 150 gems at the start less 50 left means that the purchase took 100.
    EXPECT_EQ(user->Gem(), 50);
    // The first popup must have left the stack before the calendar is pushed.
    ASSERT_TRUE(waiter.RunUntil([&] { return manager.PopupCount() == 0; }));

    auto* daily = DailyRewardPopup::Build(Platform::UI::Canvas::RectTransform::Of(manager.GetGameObject()))
                      ->GetComponent<DailyRewardPopup>();
    // The popup is destroyed after the claim, so the last wait asks this handle and doesn't touch
    // the raw pointer.
    Platform::Engine::Handle<DailyRewardPopup> dailyHandle(daily);
    manager.PushPopup(daily);
    ASSERT_TRUE(waiter.RunUntil([&] { return daily->HasHydrated() && daily->IsClaimButtonEnabled(); }));
    EXPECT_EQ(UiDriver::TextOf("ClaimLabel"), "Claim Day 1");
    const int coinsBefore = user->Coin();
    EXPECT_EQ(UiDriver::Click("Claim"), UiLayer::Document);
    // Waits for the process-wide claim flag as well as for the popup's end, as the flag is kept
    // apart from the popup's own lifetime.
    ASSERT_TRUE(waiter.RunUntil([&] { return !dailyHandle.IsAlive() && !DailyRewardPopup::GlobalClaimInFlight(); }));
    EXPECT_EQ(user->Coin(), coinsBefore + 200) << "day 1 of the packaged calendar";
    EXPECT_EQ(ServerWallet(), (json{{"coin", user->Coin()}, {"gem", user->Gem()}}));
    // The server must agree that the day is used up: a streak of one and no further claim.
    const json status = LiveBackend::Data(waiter.Wait(backend.Api().CanReceiveDailyReward()));
    EXPECT_EQ(status["dailyLoginInfo"]["loginStreak"], 1);
    EXPECT_EQ(status["dailyLoginInfo"]["canClaim"], false);
}

}  // namespace
}  // namespace HN::UI::Screens
