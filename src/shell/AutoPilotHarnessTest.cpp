/*
 * Drives the autopilot harness from start to verdict on a manual clock, with a fake world standing
 * in for accounts, rooms, matches and the server. The fixture's Make configures a harness and
 * keeps a raw pointer to its fake; a test then flips the fake's switches before the first frame,
 * runs frames, and checks the outcome text, the captured log and the fake's counters. The
 * rendezvous file is real but sits in a folder of the test's own. Most log and outcome strings are
 * compared literally, so rewording a line in the harness or its rules breaks tests here.
 */
#include "shell/AutoPilotHarness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "gameplay/levels/LevelSession.h"
#include "platform/engine/Clock.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/TestFolder.h"
#include "shell/AutoPilotRendezvous.h"
#include "shell/AutoPilotRules.h"
#include "shell/FakeAutoPilotWorld.h"

namespace Hobnook::Core {
namespace {

using Platform::Engine::Files;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Member order matters: rendezvous is built from folder and runtime from clock, and C++
// initialises members in the order they are declared.
class AutoPilotHarnessTest : public ::testing::Test {
protected:
    // Both classes keep static state that outlives a test, so it is cleared on the way in as well
    // as on the way out; an aborted or differently ordered test then leaves nothing for the next
    // one.
    void SetUp() override {
        LevelSession::ResetStatics();
        AutoPilotHarness::ResetStatics();
        runtime.RegisterScene("Boot", [](Platform::Engine::Scene&) {});
        runtime.LoadScene("Boot");
    }
    void TearDown() override {
        AutoPilotHarness::ResetStatics();
        LevelSession::ResetStatics();
        // The command line is process-wide too; without this the switches set by one test would
        // still be there for the next.
        Platform::Engine::CommandLine::Set({});
    }

    // A harness in the mode over the fake world; it starts on the next frame.
    AutoPilotHarness& Make(const std::string& mode, std::vector<std::string> arguments = {}) {
        auto owned = std::make_unique<FakeAutoPilotWorld>();
        // Ownership moves to the harness further down, so the raw pointer is taken first. Use it
        // only while that harness exists; each call to Make points it at a new fake.
        world = owned.get();
        auto* harness = Platform::Engine::GameObject::Create(AutoPilotHarness::ObjectName)
                            ->AddComponent<AutoPilotHarness>();
        AutoPilotHarness::Setup setup;
        setup.mode = mode;
        setup.arguments = std::move(arguments);
        // Resolved from the same arguments the harness receives, so a test sets the round clock
        // through the switch and not through a separate value.
        setup.roundSeconds = AutoPilotRules::ResolveRoundSeconds(setup.arguments);
        setup.rendezvousPath = rendezvous;
        setup.instanceId = mode == "host" ? "a" : "b";
        setup.world = std::move(owned);
        harness->Configure(std::move(setup));
        return *harness;
    }

    // Frames of one second each until the run ends or the bound passes.
    void RunUntilFinished(const AutoPilotHarness& harness, int maxFrames = 2000) {
        // The bound turns a run that hangs into a failed expectation instead of an endless test.
        // Because the clock is manual, 2000 simulated seconds cost no real waiting.
        for (int i = 0; i < maxFrames && !harness.Finished(); ++i) {
            clock->Advance(1.0);
            runtime.RunFrame();
        }
    }

    void WriteRendezvous(const std::string& text) {
        // Writes the text as given, blanks and line breaks included, without going through
        // Publish. That lets a test plant content a publishing host would not produce.
        std::ofstream out(rendezvous, std::ios::trunc);
        out << text;
    }

    Platform::Engine::TestFolder folder;
    // A path in the test's own folder keeps runs apart from each other and from a file in the
    // system temporary folder.
    std::string rendezvous = AutoPilotRendezvous::PathIn(folder.Path());
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    // Null until Make has run; tests that skip Make must not touch it.
    FakeAutoPilotWorld* world = nullptr;
    LogCapture log;
};

TEST_F(AutoPilotHarnessTest, WithoutTheSwitchNothingIsCreated) {
    // None of these counts as the mode switch. "-hnAutoWin" comes closest, but it has 'W' where
    // the prefix "-hnAuto=" needs '='.
    Platform::Engine::CommandLine::Set({"--id=1", "-hnInstance=a", "-hnAutoWin"});
    AutoPilotHarness::SetWorldFactory([] { return std::make_unique<FakeAutoPilotWorld>(); });
    const int before = runtime.ObjectCount();
    EXPECT_EQ(AutoPilotHarness::Bootstrap(), nullptr);
    EXPECT_EQ(runtime.ObjectCount(), before);
    EXPECT_EQ(Platform::Engine::GameObject::FindIncludingInactive(AutoPilotHarness::ObjectName), nullptr);

    // Blanks around the value and upper case are accepted, since ResolveMode trims and lower-cases
    // what follows the prefix.
    Platform::Engine::CommandLine::Set({"-hnAuto= HOST "});
    AutoPilotHarness* harness = AutoPilotHarness::Bootstrap();
    ASSERT_NE(harness, nullptr);
    EXPECT_EQ(harness->GetGameObject().Name(), "[AutoPilotHarness]");
}

// The reference run: the failure tests below start from the same forced-win host and change one
// thing, so whatever breaks this test tends to break them too.
TEST_F(AutoPilotHarnessTest, HostWithForcedWinPlaysTheWholeRoadAndPublishesTheRoom) {
    AutoPilotHarness& harness = Make("host", {"-hnAuto=host", "-hnAutoWin"});
    RunUntilFinished(harness);
    ASSERT_TRUE(harness.Passed()) << harness.Outcome();
    EXPECT_EQ(harness.Outcome(),
              "full flow: 2 accounts -> room -> match together -> WIN (3star) -> results -> next level 2");
    EXPECT_TRUE(
        log.Contains("[AutoPilot] RESULT PASS — full flow: 2 accounts -> room -> match together -> "
                     "WIN (3star) -> results -> next level 2",
                     LogLevel::Info));
    // Read after the run has ended, so this also shows that a finished host leaves the published
    // file in place for the joining copy.
    EXPECT_EQ(AutoPilotRendezvous::Read(rendezvous).id, world->hostedLobbyId);
    EXPECT_TRUE(log.Contains("[AutoPilot] published lobby id for the client at " + rendezvous));
    // The order is by character value: "puid-other" comes before "puid-self" because 'o' is less
    // than 's'.
    EXPECT_EQ(world->begunWith, (std::vector<std::string>{"puid-other-0002", "puid-self-0001"}))
        << "sorted ordinally";
    EXPECT_TRUE(log.Contains("[AutoPilot] STEP pinned roster ids=puid-other-0002,puid-self-0001"))
        << "the pin is the begun roster, printed whole so another process can compare it";
    EXPECT_TRUE(world->preserved);
    ASSERT_EQ(world->loadedScenes.size(), 1u);
    EXPECT_EQ(world->loadedScenes[0], LevelSession::PeekSceneNameForCoopIndex(1));
    EXPECT_EQ(world->awarded, 280) << "target 70 plus the three-star target 210";
    // The score follows from ForcedWinAward(70, 210): the target is max(1, 70) = 70 and the award
    // is 70 + max(70, 210) = 280.
    EXPECT_TRUE(log.Contains("[AutoPilot] STEP forced-win  awarded=280 (level target=70) blue=280"));
    EXPECT_TRUE(log.Contains("[AutoPilot] MILESTONE two clients are in one live match together"));
    EXPECT_TRUE(log.Contains("[AutoPilot] STEP progression  clearedLevel=1 stars=3 unlocksLevel=2"));
    // Ids in step lines are shortened to ten characters, and "uid-autopi" is exactly ten; the
    // pinned roster above is the exception and is printed whole.
    EXPECT_TRUE(log.Contains("[AutoPilot] STEP signed in uid=uid-autopi"));
    EXPECT_TRUE(log.Contains("[AutoPilot] STEP server progression  level=1 stars=3"));
}

TEST_F(AutoPilotHarnessTest, ACopyThatCannotSignInFailsBeforeTheRoom) {
    AutoPilotHarness& harness = Make("host", {"-hnAutoWin"});
    // Switches on the fake take effect although Make has already returned, because the harness
    // does nothing until its first frame. Set them before running any frame.
    world->signInSucceeds = false;
    RunUntilFinished(harness);
    EXPECT_FALSE(harness.Passed());
    EXPECT_TRUE(log.Contains("[AutoPilot] RESULT FAIL — could not sign in to the backend: uid is required",
                             LogLevel::Error));
    EXPECT_EQ(world->hostCalls, 0) << "no room without an account";
}

TEST_F(AutoPilotHarnessTest, ARefusedBackendRequestFailsTheRunThatOtherwisePasses) {
    AutoPilotHarness& harness = Make("host", {"-hnAutoWin"});
    // The only difference from the passing forced-win run. The outcome gives the number of
    // refusals and quotes just the first, so the order of this list matters.
    world->refusedRequests = {"addScoreLevel: uid is required", "reportDailyMissionEvent: uid is required"};
    RunUntilFinished(harness);
    EXPECT_TRUE(harness.Finished());
    EXPECT_FALSE(harness.Passed());
    EXPECT_EQ(harness.Outcome(),
              "the backend refused 2 request(s) of this run, first addScoreLevel: uid is required");
    EXPECT_FALSE(log.Contains("RESULT PASS"));
}

// The server check compares against the best of the old and new stars, not against a change. With
// a 3-star match, "reported" needs max(0, 3) = 3 and finds 3; "never reported" needs 3 and finds
// 0; "held already" needs max(3, 3) = 3 and finds the old 3, so it passes although this match's
// result did not arrive.
TEST_F(AutoPilotHarnessTest, TheServerMustHoldTheMatchsStars) {
    struct Case {
        const char* name;
        int before;
        bool reaches;
        bool passes;
        const char* line;
    };
    const Case cases[] = {
        {"reported", 0, true, true, "STEP server progression  level=1 stars=3"},
        {"never reported", 0, false, false, "the server holds 0 star(s) for level 1, the match gave 3"},
        {"held already", 3, false, true, "STEP server progression  level=1 stars=3"},
    };
    for (const Case& c : cases) {
        // SetUp runs once per test, not once per case, so the loop clears shared state itself. The
        // first and last case expect the same line, and a log left uncleared could satisfy the
        // later one.
        log.Clear();
        LevelSession::ResetStatics();
        AutoPilotHarness& harness = Make("host", {"-hnAutoWin"});
        world->serverStarsBefore = c.before;
        world->resultsReachTheServer = c.reaches;
        RunUntilFinished(harness);
        EXPECT_EQ(harness.Passed(), c.passes) << c.name << ": " << harness.Outcome();
        EXPECT_TRUE(log.Contains(c.line)) << c.name;
        // Removes this case's harness before the next Make creates another object of the same name
        // in the same runtime. Neither harness nor world may be used after this.
        Platform::Engine::Object::DestroyImmediate(&harness.GetGameObject());
    }
}

TEST_F(AutoPilotHarnessTest, AnUnreadableServerFailsTheRun) {
    AutoPilotHarness& harness = Make("host", {"-hnAutoWin"});
    // An unreadable server is a failure of its own, with its own wording, and is not treated as a
    // record of zero stars.
    world->serverReadable = false;
    RunUntilFinished(harness);
    EXPECT_FALSE(harness.Passed());
    EXPECT_EQ(harness.Outcome(), "could not read the account's levels from the server: server unreachable");
}

TEST_F(AutoPilotHarnessTest, TheRoundClockSwitchReachesTheMatch) {
    AutoPilotHarness& harness = Make("host", {"-hnAutoWin", "-hnAutoRoundSeconds=20"});
    (void)harness;
    // One frame is enough, without moving the clock: the harness hands the round length to the
    // world when it starts, ahead of any match.
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(world->roundSeconds, 20.0f);
    EXPECT_TRUE(log.Contains("[AutoPilot] round clock 20s for this run"));
}

TEST_F(AutoPilotHarnessTest, ABaseTargetOfZeroCountsAsOne) {
    AutoPilotHarness& harness = Make("host", {"-hnAutoWin"});
    // With both targets at zero, the target becomes max(1, 0) = 1 and the award 1 + max(1, 0) = 2,
    // so a forced win still adds to the score.
    world->level = IAutoPilotWorld::LevelTargets{0, 0};
    RunUntilFinished(harness);
    ASSERT_TRUE(harness.Passed()) << harness.Outcome();
    EXPECT_EQ(world->awarded, 2);
    EXPECT_TRUE(log.Contains("STEP forced-win  awarded=2 (level target=1) blue=2"));
}

// The win switch is passed on purpose: ShouldForceWin also needs ownership, which this copy lacks.
// A loss passes because the verdict is about completing the flow, not about winning.
TEST_F(AutoPilotHarnessTest, TheJoiningCopyNeverForcesTheWinAndALossStillPasses) {
    // The blanks and the line break must be gone by the time the id reaches the join call, which
    // is checked below against the bare id.
    WriteRendezvous("  lobbyFromHost01\n");
    AutoPilotHarness& harness = Make("client", {"-hnAuto=client", "-hnAutoWin"});
    world->owner = false;
    world->matchStarted = true;  // the host begins the match
    // Stops as soon as a level has been loaded, so the steps below start from a known point in the
    // run; the bound of 40 keeps a stuck run from looping on.
    for (int i = 0; i < 40 && world->loadedScenes.empty(); ++i) {
        clock->Advance(1.0);
        runtime.RunFrame();
    }
    ASSERT_EQ(world->joinedIds, (std::vector<std::string>{"lobbyFromHost01"}));
    // Gives the harness time in the match in which a forced win could happen; without these frames
    // the zero below would prove little.
    for (int i = 0; i < 5; ++i) {
        clock->Advance(1.0);
        runtime.RunFrame();
    }
    EXPECT_EQ(world->awarded, 0);
    EXPECT_TRUE(world->begunWith.empty()) << "only the owner begins";
    // Nobody forces a win in this copy, so the test ends the round itself. Zero stars lead
    // PassMessage to "LOSS" and to the wording without a next level.
    world->EndRound(0);
    RunUntilFinished(harness);
    ASSERT_TRUE(harness.Passed()) << harness.Outcome();
    EXPECT_EQ(harness.Outcome(),
              "full flow: 2 accounts -> room -> match together -> LOSS (0star) -> results -> "
              "no next level (loss or final)");
    EXPECT_TRUE(log.Contains("STEP progression  clearedLevel=1 stars=0 unlocksLevel=none"));
    EXPECT_FALSE(log.Contains("STEP next-level"));
}

TEST_F(AutoPilotHarnessTest, AJoinerWithoutAnIdFailsAfterSixtySeconds) {
    AutoPilotHarness& harness = Make("join");
    // 58 seconds is just short of the limit, leaving slack for the frame on which the run starts.
    // The ten further frames then carry the clock to 68 seconds, past the limit.
    for (int i = 0; i < 58; ++i) {
        clock->Advance(1.0);
        runtime.RunFrame();
    }
    EXPECT_FALSE(harness.Finished()) << "still inside the 60 s";
    RunUntilFinished(harness, 10);
    ASSERT_TRUE(harness.Finished());
    EXPECT_FALSE(harness.Passed());
    EXPECT_TRUE(log.Contains("[AutoPilot] RESULT FAIL — host never published a lobby id", LogLevel::Error));
    EXPECT_TRUE(world->joinedIds.empty());
}

TEST_F(AutoPilotHarnessTest, AJoinerPicksUpAnIdPublishedWhileItWaits) {
    AutoPilotHarness& harness = Make("join");
    world->owner = false;
    // Twenty seconds without a file: a missing file means waiting, not failing, as long as the
    // limit has not passed.
    for (int i = 0; i < 20; ++i) {
        clock->Advance(1.0);
        runtime.RunFrame();
    }
    ASSERT_TRUE(AutoPilotRendezvous::Publish(rendezvous, "lateLobby").ok);
    // The new id must be noticed within five seconds of being published, so a much slower polling
    // interval in the harness would fail here.
    for (int i = 0; i < 5 && world->joinedIds.empty(); ++i) {
        clock->Advance(1.0);
        runtime.RunFrame();
    }
    EXPECT_EQ(world->joinedIds, (std::vector<std::string>{"lateLobby"}));
    EXPECT_FALSE(harness.Finished());
}

TEST_F(AutoPilotHarnessTest, AJoinerRefusesAFileThatIsNoLobbyId) {
    // Contains '.' and '/', which no lobby id may hold, so Read reports Refused. Unlike a missing
    // file, a refusal ends the run at once: five frames are enough, not sixty seconds.
    WriteRendezvous("../../etc/passwd");
    AutoPilotHarness& harness = Make("join");
    RunUntilFinished(harness, 5);
    EXPECT_FALSE(harness.Passed());
    EXPECT_TRUE(
        log.Contains("RESULT FAIL — rendezvous file refused: the rendezvous file does not hold a lobby id"));
    EXPECT_TRUE(world->joinedIds.empty());
}

TEST_F(AutoPilotHarnessTest, AStaleIdFailsEveryJoinAndTheRun) {
    // Well-formed, so Read accepts it; only the join itself can show that the room is gone. That
    // is why the run goes through its six attempts before failing.
    WriteRendezvous("staleLobby");
    AutoPilotHarness& harness = Make("join");
    world->joinSucceeds = false;
    RunUntilFinished(harness);
    EXPECT_EQ(world->joinedIds.size(), 6u);
    EXPECT_TRUE(log.Contains("[AutoPilot] joining lobby staleLobby (attempt 6/6)"));
    EXPECT_TRUE(log.Contains("RESULT FAIL — not in a lobby after the connect step", LogLevel::Error));
}

TEST_F(AutoPilotHarnessTest, TheHostDeletesAStaleFileAtStart) {
    WriteRendezvous("staleLobby");
    Make("host");
    // Holds the run at the create step, so no new id is published and the check for the file sees
    // only the deletion.
    world->hostNeverAnswers = true;
    runtime.RunFrame();
    EXPECT_FALSE(Files::Exists(rendezvous)) << "deleted at the start, before the sign-in";
    // These frames do not advance the clock. The counts of one below show that waiting frames do
    // not repeat the sign-in or a create request that is still open.
    for (int i = 0; i < 5; ++i) {
        runtime.RunFrame();
    }
    EXPECT_EQ(world->signInCalls, 1);
    EXPECT_EQ(world->hostCalls, 1);
    EXPECT_TRUE(log.Contains("[AutoPilot] mode=host instance='a' rendezvous=" + rendezvous));
}

TEST_F(AutoPilotHarnessTest, AHostThatCannotCreateTriesSixTimesFiveSecondsApartThenFails) {
    AutoPilotHarness& harness = Make("host");
    world->hostSucceeds = false;
    RunUntilFinished(harness);
    EXPECT_EQ(world->hostCalls, 6);
    // "id=-" is how an empty id is printed, see AutoPilotRules::Short.
    EXPECT_TRUE(log.Contains("[AutoPilot] host create ok=False id=- err=create refused (attempt 6/6)"));
    EXPECT_TRUE(log.Contains("RESULT FAIL — not in a lobby after the connect step"));
    EXPECT_FALSE(Files::Exists(rendezvous));
}

// Each case spoils one thing in the forced-win host run that otherwise passes, so the reason found
// in the outcome can be put down to that change alone.
TEST_F(AutoPilotHarnessTest, StallsAndMissingPiecesFailWithTheirReason) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; a case that
        // needs a capture would need another type here.
        void (*arrange)(FakeAutoPilotWorld&);
        // Searched for as a part of the outcome, since some messages go on with text that varies,
        // such as the active scene's name.
        const char* failure;
    };
    // In "never ends" the forced award stays at 280, far below a winning score of 1000000, so the
    // round is still open when the harness gives up on it.
    const Case cases[] = {
        {"alone", [](FakeAutoPilotWorld& w) { w.membersAfterConnect = 1; },
         "roster stalled at 1 member(s) — the two clients never met"},
        {"ready refused", [](FakeAutoPilotWorld& w) { w.readySucceeds = false; },
         "could not publish local ready state"},
        {"never begins", [](FakeAutoPilotWorld& w) { w.beginSucceeds = false; },
         "room never reached IN_MATCH"},
        {"no pinned roster", [](FakeAutoPilotWorld& w) { w.rosterGetsPinned = false; },
         "the room never pinned the match roster"},
        {"no router", [](FakeAutoPilotWorld& w) { w.hasRouter = false; },
         "SceneRouter.Instance is null — cannot load the level"},
        {"no client", [](FakeAutoPilotWorld& w) { w.clientStarts = false; },
         "the networking client never connected — the two peers are not in one match"},
        {"one player", [](FakeAutoPilotWorld& w) { w.spawnedAfterLoad = 1; },
         "incomplete: spawned=1 client=True roundActive=True"},
        {"never ends", [](FakeAutoPilotWorld& w) { w.winScore = 1000000; },
         "match never ended — win/lose is unreachable"},
        {"no results", [](FakeAutoPilotWorld& w) { w.resultsFollowTheEnd = false; },
         "the Results screen never showed (active scene '"},
        {"next not built", [](FakeAutoPilotWorld& w) { w.buildScenes = {"MainMenu"}; },
         "is not part of the build — the results screen's Next would lead nowhere"},
    };
    for (const Case& c : cases) {
        log.Clear();
        LevelSession::ResetStatics();
        AutoPilotHarness& harness = Make("host", {"-hnAutoWin"});
        // Must come after Make, which creates the fake, and before the first frame, which starts
        // the run.
        c.arrange(*world);
        RunUntilFinished(harness);
        EXPECT_TRUE(harness.Finished()) << c.name;
        EXPECT_FALSE(harness.Passed()) << c.name;
        EXPECT_NE(harness.Outcome().find(c.failure), std::string::npos)
            << c.name << ": " << harness.Outcome();
        EXPECT_FALSE(log.Contains("RESULT PASS")) << c.name;
        Platform::Engine::Object::DestroyImmediate(&harness.GetGameObject());
    }
}

TEST_F(AutoPilotHarnessTest, AMissingLevelSkipsTheForcedWinWithALine) {
    AutoPilotHarness& harness = Make("host", {"-hnAutoWin"});
    world->level.reset();
    // Stops at the first line that mentions the forced win, whether done or skipped, so the checks
    // below see the run right after that step.
    for (int i = 0; i < 30 && !log.Contains("forced-win"); ++i) {
        clock->Advance(1.0);
        runtime.RunFrame();
    }
    EXPECT_TRUE(
        log.Contains("[AutoPilot] STEP forced-win SKIPPED — ScoreService/RoundController/Level missing"));
    EXPECT_EQ(world->awarded, 0);
    // A skipped forced win is only logged; it does not end the run by itself.
    EXPECT_FALSE(harness.Finished());
}

}  // namespace
}  // namespace Hobnook::Core
