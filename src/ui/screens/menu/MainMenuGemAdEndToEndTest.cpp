// The main menu's gem offer against a fresh hobnook-devserver with ads on:
// the press through the UI, the fake mediation SDK's rewarded ad, the claim
// on the server and the gems flying into the wallet read-out.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ads/flow/WatchAdFlow.h"
#include "ads/rules/ServerAdsFlags.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "backend/ServerResponse.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "devserver/testing/LiveSignUp.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/ProfileTestFixture.h"
#include "profile/UserData.h"
#include "save/IWalletMoneySource.h"
#include "ui/screens/menu/MainMenuAdsTestRig.h"
#include "ui/screens/menu/MainMenuTestScene.h"
#include "ui/toolkit/WalletRewardAnimator.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Config::ServerAdsFlags;
using Hobnook::DevServer::Testing::DevServerProcess;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Save::UserData;
using HN::UI::Effects::WalletRewardAnimator;
using nlohmann::json;

// Feeds the initialiser of the backend member, so the patch is in the options before a test body
// can ask for the config. The test then gets its ads switch from the server's reply and not from a
// local setter.
DevServerProcess::Options AdsOn() {
    DevServerProcess::Options options;
    options.ConfigPatch = R"({"serverConfig": {"adsv2": true}})";
    return options;
}

class MainMenuGemAdEndToEndTest : public Testing::MainMenuTestScene {
protected:
    // The clients are pointed at the server before one is started. A failed ASSERT here makes
    // gtest skip the test body but still run TearDown, so TearDown has to cope with a set-up that
    // stopped half-way.
    void SetUp() override {
        MainMenuTestScene::SetUp();
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        Hobnook::Ads::WatchAdFlow::ResetStatics();
        ASSERT_TRUE(backend.StartClient(&session));
        // The wallet the flights follow, as the game's root installs it.
        WalletRewardAnimator::SetWalletSource(
            []() -> std::shared_ptr<Hobnook::Save::IWalletMoneySource> { return UserData::CurrentUser(); });
    }
    // Takes things down from the user's side inwards: the menu, the flying icons, the ads, the
    // client, and the server last, so that it outlives what talks to it.
    void TearDown() override {
        DestroyManager();
        if (WalletRewardAnimator::HasInstance()) {
            Platform::Engine::Object::DestroyImmediate(&WalletRewardAnimator::Instance().GetGameObject());
        }
        // The overlay canvas is looked up by name and destroyed separately, so no icon under it
        // can be found by a later test.
        if (Platform::Engine::GameObject* overlay = Platform::Engine::GameObject::Find(WalletRewardAnimator::CanvasName)) {
            Platform::Engine::Object::DestroyImmediate(overlay);
        }
        // The source asks for the current user on each call, so it is removed before the user is
        // cleared further down.
        WalletRewardAnimator::SetWalletSource({});
        ads.Stop();
        backend.DropClient();
        Hobnook::Ads::WatchAdFlow::ResetStatics();
        UserData::SetCurrentUser(nullptr);
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        MainMenuTestScene::TearDown();
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    // Asks the server itself and steps frames until the reply is in, so the checks on it do not
    // rest on the client's own copy of the wallet.
    json ServerWallet() { return LiveBackend::Data(waiter.Wait(backend.Api().GetWallet(true)))["wallet"]; }
    // Looks for objects named RewardIcon_g_0 to RewardIcon_g_15, so the answer is at most 16. The
    // test only needs to tell none from some.
    int GemIconsInFlight() const {
        int count = 0;
        for (int i = 0; i < 16; ++i) {
            count += Platform::Engine::GameObject::Find("RewardIcon_g_" + std::to_string(i)) != nullptr ? 1 : 0;
        }
        return count;
    }

    // Declared first and therefore destroyed last of these members, after the waiter whose step
    // function uses the ads rig.
    LiveBackend backend{AdsOn()};
    Hobnook::Save::Testing::ProfileSession session;
    Testing::MainMenuAdsTestRig ads;
    // Each step runs ads.Delivered() and then a frame of 0.05 s, so a wait for a server reply also
    // moves the ads rig and the menu along.
    FrameStepWaiter waiter{scheduler, [this] {
                               ads.Delivered();
                               Frame(0.05f);
                           }};
};

TEST_F(MainMenuGemAdEndToEndTest, AWatchedGemAdIsCreditedByTheServersClaimAndItsGemsFlyIntoTheWallet) {
    const std::shared_ptr<UserData> user = Hobnook::DevServer::Testing::SignUpAsCurrentPlayer(backend, waiter, "Watcher");
    ASSERT_NE(user, nullptr);
    // The server's ads switches, as the boot chain applies them.
    const Hobnook::Backend::ServerResponse config = waiter.Wait(backend.Api().GetServerConfig());
    ASSERT_TRUE(config.IsSuccess()) << config.ErrorMessage();
    ServerAdsFlags::ApplyFromConfig(config.GetData());
    // The flag is an optional: comparing it with an engaged true fails for a flag that was never
    // set as well as for one set to false.
    ASSERT_EQ(ServerAdsFlags::AdsEnabled(), std::optional<bool>(true));
    const int reward = ServerAdsFlags::RewardGemAmount();
    // A reward of 0 would hide the offer, and the wait for the credited sum would hold before
    // anything was paid.
    ASSERT_GT(reward, 0);

    ads.Start(runtime);
    ASSERT_TRUE(waiter.RunUntil([this] { return ads.Ready(); })) << "the fake SDK started and loaded an ad";
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(waiter.RunUntil([] { return Platform::UI::UiDriver::IsShown("gem-ad"); }));
    EXPECT_EQ(TextOf("gem-ad-amount"), "+" + std::to_string(reward));
    // A wallet without a "gem" entry counts as 0.
    const int gemsBefore = ServerWallet().value("gem", 0);
    // Both sides must agree before the press, because gemsBefore is the starting point for the
    // client's and the server's sum alike.
    ASSERT_EQ(user->Gem(), gemsBefore);

    EXPECT_NE(Click("gem-ad"), Platform::UI::UiLayer::None);
    // Waits for the exact sum: with 100 gems before and a reward of 5, it ends at 105.
    ASSERT_TRUE(waiter.RunUntil([&] { return user->Gem() == gemsBefore + reward; }))
        << "credited: " << user->Gem() << " gems";
    // Has to come straight after the credit, while the icons are still under way; the same count
    // is expected to be 0 once they land.
    EXPECT_GT(GemIconsInFlight(), 0) << "gem icons fly from the offer to the wallet";
    EXPECT_EQ(ServerWallet().value("gem", 0), gemsBefore + reward) << "the server's claim paid it";
    EXPECT_TRUE(ads.persistence->Text().empty()) << "nothing left to recover";

    // Waits for both the end of the attempt and the last landing, so the label is read when
    // nothing can still be changing it.
    ASSERT_TRUE(waiter.RunUntil([&] {
        return !menu->IsGemAdInFlight() && WalletRewardAnimator::Instance().ActiveIconCount() == 0;
    })) << "the icons land";
    EXPECT_EQ(GemIconsInFlight(), 0);
    EXPECT_EQ(TextOf("gem-label"), std::to_string(gemsBefore + reward));
}

}  // namespace
}  // namespace HN::UI::Screens
