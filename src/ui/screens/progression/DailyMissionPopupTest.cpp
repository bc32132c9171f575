/*
 * Checks the daily mission popup at two levels. The plain tests feed JSON text straight to the
 * static readers and need no scene. The fixture tests open a real popup over a fake backend that
 * answers by action name: Answer sets a reply, Hold parks a request and Release lands it, with
 * Settle running the pending work before the checks. An answer must be set before Open, because
 * opening already starts the first fetch. The claim-in-flight flag is static and shared between
 * popups, so some tests use two popups to check that one respects the other's claim.
 */
#include "ui/screens/progression/DailyMissionPopup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/driver/UiDriver.h"
#include "profile/UserData.h"
#include "ui/screens/progression/ProgressionBackendScene.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Save::DailyMissionsListSnapshot;
using Json = DailyMissionPopup::Json;
using Hobnook::Save::UserData;
using Platform::UI::UiDriver;

// Keeps the snapshot's order, so comparing the result with a literal list checks both which rows
// survived and how they are ordered.
std::vector<std::string> Ids(const DailyMissionsListSnapshot& snapshot) {
    std::vector<std::string> ids;
    for (const auto& mission : snapshot.Missions) {
        ids.push_back(mission.MissionId);
    }
    return ids;
}

// Each reply goes through TryParseListPayload once, and the result is compared with the flag, the
// ids, the number of skip reasons and the day key. In the "array" case four rows come in: "a" and
// "b" survive, while the blank id and the bare 7 are skipped, so two reasons are expected.
TEST(DailyMissionReplies, TheListReaderAcceptsTheReplyShapesAndSkipsBadRowsWithAReason) {
    struct Case {
        const char* name;
        const char* reply;
        // Expected twice: as the return value and as HasValidPayload in the snapshot, which must
        // agree.
        bool valid;
        std::vector<std::string> ids;
        std::size_t skipped;
        const char* dailyKey;
    };
    // An empty list or object is a valid reply, meaning a day without missions. An object whose
    // rows are all unreadable is valid only when a day key vouches for it: the same bad row "x"
    // fails alone but passes beside " d1 ", which is also trimmed to "d1". A body that is not
    // readable JSON does not spoil the reply, whose own top-level missions are then used.
    const Case cases[] = {
        {"array", R"({"daily_key":"2026-12-29","catalog_version":3,"missions":[
            {"mission_id":"a","title":"A"},{"missionId":"b"},{"mission_id":"  "},7]})",
         true, {"a", "b"}, 2, "2026-12-29"},
        {"object keyed by id, rows without ids take the key", R"({"missions":{
            "k1":{"title":"One"},"k2":{"missionId":"own"},"k3":"not a row"}})",
         true, {"k1", "own"}, 1, ""},
        {"empty object", R"({"missions":{}})", true, {}, 0, ""},
        {"empty array", R"({"missions":[]})", true, {}, 0, ""},
        {"object of invalid rows without a day key", R"({"missions":{"x":{"mission_id":""}}})", false, {}, 1, ""},
        {"object of invalid rows with a day key", R"({"dailyKey":" d1 ","missions":{"x":{"mission_id":""}}})", true,
         {}, 1, "d1"},
        {"neither missions nor a day key", R"({"ok":true})", false, {}, 0, ""},
        {"body as an object", R"({"body":{"missions":[{"mission_id":"in_body"}]}})", true, {"in_body"}, 0, ""},
        {"body as JSON text", R"({"body":"{\"daily_key\":\"k\",\"missions\":[{\"mission_id\":\"t\"}]}"})", true,
         {"t"}, 0, "k"},
        {"body as bad text falls back to the reply", R"({"body":"{oops","missions":[{"mission_id":"top"}]})", true,
         {"top"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Json::parse throws on malformed text, so the broken JSON in the table sits inside the
        // body string and the outer reply stays well formed.
        const Json reply = Json::parse(c.reply);
        // Built anew for each case, so ids or a day key left by an earlier reply cannot make a
        // later one pass.
        DailyMissionsListSnapshot snapshot;
        std::vector<std::string> skipped;
        EXPECT_EQ(DailyMissionPopup::TryParseListPayload(&reply, snapshot, &skipped), c.valid);
        EXPECT_EQ(snapshot.HasValidPayload, c.valid);
        EXPECT_EQ(Ids(snapshot), c.ids);
        EXPECT_EQ(skipped.size(), c.skipped);
        EXPECT_EQ(snapshot.DailyKey, c.dailyKey);
    }
    // A null reply is refused rather than dereferenced. The call also leaves out the list of
    // reasons, which is optional.
    DailyMissionsListSnapshot none;
    EXPECT_FALSE(DailyMissionPopup::TryParseListPayload(nullptr, none));
}

// ClaimableAttention has three answers. True needs a row that is completed and not claimed, false
// means a readable list without such a row, and nullopt means the reply held no readable list at
// all.
TEST(DailyMissionReplies, TheMenuBadgeAsksForAttentionOnlyForACompletedUnclaimedMission) {
    struct Case {
        const char* name;
        const char* reply;
        std::optional<bool> attention;
    };
    // The id-keyed row "k" has no claimed field and still asks for attention, so an absent field
    // counts as not claimed. In the last case the row says completed but has a blank id, so it is
    // not a mission and the list counts as unreadable.
    const Case cases[] = {
        {"one completed, not claimed", R"({"missions":[{"mission_id":"a","completed":true,"claimed":false},
            {"mission_id":"b"}]})", true},
        {"completed and claimed", R"({"missions":[{"mission_id":"a","completed":true,"claimed":true}]})", false},
        {"nothing completed", R"({"missions":[{"mission_id":"a","progress":1,"target":3}]})", false},
        {"an empty list", R"({"missions":[]})", false},
        {"in an id-keyed body", R"({"body":{"missions":{"k":{"completed":true}}}})", true},
        {"no list at all", R"({"ok":true})", std::nullopt},
        {"only unreadable rows", R"({"missions":{"x":{"mission_id":"","completed":true}}})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json reply = Json::parse(c.reply);
        // Compares optionals, so an empty result does not pass for false.
        EXPECT_EQ(DailyMissionPopup::ClaimableAttention(&reply), c.attention);
    }
    EXPECT_EQ(DailyMissionPopup::ClaimableAttention(nullptr), std::nullopt);
}

// ParseMissionRow turns one row into a mission or gives a reason for refusing it. The rows here
// cover the clamps, the choice of a single reward currency and the defaults.
TEST(DailyMissionReplies, ARowReadsItsFieldsAndItsRewardWithTheRulesClamps) {
    const Json row = Json::parse(R"({"missionId":"m","progress":9,"target":0,"completed":true,"order":4,
                                     "reward":{"coin":0,"gem":0,"amount":5,"currency":"coin"}})");
    const auto mission = DailyMissionPopup::ParseMissionRow(row);
    // Has to be an ASSERT, since the lines after it dereference the optional.
    ASSERT_TRUE(mission.has_value());
    EXPECT_EQ(mission->Title, "m") << "a blank title takes the id";
    // The target is raised from 0 to 1 before progress is limited to it, so 9 becomes 1. Limiting
    // against the raw target would give 0.
    EXPECT_EQ(mission->Target, 1);
    EXPECT_EQ(mission->Progress, 1) << "progress never passes the target";
    // Both named amounts are 0, so the reward comes from the currency and amount pair instead: 5
    // coins.
    EXPECT_EQ(mission->RewardCurrency, "coin");
    EXPECT_EQ(mission->RewardAmount, 5);
    EXPECT_TRUE(mission->Completed);
    EXPECT_EQ(mission->Order, 4);

    // A mission holds one reward currency only. With coin 3, gem 7 and a pair worth 50 gems, the
    // coin amount wins and the rest is ignored.
    const auto both = DailyMissionPopup::ParseMissionRow(
        Json::parse(R"({"mission_id":"b","reward":{"coin":3,"gem":7,"currency":"gem","amount":50}})"));
    ASSERT_TRUE(both.has_value());
    EXPECT_EQ(both->RewardCurrency, "coin");
    EXPECT_EQ(both->RewardAmount, 3);

    // A row needs nothing but its id. Without a reward it still parses, as 0 gems.
    const auto none = DailyMissionPopup::ParseMissionRow(Json::parse(R"({"mission_id":"c"})"));
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->RewardCurrency, "gem");
    EXPECT_EQ(none->RewardAmount, 0);

    // An absent id gives the same reason as a blank one. The popup puts this text in its log line
    // about a skipped row.
    std::string reason;
    EXPECT_FALSE(DailyMissionPopup::ParseMissionRow(Json::parse(R"({"title":"no id"})"), &reason).has_value());
    EXPECT_EQ(reason, "blank mission id");
}

// A claim reply can pay both currencies at once, unlike a list row, so TryParseClaimReward fills
// two separate amounts that are later added to the wallet.
TEST(DailyMissionReplies, AClaimReplyGivesItsRewardAsDeltas) {
    struct Case {
        const char* reply;
        bool read;
        int coin;
        int gem;
    };
    // The currency name is trimmed and matched without regard to case, so " Coin " pays coins, and
    // an amount without a currency pays gems. A negative amount becomes 0 while the other currency
    // still counts: -3 and 2 give 0 and 2. A wallet without a reward is not read, because its
    // numbers are balances and not gains.
    const Case cases[] = {
        {R"({"reward":{"coin":0,"gem":0,"amount":5,"currency":" Coin "}})", true, 5, 0},
        {R"({"reward":{"coin":3,"gem":7}})", true, 3, 7},
        {R"({"reward":{"amount":4}})", true, 0, 4},
        {R"({"reward":{"coin":-3,"gem":2}})", true, 0, 2},
        {R"({"body":{"reward":{"gem":9}}})", true, 0, 9},
        {R"({"wallet":{"coin":10,"gem":1}})", false, 0, 0},
        {R"({"reward":12})", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const Json reply = Json::parse(c.reply);
        // Starts at -1 so that a reader which returns false without setting the amounts to 0 fails
        // the checks below.
        int coin = -1;
        int gem = -1;
        EXPECT_EQ(DailyMissionPopup::TryParseClaimReward(&reply, "m", coin, gem), c.read);
        EXPECT_EQ(coin, c.coin);
        EXPECT_EQ(gem, c.gem);
    }
}

// The missions argument goes in as raw JSON, so it must already be a complete array or object. The
// key is put between quotes without escaping and must not contain quotes or backslashes.
std::string ListReply(const std::string& missions, const std::string& key = "2026-12-29") {
    return R"({"daily_key":")" + key + R"(","missions":)" + missions + "}";
}

// Mission "done" completed and claimable, "open" still running.
const char* TwoMissions = R"([
    {"mission_id":"open","title":"Play 3 matches","progress":1,"target":3,"order":1,
     "reward":{"currency":"gem","amount":5}},
    {"mission_id":"done","title":"<b>Win</b> one","progress":0,"target":0,"completed":true,"order":0,
     "reward":{"coin":100,"currency":"coin","amount":100}}])";

// The rows share the same element names, so these helpers search inside one row instead of the
// whole screen.
class DailyMissionPopupTest : public Testing::ProgressionBackendScene {
protected:
    static Doc::Button* RewardOf(Doc::Element* row) { return row->Q<Doc::Button>("Reward"); }
    static std::string TextIn(Doc::Element* row, const char* name) {
        auto* label = row->Q<Doc::Label>(name);
        return label != nullptr ? label->Text() : "<none>";
    }
};

// The reply lists "open" first, but its order is 1 and that of "done" is 0, so the popup must show
// them the other way round.
TEST_F(DailyMissionPopupTest, TheListShowsSortedRowsWithProgressRewardAndClaimState) {
    SignIn("me-1");
    http.Answer("getDailyMissions", 200, ListReply(TwoMissions));
    DailyMissionPopup* popup = Open<DailyMissionPopup>();
    ASSERT_EQ(popup->Rows().size(), 2u);
    EXPECT_EQ(popup->Rows()[0]->Name(), "Mission_done");
    EXPECT_EQ(popup->Rows()[1]->Name(), "Mission_open");
    Doc::Element* done = popup->Rows()[0];
    EXPECT_EQ(TextIn(done, "Progress"), "Progress: 0/1") << "a target of 0 counts as 1";
    EXPECT_EQ(TextIn(done, "Amount"), "100");
    EXPECT_EQ(done->Q<Doc::Image>("RewardIcon")->Source(), DailyMissionPopup::CoinIcon);
    // The tags must appear as typed: the label keeps the full text and has rich text switched off.
    auto* title = done->Q<Doc::Label>("Title");
    EXPECT_EQ(title->Text(), "<b>Win</b> one");
    EXPECT_FALSE(title->RichText()) << "server titles are never markup";
    EXPECT_TRUE(RewardOf(done)->EnabledSelf());
    Doc::Element* open = popup->Rows()[1];
    EXPECT_EQ(TextIn(open, "Progress"), "Progress: 1/3");
    EXPECT_EQ(open->Q<Doc::Image>("RewardIcon")->Source(), DailyMissionPopup::GemIcon);
    // Progress stands at 1 of 3, so there is nothing to claim and the button stays disabled.
    EXPECT_FALSE(RewardOf(open)->EnabledSelf());
    EXPECT_EQ(UiDriver::TextOf("DailyKey"), "Date: 2026-12-29");
    // The Loading label and the mission list take turns: once rows are there, the label is hidden.
    EXPECT_FALSE(UiDriver::IsShown("Loading"));
    EXPECT_TRUE(UiDriver::IsShown("Missions"));
}

// One popup gets four replies in turn: an empty list, a good one, an invalid one and a server
// error. Only the valid replies may change which missions it holds.
TEST_F(DailyMissionPopupTest, FailuresShowTheirTextAndAnInvalidReplyKeepsTheShownList) {
    SignIn("me-1");
    // An empty list is a success, yet it has no rows to show, so the Loading label stays visible
    // and carries the text for no missions.
    http.Answer("getDailyMissions", 200, ListReply("[]"));
    DailyMissionPopup* popup = Open<DailyMissionPopup>();
    EXPECT_EQ(UiDriver::TextOf("Loading"), DailyMissionPopup::NoMissionsText);
    EXPECT_TRUE(UiDriver::IsShown("Loading"));

    http.Answer("getDailyMissions", 200, ListReply(TwoMissions));
    popup->StartRefresh();
    Settle();
    ASSERT_EQ(popup->Rows().size(), 2u);

    // The only row has a blank id and there is no day key, so the whole payload is invalid. The
    // popup logs why and keeps the two rows of the previous reply.
    http.Answer("getDailyMissions", 200, R"({"missions":{"x":{"mission_id":" "}}})");
    popup->StartRefresh();
    Settle();
    EXPECT_TRUE(log.Contains("[DailyMissionPopup] mission payload empty/invalid"));
    EXPECT_TRUE(log.Contains("[DailyMissionPopup] mission row skipped (row x: blank mission id)"));
    EXPECT_EQ(popup->Missions().size(), 2u) << "the shown missions stay";
    EXPECT_EQ(popup->Rows().size(), 2u);
    EXPECT_TRUE(UiDriver::IsShown("Missions"));
    EXPECT_FALSE(UiDriver::IsShown("Loading"));

    // A failed request, in contrast to an unreadable payload, also raises a toast and changes the
    // Loading text. The fetching flag must drop here too, or the popup would go on looking busy.
    http.Answer("getDailyMissions", 500, R"({"message":"boom"})");
    popup->StartRefresh();
    Settle();
    EXPECT_TRUE(log.Contains("[DailyMissionPopup] getDailyMissions failed: "));
    EXPECT_EQ(ToastCount(DailyMissionPopup::LoadFailedToast), 1);
    EXPECT_EQ(UiDriver::TextOf("Loading"), DailyMissionPopup::CannotLoadText);
    EXPECT_FALSE(popup->IsFetching());
}

// A list asked for by a player who signed out (or signed in again) before it landed is not
// shown, so nobody claims from another sign-in's missions.
TEST_F(DailyMissionPopupTest, AListThatLandsAfterItsSignInEndedShowsNoMissions) {
    // The second pass is the harder one. The very same user object is signed in again, so
    // comparing users would show no change; only the sign-out in between tells the two sign-ins
    // apart.
    for (const bool samePlayerAgain : {false, true}) {
        SCOPED_TRACE(samePlayerAgain ? "the same player signed in again" : "another player signed in");
        auto asker = SignIn("me-1", 50, 3);
        // Held before the popup opens, so its first fetch is still waiting when the sign-in
        // changes.
        http.Hold("getDailyMissions");
        DailyMissionPopup* popup = Open<DailyMissionPopup>();
        UserData::SetCurrentUser(nullptr);
        if (samePlayerAgain) {
            UserData::SetCurrentUser(asker);
        } else {
            SignIn("me-2", 5, 5);
        }
        // The reply itself is valid and has two missions, so an empty popup can only come from the
        // sign-in check.
        http.Release("getDailyMissions", 200, ListReply(TwoMissions));
        Settle();
        EXPECT_TRUE(popup->Missions().empty());
        EXPECT_TRUE(popup->Rows().empty());
        EXPECT_FALSE(popup->IsFetching()) << "a later refresh may still run";
        popup->HideImmediately();
        Settle();
    }
    // Checked once after both passes, so a line from either of them satisfies it.
    EXPECT_TRUE(log.Contains("[DailyMissionPopup] getDailyMissions reply came after its sign-in ended"));
}

// Follows a claim from the click to the refreshed list. Holding the claim request makes the state
// in between visible: the flag is up, the mission id is set, and the close and reward buttons are
// off.
TEST_F(DailyMissionPopupTest, AClaimAppliesTheWalletFromTheRewardIconAndRefreshesTheList) {
    auto user = SignIn("me-1", 50, 3);
    http.Answer("getDailyMissions", 200, ListReply(TwoMissions));
    DailyMissionPopup* popup = Open<DailyMissionPopup>();
    std::vector<std::string> requested;
    popup->MissionClaimRequested.Subscribe([&requested](const std::string& id) { requested.push_back(id); });
    http.Hold("claimDailyMissionReward");
    // Both rows have a button of this name. The id recorded below shows that the click reached the
    // first row, "done".
    ASSERT_EQ(UiDriver::Click("Reward"), Platform::UI::UiLayer::Document);
    Settle();
    EXPECT_EQ(requested, std::vector<std::string>{"done"});
    EXPECT_EQ(http.Last("claimDailyMissionReward")->params.value("missionId", ""), "done");
    EXPECT_TRUE(DailyMissionPopup::GlobalClaimInFlight());
    EXPECT_EQ(popup->ClaimingMissionId(), "done");
    EXPECT_FALSE(popup->CloseButton->EnabledSelf());
    EXPECT_FALSE(RewardOf(popup->Rows()[0])->EnabledSelf());

    const std::string claimed =
        R"([{"mission_id":"done","title":"Win one","completed":true,"claimed":true,"order":0,"reward":{"coin":100}}])";
    // Set before the claim is released, because a successful claim starts a list refresh by itself
    // and that refresh must find the claimed row.
    http.Answer("getDailyMissions", 200, ListReply(claimed));
    const int listsBefore = http.Count("getDailyMissions");
    http.Release("claimDailyMissionReward", 200, R"({"mission_id":"done","reward":{"coin":100,"gem":0}})");
    Settle();
    // The claim reply has a reward but no wallet, so the gains are added to the balance: 50 + 100
    // = 150 coins, and 3 + 0 = 3 gems.
    EXPECT_EQ(user->Coin(), 150);
    EXPECT_EQ(user->Gem(), 3);
    EXPECT_EQ(flight.sources.size(), 1u) << "the fly-in starts at the reward icon";
    EXPECT_EQ(flight.clears, 1);
    EXPECT_FALSE(DailyMissionPopup::GlobalClaimInFlight());
    EXPECT_TRUE(popup->ClaimingMissionId().empty());
    EXPECT_TRUE(popup->CloseButton->EnabledSelf());
    // Exactly one more list request than before the reply, so the claim refreshes once.
    EXPECT_EQ(http.Count("getDailyMissions"), listsBefore + 1);
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_FALSE(RewardOf(popup->Rows()[0])->EnabledSelf());
    EXPECT_EQ(RewardOf(popup->Rows()[0])->Tooltip(), "Claimed Today");
    const auto event = analytics.Last("daily_mission_claimed");
    ASSERT_TRUE(event.has_value());
}

// The handler is called directly, as a disabled button would hide whether the handler itself
// refuses a second claim. Three presses over two popups must give one request.
TEST_F(DailyMissionPopupTest, OneClaimRunsAtATimeAcrossPopupsAndAFailedClaimLeavesTheWallet) {
    auto user = SignIn("me-1", 50, 3);
    http.Answer("getDailyMissions", 200, ListReply(TwoMissions));
    DailyMissionPopup* first = Open<DailyMissionPopup>();
    DailyMissionPopup* second = Open<DailyMissionPopup>();
    ASSERT_EQ(second->Rows().size(), 2u);
    http.Hold("claimDailyMissionReward");
    first->OnMissionClaimPressed("done", nullptr);
    first->OnMissionClaimPressed("done", nullptr);
    second->OnMissionClaimPressed("done", nullptr);
    Settle();
    EXPECT_EQ(http.Count("claimDailyMissionReward"), 1);
    // Builds new rows while the claim is still held. They must read the shared flag when built, or
    // the second popup would offer the button again.
    second->StartRefresh();
    Settle();
    EXPECT_FALSE(RewardOf(second->Rows()[0])->EnabledSelf()) << "rows built during a claim stay off";

    http.Release("claimDailyMissionReward", 400, R"({"message":"mission_not_claimable"})");
    Settle();
    EXPECT_TRUE(log.Contains("[DailyMissionPopup] claim mission failed - "));
    EXPECT_EQ(ToastCount(DailyMissionPopup::ClaimFailedToast), 1);
    // A refused claim pays nothing, so the 50 coins stay. It must still drop the flag, or no popup
    // could claim afterwards.
    EXPECT_EQ(user->Coin(), 50);
    EXPECT_FALSE(DailyMissionPopup::GlobalClaimInFlight());
    second->OnMissionClaimPressed("done", nullptr);
    Settle();
    EXPECT_EQ(http.Count("claimDailyMissionReward"), 2) << "once the first ended, the other popup may claim";
}

// The claim flag belongs to the request and not to the popup that sent it. Closing the popup must
// neither drop the flag early nor lose the payment.
TEST_F(DailyMissionPopupTest,
       APopupDestroyedMidClaimKeepsTheClaimFlagUntilTheReplySettlesAndTheReplyStillPays) {
    auto user = SignIn("me-1", 50, 3);
    http.Answer("getDailyMissions", 200, ListReply(TwoMissions));
    DailyMissionPopup* first = Open<DailyMissionPopup>();
    http.Hold("claimDailyMissionReward");
    // A real icon is passed here, so the absence of a fly-in at the end comes from the closed
    // popup and not from a null source.
    first->OnMissionClaimPressed("done", first->Rows()[0]->Q("RewardIcon"));
    Settle();
    ASSERT_TRUE(DailyMissionPopup::GlobalClaimInFlight());
    first->HideImmediately();
    Settle();
    EXPECT_TRUE(DailyMissionPopup::GlobalClaimInFlight()) << "the reply may still pay this mission";

    DailyMissionPopup* next = Open<DailyMissionPopup>();
    EXPECT_FALSE(RewardOf(next->Rows()[0])->EnabledSelf());
    next->OnMissionClaimPressed("done", nullptr);
    Settle();
    EXPECT_EQ(http.Count("claimDailyMissionReward"), 1) << "one claim per mission while a reply is pending";
    // The mission id is kept per popup while the flag is shared, so a refused press leaves this
    // popup's id empty.
    EXPECT_EQ(next->ClaimingMissionId(), "");

    // The first reply lands: the wallet takes it and the flag is free again.
    http.Release("claimDailyMissionReward", 200, R"({"reward":{"coin":100},"wallet":{"coin":150,"gem":3}})");
    Settle();
    // The wallet snapshot says 150 and the reward gives 50 + 100 = 150. Applying both would end at
    // 250.
    EXPECT_EQ(user->Coin(), 150);
    EXPECT_TRUE(flight.sources.empty()) << "no fly-in from a gone popup";
    EXPECT_FALSE(DailyMissionPopup::GlobalClaimInFlight());
}

// ApplyClaimWallet tries three sources in turn: a balance in the reply, then the gains passed in,
// then a single getWallet request when neither is usable.
TEST_F(DailyMissionPopupTest, TheClaimWalletPrefersTheSnapshotThenTheDeltasThenOneReRead) {
    struct Case {
        const char* reply;
        int coinDelta;
        int gemDelta;
        int coin;
        int gem;
        int walletReads;
    };
    // A balance counts under "wallet" or "remaining", but bare top-level numbers do not: with 999
    // in the reply, the gem gain of 5 is applied instead and gives 3 + 5 = 8. Gains of 0, or
    // negative ones such as -4 and -1, are not applied and lead to the re-read.
    const Case cases[] = {
        {R"({"wallet":{"coin":900,"gem":40},"reward":{"coin":100}})", 100, 0, 900, 40, 0},
        {R"({"body":{"remaining":{"coin":70,"gem":8}}})", 0, 0, 70, 8, 0},
        {R"({"reward":{"coin":100}})", 100, 0, 150, 3, 0},
        {R"({"coin":999,"gem":999})", 0, 5, 50, 8, 0},
        {R"({"ok":true})", 0, 0, 321, 12, 1},
        {R"({"ok":true})", -4, -1, 321, 12, 1},
    };
    // These amounts appear nowhere else in the table, so a balance of 321 and 12 proves that it
    // came from the re-read.
    http.Answer("getWallet", 200, R"({"wallet":{"coin":321,"gem":12}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        auto user = SignIn("me-1", 50, 3);
        // The count keeps growing over the cases, so only the difference belongs to this one.
        const int readsBefore = http.Count("getWallet");
        const Json reply = Json::parse(c.reply);
        DailyMissionPopup::ApplyClaimWallet(&reply, c.coinDelta, c.gemDelta, user);
        Settle();
        EXPECT_EQ(user->Coin(), c.coin);
        EXPECT_EQ(user->Gem(), c.gem);
        EXPECT_EQ(http.Count("getWallet") - readsBefore, c.walletReads);
    }
    // A claim made for another account leaves this one's balance to a re-read.
    auto before = SignIn("me-1", 50, 3);
    // Replaces the first account as the current user, so the claim reply below arrives for someone
    // no longer signed in.
    auto now = SignIn("me-2", 5, 5);
    const Json reply = Json::parse(R"({"wallet":{"coin":900,"gem":40}})");
    DailyMissionPopup::ApplyClaimWallet(&reply, 0, 0, before);
    Settle();
    EXPECT_EQ(now->Coin(), 321) << "the re-read, not the other account's balance";
}

// Without a client there is nothing to send, so both the fetch and the claim must end at once with
// a message.
TEST_F(DailyMissionPopupTest, WithoutABackendClientTheListAndClaimsSayOffline) {
    SignIn("me-1");
    api.reset();
    DailyMissionPopup* popup = Open<DailyMissionPopup>();
    EXPECT_EQ(UiDriver::TextOf("Loading"), DailyMissionPopup::CannotLoadText);
    // No list can load here, so a completed and unclaimed mission is put in by hand to get past
    // the check for a claimable one.
    popup->SetMissions({DailyMissionPopup::MissionData{"done", "Win", 1, 1, "coin", 10, true, false, 0}});
    popup->OnMissionClaimPressed("done", nullptr);
    EXPECT_EQ(ToastCount(DailyMissionPopup::OfflineToast), 1);
    // The flag is shared, so leaving it up after an offline attempt would block claims in other
    // popups too.
    EXPECT_FALSE(DailyMissionPopup::GlobalClaimInFlight());
}

}  // namespace
}  // namespace HN::UI::Screens
