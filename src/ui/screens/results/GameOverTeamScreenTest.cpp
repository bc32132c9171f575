/*
 * Exercises the results screen through its binding calls and button presses, then reads labels,
 * visibility and enabled state back from the document by element name. Each test builds its own
 * screen under the fixture's parent. Fakes inherited from the fixture play the ads and the leave
 * environment, and record cues and log lines, so a test decides how an ad ends. Frames moves the
 * count-ups on, while scheduler.RunUntilIdle lets awaiting flows continue.
 */
#include "ui/screens/results/GameOverTeamScreen.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "ui/screens/results/ResultsDocument.h"
#include "ui/screens/results/ResultsScreenRules.h"
#include "ui/screens/results/ResultsScreenTestScene.h"
#include "ui/screens/results/ResultsToolkitPlayerCard.h"

namespace HN::UI::Screens {
namespace {

namespace Doc = Platform::UI::Document;
using Hobnook::Gameplay::Audio::AudioCueId;

// The helpers Named, Shown and Text go through screen, which is null until the test assigns what
// BuildScreen returns, so that assignment has to come first.
class GameOverTeamScreenTest : public ResultsScreenTestScene {
protected:
    GameOverTeamScreen* BuildScreen() {
        Platform::Engine::GameObject* root = GameOverTeamScreen::Build(*parent);
        GameOverTeamScreen* built = root->GetComponent<GameOverTeamScreen>();
        // A non-fatal check, because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_NE(built->View(), nullptr) << "the packaged template loads";
        return built;
    }
    Doc::Element* Named(const std::string& name) { return screen->View()->Q(name); }
    bool Shown(const std::string& name) { return ResultsDocument::IsShown(Named(name)); }
    std::string Text(const std::string& name) { return ResultsScreenTestScene::Text(screen->View(), name); }

    GameOverTeamScreen* screen = nullptr;
};

TEST_F(GameOverTeamScreenTest, WithoutAResultTheScreenShowsZerosDashesNoStarsAndNoReward) {
    // Set before the build, since no binding call of the screen hands it a level number later.
    Hobnook::Core::LevelSession::SelectedCoopIndex1Based = 0;
    screen = BuildScreen();
    EXPECT_EQ(Text("delivered"), "0");
    EXPECT_EQ(Text("failed"), "0");
    EXPECT_EQ(Text("score"), "0");
    // SetStarThresholds has not run, so all three thresholds still hold MissingThreshold, which
    // shows as a dash instead of 2147483647.
    for (const char* threshold : {"threshold0", "threshold1", "threshold2"}) {
        EXPECT_EQ(Text(threshold), "\u2014") << threshold;
    }
    for (int star = 0; star < 3; ++star) {
        EXPECT_FALSE(screen->IsStarShown(star));
    }
    EXPECT_FALSE(Shown("reward"));
    EXPECT_FALSE(Shown("bonus"));
    EXPECT_EQ(Text("bill"), "#001") << "a level number of 0 counts as 1";
    EXPECT_TRUE(cues.empty());
}

TEST_F(GameOverTeamScreenTest, TheBillShowsTheLevelInThreeDigits) {
    struct Case {
        int level;
        const char* bill;
    };
    // Three digits is a minimum width, not a cut: 7 is padded to #007, while 1234 keeps its four
    // digits.
    for (const Case& c : {Case{0, "#001"}, Case{7, "#007"}, Case{12, "#012"}, Case{1234, "#1234"}}) {
        EXPECT_EQ(ResultsScreenRules::BillLabel(c.level), c.bill) << c.level;
    }
    Hobnook::Core::LevelSession::SelectedCoopIndex1Based = 12;
    screen = BuildScreen();
    EXPECT_EQ(Text("bill"), "#012");
}

TEST_F(GameOverTeamScreenTest, TheScoreCountLightsEachPassedStarOnceWithOneCueEach) {
    screen = BuildScreen();
    screen->SetStarThresholds(100, 200, 300);
    EXPECT_EQ(Text("threshold1"), "200");
    screen->SetStats(4, 1, 250);
    // Gives the count-up enough frames to finish. On its way to 250 the score passes 100 and 200
    // but not 300, hence two stars and two cues.
    Frames(30);
    EXPECT_EQ(Text("delivered"), "4");
    EXPECT_EQ(Text("failed"), "1");
    EXPECT_EQ(Text("score"), "250");
    EXPECT_TRUE(screen->IsStarShown(0));
    EXPECT_TRUE(screen->IsStarShown(1));
    EXPECT_FALSE(screen->IsStarShown(2));
    EXPECT_EQ(CueCount(AudioCueId::StarClaim), 2);
}

TEST_F(GameOverTeamScreenTest, StarsLitBeforeTheCountUpStaySilentDuringIt) {
    screen = BuildScreen();
    // The last value equals MissingThreshold, so a score of 250 leaves the third star out of play.
    screen->SetStarThresholds(100, 200, 2147483647);
    screen->SetStats(0, 0, 250);
    // No frame has run since SetStats, so these calls light the stars ahead of the count. The
    // repeated ShowStar(1) and the out-of-range index 5 add no cue, which leaves two.
    screen->ResetStars();
    screen->ShowStar(0);
    screen->ShowStar(1);
    screen->ShowStar(1);
    screen->ShowStar(5);
    EXPECT_EQ(CueCount(AudioCueId::StarClaim), 2);
    Frames(30);
    EXPECT_EQ(CueCount(AudioCueId::StarClaim), 2) << "the count-up adds no sound";
}

TEST_F(GameOverTeamScreenTest, TheRewardRowHidesBelowOneCoin) {
    screen = BuildScreen();
    screen->SetReward(0);
    EXPECT_FALSE(Shown("reward"));
    screen->SetReward(1);
    EXPECT_TRUE(Shown("reward"));
    EXPECT_EQ(Text("amount"), "+1");
    // The message takes over the label that held the coin amount, so the coin icon beside it has
    // to go.
    screen->SetUnlockMessage("Level 2 unlocked");
    EXPECT_EQ(Text("amount"), "Level 2 unlocked");
    EXPECT_FALSE(Shown("coin"));
}

TEST_F(GameOverTeamScreenTest, BonusOfferLabels) {
    struct Case {
        int base, coins, gems;
        bool offered;
        const char* label;
        const char* currency;
    };
    // A coin bonus equal to the base reads as a doubling, and any other amount reads as a plain
    // sum. With gems in the offer, label and icon show the gems and not the 60 coins. With neither
    // coins nor gems there is no offer, and that row's label and currency are not compared.
    const Case cases[] = {
        {100, 100, 0, true, "x2 Reward", "UI/Textures/LayerLab/Icon_Gold"},
        {100, 60, 0, true, "+60", "UI/Textures/LayerLab/Icon_Gold"},
        {100, 60, 5, true, "+5", "UI/Textures/LayerLab/Icon_Gem01_Pruple"},
        {100, 0, 0, false, "", ""},
    };
    for (const Case& c : cases) {
        screen = BuildScreen();
        screen->ShowMatchBonusOffer(c.base, c.coins, c.gems);
        EXPECT_EQ(screen->BonusOffered(), c.offered) << c.coins << "/" << c.gems;
        EXPECT_EQ(Shown("bonus"), c.offered);
        if (c.offered) {
            EXPECT_EQ(Text("bonus-label"), c.label);
            EXPECT_EQ(screen->View()->Q<Doc::Image>("bonus-currency")->Source(), c.currency);
            EXPECT_TRUE(Shown("bonus-currency"));
        }
        // Each row gets a fresh screen, so nothing left from one offer can affect the next.
        Platform::Engine::Object::DestroyImmediate(&screen->GetGameObject());
    }
}

TEST_F(GameOverTeamScreenTest, AClaimedCoinBonusAddsToTheRewardAndAGemBonusShowsBeside) {
    screen = BuildScreen();
    screen->SetReward(100);
    screen->ShowMatchBonusOffer(100, 100, 0);
    // An unresolved completion source keeps the ad open, so the second press and the Next press
    // both land in the middle of the flow.
    ads.bonus = std::make_shared<Platform::Async::TaskCompletionSource<MatchBonusAdResult>>();
    Platform::Async::Task<void> flow = screen->PressBonus();
    Platform::Async::Task<void> second = screen->PressBonus();
    EXPECT_TRUE(second.IsCompleted()) << "a second press while the ad runs does nothing";
    EXPECT_EQ(ads.bonusAds, 1);
    EXPECT_EQ(ads.lastPlacement, "results_match_bonus");
    EXPECT_EQ(Text("bonus-label"), "Loading...");
    EXPECT_FALSE(screen->View()->Q<Doc::Button>("next")->EnabledSelf()) << "Next waits for the ad";
    screen->PressNext();
    EXPECT_EQ(ads.interstitials, 0) << "Next while the bonus ad runs does nothing";

    // Resolving the source only readies the flow; RunUntilIdle carries it through. The result
    // holds no coin amount of 100, so the step from +100 to +200 comes from the bonus quoted in
    // the offer.
    ads.bonus->TrySetResult(MatchBonusAdResult{true, RewardClaimResolution::Succeeded, 0, 0});
    scheduler.RunUntilIdle();
    ASSERT_TRUE(flow.IsCompleted());
    EXPECT_EQ(Text("amount"), "+200");
    EXPECT_TRUE(screen->BonusConsumed());
    EXPECT_FALSE(Shown("bonus"));
    EXPECT_EQ(ads.skipsSet, 1);
    EXPECT_EQ(CueCount(AudioCueId::StarClaim), 1);
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_TRUE(screen->View()->Q<Doc::Button>("next")->EnabledSelf());
    screen->ShowMatchBonusOffer(100, 100, 0);
    EXPECT_FALSE(screen->BonusOffered()) << "a watched bonus never returns";

    // A consumed bonus blocks further offers on the same screen, so the gem case needs a new one.
    Platform::Engine::Object::DestroyImmediate(&screen->GetGameObject());
    screen = BuildScreen();
    screen->SetReward(100);
    screen->ShowMatchBonusOffer(100, 60, 5);
    ads.bonus = std::make_shared<Platform::Async::TaskCompletionSource<MatchBonusAdResult>>();
    flow = screen->PressBonus();
    ads.bonus->TrySetResult(MatchBonusAdResult{true, RewardClaimResolution::Succeeded, 0, 0});
    scheduler.RunUntilIdle();
    // The offer quoted 60 coins and 5 gems. Only the gems are shown as gained: the coin amount
    // stays at +100 and the gems get their own label.
    EXPECT_EQ(Text("amount"), "+100");
    EXPECT_EQ(Text("gem-amount"), "+5");
    EXPECT_TRUE(Shown("gem-amount"));
}

TEST_F(GameOverTeamScreenTest, AnAdNotShownKeepsTheOfferAndAFailingFlowStillCleansUp) {
    screen = BuildScreen();
    screen->SetReward(100);
    screen->ShowMatchBonusOffer(100, 100, 0);
    Platform::Async::Task<void> flow = screen->PressBonus();  // the fake's default: not shown
    scheduler.RunUntilIdle();
    ASSERT_TRUE(flow.IsCompleted());
    EXPECT_TRUE(screen->BonusOffered());
    EXPECT_TRUE(screen->View()->Q<Doc::Button>("bonus")->EnabledSelf());
    EXPECT_EQ(Text("bonus-label"), "x2 Reward");
    EXPECT_EQ(Text("amount"), "+100");
    EXPECT_EQ(ads.skipsSet, 0);

    // The fake now throws inside the flow. The exception must end as a logged warning, with the
    // leave guard and the in-flight flag released, or Next would stay blocked.
    ads.bonusThrows = true;
    flow = screen->PressBonus();
    scheduler.RunUntilIdle();
    ASSERT_TRUE(flow.IsCompleted());
    EXPECT_TRUE(log.Contains("[GameOverTeamScreen] match bonus flow recovered: ads exploded",
                             Platform::Engine::LogLevel::Warning));
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_FALSE(screen->BonusInFlight());
    EXPECT_TRUE(screen->View()->Q<Doc::Button>("next")->EnabledSelf());
}

TEST_F(GameOverTeamScreenTest, NextRunsTheLeaveOnceAndShowsLoading) {
    screen = BuildScreen();
    // The interstitial stays pending, so the second PressNext arrives while the first leave is
    // still running and must not request another ad.
    ads.interstitial = std::make_shared<Platform::Async::TaskCompletionSource<bool>>();
    screen->PressNext();
    screen->PressNext();
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(Text("next"), "Loading...");
    EXPECT_TRUE(environment.Called("report:game_over_team"));
    // Even when the interstitial resolves to false, the button gets its text back and can be
    // pressed again.
    ads.interstitial->TrySetResult(false);
    scheduler.RunUntilIdle();
    EXPECT_EQ(Text("next"), "Next");
    EXPECT_TRUE(screen->View()->Q<Doc::Button>("next")->EnabledSelf());
}

TEST_F(GameOverTeamScreenTest, CoveringDisablesTheWholeView) {
    screen = BuildScreen();
    screen->SetScreenCovered(true);
    EXPECT_FALSE(screen->View()->EnabledSelf());
    screen->SetScreenCovered(false);
    EXPECT_TRUE(screen->View()->EnabledSelf());
}

TEST_F(GameOverTeamScreenTest, PlayerNamesAreShownLiterally) {
    screen = BuildScreen();
    // A player's name may contain markup. Rich text is off for the label, so the tags appear as
    // typed in both the text and the tooltip.
    screen->AddPlayer("<color=red>Boss</color>", "cat.1");
    screen->AddPlayer("Ann", "wolf");
    Doc::Element* players = Named("players");
    ASSERT_EQ(players->ChildCount(), 2);
    auto* name = players->ChildAt(0)->Q<Doc::Label>();
    ASSERT_NE(name, nullptr);
    EXPECT_FALSE(name->RichText());
    EXPECT_EQ(name->Text(), "<color=red>Boss</color>");
    EXPECT_EQ(name->Tooltip(), "<color=red>Boss</color>");
    EXPECT_TRUE(players->ChildAt(0)->ClassListContains("player-card"));
    // The id "cat.1" picks the cat card despite its suffix, while "wolf" gets the duck card.
    EXPECT_EQ(ResultsToolkitPlayerCard::CardBackgroundPath("cat.1"), "UI/Lobby/Art/card-cat");
    EXPECT_EQ(ResultsToolkitPlayerCard::CardBackgroundPath("wolf"), "UI/Lobby/Art/card-duck");
    screen->ClearPlayers();
    EXPECT_EQ(players->ChildCount(), 0);
}

}  // namespace
}  // namespace HN::UI::Screens
