/*
 * Drives the HUD binder one frame at a time against a scripted match and checks what the player
 * would see. A test writes orders, counters, clock or team into the match, calls Frame, then reads
 * the result through the binder, the screen and the captured log. Because the binder works from
 * the difference between frames, the order of edits and Frame calls matters: an earlier frame has
 * to show a ticket or seed a counter before a later one can judge its change. Delivery and loss
 * tags live in static state on HudController, outside both the binder and the match.
 */
#include "ui/screens/hud/GameHudBinder.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "gameplay/presentation/hud/HudController.h"
#include "gameplay/presentation/hud/OrderTicketMotion.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/Text.h"
#include "ui/screens/hud/GameHudTestScene.h"

namespace HN::UI::Screens::Testing {
namespace {

using Hobnook::Gameplay::HUD::HudController;
using Hobnook::Gameplay::HUD::OrderTicketMotion;
using Phase = OrderTicketMotion::Phase;
using Platform::Engine::Handle;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Builds on the shared HUD scene and adds helpers for opening tickets and reading their animation
// phase.
class GameHudBinderTest : public GameHudTestScene {
protected:
    // The base scene must exist before the HUD is built in it.
    void SetUp() override {
        GameHudTestScene::SetUp();
        MakeHud();
    }
    // Three open orders shown after the first snapshot frame.
    void OpenThree() {
        match->orders = {Order(1), Order(2), Order(3)};
        Frame();
        // A fatal assertion in a helper leaves only the helper, so the calling test would still
        // run on after a failure here.
        ASSERT_EQ(binder->TicketIds(), (std::vector<int>{1, 2, 3}));
    }
    // Idle also stands for a destroyed ticket or one without a motion, so an Idle result means
    // something only once the ticket is known to exist.
    Phase PhaseOf(const Handle<OrderViewWidget>& ticket) const {
        return ticket.Get() != nullptr && ticket->Motion() != nullptr ? ticket->Motion()->CurrentPhase()
                                                                      : Phase::Idle;
    }
};

TEST_F(GameHudBinderTest, TwoUntaggedRemovalsSpendTheSuccessThenTheFailureBudget) {
    OpenThree();
    // Handles are taken while the binder still lists the tickets. They outlast the removal and
    // read null once the widget is destroyed, where a raw pointer would dangle.
    Handle<OrderViewWidget> first = binder->Ticket(1);
    Handle<OrderViewWidget> second = binder->Ticket(2);
    match->orders = {Order(3)};
    // Both counters go from 0 to 1 in the frame that drops orders 1 and 2, giving a budget of one
    // delivery and one loss. With no tags, arrival order decides who gets which.
    match->success = 1;
    match->failed = 1;
    Frame();

    EXPECT_EQ(PhaseOf(first), Phase::Success) << "the first collected spends the one delivery";
    EXPECT_EQ(PhaseOf(second), Phase::Fail) << "the second spends the one loss";
    EXPECT_EQ(screen->HurtFlashCount(), 1) << "only the lost order hurts";
    EXPECT_EQ(binder->TicketIds(), (std::vector<int>{3}));
    EXPECT_EQ(binder->RemovingTicketCount(), 2);
    EXPECT_FALSE(binder->ShownRemaining(1).has_value()) << "patience goes with the ticket";

    // The long step plays the exits through, and one more frame lets the binder settle before the
    // counts are read.
    Frame(1.0f);
    Frame();
    EXPECT_EQ(first.Get(), nullptr) << "the exit animation destroys its ticket";
    EXPECT_EQ(binder->RemovingTicketCount(), 0);
}

TEST_F(GameHudBinderTest, ATaggedFailureBeatsTheSuccessBudget) {
    OpenThree();
    Handle<OrderViewWidget> first = binder->Ticket(1);
    // The tag says order 1 was lost, while the counter below rises by one delivery. Untagged, that
    // rise alone would have made the removal a success.
    HudController::NotifyOrderRemoved(1, false);
    match->orders = {Order(2), Order(3)};
    match->success = 1;
    Frame();
    EXPECT_EQ(PhaseOf(first), Phase::Fail);
    EXPECT_EQ(screen->HurtFlashCount(), 1);
    EXPECT_TRUE(HudController::FailedRemoveIds().empty()) << "the tag is consumed";
}

TEST_F(GameHudBinderTest, ACounterDropReseedsWithNoBudgetAndClearsTheTags) {
    // Totals set before the first frame become the starting seed, so the 5 and 2 are not taken for
    // fresh deliveries and losses.
    match->success = 5;
    match->failed = 2;
    OpenThree();
    Handle<OrderViewWidget> first = binder->Ticket(1);
    HudController::NotifyOrderRemoved(1, true);
    // A new match: both counters fall; the old tag and the fall itself say nothing about order 1.
    match->success = 0;
    // The counters fall from 5 and 2 to 0, which marks a restart rather than a change to spend on
    // removals.
    match->failed = 0;
    match->orders = {Order(2), Order(3)};
    Frame();
    EXPECT_EQ(PhaseOf(first), Phase::Fail) << "no budget and no tag left: lost";
    EXPECT_TRUE(HudController::SuccessRemoveIds().empty());

    // From the new seed a rise is a delivery again.
    Handle<OrderViewWidget> second = binder->Ticket(2);
    // A rise from 0 to 1 counts only because the seed moved down with the drop; measured against
    // the old 5 it would be no rise at all.
    match->success = 1;
    match->orders = {Order(3)};
    Frame();
    EXPECT_EQ(PhaseOf(second), Phase::Success);
}

TEST_F(GameHudBinderTest, ASnapshotRemovesOrphansAtOnceRefreshesInPlaceAndSweepsStrays) {
    OpenThree();
    match->orders = {Order(1), Order(2)};
    match->success = 1;
    Frame();
    ASSERT_EQ(binder->RemovingTicketCount(), 1) << "order 3 is playing its exit";
    // The ticket has already left the binder's open list, so it is found by its order id among the
    // container's widgets.
    Handle<OrderViewWidget> exiting;
    for (OrderViewWidget* widget :
         screen->OrdersContainer->GetGameObject().GetComponentsInChildren<OrderViewWidget>(true)) {
        if (widget->OrderId == 3) {
            exiting = widget;
        }
    }
    ASSERT_NE(exiting.Get(), nullptr);
    Handle<OrderViewWidget> orphan = binder->Ticket(1);
    Handle<OrderViewWidget> kept = binder->Ticket(2);
    // Placed in the container without going through the binder, so no ticket entry refers to it.
    OrderViewWidget* stray = OrderViewWidget::Create(*screen->OrdersContainer);
    stray->OrderId = 99;
    Handle<OrderViewWidget> strayHandle = stray;

    LogCapture log;
    // A changed version makes the next frame rebuild from the order list instead of judging
    // removals. The list drops order 1, repeats order 2 and brings in order 7, covering removal,
    // duplication and arrival in one pass.
    match->snapshotVersion = 1;
    match->orders = {Order(2), Order(2), Order(7)};
    Frame();

    EXPECT_TRUE(
        log.Contains("[GameHud] authoritative snapshot contains duplicate order ids", LogLevel::Error));
    EXPECT_EQ(exiting.Get(), nullptr) << "a running exit is cut short";
    EXPECT_EQ(orphan.Get(), nullptr) << "the orphan goes at once";
    EXPECT_EQ(strayHandle.Get(), nullptr) << "a widget no ticket owns is swept";
    EXPECT_EQ(screen->HurtFlashCount(), 0) << "a snapshot judges nothing";
    EXPECT_EQ(binder->Ticket(2), kept.Get()) << "an existing ticket is refreshed in place";
    ASSERT_NE(binder->Ticket(7), nullptr);
    EXPECT_EQ(PhaseOf(binder->Ticket(7)), Phase::Idle) << "no entrance animation after a snapshot";
    EXPECT_EQ(binder->TicketIds(), (std::vector<int>{2, 7}));
    // The visible count takes the entries 2, 2 and 7 as three, while only two tickets exist, so
    // the check reports a mismatch.
    EXPECT_TRUE(log.Contains("[GameHud] order reconcile invariant failed active=2 visible=3 authoritative=2",
                             LogLevel::Error))
        << "the duplicate counts per entry against the tickets";

    log.Clear();
    // The version has to move again for this list to be handled as a new snapshot. Without the
    // duplicate, two entries match two tickets and the success line is logged.
    match->snapshotVersion = 2;
    match->orders = {Order(2), Order(7)};
    Frame();
    EXPECT_TRUE(log.Contains("[GameHud] reconciled authoritative order snapshot count=2"));
}

TEST_F(GameHudBinderTest, VersusTicketsWaitForTheLocalTeamAndShowOnlyItsOrders) {
    versus = true;
    match->orders = {Order(1, "burger", TeamType::Red), Order(2, "burger", TeamType::Blue),
                     Order(3, "burger", TeamType::Red)};
    Frame();
    EXPECT_TRUE(binder->TicketIds().empty()) << "no tickets before the local team is known";
    EXPECT_FALSE(screen->ScoreLabel->GetGameObject().ActiveSelf()) << "versus shows the team scores instead";
    EXPECT_TRUE(screen->PvpScoreParent->ActiveSelf());

    // The orders have not changed since the last frame; learning the team is enough to bring their
    // tickets in.
    localTeam = TeamType::Red;
    Frame();
    EXPECT_EQ(binder->TicketIds(), (std::vector<int>{1, 3}));
    EXPECT_EQ(PhaseOf(binder->Ticket(1)), Phase::Enter) << "they arrive with their entrance";

    Handle<OrderViewWidget> red = binder->Ticket(1);
    // Orders 1 and 3 are still open in the match, so their tickets are neither delivered nor lost:
    // they skip the exit animation and the hurt flash.
    localTeam = TeamType::Blue;
    Frame();
    EXPECT_EQ(binder->TicketIds(), (std::vector<int>{2}));
    EXPECT_EQ(red.Get(), nullptr) << "an open order no longer this player's goes at once";
    EXPECT_EQ(screen->HurtFlashCount(), 0);
}

// The match clock runs down, so the expected patience is 30 - (100 - clock). Each frame first
// compares the shown value with that, corrects it if the gap is over one second, and then
// subtracts the frame time.
TEST_F(GameHudBinderTest, PatienceResyncsOnlyAboveOneSecondOfDrift) {
    match->clockNow = 100.0f;
    match->orders = {Order(1, "burger", TeamType::Blue, 30.0f, 100.0f)};
    Frame(0.02f);
    ASSERT_NEAR(*binder->ShownRemaining(1), 29.98f, 1e-3f) << "seeded full, then counted down one frame";

    LogCapture log;
    // The shown 29.98 is kept and loses 0.02, giving 29.96.
    match->clockNow = 99.2f;  // expected 29.2: 0.78 s of drift
    Frame(0.02f);
    EXPECT_NEAR(*binder->ShownRemaining(1), 29.96f, 1e-3f) << "small drift is left alone";
    EXPECT_FALSE(log.Contains("resync"));

    // The shown 29.96 is replaced by 28.0 and then loses 0.02, giving 27.98. The log rounds the
    // old value to 30.0.
    match->clockNow = 98.0f;  // expected 28.0: 1.96 s of drift
    Frame(0.02f);
    EXPECT_NEAR(*binder->ShownRemaining(1), 27.98f, 1e-3f);
    EXPECT_TRUE(log.Contains("[GameHud] ticket 1 resync 30.0 \xE2\x86\x92 28.0"));
}

TEST_F(GameHudBinderTest, FrozenPatienceStandsStill) {
    match->clockNow = 100.0f;
    match->frozen = true;
    match->orders = {Order(1, "burger", TeamType::Blue, 30.0f, 100.0f)};
    Frame(0.5f);
    // By the clock only 10 seconds would be left, a drift of 20, far beyond the resync threshold.
    // The three half-second frames would also have taken 1.5 seconds if the countdown ran.
    match->clockNow = 80.0f;
    Frame(0.5f);
    Frame(0.5f);
    EXPECT_FLOAT_EQ(*binder->ShownRemaining(1), 30.0f) << "no countdown and no resync while frozen";
    EXPECT_FLOAT_EQ(binder->Ticket(1)->Motion()->Progress(), 1.0f);
}

TEST_F(GameHudBinderTest, ALateTicketStartsWithItsReducedPatience) {
    LogCapture log;
    match->clockNow = 90.0f;
    match->orders = {Order(4, "burger", TeamType::Blue, 30.0f, 100.0f)};
    // A zero-length frame keeps the countdown out of the result, so the seed itself is read: 30 -
    // (100 - 90) = 20.
    Frame(0.0f);
    EXPECT_NEAR(*binder->ShownRemaining(4), 20.0f, 1e-3f);
    // Progress is measured against the full 30 seconds, not restarted from the reduced amount.
    EXPECT_NEAR(binder->Ticket(4)->Motion()->Progress(), 20.0f / 30.0f, 1e-3f);
    EXPECT_TRUE(log.Contains("[GameHud] ticket 4 seeded mid-life left=20.0/30.0 clock=90.0"));
}

TEST_F(GameHudBinderTest, TicketsShowTheRecipeBadgesWithThePlateRule) {
    // Soup and mystery get no picture here; the mystery ticket relies on that for its text
    // fallback.
    for (const char* icon : {"burger", "bread", "meat_cooked", "plate", "salad", "cabbage", "tomato"}) {
        WritePng(std::string("Textures/BakedIcons/") + icon, 8, 8);
    }
    // Meat_cooked is both a burger ingredient and the output of its own Fry recipe, which is where
    // its action badge comes from. Salad and soup ask for a plate but have a single ingredient.
    UseRecipes(R"({"recipes": [
        {"output": "burger", "ingredients": ["bread", "meat_cooked", "bread"], "addPlate": true},
        {"output": "meat_cooked", "ingredients": ["meat"], "actionType": "Fry"},
        {"output": "salad", "ingredients": ["cabbage"], "actionType": "Chop", "addPlate": true},
        {"output": "soup", "ingredients": ["tomato"], "addPlate": true}
    ]})");
    match->orders = {Order(1, "burger"), Order(2, "salad"), Order(3, "soup"), Order(4, "mystery")};
    Frame();

    OrderViewWidget* burger = binder->Ticket(1);
    const std::vector<Platform::Engine::GameObject*> badges = burger->IngredientBadges();
    ASSERT_EQ(badges.size(), 3u) << "bread, meat, then the plate the recipe adds";
    // A badge without a Count label and one with an empty label both give an empty string.
    const auto countOf = [](Platform::Engine::GameObject* badge) -> std::string {
        for (Canvas::Text* text : badge->GetComponentsInChildren<Canvas::Text>(true)) {
            if (text->GetGameObject().Name() == "Count") {
                return text->text;
            }
        }
        return "";
    };
    const auto hasAction = [](Platform::Engine::GameObject* badge) {
        for (Canvas::RectTransform* child : Canvas::RectTransform::Of(*badge).ChildRects()) {
            if (child->GetGameObject().Name() == "ActionBadge") {
                return true;
            }
        }
        return false;
    };
    // The two bread entries, though not adjacent in the recipe, merge into one badge at the
    // position of the first.
    EXPECT_EQ(countOf(badges[0]), "x2");
    EXPECT_EQ(countOf(badges[1]), "") << "a count of one shows no label";
    EXPECT_TRUE(hasAction(badges[1])) << "the cooked meat needs the stove";
    EXPECT_FALSE(hasAction(badges[0]));
    EXPECT_EQ(HNUIAssets::SpriteOf(*badges[2]->GetComponentInChildren<Canvas::Image>())->Name(),
              HNUIAssets::LoadSprite("Textures/BakedIcons/plate")->Name());
    // The burger recipe names no action of its own, so the final action stays hidden even though
    // one ingredient has one.
    EXPECT_FALSE(burger->FinalActionContainer->GetGameObject().ActiveSelf());

    OrderViewWidget* salad = binder->Ticket(2);
    EXPECT_EQ(salad->IngredientBadges().size(), 1u) << "one ingredient: no plate badge";
    EXPECT_TRUE(salad->FinalActionContainer->GetGameObject().ActiveSelf()) << "the salad is chopped last";
    EXPECT_EQ(binder->Ticket(3)->IngredientBadges().size(), 1u);

    OrderViewWidget* mystery = binder->Ticket(4);
    EXPECT_FALSE(mystery->DishIcon->Enabled()) << "no picture for the dish";
    ASSERT_NE(mystery->DishFallbackLabel(), nullptr);
    EXPECT_EQ(mystery->DishFallbackLabel()->text, "mystery");
    EXPECT_TRUE(mystery->IngredientBadges().empty()) << "no recipe: no badges";
    EXPECT_EQ(mystery->GetGameObject().Name(), "Ticket 4");
}

TEST_F(GameHudBinderTest, TheIntroBannerFollowsTheRecipeBeingIntroduced) {
    WritePng("Textures/BakedIcons/burger", 8, 8);
    std::vector<std::string> begun;
    int stopped = 0;
    // The hooks are held statically and capture this test's locals by reference, so they are valid
    // only while the test runs.
    GameHudBinder::SetRecipeIntroGuidance(
        {[&begun](const std::string& output, const Hobnook::Gameplay::Kitchen::RecipeBook*) {
             begun.push_back(output);
         },
         [&stopped] { ++stopped; }});
    match->introActive = true;
    match->introOutput = "burger";
    Frame();
    Frame();
    ASSERT_NE(binder->IntroBanner(), nullptr);
    EXPECT_TRUE(binder->IntroBanner()->ActiveSelf());
    EXPECT_TRUE(binder->IntroIcon()->Enabled());
    EXPECT_EQ(begun, (std::vector<std::string>{"burger"})) << "guidance begins once per recipe";

    // Switching recipes begins guidance again without a stop in between, as the single stop
    // counted at the end shows.
    match->introOutput = "unknown_dish";
    Frame();
    EXPECT_FALSE(binder->IntroIcon()->Enabled()) << "no picture, no icon";
    EXPECT_EQ(begun.size(), 2u);

    match->introActive = false;
    Frame();
    EXPECT_FALSE(binder->IntroBanner()->ActiveSelf());
    EXPECT_EQ(stopped, 1);
    // A further frame with no introduction must not stop the guidance a second time.
    Frame();
    EXPECT_EQ(stopped, 1);
}

TEST_F(GameHudBinderTest, AFrameWithoutTheServicesChangesNothing) {
    OpenThree();
    match->services = false;
    // With the services present, the empty list would remove the three tickets and the clock would
    // leave 02:00. Both keep what the earlier frame showed.
    match->orders.clear();
    match->timeRemaining = 5.0f;
    Frame();
    EXPECT_EQ(binder->TicketIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(screen->TimeLabel->text, "02:00");
}

TEST_F(GameHudBinderTest, TheClockAndScoresComeFromTheMatch) {
    // The clock rounds up to whole seconds: 59.2 becomes 60 and reads 01:00, where cutting off the
    // fraction would read 00:59.
    match->timeRemaining = 59.2f;
    match->blue = 12;
    match->red = 3;
    Frame();
    EXPECT_EQ(screen->TimeLabel->text, "01:00");
    EXPECT_EQ(screen->ScoreLabel->text, "Score: 12") << "co-op shows the Blue score";
    // The team score label is filled in co-op too, not only in versus.
    EXPECT_EQ(screen->PvpRedScoreLabel->text, "3");
}

}  // namespace
}  // namespace HN::UI::Screens::Testing
