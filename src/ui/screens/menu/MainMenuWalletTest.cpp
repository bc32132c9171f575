#include <gtest/gtest.h>

#include <memory>

#include "backend/LambdaAPI.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/TextElement.h"
#include "save/profile/ProfileTestFixture.h"
#include "ui/screens/menu/MainMenuTestScene.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Save::UserData;

// The menu's wallet refresh over a scripted backend whose replies the test releases.
class MainMenuWalletTest : public Testing::MainMenuTestScene {
protected:
    void SetUp() override {
        MainMenuTestScene::SetUp();
        api = std::make_unique<Hobnook::Backend::LambdaAPI>(http);
        ASSERT_TRUE(api->Start("https://backend.test/"));
        api->SetSessionProvider(&session);
        api->SetTranslator([](std::string_view text) { return std::string(text); });
        user = std::make_shared<UserData>("uid-1", "Cook", "Male");
        UserData::SetCurrentUser(user);
        Hobnook::Save::SaveData::SetUserId("uid-1");
        Hobnook::Save::SaveData::SetUserToken("token-1");
        http.Answer("canReceiveDailyReward", 200, R"({"body":{"dailyLoginInfo":{"canClaim":true}}})");
    }
    void TearDown() override {
        DestroyManager();
        api.reset();
        MainMenuTestScene::TearDown();
    }

    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    std::shared_ptr<UserData> user;
};

TEST_F(MainMenuWalletTest, AStaleRefreshChangesNothingAndTheCurrentOneApplies) {
    http.Hold("getWallet");
    http.Hold("getWallet");
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(TextOf("coin-label"), "0");

    // Left and entered again while the first answer is on its way.
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Settle(0.1f);
    http.Release("getWallet", 200, R"({"wallet":{"coin":40,"gem":41}})");
    Settle(0.2f);
    EXPECT_EQ(LogCount("Wallet refreshed from server"), 0) << "the first refresh is stale";

    http.Release("getWallet", 200, R"({"wallet":{"coin":50,"gem":51}})");
    Settle(0.2f);
    EXPECT_EQ(LogCount("Wallet refreshed from server: coin=50 gem=51"), 1);
    EXPECT_EQ(TextOf("coin-label"), "50");
    EXPECT_EQ(TextOf("gem-label"), "51");
}

TEST_F(MainMenuWalletTest, ARefreshEndingAfterTheMenuWasLeftDoesNotBindItAgain) {
    http.Hold("getWallet");
    MainMenuScreen* menu = ShowMenu();
    menu->GetGameObject().SetActive(false);
    http.Release("getWallet", 200, R"({"wallet":{"coin":70,"gem":71}})");
    Settle(0.2f);
    EXPECT_EQ(user->Coin(), 70) << "the wallet itself is fresh";
    auto* label = dynamic_cast<Platform::UI::Document::TextElement*>(menu->View()->Q("coin-label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "0") << "the left menu's labels are not bound to the wallet again";
    EXPECT_EQ(LogCount("Wallet refreshed from server"), 0);
}

TEST_F(MainMenuWalletTest, TheDailyRewardProbeTintsTheIcon) {
    http.Answer("getWallet", 200, R"({"wallet":{"coin":1,"gem":2}})");
    MainMenuScreen* menu = ShowMenu();
    Settle(0.2f);
    auto* icon = dynamic_cast<Platform::UI::Document::Image*>(menu->View()->Q("daily")->Q("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->Tint().r, 1.0f) << "claimable: white";
    http.Answer("canReceiveDailyReward", 200, R"({"body":{"dailyLoginInfo":{}}})");
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Settle(0.2f);
    EXPECT_FLOAT_EQ(icon->Tint().r, 0.65f) << "no canClaim: grey";
}

}  // namespace
}  // namespace HN::UI::Screens
