/*
 * Checks what the menu does with server replies that come late, fail or can't be read. The fixture
 * puts a real API object over a scripted HTTP client, so a test either answers a function at once
 * or holds the request and releases it later. Switching the menu's object off and on stands for
 * leaving and entering it, which starts the requests again. Results are read from labels, tint,
 * badge, log lines and the list of sent requests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "backend/LambdaAPI.h"
#include "backend/LambdaJson.h"
#include "backend/ServerResponse.h"
#include "platform/ui/document/Element.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/TextElement.h"
#include "profile/ProfileTestFixture.h"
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
        // A default reply for the daily probe, so tests about other things needn't script it; a
        // test may answer the same function again to change it.
        http.Answer("canReceiveDailyReward", 200, R"({"body":{"dailyLoginInfo":{"canClaim":true}}})");
    }
    void TearDown() override {
        // The menu goes before the API it sends requests through. The base TearDown calls
        // DestroyManager once more, so that call has to bear repeating.
        DestroyManager();
        api.reset();
        MainMenuTestScene::TearDown();
    }

    // http and session are declared before api, which is handed both: members are destroyed in
    // reverse order, so they outlive it.
    Hobnook::Save::Testing::ActionHttpClient http;
    Hobnook::Save::Testing::ProfileSession session;
    std::unique_ptr<Hobnook::Backend::LambdaAPI> api;
    std::shared_ptr<UserData> user;
};

TEST_F(MainMenuWalletTest, AStaleRefreshChangesNothingAndTheCurrentOneApplies) {
    // One hold for each entry into the menu. Releases go to the oldest held request first: 40/41
    // answers the first entry, 50/51 the second.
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
    // The log line is checked, not the wallet object, because a late reply may still update the
    // wallet, as the next test shows.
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
    // The request is still held here, so its reply arrives with the menu already inactive.
    menu->GetGameObject().SetActive(false);
    http.Release("getWallet", 200, R"({"wallet":{"coin":70,"gem":71}})");
    Settle(0.2f);
    // Data and display part ways: the user object takes 70 while the label keeps its "0".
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
    // "icon" is looked up inside "daily", not in the whole view. The pointer is kept across the
    // re-entry below, so the same element must be tinted again.
    auto* icon = dynamic_cast<Platform::UI::Document::Image*>(menu->View()->Q("daily")->Q("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_FLOAT_EQ(icon->Tint().r, 1.0f) << "claimable: white";
    // The field is left out, not set to false: a missing canClaim has to count as nothing to
    // claim.
    http.Answer("canReceiveDailyReward", 200, R"({"body":{"dailyLoginInfo":{}}})");
    menu->GetGameObject().SetActive(false);
    menu->GetGameObject().SetActive(true);
    Settle(0.2f);
    EXPECT_FLOAT_EQ(icon->Tint().r, 0.65f) << "no canClaim: grey";
}

// Counts requests by exact function name, which lets a test prove that a call was never made.
int SentCount(const Hobnook::Save::Testing::ActionHttpClient& http, const std::string& function) {
    int count = 0;
    for (const auto& sent : http.sent) {
        count += sent.function == function ? 1 : 0;
    }
    return count;
}

TEST_F(MainMenuWalletTest, TheMissionsBadgeFollowsTheListReaderAndStaysForAnUnreadableOrFailedList) {
    http.Answer("getWallet", 200, R"({"wallet":{"coin":1,"gem":2}})");
    // A stand-in for the missions popup's reader: "claimable" says it, "unreadable" is no list.
    int readerCalls = 0;
    MainMenuHooks::Hooks hooks = MainMenuHooks::Get();
    // Three outcomes: true shows the badge, false hides it, and nullopt is no verdict, so the
    // badge stays as it was.
    hooks.MissionAttention = [&readerCalls](const Hobnook::Backend::ServerResponse& reply) -> std::optional<bool> {
        ++readerCalls;
        const Hobnook::Backend::Json* data = reply.JsonData();
        // The null test comes first, since a reply may carry no JSON to search.
        if (data == nullptr || !data->contains("claimable")) {
            return std::nullopt;
        }
        return data->at("claimable").get<bool>();
    };
    MainMenuHooks::Install(std::move(hooks));
    const auto reenter = [this](MainMenuScreen* menu) {
        menu->GetGameObject().SetActive(false);
        menu->GetGameObject().SetActive(true);
        Settle(0.2f);
    };

    // The badge is switched on first; had it started hidden, the next two steps couldn't tell
    // "left alone" from "hidden".
    http.Answer("getDailyMissions", 200, R"({"claimable":true})");
    MainMenuScreen* menu = ShowMenu();
    ASSERT_NE(menu, nullptr);
    Settle(0.2f);
    EXPECT_TRUE(Shown("attention")) << "a claimable mission shows the badge";
    EXPECT_EQ(readerCalls, 1);

    http.Answer("getDailyMissions", 200, R"({"unreadable":true})");
    reenter(menu);
    EXPECT_TRUE(Shown("attention")) << "an unreadable list leaves the badge";
    EXPECT_EQ(readerCalls, 2);

    // The count stays at 2 because the status is judged before the reader gets the reply.
    http.Answer("getDailyMissions", 500, R"({"message":"down"})");
    reenter(menu);
    EXPECT_TRUE(Shown("attention")) << "a failed list leaves the badge";
    EXPECT_EQ(readerCalls, 2) << "an error reply is not read";

    // Four lists were fetched but only the three with status 200 were read, hence 3.
    http.Answer("getDailyMissions", 200, R"({"claimable":false})");
    reenter(menu);
    EXPECT_FALSE(Shown("attention")) << "nothing to claim hides the badge";
    EXPECT_EQ(readerCalls, 3);
}

// No reader is installed because SetUp reset the hooks. The single daily probe shows that the menu
// did send its requests, so the zero for missions means they were skipped, not that nothing ran.
TEST_F(MainMenuWalletTest, WithoutAListReaderTheMissionsAreNotFetched) {
    http.Answer("getWallet", 200, R"({"wallet":{"coin":1,"gem":2}})");
    http.Answer("getDailyMissions", 200, R"({"claimable":true})");
    ASSERT_NE(ShowMenu(), nullptr);
    Settle(0.2f);
    EXPECT_EQ(SentCount(http, "canReceiveDailyReward"), 1);
    EXPECT_EQ(SentCount(http, "getDailyMissions"), 0);
    EXPECT_FALSE(Shown("attention"));
}

}  // namespace
}  // namespace HN::UI::Screens
