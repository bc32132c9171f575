/*
 * Runs the exit sequence against a fake environment whose journal lists each effect in order, so
 * the tests check what was torn down and when, not just where the player ended up. Awaited
 * continuations run on a test scheduler that moves only when told to, and a log capture shows why
 * an exit was refused or which stage failed. The exit service and the lobby intent keep static
 * state, so the fixture resets both around each test. To stop an exit midway, a test gives the
 * voice step a task that it completes itself; the latch is tested by advancing environment.now.
 */
#include "shell/MatchExitService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"
#include "shell/FakeMatchExitEnvironment.h"

namespace Hobnook::Core {
namespace {

using Net::Session::LobbySessionIntent;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Testing::FakeMatchExitEnvironment;

// Members are destroyed in reverse order, so the scheduler outlives the environment and the log.
class MatchExitServiceTest : public ::testing::Test {
protected:
    Platform::Async::TestScheduler scheduler;
    FakeMatchExitEnvironment environment;
    LogCapture log;

    // The latch and the in-flight flag are static: without the reset, an exit made by one test
    // could have the next test's exit refused.
    void SetUp() override {
        LobbySessionIntent::Clear();
        MatchExitService::SetEnvironment(&environment);
        MatchExitService::ResetStatics();
    }
    // The reset runs while the fake is still installed and makes an unfinished exit stale. The
    // fake is a member of the fixture, so the service has to drop its pointer before the fixture
    // is destroyed.
    void TearDown() override {
        MatchExitService::ResetStatics();
        MatchExitService::SetEnvironment(nullptr);
        LobbySessionIntent::Clear();
    }

    // Starts an exit and lets every continuation run.
    Platform::Async::Task<void> Exit(bool forced = false) {
        Platform::Async::Task<void> task = MatchExitService::RequestExitAsync(forced);
        // The returned task can still be incomplete here, when a step waits on a completion source
        // that the test holds.
        scheduler.RunUntilIdle();
        return task;
    }
    // Matches whole entries only: "load" does not count "load Lobby".
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(environment.journal.begin(), environment.journal.end(), entry));
    }
    bool Journaled(const std::string& entry) const { return Count(entry) > 0; }
};

TEST_F(MatchExitServiceTest, OneExitAtATimeThenALatchOfTwoAndAHalfSeconds) {
    LobbySessionIntent::SetSolo("Singleplay");
    // The first exit holds at its voice step, so the second comes in the same frame as it.
    Platform::Async::TaskCompletionSource<void> voice;
    // The lambda holds a copy of the source; completing the original later still releases the
    // exit, as both refer to the same task.
    environment.nextVoiceUnbind = [voice] { return voice.Task(); };
    Platform::Async::Task<void> first = MatchExitService::RequestExitAsync();
    Platform::Async::Task<void> second = MatchExitService::RequestExitAsync();
    EXPECT_TRUE(second.IsCompleted()) << "the refused exit's task ends at once";
    EXPECT_TRUE(log.Contains("[MatchExit] ignore \xE2\x80\x94 exit already in flight or scene busy"));
    EXPECT_TRUE(MatchExitService::IsExitInFlight());
    voice.TrySetResult();
    scheduler.RunUntilIdle();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_EQ(Count("load Lobby"), 1) << "only one exit navigated";
    EXPECT_EQ(Count("unbind voice"), 1);

    // Drops the second request's refusal, so the match below can only come from the third request.
    log.Clear();
    environment.now += 1.0;
    EXPECT_TRUE(MatchExitService::IsExitInFlight()) << "the latch holds";
    Exit();
    EXPECT_TRUE(log.Contains("[MatchExit] ignore")) << "1 s after the exit";
    EXPECT_EQ(Count("load Lobby"), 1);

    // The clock now stands 3 s after the navigation, past the 2.5 s latch. This also shows that
    // the refused attempt at 1 s did not renew the latch, which would then have held until 3.5 s.
    environment.now += 2.0;
    EXPECT_FALSE(MatchExitService::IsExitInFlight());
    Exit();
    EXPECT_EQ(Count("load Lobby"), 2) << "3 s after the exit";
}

// The refusal comes before the exit claims anything: neither the flag nor the latch is set, so a
// later request is not held back by this one.
TEST_F(MatchExitServiceTest, RefusedWhileTheRouterLoadsAScene) {
    environment.routerLoading = true;
    Exit();
    EXPECT_TRUE(log.Contains("[MatchExit] ignore"));
    EXPECT_TRUE(environment.journal.empty()) << "nothing was torn down";
    EXPECT_FALSE(MatchExitService::IsExitInFlight());
}

// Each row compares the whole journal, so an extra, missing or reordered step fails it. "leave
// room" appears just in the rows with inLobby set. The host without a room is online by intent
// alone and still goes to the lobby. Without a lobby scene in the build the solo exit loads
// MainMenu, yet it reports dest=lobby: the report names the chosen destination, not the scene
// loaded.
TEST_F(MatchExitServiceTest, DestinationsByWhoIsLeaving) {
    enum class Intent { Solo, Host, JoinRandom };
    struct Case {
        const char* who;
        bool inLobby;
        bool owner;
        Intent intent;
        bool lobbyInBuild;
        std::vector<std::string> expected;
        // The tail of the completion log line, which writes online and replay as True or False
        // where the journal writes 1 or 0.
        const char* complete;
    };
    const Case cases[] = {
        {"online guest", true, false, Intent::JoinRandom, true,
         {"abandoned host=0 dest=main_menu online=1 replay=0", "unbind voice", "leave room", "stop networking",
          "load MainMenu"},
         "dest=main_menu host=0 online=True replay=False"},
        {"room owner", true, true, Intent::Host, true,
         {"abandoned host=1 dest=main_menu online=1 replay=0", "unbind voice", "leave room", "stop networking",
          "load MainMenu"},
         "dest=main_menu host=1 online=True replay=False"},
        {"solo", false, false, Intent::Solo, true,
         {"abandoned host=0 dest=lobby online=0 replay=0", "unbind voice", "stop networking", "load Lobby"},
         "dest=lobby host=0 online=False replay=False"},
        {"solo without a lobby scene", false, false, Intent::Solo, false,
         {"abandoned host=0 dest=lobby online=0 replay=0", "unbind voice", "stop networking", "load MainMenu"},
         "dest=lobby host=0 online=False replay=False"},
        {"host before the room exists", false, false, Intent::Host, true,
         {"abandoned host=1 dest=lobby online=1 replay=0", "unbind voice", "stop networking", "load Lobby"},
         "dest=lobby host=1 online=True replay=False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // The rows share one fixture and the clock stands still between them, so without this
        // reset the latch from one row would refuse the exit of the next.
        MatchExitService::ResetStatics();
        LobbySessionIntent::Clear();
        switch (c.intent) {
            case Intent::Solo: LobbySessionIntent::SetSolo("Singleplay"); break;
            case Intent::Host: LobbySessionIntent::SetHost("TwoPlayers", false, true); break;
            case Intent::JoinRandom: LobbySessionIntent::SetJoinRandom("FourPlayers", false); break;
        }
        environment.journal.clear();
        environment.inLobby = c.inLobby;
        environment.owner = c.owner;
        environment.buildScenes = c.lobbyInBuild ? std::vector<std::string>{"MainMenu", "Lobby"}
                                                 : std::vector<std::string>{"MainMenu"};
        log.Clear();
        Exit();
        EXPECT_EQ(environment.journal, c.expected);
        EXPECT_TRUE(log.Contains(std::string("[MatchExit] exit complete ") + c.complete));
    }
}

// With an orchestrator room present, localHost chooses between guest and owner. The expected flags
// are listed as online, owner, replay.
TEST_F(MatchExitServiceTest, TheOrchestratorsOwnRoomDecidesWhenNoRoomSessionIsInALobby) {
    LobbySessionIntent::SetSolo("Singleplay");
    environment.orchestratorLobby = true;
    environment.localHost = false;
    EXPECT_EQ(MatchExitService::ResolveSessionFlags(), (MatchSessionFlags{true, false, false}))
        << "a guest of the orchestrator's room, whatever the intent says";
    Exit();
    EXPECT_EQ(Count("load MainMenu"), 1);
    EXPECT_EQ(Count("leave room"), 0) << "the room session is not in a lobby";

    environment.localHost = true;
    EXPECT_EQ(MatchExitService::ResolveSessionFlags(), (MatchSessionFlags{true, true, false}));
    // The orchestrator's lobby and host settings are left on, so the change to offline comes from
    // its absence alone.
    environment.orchestrator = false;
    EXPECT_EQ(MatchExitService::ResolveSessionFlags(), (MatchSessionFlags{false, true, false}))
        << "without an orchestrator the solo intent decides";
}

// The forced exit passes the in-flight check and takes a newer generation. The ordinary exit,
// parked at its voice step, finds itself outdated when it resumes and returns before the network
// stop, which is why the journal holds one stop and not two.
TEST_F(MatchExitServiceTest, AReplayExitOvertakesAnOrdinaryOneWhichStopsAtItsStaleCheck) {
    LobbySessionIntent::SetSolo("Singleplay");
    Platform::Async::TaskCompletionSource<void> voice;
    environment.nextVoiceUnbind = [voice] { return voice.Task(); };
    Platform::Async::Task<void> ordinary = Exit();
    ASSERT_FALSE(ordinary.IsCompleted());

    Platform::Async::Task<void> replay = MatchExitService::RequestReplayExitAsync();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(replay.IsCompleted()) << "the replay exit ran through while the other was in flight";
    // Released only after the replay exit has finished, so the old exit wakes up with the newer
    // one's navigation already done.
    voice.TrySetResult();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(ordinary.IsCompleted());

    EXPECT_TRUE(log.Contains("[MatchExit] stale generation after voice \xE2\x80\x94 skip lobby/transport teardown"));
    EXPECT_EQ(Count("load Lobby"), 0) << "the overtaken exit never navigates";
    // environment.replay is not set in this test: the forced flag alone makes this a replay exit.
    EXPECT_EQ(Count("load MainMenu"), 1) << "a replay goes to the main menu";
    EXPECT_EQ(Count("stop networking"), 1);
    EXPECT_EQ(Count("clear playback"), 1) << "the accepted navigation clears the playback";
    EXPECT_EQ(Count("finalize recording"), 0);
}

// The exit is not forced; the environment reports the replay. When navigation fails, the forced
// teardown takes over and loads the scene without the router. Both paths stop the networking, so
// that step has to bear being repeated, while the playback end is to be reported just once.
TEST_F(MatchExitServiceTest, AReplayExitWithoutARouterLoadsTheMainMenuDirectlyAndClearsPlayback) {
    environment.router = false;
    environment.replay = true;
    Exit();
    EXPECT_TRUE(log.Contains("[MatchExit] no SceneRouter \xE2\x80\x94 cannot navigate", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[MatchExit] ForceReplayTeardown reason=navigate_failed", LogLevel::Warning));
    EXPECT_EQ(Count("playback ended user_exit 1200/9000"), 1);
    EXPECT_EQ(Count("direct MainMenu"), 1);
    EXPECT_EQ(Count("clear playback"), 1);
    EXPECT_EQ(Count("stop networking"), 2) << "the sequence's stop and the forced teardown's";
    EXPECT_TRUE(log.Contains("dest=main_menu host=0 online=False replay=True"));
}

// Three stages throw in a single run, so each later one also proves that the failure before it did
// not end the sequence.
TEST_F(MatchExitServiceTest, AStageThatThrowsIsLoggedAndTheSequenceGoesOn) {
    LobbySessionIntent::SetSolo("Singleplay");
    environment.recording = true;
    environment.customMap = true;
    environment.throwAtAnalytics = "sink down";
    environment.throwAtVoice = "voice gone";
    environment.throwAtStop = "socket closed";
    Platform::Async::Task<void> exit = Exit();
    ASSERT_TRUE(exit.IsCompleted());
    // A stage's exception must end up in the log and not in the task, where it would reach whoever
    // awaits the exit.
    EXPECT_NO_THROW(exit.Result());
    EXPECT_TRUE(log.Contains("[MatchExit] analytics: sink down", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[MatchExit] voice unbind: voice gone", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[MatchExit] network stop: socket closed", LogLevel::Warning));
    // The analytics entry is absent because that stage threw. The voice and network entries are
    // present although both threw, as the fake journals them first.
    const std::vector<std::string> expected = {"finalize recording", "end custom map 7", "unbind voice",
                                               "stop networking", "load Lobby"};
    EXPECT_EQ(environment.journal, expected);
    // Moves past the 2.5 s latch, so the check below depends on the flag alone.
    environment.now += 3.0;
    EXPECT_FALSE(MatchExitService::IsExitInFlight()) << "the in-flight flag was released";
}

// The reset frees the service at once but does not end the waiting exit, which has to resume
// before it can see that it is stale.
TEST_F(MatchExitServiceTest, ResetMakesARunningExitStale) {
    LobbySessionIntent::SetSolo("Singleplay");
    Platform::Async::TaskCompletionSource<void> voice;
    environment.nextVoiceUnbind = [voice] { return voice.Task(); };
    Platform::Async::Task<void> exit = Exit();
    MatchExitService::ResetStatics();
    EXPECT_FALSE(MatchExitService::IsExitInFlight());
    voice.TrySetResult();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(exit.IsCompleted());
    EXPECT_EQ(Count("stop networking"), 0);
    EXPECT_EQ(Count("load Lobby"), 0);
}

TEST_F(MatchExitServiceTest, ConfirmTextAndTheInGameExitRow) {
    struct Case {
        bool replay;
        bool inLobby;
        bool owner;
        const char* text;
    };
    // The first row sets all three inputs, so it shows that the replay text wins over the room
    // texts. Ownership then picks between the two room texts.
    const Case cases[] = {
        {true, true, true, "Exit replay and return to the main menu?"},
        {false, true, true, "Exit the current match? The room will close for everyone."},
        {false, true, false, "Exit the current match? You will leave this room and return to the main menu."},
        {false, false, false, "Exit current match and return to the lobby?"},
    };
    for (const Case& c : cases) {
        environment.replay = c.replay;
        environment.inLobby = c.inLobby;
        environment.owner = c.owner;
        EXPECT_EQ(MatchExitService::BuildConfirmMessage(), c.text);
    }
    environment.tutorial = false;
    EXPECT_TRUE(MatchExitService::ShouldShowInGameExit());
    environment.tutorial = true;
    EXPECT_FALSE(MatchExitService::ShouldShowInGameExit()) << "no exit row in tutorial mode";
}

}  // namespace
}  // namespace Hobnook::Core
