// The playback runner on a small host kitchen of the networking harness: the
// match's services are the game's own, the ghosts are player characters of
// the game's template, and the frames move on the harness's clock.

#include "gameplay/replay/ReplayPlaybackRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "gameplay/replay/ReplayPeerIds.h"
#include "gameplay/replay/ReplayRecorderHooks.h"
#include "gameplay/replay/ReplaySession.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::Vector3;
using Player::Testing::PlayerKitchenOptions;
using Player::Testing::PlayerTestKitchen;

// The order argument breaks ties between events with the same timestamp, so a test can list events
// out of order and still fix how they must play. Without a payload the event carries an empty JSON
// object rather than null.
ReplayTimelineEvent Event(const char* type, int timestampMs, int order, ReplayJson payload = ReplayJson::object()) {
    return {type, timestampMs, order, std::move(payload)};
}

// One transforms event can carry several players in its array. This helper puts exactly one in, so
// each call adds one sample, at timestampMs, to the track of that peer.
ReplayTimelineEvent Poses(int timestampMs, int order, int peer, const Vector3& at, float yaw) {
    ReplayJson entry = {{"peer_id", peer}, {"position", {{"x", at.x}, {"y", at.y}, {"z", at.z}}}, {"yaw", yaw}};
    return Event("transforms", timestampMs, order, ReplayJson{{"players", ReplayJson::array({entry})}});
}

// The member with join order 0 is marked as host, so a roster built from these calls should give
// that order to one member.
ReplayPlayerRosterEntry Member(int peer, int joinOrder, const char* skin) {
    ReplayPlayerRosterEntry entry;
    entry.PeerId = peer;
    entry.JoinOrder = joinOrder;
    entry.CharacterId = skin;
    entry.IsHost = joinOrder == 0;
    return entry;
}

// The tests lean on the duration: it keeps the timeline running past its last event, so a check
// made after that event still finds a live runner. Without a result the timeline ends with its
// last typed event.
ReplayDocument WithResult(int durationMs) {
    ReplayDocument document;
    document.Header.Result = ReplayResultPayload{"win", durationMs, false, "timeout"};
    return document;
}

// Each test builds a kitchen, describes a match as a ReplayDocument, hands it to Play, waits with
// UntilReady and then moves time with Step. Session, peer ids and runner keep static state, so the
// fixture clears all three on both sides of a test.
class ReplayPlaybackRunnerTest : public ::testing::Test {
protected:
    // A quarter second is exact in binary, so elapsed time adds up in whole steps of 250 ms
    // without rounding. That lets tests compare the runner's clock with values such as 95000 after
    // 380 steps.
    static constexpr float StepSeconds = 0.25f;

    // Installed by pointer in SetUp, so it has to outlive the kitchen whose code may call it. It
    // is declared before the kitchen and uninstalled in TearDown before the fixture goes.
    ReplayRecorderHooks hooks;
    LogCapture log;
    std::unique_ptr<PlayerTestKitchen> kitchen;
    // Counts calls of the installed exit. RunToFinish watches this number rather than the runner,
    // which may already be destroyed by then.
    int exitsAsked = 0;
    // What the runner said as it asked to leave.
    std::string finishedReason;
    // Starts at a value the playback clock cannot reach, so a test that reads it without a finish
    // does not pass by chance.
    float finishedAtMs = -1.0f;

    // The hooks go in before a test makes its kitchen, so whatever the kitchen reports while it is
    // being built already finds them.
    void SetUp() override {
        ReplaySession::ResetStatics();
        ReplayPeerIds::ResetStatics();
        ReplayPlaybackRunner::ResetStatics();
        Kitchen::KitchenReplayHooks::Install(&hooks);
    }
    // The kitchen goes first, while the hooks and the static records its objects may touch on
    // destruction are still in place. Resetting those earlier would let dying objects write into
    // freshly cleared state.
    void TearDown() override {
        kitchen.reset();
        Kitchen::KitchenReplayHooks::Install(nullptr);
        ReplayPlaybackRunner::ResetStatics();
        ReplayPeerIds::ResetStatics();
        ReplaySession::ResetStatics();
    }

    // There are no clients, so host and server are the only side in play. Passing false for
    // withMatch leaves out the round and score services, which keeps the local host from becoming
    // ready.
    void MakeKitchen(bool withMatch = true) {
        PlayerKitchenOptions options;
        options.clients = 0;
        options.withMatch = withMatch;
        options.withAppearance = true;
        kitchen = std::make_unique<PlayerTestKitchen>(options);
    }
    // The spawner uses the same player template as the kitchen, so a ghost it makes has the same
    // components as a live character, skin sync included.
    Net::Session::PlayerSpawnService& AddSpawner() {
        auto* spawner = Platform::Engine::GameObject::Create("Spawner")->AddComponent<Net::Session::PlayerSpawnService>();
        spawner->SetManager(&kitchen->Host());
        spawner->SetPlayerTemplate(PlayerTestKitchen::PlayerTemplate);
        return *spawner;
    }
    // An exit that leaves playback as the app shell's exit does.
    void InstallClearingExit() {
        // NoteFinish runs before playback is cleared because it reads the reason and time from the
        // runner, which removes itself once playback is over.
        ReplayPlaybackRunner::SetRequestExitToMainMenu([this] {
            NoteFinish();
            ReplaySession::ClearPlayback();
        });
    }

    // Copies the reason and the time out of the runner while it still exists. If there is no
    // runner, the call is counted and the earlier values stay.
    void NoteFinish() {
        ++exitsAsked;
        if (const ReplayPlaybackRunner* runner = ReplayPlaybackRunner::Existing()) {
            finishedReason = runner->FinishReason();
            finishedAtMs = runner->ElapsedMs();
        }
    }

    // Follows the game's own order: the document becomes pending first, then mounting picks it up.
    // The session gets a copy, so the test's document stays its own. The result can be null, which
    // UntilReady accepts.
    ReplayPlaybackRunner* Play(const ReplayDocument& document) {
        ReplaySession::EnterPlayback(std::make_shared<ReplayDocument>(document));
        ReplayPlaybackRunner::TryMountPendingPlayback();
        return ReplayPlaybackRunner::Existing();
    }
    // The clock moves before the frame runs, so that frame already sees the new time.
    void Step(int frames = 1, float seconds = StepSeconds) {
        for (int i = 0; i < frames; ++i) {
            kitchen->Harness().FrameClock().Advance(seconds);
            kitchen->Harness().Runtime().RunFrame();
            kitchen->Harness().Step();
        }
    }
    // Frames of 1/60 s until the runner has bootstrapped; its clock starts there.
    bool UntilReady(ReplayPlaybackRunner* runner) {
        // At most 30 frames, half a second of game time, so a host that never becomes ready fails
        // the test instead of hanging it. Readiness is checked before each step, so no frame
        // passes after the runner is ready and the following Step calls count from 0 ms.
        for (int i = 0; i < 30 && runner != nullptr && !runner->IsReady(); ++i) {
            Step(1, 1.0f / 60.0f);
        }
        return runner != nullptr && runner->IsReady();
    }
    // Steps until the runner has asked to leave (the runner may be gone
    // then); its reason, or "" when it never did.
    std::string RunToFinish(int maxSteps) {
        // Comparing with the count at entry, not with zero, lets one test run several replays in a
        // row. Clearing the old reason keeps a previous replay's answer from being taken for this
        // one's.
        const int before = exitsAsked;
        finishedReason.clear();
        for (int i = 0; i < maxSteps && exitsAsked == before; ++i) {
            Step();
        }
        return exitsAsked > before ? finishedReason : std::string();
    }
    Kitchen::RoundController& Round() { return kitchen->ServerRound(); }
};

// PrepareTimeline is static and needs no scene, so this test makes no kitchen. The list is
// shuffled on purpose: at 100 ms the score has order 1 and the timer order 2, so the score must
// come first although it is listed later.
TEST_F(ReplayPlaybackRunnerTest, EventsPlayByTimeThenEventOrderAndPosesBecomePerPeerTracks) {
    ReplayDocument document = WithResult(1000);
    document.Timeline = {Event("order_created", 300, 4), Event("timer", 100, 2), Poses(200, 3, 7, {}, 0.0f),
                         Event("score", 100, 1), Poses(100, 0, 7, {1.0f, 0.0f, 0.0f}, 5.0f), Event("", 5000, 5)};
    const ReplayPlaybackRunner::PreparedTimeline prepared = ReplayPlaybackRunner::PrepareTimeline(document);
    ASSERT_EQ(prepared.Events.size(), 3u) << "poses and untyped events are no events";
    EXPECT_EQ(prepared.Events[0].Type, "score");
    EXPECT_EQ(prepared.Events[1].Type, "timer");
    EXPECT_EQ(prepared.Events[2].Type, "order_created");
    ASSERT_EQ(prepared.Tracks.count(7), 1u);
    ASSERT_EQ(prepared.Tracks.at(7).size(), 2u);
    EXPECT_FLOAT_EQ(prepared.Tracks.at(7)[0].TimeMs, 100.0f) << "each track by time";
    EXPECT_FLOAT_EQ(prepared.Tracks.at(7)[0].Yaw, 5.0f);
    EXPECT_FLOAT_EQ(prepared.DurationMs, 1000.0f) << "the result's duration is later than every event";
    // With the result gone, the end falls back to the latest typed event, the order at 300 ms. The
    // untyped event at 5000 ms must not count.
    document.Header.Result.reset();
    EXPECT_FLOAT_EQ(ReplayPlaybackRunner::PrepareTimeline(document).DurationMs, 300.0f)
        << "an untyped event does not stretch the timeline";
}

// Covers the three ways a timeline ends, one after another in the same kitchen, which also shows
// that a new runner can mount after the previous one has gone.
TEST_F(ReplayPlaybackRunnerTest, ATimelineEndsOnMatchEndOrAtTheResultsDurationOrHalfASecondAfterNothing) {
    MakeKitchen();
    struct Case {
        std::string name;
        ReplayDocument document;
        std::string reason;
        float endsAtMs;
    };
    // The match end and the result's duration both fall at 95000 ms, so this case settles which
    // reason wins: the event is applied before the end of the timeline is tested.
    ReplayDocument withMatchEnd = WithResult(95000);
    withMatchEnd.Timeline = {Event("order_created", 90000, 0), Event("match_end", 95000, 1)};
    ReplayDocument longerResult = WithResult(95000);
    longerResult.Timeline = {Event("order_created", 90000, 0)};
    const std::vector<Case> cases = {{"match end first", withMatchEnd, "match_end", 95000.0f},
                                     {"the result's duration", longerResult, "timeline_complete", 95000.0f},
                                     {"nothing to play", ReplayDocument{}, "empty_timeline", 500.0f}};
    for (const Case& c : cases) {
        // Has to be repeated for each case, because finishing takes the installed exit and leaves
        // none behind.
        InstallClearingExit();
        ReplayPlaybackRunner* runner = Play(c.document);
        ASSERT_TRUE(UntilReady(runner)) << c.name;
        // The longest case needs 95000 / 250 = 380 steps, so 400 leaves a little room; the empty
        // timeline is done after 2.
        EXPECT_EQ(RunToFinish(400), c.reason) << c.name;
        EXPECT_FLOAT_EQ(finishedAtMs, c.endsAtMs) << c.name;
        EXPECT_TRUE(log.Contains("[ReplayPlaybackRunner] finished reason=" + c.reason)) << c.name;
        // The exit only clears the playback flag. The runner notices on a later frame and destroys
        // itself, so frames have to pass before it is gone.
        Step(2);
        EXPECT_EQ(ReplayPlaybackRunner::Existing(), nullptr) << c.name << ": the exit cleared playback, the runner went";
        EXPECT_FALSE(log.Contains("exit watchdog")) << c.name;
    }
    EXPECT_EQ(exitsAsked, 3);
}

// One sample of 60 s at 10000 ms is all the clock gets, so every later value must come from
// counting down between samples. The 80000 ms result keeps playback alive past the moment the
// clock reaches zero.
TEST_F(ReplayPlaybackRunnerTest, TheClockRunsDownBetweenSamplesAndStopsAtZero) {
    MakeKitchen();
    ReplayDocument document = WithResult(80000);
    document.Timeline = {Event("timer", 10000, 0, {{"time_in_seconds", 60.0f}})};
    ReplayPlaybackRunner* runner = Play(document);
    ASSERT_TRUE(UntilReady(runner));
    Step(40);
    ASSERT_FLOAT_EQ(runner->ElapsedMs(), 10000.0f);
    EXPECT_FLOAT_EQ(Round().TimeRemaining.Value(), 60.0f);
    // Two steps are 500 ms past the sample, so 60 - 0.5 gives 59.5.
    Step(2);
    EXPECT_FLOAT_EQ(Round().TimeRemaining.Value(), 59.5f);
    // 238 steps add 59500 ms and bring playback to 70000 ms, exactly 60 s after the sample. Four
    // more steps would give -1 s if the value were not held at zero.
    Step(238);
    ASSERT_FLOAT_EQ(runner->ElapsedMs(), 70000.0f);
    EXPECT_FLOAT_EQ(Round().TimeRemaining.Value(), 0.0f);
    Step(4);
    EXPECT_FLOAT_EQ(Round().TimeRemaining.Value(), 0.0f) << "and stays there";
}

// The samples lie at 1000 and 2000 ms, and the three checks fall before, between and after them.
// The result's 4000 ms keeps the ghost alive through the last check at 2500 ms.
TEST_F(ReplayPlaybackRunnerTest, GhostsFollowTheirTracksHeldOutsideTheSamplesAndTurnTheShortWay) {
    MakeKitchen();
    ReplayDocument document = WithResult(4000);
    document.Players = {Member(3, 0, "")};
    document.Timeline = {Poses(1000, 0, 3, {0.0f, 0.0f, 0.0f}, 350.0f), Poses(2000, 1, 3, {2.0f, 0.0f, 4.0f}, 10.0f)};
    ReplayPlaybackRunner* runner = Play(document);
    ASSERT_TRUE(UntilReady(runner));
    Platform::Engine::Transform* ghost = runner->GhostOf(3);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(runner->PlaceholderCount(), 1u) << "no spawner and no character: a placeholder";
    EXPECT_NE(Platform::Engine::GameObject::Find("ReplayGhost_3"), nullptr);

    Step(2);  // 500 ms, before the first sample
    EXPECT_EQ(ghost->Position(), Vector3(0.0f, 0.0f, 0.0f));
    Step(4);  // 1500 ms, half way
    EXPECT_TRUE(ghost->Position() == Vector3(1.0f, 0.0f, 2.0f)) << ghost->Position().x << "," << ghost->Position().z;
    // Half way from 350 to 10 is 350 + 10 = 360, the same heading as 0. Rounding can land on
    // either side of that seam, so both ends of the range are accepted; the long way round would
    // give 180.
    const float yaw = ghost->EulerAngles().y;
    EXPECT_TRUE(yaw < 1.0f || yaw > 359.0f) << "350 to 10 turns through 0, not 180: " << yaw;
    Step(4);  // 2500 ms, after the last
    EXPECT_EQ(ghost->Position(), Vector3(2.0f, 0.0f, 4.0f));
    EXPECT_NEAR(ghost->EulerAngles().y, 10.0f, 0.01f);
}

// Three roster members meet two live characters, so two ghosts are reused and the third has to
// come from the spawner. The skins are set before playback so that one character arrives with a
// skin and the other without.
TEST_F(ReplayPlaybackRunnerTest, SpawnedCharactersAreReusedThenTheSpawnerMakesGhostsAndAnAlreadySyncedSkinStays) {
    MakeKitchen();
    Net::Session::PlayerSpawnService& spawner = AddSpawner();
    Player::PlayerController* first = kitchen->SpawnPlayer(Vector3(5.0f, 0.0f, 5.0f)).server;
    Player::PlayerController* second = kitchen->SpawnPlayer(Vector3(6.0f, 0.0f, 5.0f)).server;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    first->GetComponent<Player::PlayerSkinSync>()->SkinId.Set("cat.synced");
    second->GetComponent<Player::PlayerSkinSync>()->SkinId.Set("");
    ReplayDocument document = WithResult(2000);
    document.Players = {Member(0, 0, "duck.red"), Member(1, 1, "duck.blue"), Member(2, 2, "duck.green")};
    document.InitialSnapshots.Players = {{2, ReplayVec3(-3.0f, 0.0f, 1.0f), 90.0f}};

    ReplayPlaybackRunner* runner = Play(document);
    // Checked before any frame has run: the hold must come with mounting, or the live game could
    // still spawn players while the runner waits for its host.
    EXPECT_TRUE(spawner.HoldSpawning) << "the live game spawns no players";
    ASSERT_TRUE(UntilReady(runner));
    EXPECT_EQ(runner->PlaceholderCount(), 0u);
    Platform::Engine::Transform* reused0 = runner->GhostOf(0);
    Platform::Engine::Transform* reused1 = runner->GhostOf(1);
    Platform::Engine::Transform* spawned = runner->GhostOf(2);
    ASSERT_NE(reused0, nullptr);
    ASSERT_NE(reused1, nullptr);
    ASSERT_NE(spawned, nullptr);
    // Compared as a set because the test leaves open which character stands for peer 0 and which
    // for peer 1. For the same reason the second character's skin is only checked to be non-empty:
    // it may be duck.red or duck.blue.
    const std::set<Platform::Engine::Transform*> reused = {reused0, reused1};
    EXPECT_EQ(reused, (std::set<Platform::Engine::Transform*>{&first->GetTransform(), &second->GetTransform()}));
    auto* ghost = spawned->GetComponent<Player::PlayerController>();
    ASSERT_NE(ghost, nullptr) << "the third is a player character from the spawner";
    EXPECT_FALSE(ghost->Owner().IsValid()) << "owned by nobody";
    EXPECT_EQ(spawned->Position(), Vector3(-3.0f, 0.0f, 1.0f)) << "at its snapshot";
    EXPECT_EQ(ghost->GetComponent<Player::PlayerSkinSync>()->SkinId.Value(), "duck.green");
    EXPECT_EQ(first->GetComponent<Player::PlayerSkinSync>()->SkinId.Value(), "cat.synced")
        << "a synced skin is kept whatever the roster says";
    EXPECT_NE(second->GetComponent<Player::PlayerSkinSync>()->SkinId.Value(), "")
        << "an unset skin takes the roster's";
    // The spawned ghost must also be registered under its recorded peer id, since that is how
    // replayed events naming peer 2 find their character.
    Kitchen::KitchenPlayer* peerTwo = nullptr;
    EXPECT_TRUE(ReplayPeerIds::TryGetGhost(2, peerTwo));
    EXPECT_EQ(peerTwo, ghost);
}

// Peers come from two places here: 4 and 2 from the roster, 9 only from a pose. The one live
// character takes peer 2, the smallest id, although peer 4 joined first, which leaves 4 and 9 for
// placeholders.
TEST_F(ReplayPlaybackRunnerTest, WithoutAServingHostPlaceholdersStandInAndAScoreWaitsForTheScoreService) {
    MakeKitchen(false);
    Player::PlayerController* cook = kitchen->SpawnPlayer(Vector3(1.0f, 0.0f, 1.0f)).server;
    ReplayDocument document = WithResult(60000);
    document.Players = {Member(4, 0, ""), Member(2, 1, "")};
    document.Timeline = {Poses(0, 0, 9, {3.0f, 0.0f, 3.0f}, 0.0f),
                         Event("score", 100, 1, {{"score", 40}, {"red_score", 5}}),
                         Event("red_score", 200, 2, {{"red_score", 12}})};
    ReplayPlaybackRunner* runner = Play(document);
    ASSERT_NE(runner, nullptr);
    // 33 steps of 0.25 s are 8.25 s, just beyond the wait. The runner then goes on without a
    // serving host instead of waiting for good.
    Step(33);  // past the 8 s bootstrap wait, with no round to serve it
    Step(1, 1.0f / 60.0f);
    ASSERT_TRUE(runner->IsReady());
    EXPECT_TRUE(log.Contains("[ReplayPlaybackRunner] local host not ready"));
    EXPECT_EQ(runner->GhostOf(2), &cook->GetTransform()) << "the character takes the smallest peer";
    EXPECT_EQ(runner->PlaceholderCount(), 2u);
    ASSERT_NE(runner->GhostOf(9), nullptr);
    EXPECT_EQ(runner->GhostOf(9)->Position(), Vector3(3.0f, 0.0f, 3.0f)) << "at its first sample";
    ASSERT_NE(runner->GhostOf(4), nullptr);
    Step(2);  // both score events are due; nothing serves them yet

    // The score service comes up late: the waiting events apply, in order, on its first frame.
    Match::MatchObjectOptions options;
    options.sceneId = PlayerTestKitchen::MatchSceneId;
    options.levelAssetName = "level_test";
    const Match::MatchObject match = Match::MatchAssembly::BuildMatchObject(kitchen->Host(), kitchen->data,
                                                                           kitchen->level, options);
    ASSERT_NE(match.score, nullptr);
    kitchen->Sync();
    // The order shows in the red score: the first event sets 5 and the second 12, so applying them
    // the other way round would leave 5. Blue comes from the first event alone.
    Step(1);
    EXPECT_EQ(match.score->BlueScore(), 40);
    EXPECT_EQ(match.score->RedScore(), 12);
    EXPECT_FALSE(runner->IsFinished());
}

// No exit is installed and none is asked for: clearing the session is enough to end the runner.
// Its placeholder and the peer id entry must go too, or later lookups would find a ghost that no
// longer exists.
TEST_F(ReplayPlaybackRunnerTest, LeavingPlaybackElsewhereRemovesTheRunnerOnItsNextFrame) {
    MakeKitchen();
    ReplayDocument document = WithResult(60000);
    document.Players = {Member(1, 0, "")};
    ReplayPlaybackRunner* runner = Play(document);
    ASSERT_TRUE(UntilReady(runner));
    ReplaySession::ClearPlayback();
    Step(2);
    EXPECT_EQ(ReplayPlaybackRunner::Existing(), nullptr);
    EXPECT_EQ(Platform::Engine::GameObject::Find("ReplayGhost_1"), nullptr) << "its placeholder went with it";
    Kitchen::KitchenPlayer* ghost = nullptr;
    EXPECT_FALSE(ReplayPeerIds::TryGetGhost(1, ghost));
}

// The exit here notes the call but leaves playback set, which is what an exit that got stuck looks
// like to the runner.
TEST_F(ReplayPlaybackRunnerTest, AnExitThatDoesNotClearPlaybackInTimeIsFollowedByTheRunnersOwnWayOut) {
    MakeKitchen();
    bool mainMenuLoaded = false;
    // Registering the scene gives the fallback something to load and lets the test see that it
    // did.
    kitchen->Harness().Runtime().RegisterScene("MainMenu", [&mainMenuLoaded](Platform::Engine::Scene&) {
        mainMenuLoaded = true;
    });
    ReplayPlaybackRunner::SetRequestExitToMainMenu([this] { NoteFinish(); });
    ReplayPlaybackRunner* runner = Play(ReplayDocument{});
    ASSERT_TRUE(UntilReady(runner));
    ASSERT_EQ(RunToFinish(4), "empty_timeline");
    EXPECT_EQ(exitsAsked, 1);
    EXPECT_FALSE(ReplayPlaybackRunner::HasRequestExitToMainMenu()) << "the exit is taken once";
    // 48 frames are 0.8 s, still inside the time the exit is given. The 7 frames further down
    // bring it to 55 / 60, about 0.92 s, so the watchdog has to act between those two points.
    Step(48, 1.0f / 60.0f);
    EXPECT_TRUE(ReplaySession::IsPlayback()) << "0.8 s: the exit still has time";
    // The fallback loads "MainMenu" in place of the kitchen; the test's network managers stay
    // across it, as the game's own do.
    Platform::Engine::Runtime& runtime = kitchen->Harness().Runtime();
    // Must happen before the fallback loads the menu, since a scene load destroys the objects of
    // the old scene and the harness still steps its managers afterwards.
    runtime.DontDestroyOnLoad(&kitchen->Harness().Host().GetGameObject());
    for (int client = 0; client < kitchen->Harness().ClientCount(); ++client) {
        runtime.DontDestroyOnLoad(&kitchen->Harness().Client(client).GetGameObject());
    }
    Step(7, 1.0f / 60.0f);
    EXPECT_FALSE(ReplaySession::IsPlayback());
    EXPECT_TRUE(log.Contains("[ReplayPlaybackRunner] exit watchdog \u2014 IsPlayback still set; forcing fallback exit"));
    EXPECT_TRUE(mainMenuLoaded) << "\"MainMenu\" loaded directly";
}

// The exit counts its call before it throws, so RunToFinish still sees it. The exception must not
// leave the runner's frame: it is logged with its text and the fallback takes over without waiting
// for the watchdog.
TEST_F(ReplayPlaybackRunnerTest, WithoutAnExitOrWithAFailingOneTheRunnerLeavesOnItsOwn) {
    MakeKitchen();
    ReplayPlaybackRunner::SetRequestExitToMainMenu([this]() {
        NoteFinish();
        throw std::runtime_error("router gone");
    });
    ReplayPlaybackRunner* runner = Play(ReplayDocument{});
    ASSERT_TRUE(UntilReady(runner));
    ASSERT_EQ(RunToFinish(4), "empty_timeline");
    EXPECT_TRUE(log.Contains("[ReplayPlaybackRunner] exit callback: router gone"));
    EXPECT_FALSE(ReplaySession::IsPlayback()) << "the fallback cleared playback at once";
}

// LocalHostReady is asked directly, with no replay mounted, while the conditions for a custom map
// are met one at a time.
TEST_F(ReplayPlaybackRunnerTest, ACustomMapReplayWaitsForItsBuiltLayoutAndARunningMatch) {
    MakeKitchen();
    Maps::MapFlowSession::ResetStatics();
    // The match is stopped first, so the stock level's answer shows that a running match matters
    // for custom maps alone.
    Round().MatchActive.Set(false);
    EXPECT_TRUE(ReplayPlaybackRunner::LocalHostReady()) << "a stock level needs its serving host only";
    // The menu's road for a custom-map replay: the flow record carries the map to "KitchenGym".
    Maps::MapFlowSession::PrepareCustomMapRun("map-7", "", "Gym", "Maker");
    Maps::MapFlowSession::BeginUgcLayoutGate();
    ASSERT_TRUE(Maps::MapFlowSession::IsCustomMapContext());
    EXPECT_FALSE(ReplayPlaybackRunner::LocalHostReady()) << "the layout is not built yet";
    Maps::MapFlowSession::MarkUgcLayoutReady();
    EXPECT_FALSE(ReplayPlaybackRunner::LocalHostReady()) << "the match has not started on it";
    Round().MatchActive.Set(true);
    EXPECT_TRUE(ReplayPlaybackRunner::LocalHostReady());
    // The fixture does not reset the map flow record, so the test does it at both ends; a
    // custom-map context left behind would make later tests wait for a layout.
    Maps::MapFlowSession::ResetStatics();
}

// Entering playback without a document sets the flag but gives nothing to play. Mounting has to
// clear the flag again, or the scene would stay in playback with no runner to end it.
TEST_F(ReplayPlaybackRunnerTest, PlaybackWithNothingToMountIsCleared) {
    MakeKitchen();
    ReplaySession::EnterPlayback(nullptr);
    ReplayPlaybackRunner::TryMountPendingPlayback();
    EXPECT_FALSE(ReplaySession::IsPlayback());
    EXPECT_EQ(ReplayPlaybackRunner::Existing(), nullptr);
    EXPECT_TRUE(log.Contains("[ReplayPlaybackRunner] IsPlayback without pending document or runner"));

    ReplayPlaybackRunner::TryMountPendingPlayback();
    EXPECT_EQ(ReplayPlaybackRunner::Existing(), nullptr) << "outside playback nothing is mounted";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
