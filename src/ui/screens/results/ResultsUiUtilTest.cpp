/*
 * Drives the party check against a fake environment and room, with a scheduler that runs the task
 * to its end inside the test. A table of cases covers the verdicts: each case may set up the room
 * and change it during the waits, and names the expected outcome and number of observations. A
 * second fixture follows a lost party further, through leaving the room and reaching the main menu
 * or not. Both fixtures install their environment globally and reset the leave guard around each
 * test, so neither carries over.
 */
#include "ui/screens/results/ResultsUiUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/async/CanceledError.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "ui/screens/results/FakeResultsFlowEnvironment.h"
#include "ui/screens/results/ResultsLeaveGuard.h"

namespace HN::UI::Screens {
namespace {

// Counts matching lines, not occurrences; the check logs one such line per observation, so this
// gives the number of observations.
int CountLines(const Platform::Engine::LogCapture& log, const std::string& text) {
    int count = 0;
    for (const Platform::Engine::LogLine& line : log.Lines()) {
        count += line.text.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Lost and Kept are the results true and false, TimedOut is a fault and Superseded a cancellation.
enum class Outcome { Lost, Kept, TimedOut, Superseded };

struct PartyCase {
    const char* name;
    std::function<void(FakeResultsFlowEnvironment&)> start;
    // Called at the n-th delay (1-based), before the next observation.
    std::function<void(FakeResultsFlowEnvironment&, int)> between;
    Outcome outcome;
    // Observations that reach the log. A superseded pass is cancelled before it logs, so a change
    // made during the first wait gives 1.
    int observations;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// object's bytes.
void PrintTo(const PartyCase& party, std::ostream* out) { *out << party.name; }

class ResultsUiUtilTest : public ::testing::TestWithParam<PartyCase> {
protected:
    void SetUp() override {
        ResultsFlowEnvironment::Install(&environment);
        ResultsLeaveGuard::Reset();
        // Begun before a test reads Generation(), so the number passed to the check is the current
        // one.
        ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    }
    void TearDown() override {
        ResultsFlowEnvironment::Install(nullptr);
        ResultsLeaveGuard::Reset();
    }

    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    FakeResultsFlowEnvironment environment;
};

TEST_P(ResultsUiUtilTest, ObservationSequences) {
    const PartyCase& party = GetParam();
    if (party.start) {
        party.start(environment);
    }
    environment.onDelay = [this, &party](int n) {
        if (party.between) {
            party.between(environment, n);
        }
    };
    Platform::Async::Task<bool> check =
        ResultsUiUtil::TryLeaveDeadPartyToMainMenuAsync(ResultsLeaveGuard::Generation(), [] { return true; });
    scheduler.RunUntilIdle();
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_EQ(CountLines(log, "[Results] party check build=1.2.3"), party.observations);

    switch (party.outcome) {
        case Outcome::Lost:
            ASSERT_TRUE(check.IsSucceeded());
            EXPECT_TRUE(check.Result());
            EXPECT_TRUE(log.Contains("[Results] party loss confirmed"));
            EXPECT_TRUE(environment.Called("clear-round"));
            EXPECT_TRUE(environment.Called("clear-result"));
            break;
        case Outcome::Kept:
            ASSERT_TRUE(check.IsSucceeded());
            EXPECT_FALSE(check.Result());
            EXPECT_EQ(environment.room->leaves, 0);
            EXPECT_FALSE(environment.Called("load:MainMenu"));
            break;
        case Outcome::TimedOut:
            ASSERT_TRUE(check.IsFaulted());
            try {
                (void)check.Result();
                FAIL() << "a time-out was expected";
            } catch (const ResultsPartyCheckTimeout& timeout) {
                EXPECT_STREQ(timeout.what(), "Room status unavailable; stay on Results and retry Next");
            }
            EXPECT_EQ(environment.delays, 5) << "six observations, five waits between them";
            EXPECT_EQ(environment.room->leaves, 0);
            break;
        case Outcome::Superseded:
            ASSERT_TRUE(check.IsCanceled());
            try {
                (void)check.Result();
                FAIL() << "a cancellation was expected";
            } catch (const Platform::Async::CanceledError& cancelled) {
                EXPECT_STREQ(cancelled.what(), "Results party check superseded");
            }
            // The cancellation came before any verdict, so the room must be untouched.
            EXPECT_EQ(environment.room->leaves, 0);
            EXPECT_FALSE(environment.Called("load:MainMenu"));
            break;
    }
}

// A lone local member is not enough for a verdict at first sight: the check keeps waiting until a
// newer roster version confirms it.
void Alone(FakeResultsFlowEnvironment& e) { e.room->members = {"me"}; }
void NewRosterVersion(FakeResultsFlowEnvironment& e, int) { ++e.room->rosterVersion; }

// Some cases are best read in pairs. Alone with a new roster version leaves on the second
// observation; with an unchanged one it runs through six and times out. Starting without a room
// session counts as lost, while losing the session during a wait supersedes the check, because the
// room key no longer matches the captured one. The names become test names, so they must be unique
// and hold just letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    PartyChecks, ResultsUiUtilTest,
    ::testing::Values(
        PartyCase{"AloneThenANewRosterVersionLeaves", Alone, NewRosterVersion, Outcome::Lost, 2},
        PartyCase{"AnotherMemberKeepsAfterOneObservation",
                  [](FakeResultsFlowEnvironment& e) { e.room->members = {"me", "friend"}; }, nullptr, Outcome::Kept, 1},
        PartyCase{"NotInALobbyLeavesAtOnce", [](FakeResultsFlowEnvironment& e) { e.room->inLobby = false; }, nullptr,
                  Outcome::Lost, 1},
        PartyCase{"NoRoomSessionLeavesAtOnce", [](FakeResultsFlowEnvironment& e) { e.hasRoom = false; }, nullptr,
                  Outcome::Lost, 1},
        PartyCase{"AloneWithTheSameRosterVersionTimesOut", Alone, nullptr, Outcome::TimedOut, 6},
        PartyCase{"AnEmptyRosterTimesOut", [](FakeResultsFlowEnvironment& e) { e.room->members.clear(); }, nullptr,
                  Outcome::TimedOut, 6},
        PartyCase{"AnotherLobbySupersedes", Alone,
                  [](FakeResultsFlowEnvironment& e, int) { e.room->lobbyId = "other-lobby"; }, Outcome::Superseded, 1},
        PartyCase{"ANewMembershipSupersedes", Alone,
                  [](FakeResultsFlowEnvironment& e, int) { ++e.room->membership; }, Outcome::Superseded, 1},
        PartyCase{"AnotherLocalUserSupersedes", Alone,
                  [](FakeResultsFlowEnvironment& e, int) { e.room->localUser = "someone"; }, Outcome::Superseded, 1},
        PartyCase{"AConnectInFlightSupersedes", Alone,
                  [](FakeResultsFlowEnvironment& e, int) { e.room->connectInFlight = true; }, Outcome::Superseded, 1},
        PartyCase{"AnotherRoomSessionSupersedes", Alone,
                  [](FakeResultsFlowEnvironment& e, int) { e.hasRoom = false; }, Outcome::Superseded, 1},
        PartyCase{"AGuardResetSupersedes", Alone, [](FakeResultsFlowEnvironment&, int) { ResultsLeaveGuard::Reset(); },
                  Outcome::Superseded, 1}),
    [](const ::testing::TestParamInfo<PartyCase>& info) { return std::string(info.param.name); });

class ResultsPartyLeaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResultsFlowEnvironment::Install(&environment);
        ResultsLeaveGuard::Reset();
        ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    }
    void TearDown() override {
        ResultsFlowEnvironment::Install(nullptr);
        ResultsLeaveGuard::Reset();
    }
    // Raises the roster version at each wait, so a lone local player is observed twice: Wait
    // first, then Leave. The scheduler has run until idle before the task is returned, so callers
    // can read its result directly.
    Platform::Async::Task<bool> Check(std::function<bool()> alive = [] { return true; }) {
        environment.onDelay = [this](int) { ++environment.room->rosterVersion; };
        Platform::Async::Task<bool> check =
            ResultsUiUtil::TryLeaveDeadPartyToMainMenuAsync(ResultsLeaveGuard::Generation(), std::move(alive));
        scheduler.RunUntilIdle();
        return check;
    }

    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    FakeResultsFlowEnvironment environment;
};

TEST_F(ResultsPartyLeaveTest, ALostPartyLeavesTheRoomClearingTheIntentAndLoadsTheMainMenu) {
    Platform::Async::Task<bool> check = Check();
    ASSERT_TRUE(check.IsSucceeded());
    EXPECT_TRUE(check.Result());
    EXPECT_EQ(environment.room->leaves, 1);
    EXPECT_TRUE(environment.room->lastLeaveClearedIntent);
    EXPECT_TRUE(environment.Called("load:MainMenu"));
    // The lobby id is logged with at most eight characters, and the first observation must say
    // Wait.
    EXPECT_TRUE(log.Contains(
        "[Results] party check build=1.2.3 lobby=lobby-01 membership=3 owner=False members=1 local=True decision=Wait"));
    EXPECT_TRUE(log.Contains("members=1 local=True decision=Leave"));
}

TEST_F(ResultsPartyLeaveTest, WithoutARouterTheMainMenuScreenIsShown) {
    // With no router to load a scene, the check falls back to showing the main menu screen itself.
    environment.hasRouter = false;
    ASSERT_TRUE(Check().Result());
    EXPECT_TRUE(environment.Called("show:MainMenu"));
    EXPECT_FALSE(environment.Called("load:MainMenu"));
}

TEST_F(ResultsPartyLeaveTest, BackInALobbyAfterTheLeaveOrAGoneCallerNavigatesNowhere) {
    // The room still reports a lobby after the leave, so the main menu must not be loaded over it.
    environment.room->leaveLeavesLobby = false;
    ASSERT_TRUE(Check().Result()) << "the party was still judged lost";
    EXPECT_FALSE(environment.Called("load:MainMenu"));

    FakeResultsFlowEnvironment second;
    ResultsFlowEnvironment::Install(&second);
    // Out of a lobby, the verdict is Leave on the first observation, so alive is asked exactly
    // twice: once before that observation and once after the leave.
    second.room->inLobby = false;
    bool alive = true;
    second.hasRoom = true;
    // The caller goes while the room is being left.
    second.room->leaveThrows = false;
    Platform::Async::Task<bool> check = ResultsUiUtil::TryLeaveDeadPartyToMainMenuAsync(
        ResultsLeaveGuard::Generation(), [&alive] {
            const bool answer = alive;
            alive = false;  // alive for the observation, gone after the leave
            return answer;
        });
    scheduler.RunUntilIdle();
    ASSERT_TRUE(check.IsSucceeded());
    EXPECT_TRUE(check.Result());
    EXPECT_FALSE(second.Called("load:MainMenu"));
    // The global must not go on pointing at second, which is destroyed when this test body ends.
    ResultsFlowEnvironment::Install(&environment);
}

// The leave's error passes through the check, and the navigation, which comes after the leave,
// never happens.
TEST_F(ResultsPartyLeaveTest, AFailedRoomLeaveFaultsTheCheck) {
    environment.room->leaveThrows = true;
    Platform::Async::Task<bool> check = Check();
    ASSERT_TRUE(check.IsFaulted());
    EXPECT_FALSE(environment.Called("load:MainMenu"));
}

}  // namespace
}  // namespace HN::UI::Screens
