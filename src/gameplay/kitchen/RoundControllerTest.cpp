/*
 * Drives a server's round controller through whole matches in an in-memory rig: party wait,
 * countdown, teaching orders, clock, end and stars, series of rounds and replay recording.
 * Building a rig starts the server, which starts a match or a party wait at once, so session fakes
 * go in before the rig, and a test that needs a fresh start ends the running match first. Time
 * moves in three ways: setting the tick clock for the countdown, ServerStep for the round clock,
 * and Frames for whole updates. Results are read from synced values, presentation calls, report
 * events and log lines. Statics in MatchRoundSession outlive a rig, so tests reset them.
 */
#include "gameplay/kitchen/RoundController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "gameplay/kitchen/MatchRoundSession.h"
#include "gameplay/kitchen/MatchTestRig.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Testing::MatchRig;
using Testing::MatchRigOptions;

// The session around the match: a room with its committed members, which
// networking client is which member, who has loaded, and the save's
// taught recipes.
class FakeSession : public MatchSessionHooks {
public:
    // These fields are read live through the hooks, so a test can change the room in the middle of
    // a wait and the controller sees it on a later frame.
    bool inLobby = false;
    bool solo = false;
    // The roster pinned for the match, which the barrier waits for. It is separate from members,
    // the room as it is now: a player who leaves drops out of members while still being expected
    // from committed.
    std::optional<std::vector<std::string>> committed;
    std::optional<std::vector<std::string>> members;
    // Must be raised by hand when members changes: the controller tells one roster snapshot from
    // the next by this number.
    int rosterVersion = 0;
    // Networking client id to member id. A client without an entry resolves to nullopt.
    std::map<int, std::string> puids;
    std::set<int> loaded;
    // The burger counts as taught by default, so a test that is not about teaching gets no intro
    // for it. Teaching tests replace the set.
    std::set<std::string> taught = {"burger", "toast", "tea"};
    // One log for exit arming, exit requests and taught dishes, so a test can check their order as
    // well as their text.
    std::vector<std::string> calls;
    bool customMap = false;
    bool sourceJson = false;

    // Installs itself as the session hooks for its lifetime. Declare it before the rig, so that
    // the start inside the rig's construction already sees it and it is still there while the rig
    // is torn down.
    FakeSession() { Install(this); }
    ~FakeSession() override { Install(nullptr); }

    bool IsInLobby() const override { return inLobby; }
    std::string LobbyId() const override { return "lobby-7"; }
    int CurrentMatchEpoch() const override { return 3; }
    std::optional<std::vector<std::string>> TryPinCommittedMatchRoster() override { return committed; }
    int RosterSnapshotVersion() const override { return rosterVersion; }
    std::optional<std::vector<std::string>> ResolveMemberIds() const override { return members; }
    std::optional<std::string> TryGetClientPuid(int clientId) const override {
        const auto found = puids.find(clientId);
        return found != puids.end() ? std::optional<std::string>(found->second) : std::nullopt;
    }
    bool HasClientLoadedCurrentMatch(int clientId) const override { return loaded.count(clientId) != 0; }
    void ArmMatchExit(const std::string& lobbyId, int epoch) override {
        calls.push_back("arm " + lobbyId + " " + std::to_string(epoch));
    }
    void RequestMatchExit(const std::string& reason) override { calls.push_back("exit " + reason); }
    bool ResolveIsSingleplay() const override { return solo; }
    bool IsCustomMapContext() const override { return customMap; }
    bool HasSourceJson() const override { return sourceJson; }
    bool IsRecipeTaught(const std::string& dish) const override { return taught.count(dish) != 0; }
    // Returns true only the first time a dish is marked, as insert reports whether the set grew.
    // The call is logged either way, so a repeated mark would show in calls.
    bool MarkRecipeTaught(const std::string& dish) override {
        calls.push_back("taught " + dish);
        return taught.insert(dish).second;
    }
};

// The count is of remote clients; the host plays too, so a match has clients + 1 players.
MatchRigOptions WithRound(int clients = 1) {
    MatchRigOptions options;
    options.clients = clients;
    options.withRound = true;
    return options;
}

class RoundControllerTest : public ::testing::Test {
protected:
    // The series of rounds lives in statics that survive scene loads, and so would carry a round
    // number from one test into the next.
    void SetUp() override { MatchRoundSession::ResetStatics(); }
    void TearDown() override { MatchRoundSession::ResetStatics(); }

    // Moves the clock but runs nothing. The controller notices the new tick at its next step.
    static void SetTick(MatchRig& rig, std::uint32_t tick) { rig.Host().Clock().SetTick(tick); }

    // Runs the countdown out: the first step at or past the start tick begins gameplay.
    static void BeginGameplay(MatchRig& rig) {
        // A step of zero seconds starts play without spending any of the clock, because the step
        // that begins gameplay also counts its own time. Tests can therefore reckon from the full
        // 180 s.
        RoundController& round = *rig.Server().round;
        SetTick(rig, round.GameplayStartTick());
        round.ServerStep(0.0f);
    }
};

TEST_F(RoundControllerTest, CountsDownOnTheTickClockThenStartsTheOrders) {
    MatchRig rig(WithRound());
    rig.level->orderPool = {{"burger", 1.0f}};
    RoundController& round = *rig.Server().round;
    OrderService& orders = *rig.Server().orders;
    ASSERT_TRUE(round.MatchActive.Value()) << "no room to wait for: the match starts with the server";
    // Played once, then started again now that the client is connected, to see what reaches it.
    BeginGameplay(rig);
    // Ends the match the server began while the rig was being built, so that the next StartMatch
    // is a second start whose changes reach a connected client.
    round.EndMatch(false);
    rig.Sync();
    rig.presentation.calls.clear();
    round.StartMatch();
    rig.Sync();
    EXPECT_EQ(rig.presentation.Count("countdown"), 2) << "the host's client and the remote one";
    const std::uint32_t start = round.MovingPlatformEpochTick.Value();
    EXPECT_EQ(round.GameplayStartTick(), start + 135) << "4.5 s at 30 ticks per second";
    EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 180.0f);
    EXPECT_TRUE(round.MovingPlatformEpochReady.Value());
    // The generation rises with each match start, and this is the second: one with the server, one
    // above.
    EXPECT_EQ(round.MovingPlatformEpochGeneration.Value(), 2u);
    EXPECT_EQ(round.CurrentRoundIndex.Value(), 1);

    struct Case {
        std::uint32_t ticksIn;
        float secondsLeft;
    };
    // Seconds left come from ticks, not from step times: 100 ticks in leaves 135 - 100 = 35 ticks,
    // or 35/30 s. The steps of 0.5 s below must change neither the countdown nor the round clock.
    const Case cases[] = {{1, 134.0f / 30.0f}, {100, 35.0f / 30.0f}, {134, 1.0f / 30.0f}};
    for (const Case& c : cases) {
        SetTick(rig, start + c.ticksIn);
        round.ServerStep(0.5f);
        EXPECT_NEAR(round.CountdownSecondsLeft.Value(), c.secondsLeft, 1e-6f) << "tick " << c.ticksIn;
        EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 180.0f) << "the clock waits for the countdown";
        EXPECT_FALSE(orders.IsGenerating());
    }
    SetTick(rig, start + 135);
    // The step that reaches the start tick also runs the clock, so its 0.5 s comes off at once:
    // 180 - 0.5 = 179.5.
    round.ServerStep(0.5f);
    EXPECT_TRUE(round.GameplayBegun());
    EXPECT_EQ(round.CountdownSecondsLeft.Value(), 0.0f);
    EXPECT_TRUE(orders.IsGenerating());
    EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 179.5f);
    EXPECT_TRUE(rig.report.Has("match_start 2 level_test"));

    rig.Sync();
    RoundController& remote = *rig.OnClient(0).round;
    EXPECT_TRUE(remote.MatchActive.Value());
    EXPECT_EQ(rig.presentation.Count("music"), 2) << "the host's client and the remote one";
    EXPECT_EQ(rig.presentation.Count("warm particles"), 2);
}

TEST_F(RoundControllerTest, TheClockRunsOutIntoStarsFromTheThresholds) {
    struct Case {
        int clients;
        int score;
        int stars;
        int thresholds[3];
    };
    // Scores sit on or one below a target to show that reaching it is enough: 104 misses 105 and
    // gets one star, 140 gets all three, 90 misses 91, 204 gets two. One and two players share
    // targets. The rows for three and four fit factors of 1.3 and 1.95 with the fraction dropped,
    // as in 105 x 1.95 = 204.75, giving 204.
    const Case cases[] = {
        {0, 104, 1, {70, 105, 140}},
        {1, 140, 3, {70, 105, 140}},
        {2, 90, 0, {91, 136, 182}},
        {3, 204, 2, {136, 204, 273}},
    };
    for (const Case& c : cases) {
        MatchRig rig(WithRound(c.clients));
        RoundController& round = *rig.Server().round;
        OrderService& orders = *rig.Server().orders;
        // The rig's match is already counting down, but orders come from the pool once play
        // begins, so filling it here is early enough.
        rig.level->orderPool = {{"burger", 1.0f}};
        BeginGameplay(rig);
        orders.GenerateOrder();
        orders.GenerateOrder();
        rig.Server().score->Award(TeamType::Blue, c.score);
        orders.TickExpiry(40.0f);  // both burgers expire: 2 x 10 points
        // Gives back what the two expired orders cost, so the final score is the row's own: 104 -
        // 20 + 20 = 104. The two expiries still show in the report and the payload.
        rig.Server().score->Award(TeamType::Blue, 20);

        // Stops one second short, so the next step lands exactly on zero and shows that zero
        // itself ends the match.
        round.ServerStep(179.0f);
        EXPECT_TRUE(round.MatchActive.Value());
        round.ServerStep(1.0f);
        EXPECT_FALSE(round.MatchActive.Value()) << c.clients;
        EXPECT_EQ(round.TimeRemaining.Value(), 0.0f);
        EXPECT_EQ(round.FinalStars.Value(), c.stars) << c.clients << " clients, score " << c.score;
        EXPECT_EQ(round.FinalPlayerCount.Value(), c.clients + 1);
        EXPECT_EQ(round.FinalStarThreshold1.Value(), c.thresholds[0]);
        EXPECT_EQ(round.FinalStarThreshold2.Value(), c.thresholds[1]);
        EXPECT_EQ(round.FinalStarThreshold3.Value(), c.thresholds[2]);
        EXPECT_EQ(orders.PendingCount(), 0) << "the orders are cleared";
        EXPECT_FALSE(orders.IsGenerating());
        // One star is enough for a win. The report line then carries the score, the first target
        // and the number of expired orders.
        const std::string result = c.stars > 0 ? "win" : "lose";
        EXPECT_TRUE(rig.report.Has("timeout_resolved " + result + " " + std::to_string(c.score) + " " +
                                   std::to_string(c.thresholds[0]) + " 2"));

        const MatchOverPayload payload =
            RoundController::BuildMatchOverPayload(rig.Server().score, &round, &orders, false, "Level_Test");
        // The 2 in fifth place is the expired orders; the pair of ones before the level name is
        // round 1 of 1.
        EXPECT_EQ(payload, MatchOverPayload(c.score, 0, c.stars, 0, 2, 0, 0, c.thresholds[0], c.thresholds[1],
                                            c.thresholds[2], c.clients + 1, false, false, 1, 1, "Level_Test"));
    }
}

TEST_F(RoundControllerTest, ClientsHearTheEndWithTheStarsOfTheMatch) {
    MatchRig rig(WithRound());
    BeginGameplay(rig);
    // 150 is past the top target of 140 for two players, hence three stars and the win cue.
    rig.Server().score->Award(TeamType::Blue, 150);
    rig.Server().round->EndMatch(false);
    // Cleared after the end but before any frame runs, so what follows is just what the clients
    // play when the change reaches them: three calls on each of two clients, six in all.
    rig.presentation.calls.clear();
    rig.Frames(3);
    EXPECT_EQ(rig.presentation.calls.size(), 6u);
    EXPECT_EQ(rig.presentation.Count("music stop"), 2) << "on the host's client and the remote one";
    EXPECT_EQ(rig.presentation.Count("cue win"), 2);
    EXPECT_EQ(rig.presentation.Count("cue star claim"), 2);
    EXPECT_EQ(rig.OnClient(0).round->FinalStars.Value(), 3);
    EXPECT_FALSE(rig.report.Has("timeout_resolved win 150 70 0")) << "not ended by the clock";
    EXPECT_TRUE(rig.report.Has("match_end 150 3"));
}

#if HOBNOOK_DEV_TOOLS
TEST_F(RoundControllerTest, ADeveloperRunsClockReplacesTheLevelsUntilItIsCleared) {
    // The override is static: it applies to rigs built later and lasts until it is cleared, so it
    // is set back to 0 before the test ends.
    RoundController::SetRoundSecondsOverride(20.0f);
    {
        MatchRig rig(WithRound());
        RoundController& round = *rig.Server().round;
        BeginGameplay(rig);
        round.EndMatch(false);
        round.StartMatch();
        EXPECT_FLOAT_EQ(round.RoundSeconds(), 20.0f);
        EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 20.0f);
        // The restart set a new start tick, so the countdown has to be run out again before the
        // clock moves.
        BeginGameplay(rig);
        round.ServerStep(19.0f);
        EXPECT_TRUE(round.MatchActive.Value());
        round.ServerStep(1.0f);
        EXPECT_FALSE(round.MatchActive.Value()) << "the short clock ends the round";
    }
    RoundController::SetRoundSecondsOverride(0.0f);
    MatchRig rig(WithRound());
    RoundController& round = *rig.Server().round;
    round.EndMatch(false);
    round.StartMatch();
    EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 180.0f) << "cleared: the level's own clock";
}
#endif

TEST_F(RoundControllerTest, TeachingOrdersFreezeTheClockUntilDelivered) {
    FakeSession session;
    session.solo = true;
    session.taught = {"burger"};
    MatchRig rig(WithRound());
    rig.level->orderPool = {{"soup", 1.0f}, {"burger", 2.0f}, {"toast", 1.0f}};
    // The match started with the server, before the pool above: build the queue again.
    RoundController& round = *rig.Server().round;
    OrderService& orders = *rig.Server().orders;
    round.BuildIntroQueue();
    // The queue keeps the pool's order and leaves out dishes already taught, here the burger. The
    // pool's weights play no part.
    EXPECT_EQ(round.IntroQueue(), (std::deque<std::string>{"soup", "toast"}));

    BeginGameplay(rig);
    EXPECT_TRUE(round.IntroActive.Value());
    EXPECT_EQ(round.IntroRecipeOutput.Value(), "soup");
    EXPECT_FALSE(orders.IsGenerating());
    round.ServerStep(30.0f);
    EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 180.0f) << "frozen while a teaching order is open";
    orders.TickExpiry(30.0f);
    EXPECT_EQ(orders.PendingCount(), 1) << "teaching orders do not expire while open";

    // Delivering the open teaching order marks its dish as taught and opens the next one within
    // the same call; no server step is needed in between.
    EXPECT_TRUE(orders.MatchDelivery({"soup", {"water", "carrot", "plate"}, {}}, TeamType::Blue, 0));
    EXPECT_EQ(rig.Server().score->BlueScore(), 0) << "no points for a teaching order";
    EXPECT_EQ(orders.SuccessCount(), 0);
    EXPECT_EQ(round.IntroRecipeOutput.Value(), "toast");
    // The last teaching order closes the intro: normal orders begin and the clock runs from its
    // full 180 s, so one second later it reads 179.
    EXPECT_TRUE(orders.MatchDelivery({"toast", {}, {}}, TeamType::Blue, 0));
    EXPECT_EQ(session.calls, (std::vector<std::string>{"taught soup", "taught toast"}));
    EXPECT_FALSE(round.IntroActive.Value());
    EXPECT_TRUE(orders.IsGenerating());
    round.ServerStep(1.0f);
    EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 179.0f);
}

TEST_F(RoundControllerTest, ARefusedTeachingOrderIsSkippedAndATutorialLevelNeverEnds) {
    FakeSession session;
    session.solo = true;
    session.taught = {};
    MatchRig rig(WithRound());
    RoundController& round = *rig.Server().round;
    LogCapture log;
    rig.level->orderPool = {{"pizza", 1.0f}};  // not in the recipe book
    round.BuildIntroQueue();
    // The refused order is passed over inside the step that begins play. With the queue then
    // empty, the round starts as if there had been no intro.
    BeginGameplay(rig);
    EXPECT_TRUE(log.Contains("[RoundController] intro for 'pizza' skipped \u2014 order spawn refused",
                             LogLevel::Warning));
    EXPECT_FALSE(round.IntroActive.Value());
    EXPECT_TRUE(rig.Server().orders->IsGenerating()) << "with every teaching order refused the round starts";

    rig.level->freezeMatchTimer = true;
    round.BuildIntroQueue();
    EXPECT_TRUE(round.IntroQueue().empty()) << "no teaching orders in a tutorial level";
    // Far more than the 180 s of the clock, so a timer that ran at all would have ended the match.
    round.ServerStep(500.0f);
    EXPECT_TRUE(round.MatchActive.Value());
    EXPECT_FLOAT_EQ(round.TimeRemaining.Value(), 180.0f);
}

TEST_F(RoundControllerTest, NoLevelNoMatchAndACustomMapDefersTheStart) {
    {
        FakeSession session;
        // A custom map whose source is still to be applied holds back the start that comes with
        // the server. Once the source is no longer pending, RestartMatchForUgc starts the match.
        session.customMap = true;
        session.sourceJson = true;
        LogCapture log;
        MatchRig rig(WithRound());
        EXPECT_FALSE(rig.Server().round->MatchActive.Value());
        EXPECT_TRUE(log.Contains("[RoundController] Deferred StartMatch \u2014 pending custom map apply "
                                 "(hasJson=True layoutReady=True)"));
        session.sourceJson = false;
        rig.Server().round->RestartMatchForUgc();
        EXPECT_TRUE(rig.Server().round->MatchActive.Value());
    }
    MatchRig rig(WithRound());
    RoundController& round = *rig.Server().round;
    // The match must be over first, or the check below that no match is active would see the one
    // begun with the server.
    round.EndMatch(false);
    LogCapture log;
    round.BindLevel(nullptr);
    round.StartMatch();
    EXPECT_FALSE(round.MatchActive.Value());
    EXPECT_TRUE(log.Contains("[RoundController] No LevelConfig bound for this scene", LogLevel::Error));
    // With no score, round or orders to read, counts fall back to 0, players and rounds to 1, and
    // each star target to MissingThreshold, which no ordinary score reaches.
    const MatchOverPayload payload = RoundController::BuildMatchOverPayload(nullptr, nullptr, nullptr, true, "Pvp_1");
    EXPECT_EQ(payload, MatchOverPayload(0, 0, 0, 0, 0, 0, 0, 2147483647, 2147483647, 2147483647, 1, true, false, 1,
                                        1, "Pvp_1"));
}

TEST_F(RoundControllerTest, ARecordOfAMatchThatNeverEndedTakesItsTargetsFromTheLevel) {
    MatchRig rig(WithRound());
    RoundController& round = *rig.Server().round;
    // 110 lies between the second target, 105, and the third, 140, so the record earns two stars
    // although EndMatch never stored any.
    rig.Server().score->Award(TeamType::Blue, 110);
    const MatchOverPayload payload =
        RoundController::BuildMatchOverPayload(rig.Server().score, &round, rig.Server().orders, false, "L");
    EXPECT_EQ(payload.StarThreshold1, 70);
    EXPECT_EQ(payload.StarThreshold3, 140);
    EXPECT_EQ(payload.Stars, 2);
    // The record gives one player here, while a match that has ended with one remote client gives
    // two. The targets are the same for both counts.
    EXPECT_EQ(payload.PlayerCount, 1);
}

TEST_F(RoundControllerTest, ASeriesOfRoundsNumbersEachStart) {
    MatchRig rig(WithRound());
    RoundController& round = *rig.Server().round;
    round.SetTotalRounds(3);
    // The running match began as a single round, so the series of three takes effect with the next
    // start.
    round.EndMatch(false);
    round.StartMatch();
    EXPECT_EQ(round.CurrentRoundIndex.Value(), 1);
    EXPECT_EQ(MatchRoundSession::TotalRounds, 3);
    round.EndMatch(false);
    EXPECT_TRUE(round.IsInterimRoundEnd());
    EXPECT_TRUE(RoundController::BuildMatchOverPayload(nullptr, &round, nullptr, false, "L").IsRoundSummary);
    // Advancing raises the round number and StartMatch keeps it, so starting a match within a
    // series does not count a round twice.
    round.AdvanceToNextRound();
    EXPECT_EQ(round.CurrentRoundIndex.Value(), 2);
    round.StartMatch();
    EXPECT_EQ(round.CurrentRoundIndex.Value(), 2);
    round.AdvanceToNextRound();
    round.StartMatch();
    EXPECT_EQ(round.CurrentRoundIndex.Value(), 3);
    EXPECT_FALSE(round.IsInterimRoundEnd());
    // Advancing past the last round closes the series, so a later match does not carry on from its
    // numbers.
    round.AdvanceToNextRound();
    EXPECT_FALSE(MatchRoundSession::HasActiveSeries());
}

class StartBarrierTest : public RoundControllerTest {
protected:
    // Member ids: the host's own client is "A", the remote client "B".
    void MapClients(MatchRig& rig) {
        session.puids[rig.Host().LocalClientId()] = "A";
        session.puids[rig.Client(0).LocalClientId()] = "B";
    }

    FakeSession session;
    LogCapture log;
};

TEST_F(StartBarrierTest, WaitsForEveryCommittedMemberToConnectAndLoad) {
    session.inLobby = true;
    // The repeated id counts once: two members are expected, as the 2/2 in the log line below
    // shows.
    session.committed = std::vector<std::string>{"B", "A", "A"};
    MatchRig rig(WithRound());
    RoundController& round = *rig.Server().round;
    MapClients(rig);
    EXPECT_EQ(session.calls, (std::vector<std::string>{"arm lobby-7 3"}));
    EXPECT_TRUE(round.IsWaitingForParty());
    rig.Frames(3);
    // Both members are connected by now, so the gate has moved on to waiting for them to load.
    EXPECT_EQ(round.StartGateStatus(), MatchStartGateStatus::WaitingForLoadedPeers);
    session.loaded.insert(rig.Host().LocalClientId());
    rig.Frames(30);
    EXPECT_FALSE(round.MatchActive.Value()) << "B has not loaded";
    session.loaded.insert(rig.Client(0).LocalClientId());
    rig.Frames(1);
    EXPECT_EQ(round.StartGateStatus(), MatchStartGateStatus::Ready);
    EXPECT_FALSE(round.MatchActive.Value()) << "the quorum must hold for 0.5 s";
    // 15 frames at 30 per second are the 0.5 s of QuorumSettleSeconds.
    rig.Frames(15);
    EXPECT_TRUE(round.MatchActive.Value());
    EXPECT_FALSE(round.IsWaitingForParty());
    EXPECT_TRUE(log.Contains("[RoundController] match readiness quorum reached: connected=2/2, loadedCurrentMatch=2/2"));
}

TEST_F(StartBarrierTest, ABlockedWaitReportsEveryTwentySecondsAndALeaverIsLetGo) {
    session.inLobby = true;
    session.committed = std::vector<std::string>{"A", "B", "C"};
    MatchRig rig(WithRound());
    RoundController& round = *rig.Server().round;
    MapClients(rig);
    session.loaded = {rig.Host().LocalClientId(), rig.Client(0).LocalClientId()};
    // Five frames past the 20 s timeout. C has no client, so the count stays at 2 of 3. A timeout
    // reports and leaves the wait running rather than giving up.
    rig.Frames(30 * 20 + 5);
    EXPECT_EQ(round.StartGateStatus(), MatchStartGateStatus::BlockedTimedOut);
    EXPECT_TRUE(log.Contains("[RoundController] match start BLOCKED after 20s: connected=2/3, loadedCurrentMatch=2/3. "
                             "Gameplay remains paused.",
                             LogLevel::Error));
    EXPECT_FALSE(round.MatchActive.Value());

    // C leaves the room: two roster snapshots a second apart confirm it.
    session.members = std::vector<std::string>{"A", "B"};
    session.rosterVersion = 1;
    rig.Frames(15);
    // This snapshot comes 15 frames, 0.5 s, after the first, short of the one second needed. The
    // 20 frames that follow take the total past a second, but time alone does not confirm the
    // removal; it takes a newer snapshot.
    session.rosterVersion = 2;
    rig.Frames(20);
    EXPECT_FALSE(log.Contains("confirmed committed-roster removal")) << "the second snapshot came too soon";
    // Arrives 35 frames, about 1.17 s, after the first snapshot and so confirms. It is only 20
    // frames after the second, so the second is measured from the first, not from the latest.
    session.rosterVersion = 3;
    rig.Frames(1);
    EXPECT_TRUE(log.Contains("[RoundController] confirmed committed-roster removal: expected 3 -> 2.", LogLevel::Warning));
    // With C let go the quorum is 2 of 2, and 20 frames cover the 0.5 s it must hold.
    rig.Frames(20);
    EXPECT_TRUE(round.MatchActive.Value());
}

TEST_F(StartBarrierTest, AbortsWhenNobodyIsCommittedOrTheRoomIsLost) {
    session.inLobby = true;
    // A roster that is pinned but empty ends the start at once, while the rig is being built, and
    // asks to leave the match.
    session.committed = std::vector<std::string>{};
    {
        MatchRig rig(WithRound());
        EXPECT_EQ(rig.Server().round->StartGateStatus(), MatchStartGateStatus::AbortedNoParticipants);
        EXPECT_FALSE(rig.Server().round->MatchActive.Value());
        EXPECT_EQ(session.calls.back(), "exit committed-roster-empty-before-loaded-quorum");
    }
    session.committed = std::vector<std::string>{"A", "B"};
    MatchRig rig(WithRound());
    MapClients(rig);
    rig.Frames(2);
    session.inLobby = false;
    rig.Frames(1);
    EXPECT_EQ(rig.Server().round->StartGateStatus(), MatchStartGateStatus::AbortedLobbyLost);
    EXPECT_EQ(session.calls.back(), "exit product-lobby-lost-before-loaded-quorum");
    EXPECT_TRUE(log.Contains("[RoundController] match start aborted (product-lobby-lost-before-loaded-quorum)",
                             LogLevel::Error));

    session.solo = true;
    session.inLobby = true;
    // The two committed members are still set, but solo play takes precedence over the roster and
    // no wait is begun.
    rig.Server().round->StartMatchOrWaitForParty();
    EXPECT_TRUE(rig.Server().round->MatchActive.Value()) << "explicit solo inside a live room starts at once";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Kitchen {
namespace {

// A replay recorder that records every match it is offered.
class RecordingRecorder : public Testing::RecordingReport {
public:
    // Follows begin and finalize, so the controller sees a recording as active between the two.
    bool recording = false;
    int snapshots = 0;

    bool IsRecordingActive() const override { return recording; }
    bool BeginMatchRecording(const MatchRecordingContext& context) override {
        recording = true;
        events.push_back("begin " + context.levelId + " players " + std::to_string(context.players));
        return true;
    }
    void CaptureInitialSceneSnapshot() override { ++snapshots; }
    void RecordTimelineEvent(std::string_view type, const MatchTimelinePayload& payload) override {
        std::string line = "timeline " + std::string(type);
        for (const auto& [key, value] : payload) {
            // The cast drops fractions, so an expected whole number shows that the value was
            // already at least that large when it arrived.
            line += " " + key + "=" + std::to_string(static_cast<int>(value));
        }
        events.push_back(line);
    }
    void FinalizeMatchRecording(std::string_view result, std::string_view reason, bool discard) override {
        recording = false;
        events.push_back("finalize " + std::string(result) + " " + std::string(reason) + (discard ? " discard" : ""));
    }
};

TEST(RoundControllerRecording, TheHostRecordsTheClockAndScoresEverySecondAndFinalizes) {
    // These tests do not use the fixture, so they reset the round statics themselves.
    MatchRoundSession::ResetStatics();
    Testing::MatchRig rig(Testing::MatchRigOptions{.clients = 1, .withRound = true});
    RecordingRecorder recorder;
    // Takes the place of the rig's own report. The match already running began without the
    // recorder, hence the end and new start below.
    MatchReportHooks::Install(&recorder);
    RoundController& round = *rig.Server().round;
    round.EndMatch(false);
    round.StartMatch();
    EXPECT_TRUE(recorder.Has("begin level_test players 2"));
    rig.Frames(3);
    EXPECT_EQ(recorder.snapshots, 1) << "the first snapshot waits two frames";

    rig.Host().Clock().SetTick(round.GameplayStartTick());
    rig.Server().score->Award(TeamType::Red, 4);
    rig.Server().score->Award(TeamType::Blue, 9);
    recorder.events.clear();
    // Samples are a second apart: 0.6 s is too soon, 1.2 s gives one. The clock is then at 178.8
    // and is recorded as 179, so it is rounded before it is sent.
    round.ServerStep(0.6f);
    round.ServerStep(0.6f);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"timeline timer time_in_seconds=179",
                                                         "timeline score score=9 blue_score=9 red_score=4",
                                                         "timeline red_score red_score=4 score=4 blue_score=9"}));
    round.ServerStep(200.0f);
    const auto finalized = std::find(recorder.events.begin(), recorder.events.end(), "finalize lose timeout");
    ASSERT_NE(finalized, recorder.events.end());
    // Guards the iterator arithmetic below, which steps back three entries from the finalize
    // event.
    ASSERT_GE(finalized - recorder.events.begin(), 3);
    EXPECT_EQ(std::vector<std::string>(finalized - 3, finalized),
              (std::vector<std::string>{"timeline timer time_in_seconds=0",
                                        "timeline score score=9 blue_score=9 red_score=4",
                                        "timeline red_score red_score=4 score=4 blue_score=9"}))
        << "the clock and the scores as the match ended go in just before its end";

    round.StartMatch();
    round.AbortMatchForLocalStop();
    EXPECT_TRUE(recorder.Has("finalize lose map_test_stop discard"));
    EXPECT_EQ(round.FinalStars.Value(), 0);
    // The recorder is declared after the rig and is destroyed first, so the hooks must point back
    // at the rig's report before the rig is torn down.
    MatchReportHooks::Install(&rig.report);
}

TEST(RoundControllerRecording, PlaytimeMilestonesFireOncePerMatch) {
    MatchRoundSession::ResetStatics();
    Testing::MatchRig rig(Testing::MatchRigOptions{.clients = 0, .withRound = true});
    RoundController& round = *rig.Server().round;
    rig.Host().Clock().SetTick(round.GameplayStartTick());
    // Frames run at 30 per second, so the checks fall at 9 s, 11 s and 31 s of play, just around
    // the 10 s and 30 s marks and well inside the 180 s clock.
    rig.Frames(30 * 9);
    EXPECT_FALSE(rig.report.Has("playtime 10"));
    rig.Frames(30 * 2);
    EXPECT_TRUE(rig.report.Has("playtime 10"));
    rig.Frames(30 * 20);
    int fired = 0;
    for (const std::string& event : rig.report.events) {
        // Matches events that begin with the word, so a milestone reported twice would raise the
        // count above two.
        fired += event.rfind("playtime", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(fired, 2) << "10 s and 30 s, once each";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
