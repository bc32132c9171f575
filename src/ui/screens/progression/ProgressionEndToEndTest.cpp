// The daily missions popup and the referral card against a fresh
// hobnook-devserver process, over the game's backend client: the day's
// missions, a finished match moving them, a claim paying into the wallet on
// both sides, and a friend signing up with the player's invite code.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "backend/CurrentBackendAccount.h"
#include "backend/DailyMissionMatchReporter.h"
#include "backend/LambdaAPI.h"
#include "backend/LambdaConfig.h"
#include "devserver/testing/FrameStepWaiter.h"
#include "devserver/testing/LiveBackend.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "profile/ProfileTestFixture.h"
#include "profile/SessionGuard.h"
#include "profile/UserData.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "ui/screens/progression/DailyMissionPopup.h"
#include "ui/screens/progression/ProgressionBackendScene.h"
#include "ui/screens/progression/ProgressionScreens.h"
#include "ui/screens/progression/ReferralPopup.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Backend::ServerResponse;
using Hobnook::DevServer::Testing::FrameStepWaiter;
using Hobnook::DevServer::Testing::LiveBackend;
using Hobnook::Save::UserData;
using nlohmann::json;
using Platform::UI::UiDriver;

// Replies come from a real server process here, so the tests wait for a condition with the waiter
// instead of settling a fake.
class ProgressionEndToEndTest : public ToolkitTestScene {
protected:
    // The user and the token stay together because switching back to an account needs both.
    struct Account {
        std::shared_ptr<UserData> user;
        std::string token;
    };

    void SetUp() override {
        ToolkitTestScene::SetUp();
        // A failed ASSERT in SetUp makes gtest skip the test body but still run TearDown, so
        // TearDown must cope with a half-built world.
        ASSERT_TRUE(backend.PointClientsAtServer()) << "the server did not report its port";
        WriteShippedPanelSettings();
        ToolkitTemplates::Reset();
        RegisterShippedTemplates({"DailyMissions", "MissionRow"});
        Platform::UI::UiRaycasters::Register();
        // Saves and preferences are kept in memory, so accounts made here do not mix with stored
        // ones.
        Hobnook::Save::Testing::ConfigureMemorySave();
        prefs = std::make_shared<Platform::Engine::MemoryPreferenceStore>();
        Platform::Engine::Preferences::SetStore(prefs);
        UserData::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        ProgressionScreens::ResetStatics();
        ReferralPopup::SetClipboard(&clipboard);
        // Comes after the statics are reset, so the client is handed the session guard this test
        // goes on to use.
        ASSERT_TRUE(backend.StartClient(&session, &Hobnook::Save::SessionGuard::Instance()));
        Hobnook::Save::SessionGuard::SetGameSceneProbe([] { return false; });
    }

    // Takes things down from the screen inwards. The popups go first, then a frame and an idle run
    // let their remaining tasks end while the client and the statics still exist. Only then is the
    // client dropped and the state reset, and the server is stopped last.
    void TearDown() override {
        DestroyManager();
        Frame(0.05f);
        scheduler.RunUntilIdle();
        backend.DropClient();
        ProgressionScreens::ResetStatics();
        Hobnook::Save::SessionGuard::ResetStatics();
        UserData::ResetStatics();
        Hobnook::Backend::CurrentBackendAccount::ResetStatics();
        Platform::Engine::Preferences::SetStore(nullptr);
        Hobnook::Save::SaveData::ResetStatics();
        Hobnook::Backend::LambdaConfig::ResetStatics();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTemplates::Reset();
        ToolkitTestScene::TearDown();
        EXPECT_TRUE(backend.Stop()) << "the server ends cleanly";
    }

    // Stores the id and token before changing the current user, so code that reacts to the change
    // finds credentials that match.
    void SignInAs(const Account& account) {
        Hobnook::Save::SaveData::SetUserId(account.user->Uid());
        Hobnook::Save::SaveData::SetUserToken(account.token);
        UserData::SetCurrentUser(account.user);
    }

    // Also signs in as the new account, so a caller who wants to go on as someone else must call
    // SignInAs afterwards. The balance is copied from the server's profile, with 0 for an absent
    // amount. It uses EXPECT because a gtest ASSERT cannot be used in a function that returns a
    // value.
    Account SignUp(const std::string& name, const std::string& referralCode = "") {
        const ServerResponse created = waiter.Wait(backend.Api().CreateUser(name, "Male", referralCode, ""));
        EXPECT_TRUE(created.IsSuccess()) << created.ErrorMessage();
        const json profile = LiveBackend::Data(created)["userData"];
        Account account;
        account.user = std::make_shared<UserData>(profile.value("uid", ""), profile.value("username", name),
                                                  profile.value("gender", ""));
        account.user->SetCoin(profile.value("coin", 0));
        account.user->SetGem(profile.value("gem", 0));
        account.token = LiveBackend::Data(created).value("tempToken", "");
        SignInAs(account);
        return account;
    }

    // Returns null for an unlisted id. The pointer leads into the popup's own list, so look it up
    // again after a refresh instead of keeping it.
    static const DailyMissionPopup::MissionData* Find(const DailyMissionPopup& popup, const std::string& id) {
        for (const DailyMissionPopup::MissionData& mission : popup.Missions()) {
            if (mission.MissionId == id) {
                return &mission;
            }
        }
        return nullptr;
    }
    // The placeholder texts let a wait keep comparing while the row is not there yet, without a
    // null check in each condition.
    static std::string ProgressOf(DailyMissionPopup& popup, const std::string& id) {
        for (Doc::Element* row : popup.Rows()) {
            if (row->Name() == "Mission_" + id) {
                auto* label = row->Q<Doc::Label>("Progress");
                return label != nullptr ? label->Text() : "<no label>";
            }
        }
        return "<no row>";
    }

    // Returns without waiting, since the first fetch depends on the server. The caller has to wait
    // until the popup has its data.
    template <typename T>
    T* Open() {
        UIManager& manager = UIManager::Instance();
        auto* popup = T::Build(*manager.PopupRoot())->template GetComponent<T>();
        manager.PushPopup(popup, 0);
        return popup;
    }

    Platform::Engine::LogCapture log;
    Platform::Async::TestScheduler scheduler;
    LiveBackend backend;
    Hobnook::Save::Testing::ProfileSession session;
    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> prefs;
    // Declared after the scheduler because its initializer refers to it, and members are built in
    // order of declaration. The callback steps the UI by 0.05 seconds.
    FrameStepWaiter waiter{scheduler, [this] { Frame(0.05f); }};
    Platform::Device::HeadlessClipboard clipboard;
};

// Runs the whole path in one test, since the later steps build on the earlier ones: the reported
// matches make a mission claimable, and the invite code shown to the first player is what the
// friend signs up with.
TEST_F(ProgressionEndToEndTest, MissionsMoveWithAMatchAClaimPaysAndAFriendsSignUpCountsOnTheReferralCard) {
    const Account planner = SignUp("Planner");

    DailyMissionPopup* missions = Open<DailyMissionPopup>();
    // Waits for the rows as well as for the end of the fetch, because a failed fetch also ends
    // with IsFetching false.
    ASSERT_TRUE(waiter.RunUntil([&] { return !missions->IsFetching() && missions->Rows().size() == 3; }));
    EXPECT_EQ(missions->Missions()[0].MissionId, "play_3");
    EXPECT_NE(Find(*missions, "win_2_story"), nullptr);
    EXPECT_NE(Find(*missions, "pvp_1"), nullptr);
    EXPECT_EQ(ProgressOf(*missions, "play_3"), "Progress: 0/3");
    EXPECT_FALSE(missions->DailyKey().empty());

    // A finished match reports its event as the game's end-of-match hook does.
    Hobnook::Backend::DailyMissionMatchReporter reporter;
    // Opens a match session first, so the report that follows belongs to a match and
    // IsReportSentThisMatch can answer for it.
    reporter.NotifyMatchSessionStarted();
    waiter.WaitDone(reporter.ReportAsync(420, 2));
    ASSERT_TRUE(reporter.IsReportSentThisMatch());
    // The test asks for a new list after each report. The wait then looks for the text "1/3", so
    // an old list still on show does not count.
    missions->StartRefresh();
    ASSERT_TRUE(waiter.RunUntil([&] { return !missions->IsFetching() && ProgressOf(*missions, "play_3") == "Progress: 1/3"; }));

    // A versus match completes "pvp_1", which can then be claimed.
    const ServerResponse pvp = waiter.Wait(backend.Api().ReportDailyMissionMatchCompleted(2, "match-pvp", 0, "evt-pvp-1", "pvp", false, 10));
    // Stops here if the report failed, as the mission could then not complete and the wait below
    // would only time out.
    ASSERT_TRUE(pvp.IsSuccess()) << pvp.ErrorMessage();
    missions->StartRefresh();
    ASSERT_TRUE(waiter.RunUntil([&] {
        const auto* mission = Find(*missions, "pvp_1");
        return !missions->IsFetching() && mission != nullptr && mission->Completed;
    }));
    // Read before the claim, so the later check measures the gain and does not depend on the
    // starting balance.
    const int coinsBefore = planner.user->Coin();
    Doc::Element* pvpRow = nullptr;
    // Searched only after the refresh has ended, so the pointer belongs to the rows now on screen.
    for (Doc::Element* row : missions->Rows()) {
        pvpRow = row->Name() == "Mission_pvp_1" ? row : pvpRow;
    }
    ASSERT_NE(pvpRow, nullptr);
    ASSERT_TRUE(pvpRow->Q("Reward")->EnabledSelf());
    missions->OnMissionClaimPressed("pvp_1", pvpRow->Q("RewardIcon"));
    // Three things must hold: the claim has ended, the list fetch after it has ended too, and the
    // list from the server marks the mission as claimed.
    ASSERT_TRUE(waiter.RunUntil([&] {
        const auto* mission = Find(*missions, "pvp_1");
        return !DailyMissionPopup::GlobalClaimInFlight() && !missions->IsFetching() && mission != nullptr &&
               mission->Claimed;
    }));
    EXPECT_EQ(planner.user->Coin(), coinsBefore + 150);
    // Asks the server directly for its balance and compares the whole object, so the client's
    // total must match the one the server stored.
    const json wallet = LiveBackend::Data(waiter.Wait(backend.Api().GetWallet(true)))["wallet"];
    EXPECT_EQ(wallet, (json{{"coin", planner.user->Coin()}, {"gem", planner.user->Gem()}}));
    missions->HideImmediately();
    ASSERT_TRUE(waiter.RunUntil([&] { return UIManager::Instance().PopupCount() == 0; }));

    // The referral card shows the code; a friend signs up with it.
    ReferralPopup* referral = Open<ReferralPopup>();
    // Waits for a code that came from the server, since that is the one the friend must use.
    ASSERT_TRUE(waiter.RunUntil([&] { return !referral->IsFetchingReferral() && referral->HasServerReferralCode(); }));
    const std::string code = referral->FullReferralCode();
    EXPECT_EQ(UiDriver::TextOf("MyCodeValue"), ReferralPopup::DisplayCode(code));
    EXPECT_EQ(referral->InvitedCount(), 0);
    // The label shows the display form of the code, while copying must put the full code on the
    // clipboard.
    referral->OnCopyCodePressed();
    EXPECT_EQ(clipboard.GetText(), code);

    SignUp("Friend", code);
    // SignUp left the friend signed in. Without this switch the refresh would ask for the friend's
    // invitations instead of the planner's.
    SignInAs(planner);
    const Platform::Async::Task<void> refresh = referral->RefreshReferralStatusAsync();
    waiter.WaitDone(refresh);
    // The count was 0 before the friend signed up, so the 1 comes from that sign-up.
    EXPECT_EQ(referral->InvitedCount(), 1);
    EXPECT_EQ(UiDriver::TextOf("InvitedProgress"), "1 / 10 friends invited  |");
}

}  // namespace
}  // namespace HN::UI::Screens
