/*
 * Tests the referral popup in two layers: its static parsing and layout rules are called directly,
 * while the fixture tests open a real popup over scripted HTTP answers and read back its texts,
 * markers, toasts and log lines. A fixture test signs in and scripts the answers before opening
 * the popup, because opening it starts the status fetch. A successful status is followed by a
 * canReceiveDailyReward call whose preview can replace the bonus, so AnswerStatus scripts both.
 * Settle lets pending work finish before results are checked.
 */
#include "ui/screens/progression/ReferralPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/async/DetachedTask.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/driver/UiDriver.h"
#include "ui/screens/progression/ProgressionBackendScene.h"
#include "ui/toolkit/HNUIScreenRegistry.h"

namespace HN::UI::Screens {
namespace {

using Json = ReferralPopup::Json;
using Milestone = ReferralPopup::MilestoneReward;
using Platform::UI::UiDriver;

TEST(ReferralRules, TheCodeShowsSevenCharactersOrADash) {
    // Ten letters are cut to seven; the next case shows that surrounding spaces are trimmed and do
    // not count.
    EXPECT_EQ(ReferralPopup::DisplayCode("ABCDEFGHIJ"), "ABCDEFG");
    EXPECT_EQ(ReferralPopup::DisplayCode("  ABC "), "ABC");
    EXPECT_EQ(ReferralPopup::DisplayCode(""), "\xE2\x80\x94");
    EXPECT_EQ(ReferralPopup::DisplayCode("   "), "\xE2\x80\x94");
    // Eight two-byte characters go in and seven come out, 14 bytes in all. A cut after seven bytes
    // would split the fourth character, so the limit has to count characters.
    EXPECT_EQ(ReferralPopup::DisplayCode("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
              "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9")
        << "never cut inside a character";
}

TEST(ReferralRules, StepsSitAlongTheTrackClampedToItsEnds) {
    // The track is 640 wide and a step lands at step / maximum of it: 5 of 10 gives 320, while 12
    // of 10 would give 768 and is held at 640.
    EXPECT_FLOAT_EQ(ReferralPopup::StepToTrackX(12, 10), 640.0f);
    EXPECT_FLOAT_EQ(ReferralPopup::StepToTrackX(5, 10), 320.0f);
    EXPECT_FLOAT_EQ(ReferralPopup::StepToTrackX(-3, 10), 0.0f);
    // Counting 0 as 1 avoids a division by zero and puts step 1 at the far end, 1 / 1 of 640.
    EXPECT_FLOAT_EQ(ReferralPopup::StepToTrackX(1, 0), 640.0f) << "a maximum below 1 counts as 1";
}

TEST(ReferralRules, MilestonesKeepOnlyStepsThatPay) {
    struct Case {
        const char* token;
        std::vector<Milestone> kept;
    };
    // Milestone fields run step, coin, gem. The first array keeps steps 12 and 2 in the order
    // given: step 0 is not positive, step 3 pays nothing and "x" is not an object. An object where
    // the array belongs yields an empty list.
    const Case cases[] = {
        {R"([{"step":12,"gem":5},{"step":0,"gem":5},{"step":3},{"step":2,"coin":7},"x"])",
         {{12, 0, 5}, {2, 7, 0}}},
        {R"([])", {}},
        {R"({"step":1,"gem":1})", {}},
        {R"([{"step":0,"coin":0}])", {}},
    };
    for (const Case& c : cases) {
        // Names the JSON of the current case in a failure message, since the loop shares one
        // assertion.
        SCOPED_TRACE(c.token);
        const Json token = Json::parse(c.token);
        EXPECT_EQ(ReferralPopup::ParseMilestones(&token), c.kept);
    }
    EXPECT_TRUE(ReferralPopup::ParseMilestones(nullptr).empty());
    // Unlike parsing, this orders the list by step. Step 0 is dropped although it pays, and both
    // entries for step 2 stay, in the order they were given.
    const std::vector<Milestone> drawn = ReferralPopup::DrawableMilestones({{4, 0, 1}, {2, 1, 0}, {2, 0, 3}, {0, 0, 9}});
    EXPECT_EQ(drawn, (std::vector<Milestone>{{2, 1, 0}, {2, 0, 3}, {4, 0, 1}}));
}

TEST(ReferralRules, TheStatusBodyTakesItsDefaults) {
    std::string failure;
    // The body is itself JSON held in a string, so it is parsed a second time by ReadBody; here it
    // decodes to an empty object and every field read below falls back to its default.
    const Json empty = Json::parse(R"({"body":"{}"})");
    const auto body = ReferralPopup::ReadBody(&empty, failure);
    ASSERT_TRUE(body.has_value());
    const ReferralPopup::StatusFields defaults = ReferralPopup::ReadStatusFields(*body);
    EXPECT_EQ(defaults.MaxInvites, 10);
    EXPECT_TRUE(defaults.ClaimDeprecated);
    EXPECT_EQ(defaults.Message, "Referral rewards are now merged into Daily Reward claims.");
    EXPECT_EQ(defaults.DailyBonusGem, 0);

    // Strings are trimmed, which lets the padded claimMode select the Daily Reward message. With
    // no other bonus in the body, the gem count is taken from nextReward.
    const ReferralPopup::StatusFields read = ReferralPopup::ReadStatusFields(Json::parse(
        R"({"myCode":" AB12 ","claimReferralDeprecated":false,"claimMode":" daily_reward_bonus ","nextReward":{"gem":6}})"));
    EXPECT_EQ(read.Code, "AB12");
    EXPECT_FALSE(read.ClaimDeprecated);
    EXPECT_EQ(read.Message, "Referral bonuses are claimed in the Daily Reward screen.");
    EXPECT_EQ(read.DailyBonusGem, 6);

    // The outer JSON is valid and only the inner string is broken, so the parse here succeeds and
    // the failure is ReadBody's to report.
    const Json bad = Json::parse(R"({"body":"{nope"})");
    EXPECT_FALSE(ReferralPopup::ReadBody(&bad, failure).has_value());
    EXPECT_EQ(failure, "referral body unparseable.");
    // A missing response and a broken one give different texts, which lets the log tell them
    // apart.
    EXPECT_FALSE(ReferralPopup::ReadBody(nullptr, failure).has_value());
    EXPECT_EQ(failure, "referral response body empty.");
}

class ReferralPopupTest : public Testing::ProgressionBackendScene {
protected:
    // Scripts both calls of one refresh. The default preview of 0 leaves the bonus of the status
    // in force.
    void AnswerStatus(const std::string& body, int previewGem = 0) {
        http.Answer("getReferralStatus", 200, body);
        http.Answer("canReceiveDailyReward", 200,
                    R"({"dailyReferralBonusPreview":{"coin":0,"gem":)" + std::to_string(previewGem) + "}}");
    }
    int WarningsWith(const std::string& text) const {
        int count = 0;
        for (const Platform::Engine::LogLine& line : log.Lines()) {
            // The conditional binds more loosely than &&, so a line adds 1 only when it is a
            // warning and also contains the text.
            count += line.level == Platform::Engine::LogLevel::Warning &&
                             line.text.find(text) != std::string::npos
                         ? 1
                         : 0;
        }
        return count;
    }
    // A stand-in daily reward popup under the registry's name.
    void RegisterDailyStandIn() {
        // The builder captures the fixture to count its runs, so it may only be called while this
        // test is alive.
        HNUIScreenRegistry::Register("DailyRewardPopup", [this](Platform::UI::Canvas::RectTransform& parent) {
            ++dailyBuilt;
            auto* daily = BasePopupPanel::CreateShell<BasePopupPanel>("DailyRewardPopup", &parent, {400.0f, 300.0f});
            daily->DestroyWhenHidden = true;
            return &daily->GetGameObject();
        });
    }
    // Counts builds through the registry only; a popup created by hand does not raise it.
    int dailyBuilt = 0;
};

TEST_F(ReferralPopupTest, TheStatusIsNormalisedAndTheWholeCodeIsCopiedButNeverLogged) {
    SignIn("me-1");
    // 15 invited against a maximum of 10 is capped, so both the text and the bar are expected to
    // read 10.
    AnswerStatus(R"({"myCode":"ABCDEFGHIJ","invitedCount":15,"maxInvites":10,"dailyReferralBonus":{"gem":4}})");
    ReferralPopup* popup = Open<ReferralPopup>();
    EXPECT_EQ(UiDriver::TextOf("MyCodeValue"), "ABCDEFG");
    EXPECT_EQ(UiDriver::TextOf("InvitedProgress"), "10 / 10 friends invited  |");
    EXPECT_FLOAT_EQ(popup->ProgressBar->MaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(popup->ProgressBar->Value(), 10.0f);
    EXPECT_EQ(UiDriver::TextOf("DailyBonusValue"), "+4") << "a preview of 0 keeps the status's bonus";

    // The label holds seven characters, yet the copy must deliver all ten.
    popup->OnCopyCodePressed();
    Settle();
    EXPECT_EQ(clipboard.GetText(), "ABCDEFGHIJ");
    EXPECT_EQ(ToastCount(ReferralPopup::CopiedToast), 1);
    EXPECT_TRUE(log.Contains("[ReferralPopup] Referral code copied (len=10)"));
    // Searching for the seven-character prefix catches the shortened code as well as the whole one
    // in the popup's own lines.
    for (const Platform::Engine::LogLine& line : log.Lines()) {
        if (line.text.find("[ReferralPopup]") != std::string::npos) {
            EXPECT_EQ(line.text.find("ABCDEFG"), std::string::npos) << line.text;
        }
    }
    const auto copied = analytics.Last("referral_code_copied");
    ASSERT_TRUE(copied.has_value());
}

TEST_F(ReferralPopupTest, AZeroMaximumCountsAsTenAndABonusPreviewReplacesTheStatusBonus) {
    SignIn("me-1");
    // The preview of 7 must win over the 4 in the status, and the maximum of 0 must become 10
    // before the progress text is made.
    AnswerStatus(R"({"myCode":"","invitedCount":3,"maxInvites":0,"dailyReferralBonus":{"gem":4}})", 7);
    ReferralPopup* popup = Open<ReferralPopup>();
    EXPECT_EQ(popup->MaxInvites(), 10);
    EXPECT_EQ(UiDriver::TextOf("InvitedProgress"), "3 / 10 friends invited  |");
    EXPECT_EQ(UiDriver::TextOf("MyCodeValue"), "\xE2\x80\x94");
    EXPECT_EQ(UiDriver::TextOf("DailyBonusValue"), "+7");

    // No code from the server: copying fetches again, then says it could not.
    popup->OnCopyCodePressed();
    Settle();
    EXPECT_EQ(clipboard.SetCount(), 0);
    EXPECT_EQ(ToastCount(ReferralPopup::CopyFailedToast), 1);
    // One fetch came from opening the popup and one from the copy press.
    EXPECT_EQ(http.Count("getReferralStatus"), 2);
}

TEST_F(ReferralPopupTest, TheTracksDrawTheServersMilestonesOrTheBuiltInTable) {
    SignIn("me-1");
    // Without milestones in the body the built-in steps 1, 2, 4 and 10 are drawn; the maximum
    // defaults to 10, so each step is 64 wide.
    AnswerStatus(R"({"myCode":"C0DE","invitedCount":1})");
    ReferralPopup* popup = Open<ReferralPopup>();
    EXPECT_EQ(popup->DrawnMarkers(),
              (std::vector<std::pair<int, float>>{{1, 64.0f}, {2, 128.0f}, {4, 256.0f}, {10, 640.0f}}));
    EXPECT_NE(UiDriver::FindCanvasObject("Marker_10"), nullptr);

    // Only step 12 survives: step 0 is not positive and step 3 pays nothing. It lies beyond the
    // maximum of 10, so its marker sits at the end of the track, 640.
    AnswerStatus(R"({"myCode":"C0DE","invitedCount":1,"maxInvites":10,
                     "milestones":[{"step":12,"gem":5},{"step":0,"gem":5},{"step":3,"coin":0,"gem":0}]})");
    Platform::Async::DetachedTask::Start("test refresh", popup->RefreshReferralStatusAsync());
    Settle();
    EXPECT_EQ(popup->DrawnMarkers(), (std::vector<std::pair<int, float>>{{12, 640.0f}}));
    EXPECT_EQ(UiDriver::FindCanvasObject("Marker_10"), nullptr) << "the old markers went";
    EXPECT_NE(UiDriver::FindCanvasObject("Reward_12"), nullptr);
}

TEST_F(ReferralPopupTest, ARunOfFailuresLogsOneWarningAndKeepsTheLastGoodStatus) {
    SignIn("me-1");
    http.Answer("getReferralStatus", 500, R"({"message":"down"})");
    ReferralPopup* popup = Open<ReferralPopup>();
    // The second failure in a row: it sends a request of its own but must not add a second
    // warning.
    Platform::Async::DetachedTask::Start("again", popup->RefreshReferralStatusAsync());
    Settle();
    EXPECT_EQ(http.Count("getReferralStatus"), 2);
    EXPECT_EQ(WarningsWith("[ReferralPopup] getReferralStatus failed: "), 1);
    EXPECT_EQ(UiDriver::TextOf("MyCodeValue"), "\xE2\x80\x94") << "the placeholder stays";

    AnswerStatus(R"({"myCode":"GOOD123","invitedCount":2})");
    Platform::Async::DetachedTask::Start("good", popup->RefreshReferralStatusAsync());
    Settle();
    // The request succeeds here and the inner body is what fails, so this covers the other failure
    // path, with a good status already on display.
    http.Answer("getReferralStatus", 200, R"({"body":"{broken"})");
    Platform::Async::DetachedTask::Start("bad", popup->RefreshReferralStatusAsync());
    Settle();
    EXPECT_EQ(WarningsWith("[ReferralPopup] referral body unparseable."), 1) << "a success starts a new run";
    EXPECT_EQ(UiDriver::TextOf("MyCodeValue"), "GOOD123");
    EXPECT_EQ(popup->InvitedCount(), 2);
}

TEST_F(ReferralPopupTest, AFetchStillRunningWhenThePopupGoesIsDropped) {
    SignIn("me-1");
    // The request stays unanswered until Release, which keeps the popup in its fetching state.
    http.Hold("getReferralStatus");
    ReferralPopup* popup = Open<ReferralPopup>();
    ASSERT_TRUE(popup->IsFetchingReferral());
    // The task is kept so that the end of the test can check that a joined caller completes even
    // though the popup has gone.
    const Platform::Async::Task<void> again = popup->RefreshReferralStatusAsync();
    EXPECT_EQ(http.Count("getReferralStatus"), 1) << "a second caller joins the running fetch";
    // Hiding and settling come before the release, so the answer arrives when there is no popup
    // left to fill.
    popup->HideImmediately();
    Settle();
    http.Release("getReferralStatus", 200, R"({"myCode":"LATE","invitedCount":4})");
    Settle();
    EXPECT_TRUE(again.IsCompleted());
    EXPECT_EQ(http.Count("canReceiveDailyReward"), 0) << "nothing more is asked for a gone popup";
}

// The status (the code a player would copy and share) of a player who signed out while it was on
// its way never shows under whoever is signed in when it lands, wherever the wait was.
TEST_F(ReferralPopupTest, AStatusThatLandsAfterItsSignInEndedShowsNothing) {
    // The first pass changes player during the status call; the second does so during the preview
    // call, when the status has already arrived but must still not be shown.
    for (const char* held : {"getReferralStatus", "canReceiveDailyReward"}) {
        SCOPED_TRACE(held);
        SignIn("me-1");
        AnswerStatus(R"({"myCode":"MINE123","invitedCount":4})", 3);
        // Comes after AnswerStatus has scripted both calls, so only the call under test is left
        // waiting.
        http.Hold(held);
        ReferralPopup* popup = Open<ReferralPopup>();
        SignIn("other-2");
        // The late answer is a valid one of the shape its call expects, so only the change of
        // player can be the reason it is dropped.
        http.Release(held, 200,
                     std::string(held) == "getReferralStatus"
                         ? R"({"myCode":"MINE123","invitedCount":4})"
                         : R"({"dailyReferralBonusPreview":{"coin":0,"gem":3}})");
        Settle();
        EXPECT_FALSE(popup->IsFetchingReferral());
        EXPECT_EQ(UiDriver::TextOf("MyCodeValue"), "\xE2\x80\x94") << "the placeholder stays";
        EXPECT_EQ(popup->InvitedCount(), 0);
        // Closes this pass's popup, so that the lookups by object name in the next pass find the
        // new one.
        popup->HideImmediately();
        Settle();
    }
}

TEST_F(ReferralPopupTest, ClaimOpensTheDailyRewardOnceAndOnlyToastsWhenItIsAlreadyOnTop) {
    SignIn("me-1");
    RegisterDailyStandIn();
    AnswerStatus(R"({"myCode":"C0DE","claimReferralDeprecated":true})");
    ReferralPopup* popup = Open<ReferralPopup>();
    int requested = 0;
    popup->ClaimRequested.Subscribe([&requested] { ++requested; });

    popup->OnClaimPressed();
    Settle();
    EXPECT_EQ(dailyBuilt, 1);
    EXPECT_EQ(requested, 1);
    // An assertion that stops the test, because the next line dereferences the popup.
    ASSERT_NE(UIManager::Instance().TopPopup(), nullptr);
    EXPECT_EQ(UIManager::Instance().TopPopup()->GetGameObject().Name(), "DailyRewardPopup");
    EXPECT_TRUE(popup->IsClaimInFlight());
    EXPECT_FALSE(popup->ClaimButton->interactable);
    // Calling the handler directly bypasses the disabled button, so the in-flight check inside it
    // is what has to hold.
    popup->OnClaimPressed();
    EXPECT_EQ(dailyBuilt, 1) << "one daily popup from here at a time";

    // Closing the daily popup is what ends the claim and makes the button usable again.
    UIManager::Instance().TopPopup()->HideImmediately();
    Settle();
    EXPECT_FALSE(popup->IsClaimInFlight());
    EXPECT_TRUE(popup->ClaimButton->interactable);

    // A daily popup opened elsewhere is on top: the claim only toasts.
    auto* other = BasePopupPanel::CreateShell<BasePopupPanel>("DailyRewardPopup", UIManager::Instance().PopupRoot(),
                                                              {400.0f, 300.0f});
    UIManager::Instance().PushPopup(other, 0);
    Settle();
    popup->OnClaimPressed();
    Settle();
    EXPECT_EQ(dailyBuilt, 1);
    EXPECT_FALSE(popup->IsClaimInFlight());
    // Three presses give two toasts: the one that opened the daily popup and the one that found it
    // on top.
    EXPECT_EQ(ToastCount(ReferralPopup::ClaimToast), 2) << "the press while in flight did nothing";
}

}  // namespace
}  // namespace HN::UI::Screens
