/*
 * Drives one copy of the game through an online match to its results and logs whether the run
 * passed or failed. Bootstrap makes the harness and its world when the command line names a mode,
 * Start launches Run, and Run awaits Flow, which signs in, connects as host or joiner and then
 * goes on step by step. The routines hand back no value: a failed step sets _finished through
 * Fail, and Flow checks that flag or asks the world again before it goes on. The two copies meet
 * through the rendezvous file first and through the room after that.
 */
#include "shell/AutoPilotHarness.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <span>
#include <utility>

#include "core/CompositeFormatter.h"
#include "core/RuntimeSingleton.h"
#include "gameplay/kitchen/progression/LevelProgressionPolicy.h"
#include "gameplay/levels/LevelSession.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "save/LocalInstance.h"
#include "shell/AutoPilotRendezvous.h"
#include "shell/AutoPilotRules.h"

namespace Hobnook::Core {

namespace {

using Platform::Engine::NextFrame;
using Platform::Engine::Routine;
using Platform::Engine::Time;
using Platform::Engine::WaitForSeconds;
using Platform::Engine::WaitForSecondsRealtime;
using ConnectResult = IAutoPilotWorld::ConnectResult;

struct HarnessStatics {
    AutoPilotHarness::WorldFactory worldFactory;
};

// A function-local static is made on first use, so a factory can be installed from another file's
// static initialisation without depending on the order in which files are initialised.
HarnessStatics& Statics() {
    static HarnessStatics statics;
    return statics;
}

// The span only points into the caller's braced list. That list lives until the full expression
// calling Fill ends, which covers Format, but the span must not be kept beyond this call.
std::string Fill(std::string_view pattern, std::initializer_list<FormatArg> args) {
    return CompositeFormatter::Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string YesNo(bool value) {
    return value ? "True" : "False";
}

// A task's value, or a failed connect naming its fault, so a throwing session never ends the run silently.
ConnectResult ConnectOutcome(const Platform::Async::Task<ConnectResult>& task) {
    try {
        return task.Result();
    } catch (const std::exception& error) {
        return ConnectResult{false, "", error.what()};
    } catch (...) {
        return ConnectResult{false, "", "unknown error"};
    }
}

IAutoPilotWorld::SignInResult SignInOutcome(
    const Platform::Async::Task<IAutoPilotWorld::SignInResult>& task) {
    // The sign-in wait can time out, so unlike the other outcome helpers this one may get a task
    // that is still running. It is turned into an error here, before Result is asked for.
    if (!task.IsCompleted()) {
        return {false, "", "no answer"};
    }
    try {
        return task.Result();
    } catch (const std::exception& error) {
        return {false, "", error.what()};
    } catch (...) {
        return {false, "", "unknown error"};
    }
}

IAutoPilotWorld::ServerLevel ServerLevelOutcome(
    const Platform::Async::Task<IAutoPilotWorld::ServerLevel>& task) {
    try {
        return task.Result();
    } catch (const std::exception& error) {
        // The stars are 0 on failure as well, so callers must look at ok first to tell a failed
        // read from a level that holds no stars.
        return {false, 0, error.what()};
    } catch (...) {
        return {false, 0, "unknown error"};
    }
}

bool BoolOutcome(const Platform::Async::Task<bool>& task) {
    try {
        return task.Result();
    } catch (...) {
        // An exception counts as a plain false and its text is dropped; callers report only that
        // the step did not succeed.
        return false;
    }
}

template <typename T>
std::function<bool()> IsDone(const Platform::Async::Task<T>& task) {
    // The task is captured by value, so the returned function does not depend on the caller's
    // variable staying in scope.
    return [task] { return task.IsCompleted(); };
}

}  // namespace

void AutoPilotHarness::SetWorldFactory(WorldFactory factory) {
    Statics().worldFactory = std::move(factory);
}

// After this a run with a mode set ends in Bootstrap's "no autopilot world" error until a factory
// is installed again.
void AutoPilotHarness::ResetStatics() {
    Statics().worldFactory = nullptr;
}

std::string AutoPilotHarness::ResolveMode() {
    return AutoPilotRules::ResolveMode(Platform::Engine::CommandLine::Arguments());
}

bool AutoPilotHarness::WantsForcedWin() {
    return AutoPilotRules::WantsForcedWin(Platform::Engine::CommandLine::Arguments());
}

std::string AutoPilotHarness::RendezvousPath() {
    return AutoPilotRendezvous::DefaultPath();
}

// Without a mode this returns null and logs nothing. With one, a missing factory or a null world
// is logged as a failed run, straight to the engine log because there is no harness yet whose Fail
// could be called. The object is created last, so neither failure leaves one behind.
AutoPilotHarness* AutoPilotHarness::Bootstrap() {
    const std::string mode = ResolveMode();
    if (mode.empty()) {
        return nullptr;
    }
    if (!Statics().worldFactory) {
        Platform::Engine::Log::Error(
            "[AutoPilot] RESULT FAIL — no autopilot world is installed in this build");
        return nullptr;
    }
    Setup setup;
    setup.mode = mode;
    setup.arguments = Platform::Engine::CommandLine::Arguments();
    setup.rendezvousPath = RendezvousPath();
    setup.instanceId = Save::LocalInstance::Id();
    setup.roundSeconds = AutoPilotRules::ResolveRoundSeconds(setup.arguments);
    setup.world = Statics().worldFactory();
    if (setup.world == nullptr) {
        Platform::Engine::Log::Error("[AutoPilot] RESULT FAIL — the autopilot world could not be made");
        return nullptr;
    }
    AutoPilotHarness* harness = RuntimeSingleton::Create<AutoPilotHarness>(ObjectName);
    harness->Configure(std::move(setup));
    return harness;
}

void AutoPilotHarness::Configure(Setup setup) {
    _setup = std::move(setup);
}

void AutoPilotHarness::Start() {
    // A harness that was not configured does nothing, so Configure has to be called before Start
    // runs.
    if (_setup.world == nullptr || _setup.mode.empty()) {
        return;
    }
    Log("mode=" + _setup.mode + " instance='" + _setup.instanceId + "' rendezvous=" + _setup.rendezvousPath);
    if (_setup.roundSeconds) {
        // Set before the routine starts, and so before Flow loads a level.
        _setup.world->SetRoundSeconds(static_cast<float>(*_setup.roundSeconds));
        Log(Fill("round clock {0}s for this run (the level's own is set aside)", {*_setup.roundSeconds}));
    }
    if (AutoPilotRules::IsHostMode(_setup.mode)) {
        // A file left by an earlier run would send the joining copy to an old lobby. Only the host
        // clears it; a joiner doing so could delete the id it is waiting for.
        TryDelete(_setup.rendezvousPath);
    }
    StartRoutine(Run());
}

void AutoPilotHarness::Log(const std::string& message) const {
    Platform::Engine::Log::Info(std::string(Tag) + " " + message);
}

void AutoPilotHarness::Fail(const std::string& message) {
    // The first result stands: once _finished is set, later calls to Fail or Pass change nothing
    // and log nothing. An error thrown after a failure therefore cannot replace the reason already
    // given.
    if (_finished) {
        return;
    }
    _finished = true;
    _passed = false;
    _outcome = message;
    Platform::Engine::Log::Error(std::string(Tag) + " RESULT FAIL — " + message);
}

void AutoPilotHarness::Pass(const std::string& message) {
    if (_finished) {
        return;
    }
    _finished = true;
    _passed = true;
    _outcome = message;
    Log("RESULT PASS — " + message);
}

void AutoPilotHarness::TryDelete(const std::string& path) const {
    const Platform::Engine::FileResult deleted = AutoPilotRendezvous::Delete(path);
    if (!deleted.ok) {
        Platform::Engine::Log::Warning(std::string(Tag) + " could not clear " + path + ": " + deleted.error);
    }
}

bool AutoPilotHarness::AllCommittedMembersReady() const {
    const std::vector<IAutoPilotWorld::RosterMember> roster = _setup.world->CommittedRoster();
    // The size is tested first because all_of is true for an empty list: with no members, or with
    // one ready member alone, the answer has to be no.
    return roster.size() >= 2 &&
           std::all_of(roster.begin(), roster.end(),
                       [](const IAutoPilotWorld::RosterMember& member) { return member.ready; });
}

// Polls the condition once a frame and returns in the same way whether it came true or the time
// ran out; a timeout is only logged. Callers that depend on the condition must test it again. The
// parameters are taken by value because they have to live in the coroutine's frame across
// suspensions.
Routine AutoPilotHarness::WaitUntil(std::function<bool()> condition, float timeoutSeconds, std::string what) {
    const double deadline = Time::RealtimeSinceStartup() + timeoutSeconds;
    // Tested once before the loop, so a condition that already holds costs no frame, and even a
    // timeout of 0 gets one test.
    bool holds = condition();
    while (!holds) {
        if (Time::RealtimeSinceStartup() >= deadline) {
            Log(Fill("TIMEOUT after {0:F0}s waiting for {1}", {timeoutSeconds, what}));
            break;
        }
        co_await NextFrame{};
        holds = condition();
    }
}

Routine AutoPilotHarness::Run() {
    // The flow's own failures end it with a line; anything it throws must too.
    std::string thrown;
    try {
        Routine flow = Flow();
        co_await flow;
    } catch (const std::exception& error) {
        // The text is copied, since what() points into the exception, which may be gone once the
        // handler ends. Fail is called after the try block for both kinds of error.
        thrown = error.what();
    } catch (...) {
        thrown = "unknown error";
    }
    if (!thrown.empty()) {
        Fail("the run stopped on an error: " + thrown);
    }
}

// Tries to create a room up to six times, with five seconds between tries and none after the last.
// Running out of tries does not call Fail here; Flow's lobby check after the connect step ends the
// run.
Routine AutoPilotHarness::Host() {
    IAutoPilotWorld& world = *_setup.world;
    for (int attempt = 1; attempt <= ConnectAttempts; ++attempt) {
        const Platform::Async::Task<ConnectResult> task = world.HostAsync(RoomSize);
        std::function<bool()> done = IsDone(task);
        // The engine's own wait, written with its full name because a plain WaitUntil in this
        // class means the member routine with a timeout. It is given no time limit, so the task is
        // complete when its outcome is read.
        Platform::Engine::WaitUntil doneWait{done};
        co_await doneWait;
        const ConnectResult result = ConnectOutcome(task);
        Log(Fill("host create ok={0} id={1} err={2} ",
                 {YesNo(result.ok), AutoPilotRules::Short(result.lobbyId), result.error}) +
            Fill("(attempt {0}/{1})", {attempt, ConnectAttempts}));
        // An ok answer without an id counts as a failed try, because there would be nothing to
        // publish for the other copy.
        if (result.ok && !result.lobbyId.empty()) {
            const Platform::Engine::FileResult published =
                AutoPilotRendezvous::Publish(_setup.rendezvousPath, result.lobbyId);
            if (published.ok) {
                Log("published lobby id for the client at " + _setup.rendezvousPath);
            } else {
                Platform::Engine::Log::Warning(std::string(Tag) + " could not publish the lobby id at " +
                                               _setup.rendezvousPath + ": " + published.error);
            }
            // Also reached when publishing failed: the room exists, so making another would not
            // help. Without the id the joiner cannot find it, and the run then ends at the roster
            // check.
            break;
        }
        if (attempt < ConnectAttempts) {
            co_await WaitForSeconds{RetryPauseSeconds};
        }
    }
}

Routine AutoPilotHarness::Join() {
    IAutoPilotWorld& world = *_setup.world;
    const double deadline = Time::RealtimeSinceStartup() + LobbyConnectTimeout;
    std::string lobbyId;
    std::string refusal;
    // Ends on an id, a refused file or the deadline, whichever comes first. Any other status means
    // reading again after a second, so about 60 reads fit into the 60 seconds; a refusal is final
    // and is not retried.
    while (lobbyId.empty() && refusal.empty() && Time::RealtimeSinceStartup() < deadline) {
        const AutoPilotRendezvous::ReadResult read = AutoPilotRendezvous::Read(_setup.rendezvousPath);
        if (read.status == AutoPilotRendezvous::ReadStatus::Ready) {
            lobbyId = read.id;
        } else if (read.status == AutoPilotRendezvous::ReadStatus::Refused) {
            refusal = read.reason;
        } else {
            co_await WaitForSecondsRealtime{1.0f};
        }
    }
    if (!refusal.empty()) {
        Fail("rendezvous file refused: " + refusal);
    } else if (lobbyId.empty()) {
        Fail("host never published a lobby id");
    } else {
        for (int attempt = 1; attempt <= ConnectAttempts; ++attempt) {
            Log(Fill("joining lobby {0} (attempt {1}/{2})",
                     {AutoPilotRules::Short(lobbyId), attempt, ConnectAttempts}));
            const Platform::Async::Task<ConnectResult> task = world.JoinAsync(lobbyId, RoomSize);
            std::function<bool()> done = IsDone(task);
            Platform::Engine::WaitUntil doneWait{done};
            co_await doneWait;
            const ConnectResult result = ConnectOutcome(task);
            Log(Fill("client join ok={0} id={1} err={2}",
                     {YesNo(result.ok), AutoPilotRules::Short(result.lobbyId), result.error}));
            // The task's answer is not enough: the world must also say that it is in the lobby, or
            // the join is tried again.
            if (result.ok && world.IsInLobby()) {
                break;
            }
            if (attempt < ConnectAttempts) {
                co_await WaitForSeconds{RetryPauseSeconds};
            }
        }
    }
}

Routine AutoPilotHarness::SignIn() {
    IAutoPilotWorld& world = *_setup.world;
    const Platform::Async::Task<IAutoPilotWorld::SignInResult> task = world.SignInAsync();
    std::function<bool()> done = IsDone(task);
    Routine wait = WaitUntil(done, SignInTimeout, "the backend sign-in");
    co_await wait;
    const IAutoPilotWorld::SignInResult result = SignInOutcome(task);
    // A timeout arrives here as "no answer" from SignInOutcome, so the wait itself needs no
    // separate check.
    if (!result.ok || result.uid.empty()) {
        Fail("could not sign in to the backend" +
             (result.error.empty() ? std::string() : ": " + result.error));
        co_return;
    }
    Log("STEP signed in uid=" + AutoPilotRules::Short(result.uid));
    // The server keeps a level's best clear: what it held before the match is the floor.
    const Platform::Async::Task<IAutoPilotWorld::ServerLevel> before = world.ReadServerLevelAsync(1);
    std::function<bool()> beforeDone = IsDone(before);
    Platform::Engine::WaitUntil beforeWait{beforeDone};
    co_await beforeWait;
    const IAutoPilotWorld::ServerLevel held = ServerLevelOutcome(before);
    if (!held.ok) {
        Fail("could not read the account's levels from the server: " + held.error);
        co_return;
    }
    _serverStarsBefore = held.stars;
}

// Leaves the last answer in read whether or not it matched, so the caller can tell a failed read
// from a wrong count. With 15 tries there are at most 14 pauses of a second. The reference must
// outlive the routine; Flow passes a local of its own and awaits the routine to its end.
Routine AutoPilotHarness::ReadServerLevel(int level, int expectedStars, IAutoPilotWorld::ServerLevel& read) {
    IAutoPilotWorld& world = *_setup.world;
    for (int attempt = 1; attempt <= ServerReadAttempts; ++attempt) {
        const Platform::Async::Task<IAutoPilotWorld::ServerLevel> task = world.ReadServerLevelAsync(level);
        std::function<bool()> done = IsDone(task);
        Platform::Engine::WaitUntil doneWait{done};
        co_await doneWait;
        read = ServerLevelOutcome(task);
        if (read.ok && read.stars == expectedStars) {
            break;
        }
        if (attempt < ServerReadAttempts) {
            co_await WaitForSecondsRealtime{ServerReadPauseSeconds};
        }
    }
}

bool AutoPilotHarness::CheckNoRefusedRequests() {
    const std::vector<std::string> refused = _setup.world->RefusedBackendRequests();
    if (refused.empty()) {
        return true;
    }
    // The request's text is added after formatting, so braces inside it cannot be taken for
    // placeholders.
    Fail(Fill("the backend refused {0} request(s) of this run, first ", {static_cast<int>(refused.size())}) +
         refused.front());
    return false;
}

// Every wait is a named local awaited on its own line: GCC 12 mishandles temporaries that need
// destroying inside a co_await expression.
Routine AutoPilotHarness::Flow() {
    IAutoPilotWorld& world = *_setup.world;
    // 0. The backend account, so the match's results reach the server.
    Routine signIn = SignIn();
    co_await signIn;
    // SignIn returns nothing, so _finished is the only sign that it failed. The same test follows
    // the connect step.
    if (_finished) {
        co_return;
    }
    if (AutoPilotRules::IsHostMode(_setup.mode)) {
        Routine host = Host();
        co_await host;
    } else {
        Routine join = Join();
        co_await join;
    }
    if (_finished) {
        co_return;
    }

    // 1. The room.
    if (!world.IsInLobby()) {
        Fail("not in a lobby after the connect step");
        co_return;
    }
    Log(Fill("STEP room OK  lobby={0} owner={1} ",
             {AutoPilotRules::Short(world.LobbyId()), YesNo(world.IsOwner())}) +
        "ownerPuid=" + AutoPilotRules::Short(world.OwnerId()));
    // The lambdas in this routine may capture its locals by reference, because those locals live
    // in the coroutine's frame and each wait ends before the frame does.
    std::function<bool()> rosterMet = [&world] { return world.MemberCount() > 1; };
    Routine wait1 = WaitUntil(rosterMet, RosterTimeout, "roster reaching 2 members");
    co_await wait1;

    // 2. Both members met; publish ready.
    const int members = world.MemberCount();
    if (members < 2) {
        Fail(Fill("roster stalled at {0} member(s) — the two clients never met", {members}));
        co_return;
    }
    Log(Fill("STEP roster OK  members={0}", {members}));
    const Platform::Async::Task<bool> readyTask = world.SetReadyAsync(true);
    std::function<bool()> readyDone = IsDone(readyTask);
    Platform::Engine::WaitUntil readyDoneWait{readyDone};
    co_await readyDoneWait;

    // 3. Everyone ready.
    if (!BoolOutcome(readyTask)) {
        Fail("could not publish local ready state");
        co_return;
    }
    std::function<bool()> allReady = [this] { return AllCommittedMembersReady(); };
    // A timeout here does not end the run. The owner still tries to begin with whoever is in the
    // roster, and a false answer to that is only logged: the match-started check further down
    // decides for both copies.
    Routine wait2 = WaitUntil(allReady, RosterTimeout, "all authenticated lobby members becoming ready");
    co_await wait2;

    // 4. The owner begins; both wait for the room's match phase.
    if (world.IsOwner()) {
        std::vector<std::string> ids;
        for (const IAutoPilotWorld::RosterMember& member : world.CommittedRoster()) {
            ids.push_back(member.id);
        }
        // Sorting makes the list independent of the order in which the roster names its members:
        // "b", "a" and "a", "b" both begin the match with "a", "b".
        std::sort(ids.begin(), ids.end());
        const Platform::Async::Task<bool> beginTask = world.BeginMatchAsync(std::move(ids));
        std::function<bool()> beginDone = IsDone(beginTask);
        Platform::Engine::WaitUntil beginDoneWait{beginDone};
        co_await beginDoneWait;
        Log(Fill("STEP host BeginMatchAsync -> {0}", {YesNo(BoolOutcome(beginTask))}));
    }
    std::function<bool()> matchStarted = [&world] { return world.IsMatchStartedAuthoritative(); };
    Routine wait3 = WaitUntil(matchStarted, 60.0f, "room phase reaching IN_MATCH");
    co_await wait3;

    // 5. Load the first co-operative level together.
    if (!world.IsMatchStartedAuthoritative()) {
        Fail("room never reached IN_MATCH");
        co_return;
    }
    Log("STEP match-started attribute OK");
    // Every peer must spawn the same players, so the room's pinned roster comes before the load.
    std::vector<std::string> pinned = world.PinMatchRoster();
    // Writes each answer into the local list, so the ids that ended the wait are the ones used
    // below. An empty list means the roster is not pinned yet.
    std::function<bool()> rosterPinned = [&world, &pinned] {
        pinned = world.PinMatchRoster();
        return !pinned.empty();
    };
    Routine wait3b = WaitUntil(rosterPinned, PinnedRosterTimeout, "the room's pinned match roster");
    co_await wait3b;
    if (pinned.empty()) {
        Fail("the room never pinned the match roster");
        co_return;
    }
    Log("STEP pinned roster ids=" + AutoPilotRules::JoinIds(pinned));
    world.PreserveLobbyForCoLoad();
    LevelSession::SelectCoopIndex(1);
    const std::string scene = LevelSession::ResolveSceneName();
    Log("STEP loading level '" + scene + "'");
    if (!world.HasRouter()) {
        Fail("SceneRouter.Instance is null — cannot load the level");
        co_return;
    }
    world.TryLoad(scene);
    // The scene name is captured by value and compared each frame. A timeout is only logged, and
    // the run goes on to the wait for the networking client.
    std::function<bool()> sceneActive = [&world, scene] { return world.ActiveSceneName() == scene; };
    Routine wait4 = WaitUntil(sceneActive, 60.0f, "scene '" + scene + "' becoming active");
    co_await wait4;

    // 6. The networking client.
    std::function<bool()> clientUp = [&world] {
        return world.HasNetworkManager() && world.IsClientStarted();
    };
    Routine wait5 = WaitUntil(clientUp, MatchTimeout, "the networking client to connect");
    co_await wait5;
    // Asked again because the wait returns the same way after a timeout. The manager is tested
    // first, so the client is only asked about when there is one.
    const bool clientStarted = world.HasNetworkManager() && world.IsClientStarted();
    Log(Fill("STEP netcode  serverStarted={0} clientStarted={1}",
             {YesNo(world.HasNetworkManager() && world.IsServerStarted()), YesNo(clientStarted)}));
    if (!clientStarted) {
        Fail("the networking client never connected — the two peers are not in one match");
        co_return;
    }

    // 7. Both players and the round.
    std::function<bool()> bothSpawned = [&world] { return world.SpawnedPlayerCount() > 1; };
    Routine wait6 = WaitUntil(bothSpawned, MatchTimeout, "both players spawning");
    co_await wait6;
    Log(Fill("STEP spawns  playersVisible={0}", {world.SpawnedPlayerCount()}));
    std::function<bool()> roundActive = [&world] { return world.HasRound() && world.MatchActive(); };
    Routine wait7 = WaitUntil(roundActive, 60.0f, "round becoming active");
    co_await wait7;

    // 8. One live match.
    const bool active = world.HasRound() && world.MatchActive();
    Log(Fill("STEP round  active={0}", {YesNo(active)}));
    const int spawned = world.SpawnedPlayerCount();
    // The one check for both waits above, on spawning and on the round; the client is asked about
    // again in case it dropped out meanwhile. One player alone, or a round not yet active, fails
    // the run here.
    if (spawned < 2 || !world.IsClientStarted() || !world.HasRound() || !active) {
        Fail(Fill("incomplete: spawned={0} client={1} ", {spawned, YesNo(world.IsClientStarted())}) +
             Fill("roundActive={0}", {YesNo(active)}));
        co_return;
    }
    Log("MILESTONE two clients are in one live match together");

    // 9. The forced win, owner only.
    if (AutoPilotRules::ShouldForceWin(_setup.arguments, world.IsOwner())) {
        const std::optional<IAutoPilotWorld::LevelTargets> level = world.Level();
        if (world.HasScore() && world.HasRound() && level.has_value()) {
            const AutoPilotRules::ForcedWin win =
                AutoPilotRules::ForcedWinAward(level->baseTargetScore, level->threeStarTargetForTwo);
            world.AwardBlue(win.award);
            Log(Fill("STEP forced-win  awarded={0} (level target={1}) ", {win.award, win.target}) +
                Fill("blue={0}", {world.BlueScore()}));
        } else {
            // Skipping is not a failure: the round is left to end by itself within the wait that
            // follows.
            Log("STEP forced-win SKIPPED — ScoreService/RoundController/Level missing");
        }
    }

    // 10. The match ends.
    std::function<bool()> matchEnded = [&world] { return !(world.HasRound() && world.MatchActive()); };
    Routine wait8 = WaitUntil(matchEnded, 260.0f, "the match to end");
    co_await wait8;
    if (world.HasRound() && world.MatchActive()) {
        Fail("match never ended — win/lose is unreachable");
        co_return;
    }
    // For the log only. With the round already gone this shows 0 even after a win; the checks
    // below use the stars of the match result instead.
    const int finalStars = world.HasRound() ? world.FinalStars() : 0;
    Log(Fill("STEP match ended  finalStars={0} (a loss is 0 stars, a win is 1-3)", {finalStars}));

    // 11. The results.
    std::function<bool()> onResults = [&world] { return world.ActiveSceneName() == "Results"; };
    Routine wait9 = WaitUntil(onResults, 90.0f, "the Results screen");
    co_await wait9;
    const int stars = world.MatchResultStars();
    // Read once, so that the logged name, the check and the failure message all speak of the same
    // scene.
    const std::string activeScene = world.ActiveSceneName();
    Log(Fill("STEP results  activeScene={0} matchResultStars={1}", {activeScene, stars}));
    // The closing line says the run went through the results; without them it did not.
    if (activeScene != "Results") {
        Fail("the Results screen never showed (active scene '" + activeScene + "')");
        co_return;
    }

    // 12. The progression.
    const int cleared = LevelSession::SelectedCoopIndex1Based;
    const int next = Gameplay::Kitchen::LevelProgressionPolicy::ResolveUnlockedLevel(
        cleared, stars, LevelSession::CoopLevelCount());
    Log(Fill("STEP progression  clearedLevel={0} ", {cleared}) +
        Fill("stars={0} unlocksLevel={1}", {stars, next < 1 ? std::string("none") : std::to_string(next)}));

    // 12b. The server holds the result, and refused nothing on the way.
    const int expected = AutoPilotRules::ExpectedServerStars(_serverStarsBefore, stars);
    IAutoPilotWorld::ServerLevel server;
    Routine readBack = ReadServerLevel(cleared, expected, server);
    co_await readBack;
    if (!server.ok) {
        Fail("could not read the levels back from the server: " + server.error);
        co_return;
    }
    Log(Fill("STEP server progression  level={0} stars={1}", {cleared, server.stars}));
    // A refused report is the likelier cause of a missing result, so it is named first.
    if (!CheckNoRefusedRequests()) {
        co_return;
    }
    if (server.stars != expected) {
        Fail(Fill("the server holds {0} star(s) for level {1}, ", {server.stars, cleared}) +
             Fill("the match gave {0} (held before: {1})", {stars, _serverStarsBefore}));
        co_return;
    }

    // 13. The next level must be loadable.
    if (next >= 1) {
        LevelSession::SelectCoopIndex(next);
        const std::string nextScene = LevelSession::ResolveSceneName();
        // Only asks whether the scene is in the build; the next level is selected but not loaded.
        const bool loadable = world.IsBuildScene(nextScene);
        Log(Fill("STEP next-level  index={0} scene='{1}' loadable={2}", {next, nextScene, YesNo(loadable)}));
        if (!loadable) {
            Fail("next level scene '" + nextScene +
                 "' is not part of the build — the results screen's Next would lead nowhere");
            co_return;
        }
    }

    // 14. Done.
    if (!CheckNoRefusedRequests()) {
        co_return;
    }
    Pass(AutoPilotRules::PassMessage(stars, next));
}

}  // namespace Hobnook::Core
