/*
 * Steps a HudController frame by frame against a scripted match and checks the events it raises,
 * the texts it shows and the tickets it keeps. A test edits fields of the match object, calls
 * Frame so the controller reacts, then reads the HUD or the collected payloads. The first group
 * covers the match end, the voice reset, the clock and the score; the second starts a running
 * match and follows tickets through adding, removal, snapshot rebuild and reject feedback. Removal
 * tags and voice ports are process-wide, so state must not leak from one test to the next.
 */
#include "gameplay/presentation/hud/HudController.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gameplay/presentation/hud/HudTestFixture.h"
#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "gameplay/presentation/hud/OrderTicketView.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "net/voice/VoiceTeamMute.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"

namespace Hobnook::Gameplay::HUD {
namespace {

using Platform::Engine::LogCapture;
using Testing::HudTest;

// Lives at namespace scope because PlaybackQuery is a plain function pointer, which cannot carry a
// lambda's captures.
bool g_playback = false;
bool PlaybackAnswer() {
    return g_playback;
}

class HudControllerTest : public HudTest {
protected:
    void SetUp() override {
        HudTest::SetUp();
        // A playback query that is still installed from an earlier test then answers false again.
        g_playback = false;
        // Starts in versus mode so that a test can see whether the match end really left it.
        Net::Voice::VoiceTeamMute::IsPvpMode = true;
        // As the running game binds it.
        Net::Voice::VoiceTeamMute::BindSessionIntent();
    }
    void TearDown() override {
        // The ports are static and would otherwise carry a test's lambda, with references to its
        // dead locals, into the next test.
        Net::Session::LobbySessionIntent::EndVoiceVersusMode = nullptr;
        Net::Session::LobbySessionIntent::SetVoiceVersusMode = nullptr;
        Net::Voice::VoiceTeamMute::ResetStatics();
        HudTest::TearDown();
    }
};

TEST_F(HudControllerTest, RaisesMatchOverOncePerMatchAfterTheVoiceReset) {
    HudController& hud = MakeController();
    match->active = true;
    Frame();
    Frame();
    EXPECT_TRUE(payloads.empty());
    match->blueScore = 80;
    match->stars = 2;
    // The score and stars are set before the flag falls, because the payload is expected to carry
    // the values of the frame that sees the end.
    match->active = false;
    // Starts true, so the check below also fails if the handler never runs.
    bool pvpAtHandler = true;
    const auto id = HudController::MatchOver().Subscribe(
        [&](const Kitchen::MatchOverPayload&) { pvpAtHandler = Net::Voice::VoiceTeamMute::IsPvpMode; });
    Frame();
    // The match is still inactive in this second frame, which must not raise the event again.
    Frame();
    // The handler holds a reference to a local and is needed for the first end only.
    HudController::MatchOver().Unsubscribe(id);
    ASSERT_EQ(payloads.size(), 1u);
    EXPECT_EQ(payloads[0].BlueScore, 80);
    EXPECT_EQ(payloads[0].Stars, 2);
    EXPECT_FALSE(pvpAtHandler);
    ASSERT_NE(hud.EndPanel(), nullptr);
    EXPECT_TRUE(hud.EndPanel()->GetGameObject().ActiveSelf());
    EXPECT_EQ(hud.EndLabel()->text, "MATCH OVER\nScore: 80\n\u2605\u2605\u2606");

    // A second match in the same scene raises its own event.
    match->active = true;
    // Seeing the match active again hides the panel and re-arms the end, so the next fall counts
    // as a new one.
    Frame();
    EXPECT_FALSE(hud.EndPanel()->GetGameObject().ActiveSelf());
    match->active = false;
    Frame();
    EXPECT_EQ(payloads.size(), 2u);
}

// The match end leaves the voice versus mode through the intent's voice port,
// once, before the results hear of it; the HUD does not do the voice's steps itself.
TEST_F(HudControllerTest, TheMatchEndLeavesVoiceVersusModeThroughTheVoicePortOnce) {
    int ended = 0;
    // Starts at -1 to tell a port that never ran from one that ran while no payload had been
    // raised, which gives 0.
    int payloadsAtEnd = -1;
    // Replaces the binding made in SetUp with a counter that leaves IsPvpMode alone, so the flag
    // would change only if the HUD touched it directly.
    Net::Session::LobbySessionIntent::EndVoiceVersusMode = [&] {
        ++ended;
        payloadsAtEnd = static_cast<int>(payloads.size());
    };
    MakeController();
    match->active = true;
    Frame();
    match->active = false;
    Frame();
    Frame();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(payloadsAtEnd, 0) << "before the match-over event";
    EXPECT_TRUE(Net::Voice::VoiceTeamMute::IsPvpMode) << "the port alone decides what leaving means";
    ASSERT_EQ(payloads.size(), 1u);
}

TEST_F(HudControllerTest, ReplayEndRaisesNothingLeavesVoiceAndShowsThePanelNextFrame) {
    HudController::SetPlaybackQuery(&PlaybackAnswer);
    g_playback = true;
    HudController& hud = MakeController();
    match->active = true;
    Frame();
    match->active = false;
    // The frame that sees the fall during playback marks the end as handled and returns early, so
    // the panel waits for the following frame.
    Frame();
    EXPECT_TRUE(payloads.empty());
    EXPECT_EQ(match->payloadsBuilt, 0);
    EXPECT_TRUE(Net::Voice::VoiceTeamMute::IsPvpMode);
    EXPECT_FALSE(hud.EndPanel()->GetGameObject().ActiveSelf());
    Frame();
    EXPECT_TRUE(hud.EndPanel()->GetGameObject().ActiveSelf());
    // Ending playback must not release the suppressed event late, since that end already counts as
    // handled.
    g_playback = false;
    Frame();
    EXPECT_TRUE(payloads.empty());
}

// The gate handles an end only after it has seen the match active, so an idle match at creation is
// no end and shows no panel.
TEST_F(HudControllerTest, ControllerCreatedAfterTheEndNeverRaises) {
    HudController& hud = MakeController();
    match->active = false;
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_TRUE(payloads.empty());
    EXPECT_FALSE(hud.EndPanel()->GetGameObject().ActiveSelf());
}

TEST_F(HudControllerTest, MissingOrderServiceDelaysTheEventToItsReturn) {
    MakeController(false);
    match->active = true;
    Frame();
    // The service vanishes in the same step as the fall. The gate returns before it touches its
    // flags, so the fall stays pending until the service is back.
    match->orderService = false;
    match->active = false;
    Frame();
    Frame();
    EXPECT_TRUE(payloads.empty());
    match->orderService = true;
    Frame();
    Frame();
    EXPECT_EQ(payloads.size(), 1u);
}

TEST_F(HudControllerTest, ThrowingHandlerIsLoggedOthersRunAndTheEventIsNotRepeated) {
    LogCapture log;
    MakeController(false);
    const auto id = HudController::MatchOver().Subscribe(
        [](const Kitchen::MatchOverPayload&) { throw std::runtime_error("results screen broke"); });
    // Subscribed after the thrower: still runs.
    int after = 0;
    const auto second =
        HudController::MatchOver().Subscribe([&after](const Kitchen::MatchOverPayload&) { ++after; });
    match->active = true;
    Frame();
    match->active = false;
    Frame();
    // The end was marked as handled before the handlers ran, so the exception does not cause a
    // retry here.
    Frame();
    HudController::MatchOver().Unsubscribe(id);
    HudController::MatchOver().Unsubscribe(second);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(payloads.size(), 1u);
    EXPECT_TRUE(log.Contains("results screen broke"));
}

TEST_F(HudControllerTest, ClockScoreAndForcedOutTexts) {
    HudController& hud = MakeController();
    match->active = true;
    match->timeRemaining = 61.2f;
    match->blueScore = 100;
    Frame();
    // The clock rounds up to whole seconds: 61.2 becomes 62, shown as 01:02.
    EXPECT_EQ(hud.TimerLabel()->text, "01:02");
    // The shown score climbs towards the real one over several frames: 12 after the first, 32
    // after the third and 100 in the end. A rise tints the label green, a fall red.
    EXPECT_EQ(hud.ScoreLabel()->text, "Score: 12");
    EXPECT_EQ(hud.ScoreLabel()->color.g, 1.0f);
    EXPECT_LT(hud.ScoreLabel()->color.r, 0.1f);
    Frame();
    Frame();
    EXPECT_EQ(hud.ShownScore(), 32);
    for (int i = 0; i < 60; ++i) {
        Frame();
    }
    EXPECT_EQ(hud.ShownScore(), 100);
    match->blueScore = 90;
    Frame();
    EXPECT_EQ(hud.ScoreLabel()->color.r, 1.0f);
    EXPECT_LT(hud.ScoreLabel()->color.g, 0.1f);

    LogCapture log;
    // An empty message falls back to a default text, which goes to both the end label and the log.
    hud.OnProductLobbyForcedOutMidMatch("");
    EXPECT_EQ(hud.EndLabel()->text, "Connection lost");
    EXPECT_TRUE(log.Contains("[HudController] ForcedOutOfLobby mid-match: Connection lost",
                             Platform::Engine::LogLevel::Warning));
}

TEST(HudControllerTags, ClassificationOrder) {
    HudController::IdSet success{1};
    HudController::IdSet failed{2};
    int successBudget = 0;
    int failureBudget = 1;
    // Order 1 is tagged as delivered, so the answer is true, the tag is used up and the failure
    // budget stays at 1.
    EXPECT_TRUE(HudController::ClassifyTicketRemove(1, success, failed, successBudget, failureBudget));
    EXPECT_TRUE(success.empty());
    EXPECT_EQ(failureBudget, 1);
    EXPECT_FALSE(HudController::ClassifyTicketRemove(2, success, failed, successBudget, failureBudget));
    EXPECT_EQ(failureBudget, 1);
    successBudget = 1;
    // Order 3 has no tag and spends the single success. Order 4 then spends the single failure,
    // and order 5, with nothing left, counts as failed by default.
    EXPECT_TRUE(HudController::ClassifyTicketRemove(3, success, failed, successBudget, failureBudget));
    EXPECT_FALSE(HudController::ClassifyTicketRemove(4, success, failed, successBudget, failureBudget));
    EXPECT_EQ(failureBudget, 0);
    EXPECT_FALSE(HudController::ClassifyTicketRemove(5, success, failed, successBudget, failureBudget));

    HudController::ClearOrderRemoveTags();
    HudController::NotifyOrderRemoved(7, false);
    // The later call wins: 7 moves from the failed set to the success set. The negative id is
    // ignored, so the set holds one entry.
    HudController::NotifyOrderRemoved(7, true);
    HudController::NotifyOrderRemoved(-1, true);
    EXPECT_EQ(HudController::SuccessRemoveIds().count(7), 1u);
    EXPECT_EQ(HudController::FailedRemoveIds().count(7), 0u);
    EXPECT_EQ(HudController::SuccessRemoveIds().size(), 1u);
    HudController::ResetStatics();
    EXPECT_TRUE(HudController::SuccessRemoveIds().empty());
}

// ---- tickets

class HudTicketTest : public HudControllerTest {
protected:
    // Runs the first reconcile, so orders added before this call are already on screen without an
    // entrance when it returns.
    HudController& StartMatch() {
        HudController& hud = MakeController();
        match->active = true;
        match->clockNow = 100.0f;
        Frame();
        return hud;
    }
    OrderTicketMotion::Phase PhaseOf(HudController& hud, int id) {
        return hud.Ticket(id)->Motion()->CurrentPhase();
    }
};

TEST_F(HudTicketTest, FirstReconcileTakesTheSnapshotPathWithoutEntrance) {
    match->AddOrder(1, "salad");
    match->AddOrder(2, "pizza");
    HudController& hud = StartMatch();
    EXPECT_EQ(hud.TicketIds(), (std::vector<int>{1, 2}));
    EXPECT_EQ(PhaseOf(hud, 1), OrderTicketMotion::Phase::Idle);
    // Orders added later slide in.
    match->AddOrder(3, "salad");
    Frame();
    EXPECT_EQ(PhaseOf(hud, 3), OrderTicketMotion::Phase::Enter);
    EXPECT_EQ(hud.Ticket(3)->GetGameObject().Name(), "Ticket 3");
}

TEST_F(HudTicketTest, TagBeatsTheBudgetAndIsConsumed) {
    match->AddOrder(1, "salad");
    HudController& hud = StartMatch();
    // Taken before the removal, because the controller's map no longer finds the id once the
    // ticket starts to leave.
    OrderTicketView* ticket = hud.Ticket(1);
    HudController::NotifyOrderRemoved(1, true);
    match->failedCount = 1;  // a failure budget this frame, yet the tag wins
    match->RemoveOrder(1);
    // A frame of zero length starts the exit without advancing it, so the ticket is still alive to
    // be inspected.
    Frame(0.0);
    ASSERT_TRUE(ticket->IsAlive());
    EXPECT_EQ(ticket->Motion()->CurrentPhase(), OrderTicketMotion::Phase::Success);
    EXPECT_TRUE(HudController::SuccessRemoveIds().empty());
    EXPECT_EQ(hud.FailFlashCount(), 0);
    EXPECT_TRUE(hud.TicketIds().empty());
}

TEST_F(HudTicketTest, TwoUntaggedRemovalsSpendTheBudgetsInEnumerationOrder) {
    match->AddOrder(1, "salad");
    match->AddOrder(2, "pizza");
    match->AddOrder(3, "salad");
    HudController& hud = StartMatch();
    // Free the first slot and refill it: 4 now enumerates before 2.
    match->RemoveOrder(1);
    // The tag lets this removal pass as a delivery, so it adds no fail flash to the count checked
    // at the end.
    HudController::NotifyOrderRemoved(1, true);
    Frame();
    match->AddOrder(4, "pizza");
    Frame();
    ASSERT_EQ(hud.TicketIds(), (std::vector<int>{4, 2, 3}));
    OrderTicketView* four = hud.Ticket(4);
    OrderTicketView* two = hud.Ticket(2);
    // The match drops 2 before 4, yet 4 gets the success because budgets are spent in slot order,
    // and 4 sits in the first slot.
    match->RemoveOrder(2);
    match->RemoveOrder(4);
    match->successCount = 1;
    match->failedCount = 1;
    Frame(0.0);
    EXPECT_EQ(four->Motion()->CurrentPhase(), OrderTicketMotion::Phase::Success);
    EXPECT_EQ(two->Motion()->CurrentPhase(), OrderTicketMotion::Phase::Fail);
    EXPECT_EQ(hud.FailFlashCount(), 1);
}

TEST_F(HudTicketTest, NoTagNoBudgetFailsWithOneFlash) {
    match->AddOrder(1, "salad");
    HudController& hud = StartMatch();
    // A handle rather than a raw pointer, since the test asks whether the ticket is alive after
    // its destruction.
    Platform::Engine::Handle<OrderTicketView> ticket = hud.Ticket(1);
    match->RemoveOrder(1);
    Frame(0.0);
    EXPECT_EQ(ticket->Motion()->CurrentPhase(), OrderTicketMotion::Phase::Fail);
    EXPECT_EQ(hud.FailFlashCount(), 1);
    EXPECT_EQ(hud.RemovingTicketCount(), 1);
    // The exit destroys the ticket after 0.26 s; the next reconcile drops it.
    Frame(0.3);
    Frame(0.016);
    EXPECT_FALSE(ticket.IsAlive());
    EXPECT_EQ(hud.RemovingTicketCount(), 0);
}

TEST_F(HudTicketTest, SnapshotRebuildRemovesOrphansAndKeepsTheRest) {
    match->AddOrder(1, "salad");
    match->AddOrder(2, "pizza");
    HudController& hud = StartMatch();
    LogCapture log;
    match->RemoveOrder(1);
    match->AddOrder(5, "salad");
    // The new version selects the rebuild path. Without it order 5 would slide in and ticket 1
    // would play an exit instead of going at once.
    match->snapshotVersion = 1;
    Frame();
    // 5 takes the slot 1 left.
    EXPECT_EQ(hud.TicketIds(), (std::vector<int>{5, 2}));
    EXPECT_EQ(PhaseOf(hud, 5), OrderTicketMotion::Phase::Idle);
    EXPECT_FALSE(log.Contains("invariant failed"));
    // Counts the views in the hierarchy itself, so a ticket that left the map but stayed in the
    // column would be noticed.
    EXPECT_EQ(hud.OrdersRoot()->GetGameObject().GetComponentsInChildren<OrderTicketView>(true).size(), 2u);
}

TEST_F(HudTicketTest, DriftResyncAboveOneSecondAndFrozenPatience) {
    match->clockNow = 100.0f;
    Kitchen::OrderState& order = match->AddOrder(1, "salad", 30.0f);
    order.spawnedAtRoundTime = 100.0f;
    HudController& hud = StartMatch();
    OrderTicketView* ticket = hud.Ticket(1);
    const float base = ticket->Elapsed();

    // The order's clock moves 0.9 s ahead of the local one: kept.
    match->clockNow = 100.0f - (base + 0.9f);
    Frame(0.0);
    EXPECT_NEAR(ticket->Elapsed(), base, 1e-4f);
    // 1.1 s: corrected and logged.
    LogCapture log;
    match->clockNow = 100.0f - (base + 1.1f);
    Frame(0.0);
    EXPECT_NEAR(ticket->Elapsed(), base + 1.1f, 1e-4f);
    EXPECT_TRUE(log.Contains("[Ticket 1] resync"));

    // Frozen patience: the bar stands still.
    match->frozen = true;
    const float frozenAt = ticket->Elapsed();
    Frame(0.5);
    // Five more seconds pass on the round clock, far above the one-second limit, yet a frozen
    // ticket must not resync either.
    match->clockNow -= 5.0f;
    Frame(0.5);
    EXPECT_FLOAT_EQ(ticket->Elapsed(), frozenAt);
}

TEST_F(HudTicketTest, NoPatienceShowsAnEmptyBarAndDuplicateIdsMakeOneTicket) {
    match->AddOrder(1, "salad", 0.0f);
    HudController& hud = StartMatch();
    // A patience of zero is held at 0.01, and the ticket shows no progress and looks expired from
    // the start.
    EXPECT_FLOAT_EQ(hud.Ticket(1)->TotalWaitingTime(), 0.01f);
    EXPECT_FLOAT_EQ(hud.Ticket(1)->CurrentProgress(), 0.0f);
    EXPECT_TRUE(hud.Ticket(1)->LooksExpired());

    Platform::Engine::LogCapture log;
    match->AddOrder(2, "pizza");
    match->AddOrder(2, "pizza");
    match->snapshotVersion = 7;
    Frame();
    EXPECT_EQ(hud.TicketIds(), (std::vector<int>{1, 2}));
    EXPECT_FALSE(log.Contains("invariant failed"));
    EXPECT_EQ(hud.OrdersRoot()->GetGameObject().GetComponentsInChildren<OrderTicketView>(true).size(), 2u);
}

TEST_F(HudTicketTest, TicketShowsIconsOrTheTitle) {
    // Only the salad dish has a baked icon here, so ticket 1 gets an icon tile while the pizza
    // ticket falls back to its title.
    art.present = {"UI/Textures/BakedIcons/salad", "UI/Textures/BakedIcons/tomato"};
    match->AddOrder(1, "salad");
    match->AddOrder(2, "pizza");
    HudController& hud = StartMatch();
    Platform::Engine::Transform* withIcon = hud.Ticket(1)->GetTransform().Find("content/dish-tile/icon");
    EXPECT_NE(withIcon, nullptr);
    Platform::Engine::Transform* title = hud.Ticket(2)->GetTransform().Find("content/panel/title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetGameObject().GetComponent<Platform::UI::Canvas::Text>()->text, "pizza");
}

TEST_F(HudTicketTest, RejectPulsesUntaggedTicketsAndFlashesTheColumn) {
    match->AddOrder(1, "salad");
    HudController& hud = StartMatch();
    hud.OnDeliveryRejectJuice();
    Platform::Engine::Transform* content = hud.Ticket(1)->GetTransform().Find("content");
    ASSERT_NE(content, nullptr);
    auto* columnFlash = hud.OrdersRoot()->GetGameObject().GetComponent<Platform::UI::Canvas::Image>();
    // The flash is at full strength as soon as the call returns, before a frame has run.
    EXPECT_FLOAT_EQ(columnFlash->color.a, 0.35f);
    Frame(0.06);
    EXPECT_NEAR(content->LocalScale().x, 1.08f, 1e-3f);
    // A second reject mid-pulse restarts both from full strength.
    hud.OnDeliveryRejectJuice();
    EXPECT_FLOAT_EQ(columnFlash->color.a, 0.35f);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1.0f);
    Frame(0.06);
    EXPECT_NEAR(content->LocalScale().x, 1.08f, 1e-3f);
    Frame(0.06);
    // Three steps of 0.06 s make 0.18 s since the restart, by which time both the pulse and the
    // flash have finished.
    Frame(0.06);
    EXPECT_FLOAT_EQ(content->LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(columnFlash->color.a, 0.0f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::HUD
