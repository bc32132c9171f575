/*
 * Runs the leave sequence against a fake environment, fake ads and a fake screen, then checks the
 * destination, what Next went through and whether the guard is free. A press starts a run and the
 * test scheduler drains it, unless the interstitial is held open; then the run waits until the
 * test answers. The environment records its calls as strings, from which the tests read the road
 * taken.
 */
#include "ui/screens/results/ResultsLeaveSequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "ui/screens/results/FakeResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsLeaveGuard.h"

namespace HN::UI::Screens {
namespace {

// What a results screen shows of the sequence.
struct FakeScreen {
    // Cleared by a test to play a screen destroyed during a run.
    bool alive = true;
    bool adResolved = false;
    std::vector<bool> pending;  // every SetNextButtonPending in order
};

class ResultsLeaveSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The installed pointers refer to the fixture's own members, so TearDown takes them out
        // again before those are destroyed.
        ResultsFlowEnvironment::Install(&environment);
        ResultsAdsPort::Install(&ads);
        ResultsLeaveGuard::Reset();
        environment.room->members = {"me", "friend"};  // a party that stays
    }
    void TearDown() override {
        ResultsFlowEnvironment::Install(nullptr);
        ResultsAdsPort::Install(nullptr);
        ResultsLeaveGuard::Reset();
    }

    // Builds the request of either screen: co-op reports the press and has the solo shortcut,
    // versus has a log line instead.
    ResultsLeaveRequest Request(bool coop = true) {
        ResultsLeaveRequest request;
        request.surface = coop ? "game_over_team" : "game_over_pvp";
        request.reportPress = coop;
        request.soloShortcut = coop;
        request.logLine = coop ? "" : "[GameOverPvpScreen] Next pressed - return to lobby";
        request.warningPrefix = coop ? "[GameOverTeamScreen] ResultFlow recovered: " : "[GameOverPvpScreen] ResultFlow recovered: ";
        // The callbacks share ownership of the screen. Tests that start over assign a new value
        // into the same object, so callbacks and test keep looking at one screen.
        std::shared_ptr<FakeScreen> seen = screen;
        request.alive = [seen] { return seen->alive; };
        request.setNextButtonPending = [seen](bool pending) { seen->pending.push_back(pending); };
        request.adResolved = [seen] { return seen->adResolved; };
        request.markAdResolved = [seen] { seen->adResolved = true; };
        return request;
    }
    // On return the run has gone as far as it can: to its end, or to a held interstitial.
    Platform::Async::Task<void> Press(bool coop = true) {
        Platform::Async::Task<void> run = ResultsLeaveSequence::RunAsync(Request(coop));
        scheduler.RunUntilIdle();
        return run;
    }
    // With a completion source in place the fake's answer stays open; without one the fake lets
    // the leave go on at once.
    void HoldInterstitial() { ads.interstitial = std::make_shared<Platform::Async::TaskCompletionSource<bool>>(); }
    void AnswerInterstitial(bool mayLeave) {
        ads.interstitial->TrySetResult(mayLeave);
        // Taken away after the answer, so a later press does not wait on it.
        ads.interstitial.reset();
        scheduler.RunUntilIdle();
    }

    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    FakeResultsFlowEnvironment environment;
    FakeResultsAdsPort ads;
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
};

// The plain road: the ad lets the player go, the party of two passes the check, the match data is
// cleared and the Lobby loads.
TEST_F(ResultsLeaveSequenceTest, APartyThatStaysGoesToTheLobbyAndNextStaysDisabled) {
    Platform::Async::Task<void> run = Press();
    ASSERT_TRUE(run.IsSucceeded());
    EXPECT_EQ(ads.acknowledged, 1);
    EXPECT_TRUE(screen->adResolved);
    EXPECT_TRUE(environment.Called("report:game_over_team"));
    EXPECT_TRUE(environment.Called("clear-round"));
    EXPECT_TRUE(environment.Called("clear-result"));
    EXPECT_EQ(environment.room->matchesFinished, 1);
    EXPECT_TRUE(environment.Called("load:Lobby"));
    // One entry means Next was disabled once and not enabled again.
    EXPECT_EQ(screen->pending, std::vector<bool>{true}) << "a run that navigated keeps Next disabled";
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
}

// The first run waits in the interstitial and holds the guard, so the second press ends before the
// press report and the ad request. That is why both counts stay at 1.
TEST_F(ResultsLeaveSequenceTest, TwoQuickPressesRunOneLeave) {
    HoldInterstitial();
    Platform::Async::Task<void> first = Press();
    Platform::Async::Task<void> second = Press();
    EXPECT_TRUE(second.IsCompleted()) << "the second press returns at once";
    EXPECT_EQ(ads.interstitials, 1);
    EXPECT_EQ(std::count(environment.calls.begin(), environment.calls.end(), "report:game_over_team"), 1);
    AnswerInterstitial(true);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(std::count(environment.calls.begin(), environment.calls.end(), "load:Lobby"), 1);
}

// A refused ad ends the run without marking the ad resolved. Next goes from disabled back to
// enabled, and the second press walks through the ad block again.
TEST_F(ResultsLeaveSequenceTest, AnUnconfirmedInterstitialKeepsThePlayerWithNextEnabledAndAsksAgain) {
    HoldInterstitial();
    Press();
    AnswerInterstitial(false);
    EXPECT_EQ(screen->pending, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_FALSE(screen->adResolved);
    EXPECT_FALSE(environment.Called("load:Lobby"));

    Press();
    // One acknowledgement per press: the first had no old advertisement to retire, but the
    // sequence does not distinguish the two.
    EXPECT_EQ(ads.acknowledged, 2) << "the next press first retires the old advertisement";
    EXPECT_EQ(ads.interstitials, 2);
    EXPECT_TRUE(environment.Called("load:Lobby"));
}

// An ad resolved earlier skips the whole ad block, the acknowledgement included, not just the
// interstitial.
TEST_F(ResultsLeaveSequenceTest, AnAnsweredInterstitialIsNotAskedAgainOnThisScreen) {
    screen->adResolved = true;
    Press();
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_EQ(ads.acknowledged, 0);
}

// There is no room here, so the Lobby has to be reached without one; the missing log line shows
// that the party check did not run.
TEST_F(ResultsLeaveSequenceTest, ASoloMatchReturnsToTheLobbyAsASoloGameWithoutThePartyCheck) {
    environment.lastMatchWasSolo = true;
    environment.hasRoom = false;
    Press();
    EXPECT_TRUE(environment.Called("solo:Singleplay"));
    EXPECT_FALSE(log.Contains("[Results] party check"));
    EXPECT_TRUE(environment.Called("load:Lobby"));
}

// The last match is marked solo on purpose: the versus request does not carry the shortcut, so the
// party check must run all the same, and the party of two passes it.
TEST_F(ResultsLeaveSequenceTest, TheVersusScreenHasNoReportNoSoloShortcutAndItsLogLine) {
    environment.lastMatchWasSolo = true;
    Press(false);
    EXPECT_FALSE(environment.Called("report:game_over_pvp"));
    EXPECT_FALSE(environment.Called("solo:Singleplay"));
    EXPECT_TRUE(log.Contains("[GameOverPvpScreen] Next pressed - return to lobby"));
    EXPECT_TRUE(log.Contains("[Results] party check"));
    EXPECT_TRUE(environment.Called("load:Lobby"));
}

// Handing over to the logout counts as moving the player on, so Next stays disabled although no
// scene was loaded by the sequence.
TEST_F(ResultsLeaveSequenceTest, APendingLogoutReportsLogoutAndGoesNowhereElse) {
    environment.pendingLogout = true;
    Press();
    EXPECT_TRUE(environment.Called("destination:logout"));
    EXPECT_FALSE(environment.Called("load:Lobby"));
    EXPECT_FALSE(log.Contains("[Results] party check"));
    EXPECT_EQ(screen->pending, std::vector<bool>{true});
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
}

// Walks down the fallbacks: first a router whose build lacks the Lobby, then no router at all.
TEST_F(ResultsLeaveSequenceTest, NavigationFallsBackToTheMainMenuSceneThenTheMainMenuScreen) {
    environment.lobbyInBuild = false;
    Press();
    EXPECT_TRUE(environment.Called("destination:main_menu"));
    EXPECT_TRUE(environment.Called("load:MainMenu"));

    // Both are started over, or the destination recorded by the first half would satisfy the
    // second, and the ad would still count as resolved.
    environment.calls.clear();
    *screen = FakeScreen{};
    environment.hasRouter = false;
    Press();
    EXPECT_TRUE(environment.Called("destination:main_menu"));
    EXPECT_TRUE(environment.Called("show:MainMenu"));
}

// One member is left, and each delay advances the roster version, which lets the check conclude
// that the party is gone instead of timing out. It leaves the room once and loads the main menu
// itself.
TEST_F(ResultsLeaveSequenceTest, ALostPartyGoesToTheMainMenuThroughTheCheck) {
    environment.room->members = {"me"};
    environment.onDelay = [this](int) { ++environment.room->rosterVersion; };
    Press();
    EXPECT_TRUE(environment.Called("destination:main_menu"));
    EXPECT_TRUE(environment.Called("load:MainMenu"));
    EXPECT_FALSE(environment.Called("load:Lobby"));
    EXPECT_EQ(environment.room->leaves, 1);
}

// With an empty member list the check cannot settle whether the party is there and gives up with
// an exception. The run catches it, logs it behind the screen's prefix and enables Next.
TEST_F(ResultsLeaveSequenceTest, ATimedOutPartyCheckIsLoggedAndNextComesBack) {
    environment.room->members.clear();
    Press();
    EXPECT_TRUE(log.Contains("[GameOverTeamScreen] ResultFlow recovered: Room status unavailable; stay on Results and retry Next",
                             Platform::Engine::LogLevel::Warning));
    EXPECT_EQ(screen->pending, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_FALSE(environment.Called("load:Lobby"));
}

// A load the router refuses leaves the player on the results with Next
// usable and the reason in the log, the Lobby road and the main-menu
// fallback alike; the next press tries again.
TEST_F(ResultsLeaveSequenceTest, ARefusedSceneLoadGivesNextBackAndSaysWhy) {
    struct Case {
        bool lobbyInBuild;
        const char* load;
        const char* reason;
    };
    for (const Case& refused :
         {Case{true, "load:Lobby", "The scene router refused to load Lobby; stay on Results and retry Next"},
          Case{false, "load:MainMenu",
               "The scene router refused to load MainMenu; stay on Results and retry Next"}}) {
        SCOPED_TRACE(refused.load);
        // The log is not cleared between the cases, but their reasons name different scenes, so
        // the first warning cannot satisfy the second case.
        environment.calls.clear();
        environment.lobbyInBuild = refused.lobbyInBuild;
        environment.routerRefuses = true;
        *screen = FakeScreen{};
        Press();
        EXPECT_TRUE(environment.Called(refused.load));
        EXPECT_TRUE(log.Contains(std::string("[GameOverTeamScreen] ResultFlow recovered: ") + refused.reason,
                                 Platform::Engine::LogLevel::Warning));
        EXPECT_EQ(screen->pending, (std::vector<bool>{true, false})) << "Next must not stay on Loading";
        EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());

        environment.routerRefuses = false;
        environment.calls.clear();
        Press();
        EXPECT_TRUE(environment.Called(refused.load)) << "the next press tries again";
        // The screen was not started over between the presses, so the history grows: disabled,
        // enabled after the refusal, and disabled for good by the retry that got through.
        EXPECT_EQ(screen->pending, (std::vector<bool>{true, false, true}));
    }
}

// The refusal happens inside the party check, after the room was left. It arrives as an exception,
// yet the player sees the same outcome as with a refusal in the sequence's own steps.
TEST_F(ResultsLeaveSequenceTest, AMainMenuRefusedAfterALostPartyGivesNextBackAndSaysWhy) {
    environment.room->members = {"me"};
    environment.onDelay = [this](int) { ++environment.room->rosterVersion; };
    environment.routerRefuses = true;
    Press();
    EXPECT_EQ(environment.room->leaves, 1);
    EXPECT_TRUE(environment.Called("load:MainMenu"));
    EXPECT_FALSE(environment.Called("load:Lobby"));
    EXPECT_TRUE(
        log.Contains("[GameOverTeamScreen] ResultFlow recovered: The scene router refused to load MainMenu; "
                     "stay on Results and retry Next",
                     Platform::Engine::LogLevel::Warning));
    EXPECT_EQ(screen->pending, (std::vector<bool>{true, false}));
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
}

// The room's own exception passes through the party check up to the run's catch, which still gives
// back both Next and the guard.
TEST_F(ResultsLeaveSequenceTest, AFailedRoomLeaveStillFreesTheGuard) {
    environment.room->members = {"me"};
    environment.room->inLobby = false;
    environment.room->leaveThrows = true;
    Press();
    EXPECT_TRUE(log.Contains("[GameOverTeamScreen] ResultFlow recovered: leave failed"));
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_EQ(screen->pending, (std::vector<bool>{true, false}));
}

// The old run holds generation g, Reset makes it g+1 and the new leave g+2. When the ad is
// answered, the old run finds itself outdated, stops before the session steps, skips enabling
// Next, and its End(g) matches nothing.
TEST_F(ResultsLeaveSequenceTest, AGuardResetMidRunLeavesTheNewScreenAlone) {
    HoldInterstitial();
    Press();
    ResultsLeaveGuard::Reset();  // a new results scene
    ASSERT_TRUE(ResultsLeaveGuard::TryBegin());  // the new screen's own leave
    AnswerInterstitial(true);
    EXPECT_TRUE(ResultsLeaveGuard::IsInFlight()) << "the old run must not free the new run's guard";
    EXPECT_EQ(screen->pending, std::vector<bool>{true}) << "nor touch Next";
    EXPECT_FALSE(environment.Called("load:Lobby"));
}

// Here the generation is still current and only the screen is gone. The steps stop and Next is
// left untouched, but End matches, so the next screen finds the guard free.
TEST_F(ResultsLeaveSequenceTest, AScreenGoneDuringTheInterstitialEndsTheRunQuietly) {
    HoldInterstitial();
    Press();
    screen->alive = false;
    AnswerInterstitial(true);
    EXPECT_FALSE(environment.Called("load:Lobby"));
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_EQ(screen->pending, std::vector<bool>{true});
}

}  // namespace
}  // namespace HN::UI::Screens
