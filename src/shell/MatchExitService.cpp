/*
 * Leaves a match in a fixed order: settle the replay, report analytics, end the custom map
 * session, unbind voice, leave the room, stop networking, load the next scene. RequestExitAsync
 * refuses a second exit, unless a replay has to end, and gives each run a generation number. The
 * sequence compares its number with the shared counter between stages, so a newer request or a
 * reset makes an older run stop. RunExitAsync frees the in-flight flag at the end if the run is
 * still current, and a timed latch then refuses repeats for a while.
 */
#include "shell/MatchExitService.h"

#include <exception>
#include <functional>
#include <string>

#include "gameplay/replay/ReplayPlaybackPolicy.h"
#include "net/session/LobbyMatchPolicy.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/engine/Log.h"
#include "shell/IMatchExitEnvironment.h"
#include "shell/LiveMatchExitEnvironment.h"

namespace Hobnook::Core {

namespace {

using Gameplay::Replay::ReplayPlaybackPolicy;
using Net::Session::LobbyConnectIntent;
using Net::Session::LobbySessionIntent;
using Net::Session::MatchExitPolicy;
using Platform::Engine::Log;

constexpr const char* MainMenuScene = "MainMenu";
constexpr const char* LobbyScene = "Lobby";

// Not owned; null means the live environment.
IMatchExitEnvironment* g_environment = nullptr;

// Rethrowing is how an exception_ptr gives its type back. It must not be null; the callers here
// pass one they have just caught.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return "unknown exception";
    }
}

// One stage of the sequence: a throw is logged with the stage's label and the sequence goes on.
void Guarded(const char* label, const std::function<void()>& stage) {
    try {
        stage();
    } catch (...) {
        Log::Warning(std::string(label) + MessageOf(std::current_exception()));
    }
}

const char* TrueFalse(bool value) {
    return value ? "True" : "False";
}

}  // namespace

// A running exit holds a reference across its awaits, so the object must outlive any exit started
// on it.
void MatchExitService::SetEnvironment(IMatchExitEnvironment* environment) {
    g_environment = environment;
}

IMatchExitEnvironment& MatchExitService::Environment() {
    if (g_environment != nullptr) {
        return *g_environment;
    }
    return LiveMatchExitEnvironment::Shared();
}

bool MatchExitService::IsExitInFlight() {
    return _exitInFlight || Environment().RealtimeSinceStartup() < _exitLatchUntilRealtime;
}

bool MatchExitService::IsCurrent(std::int64_t generation) {
    return _generation.load() == generation;
}

// Raising the generation makes a run still in progress stale, so it stops at its next check and
// can't clear the flag of a later exit.
void MatchExitService::ResetStatics() {
    _exitInFlight = false;
    _generation.fetch_add(1);
    _exitLatchUntilRealtime = 0.0;
}

// The first source that knows wins: the live room, the orchestrator's room, a single player
// session, then the connect intent. JoinById outside a room gives online true and owner false;
// when nothing matches, both keep the defaults of MatchSessionFlags.
MatchSessionFlags MatchExitService::ResolveSessionFlags() {
    IMatchExitEnvironment& environment = Environment();
    MatchSessionFlags flags;
    flags.replay = environment.IsReplayPlayback();
    if (environment.HasProductLobbySession() && environment.ProductLobbyIsInLobby()) {
        flags.online = true;
        flags.owner = environment.ProductLobbyIsOwner();
    } else if (environment.HasOrchestrator() && environment.OrchestratorHasActiveLobby()) {
        flags.online = true;
        flags.owner = environment.OrchestratorIsLocalHost();
    } else if (LobbySessionIntent::IsSingleplay ||
               Net::Session::LobbyMatchPolicy::IsSingleplayMode(LobbySessionIntent::ModeLabel)) {
        flags.online = false;
        flags.owner = true;
    } else if (LobbySessionIntent::Intent == LobbyConnectIntent::Host ||
               LobbySessionIntent::Intent == LobbyConnectIntent::JoinRandom ||
               LobbySessionIntent::Intent == LobbyConnectIntent::JoinById) {
        flags.online = true;
        flags.owner = LobbySessionIntent::Intent == LobbyConnectIntent::Host;
    }
    return flags;
}

bool MatchExitService::ShouldShowInGameExit() {
    return MatchExitPolicy::ShouldShowInGameExit(Environment().IsTutorialMode());
}

std::string MatchExitService::BuildConfirmMessage() {
    const MatchSessionFlags flags = ResolveSessionFlags();
    return std::string(MatchExitPolicy::BuildConfirmMessage(flags.replay, flags.online, flags.owner));
}

Platform::Async::Task<void> MatchExitService::RequestExitAsync() {
    return RequestExitAsync(false);
}

Platform::Async::Task<void> MatchExitService::RequestExitAsync(bool forcedReplayTeardown) {
    IMatchExitEnvironment& environment = Environment();
    const bool sceneBusy = environment.HasRouter() && environment.IsRouterLoading();
    // This branch also passes over sceneBusy, so a replay exit starts even while the router is
    // loading.
    if (forcedReplayTeardown || environment.IsReplayPlayback()) {
        // A replay must never be left running: it overtakes whatever exit is under way.
        _exitInFlight = false;
        _exitLatchUntilRealtime = 0.0;
    } else if (!MatchExitPolicy::CanStartExit(IsExitInFlight(), sceneBusy)) {
        Log::Info("[MatchExit] ignore \xE2\x80\x94 exit already in flight or scene busy");
        co_return;
    }
    _exitInFlight = true;
    // fetch_add returns the old value, so a counter at 4 gives this run 5; a later request takes 6
    // and run 5 then fails IsCurrent.
    const std::int64_t generation = _generation.fetch_add(1) + 1;
    co_await RunExitAsync(generation, forcedReplayTeardown);
}

// A stale run must leave the flag alone, because it may now belong to a newer exit.
void MatchExitService::ReleaseIfCurrent(std::int64_t generation) {
    if (IsCurrent(generation)) {
        _exitInFlight = false;
    }
}

Platform::Async::Task<void> MatchExitService::RunExitAsync(std::int64_t generation, bool forcedReplayTeardown) {
    std::exception_ptr failure;
    try {
        co_await RunSequenceAsync(generation, forcedReplayTeardown);
    } catch (...) {
        failure = std::current_exception();
    }
    // The release comes before the rethrow, so an exception that escapes the sequence can't leave
    // the flag set.
    ReleaseIfCurrent(generation);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

Platform::Async::Task<void> MatchExitService::RunSequenceAsync(std::int64_t generation, bool forcedReplayTeardown) {
    IMatchExitEnvironment& environment = Environment();
    if (!IsCurrent(generation)) {
        co_return;
    }

    MatchSessionFlags flags = ResolveSessionFlags();
    if (forcedReplayTeardown) {
        flags.replay = true;
    }
    // The plan is fixed here, before the awaits below change the room state it depends on.
    const bool closesProductLobby =
        environment.HasProductLobbySession() &&
        (environment.ProductLobbyIsInLobby() || environment.ProductLobbyIsConnecting());
    const Net::Session::MatchExitPlan plan =
        MatchExitPolicy::BuildExitPlan(flags.replay, flags.online, flags.owner, closesProductLobby);
    const std::string destination(MatchExitPolicy::AnalyticsDestination(plan.Destination));
    const bool host = MatchExitPolicy::AnalyticsIsHost(flags.online, flags.owner);

    // A recording of this match is kept, marked aborted, for the replay entry.
    if (!flags.replay) {
        // Guarded calls the lambda at once, so capturing locals by reference is fine. The lambda
        // can't await on behalf of this coroutine, which is why the voice and room stages catch
        // for themselves.
        Guarded("[MatchExit] replay finalize: ", [&] {
            if (ReplayPlaybackPolicy::ShouldFinalizeRecordingOnExit(flags.replay, environment.IsRecordingActive())) {
                environment.FinalizeRecordingOnSceneExit();
            }
        });
    } else {
        Guarded("[MatchExit] replay analytics: ", [&] {
            if (environment.TryMarkPlaybackEndedAnalytics()) {
                environment.TrackReplayPlaybackEnded("user_exit", environment.PlaybackElapsedMs(),
                                                     environment.PlaybackTotalMs());
            }
        });
    }

    if (!IsCurrent(generation)) {
        co_return;
    }
    Guarded("[MatchExit] analytics: ", [&] {
        environment.TrackMatchAbandoned(host, destination, flags.online, flags.replay);
    });

    Guarded("[MatchExit] custom map session: ", [&] {
        if (environment.IsCustomMapContext()) {
            environment.EndCustomMapSession(environment.CustomMapSessionId());
        }
    });

    if (!IsCurrent(generation)) {
        co_return;
    }
    std::exception_ptr voiceFailure;
    try {
        co_await environment.UnbindVoiceAsync();
    } catch (...) {
        voiceFailure = std::current_exception();
    }
    if (voiceFailure) {
        Log::Warning("[MatchExit] voice unbind: " + MessageOf(voiceFailure));
    }

    // The await may have let a newer exit begin, and going on would cut across its own teardown.
    if (!IsCurrent(generation)) {
        Log::Info("[MatchExit] stale generation after voice \xE2\x80\x94 skip lobby/transport teardown");
        co_return;
    }
    // Asked again instead of reusing closesProductLobby, since the room may have changed while
    // voice was unbinding.
    const bool leaveRoom = environment.HasProductLobbySession() &&
                           (environment.ProductLobbyIsInLobby() || environment.ProductLobbyIsConnecting());
    if (leaveRoom) {
        std::exception_ptr leaveFailure;
        try {
            co_await environment.LeaveProductLobbyAsync();
        } catch (...) {
            leaveFailure = std::current_exception();
        }
        if (leaveFailure) {
            Log::Warning("[MatchExit] product leave: " + MessageOf(leaveFailure));
            // The leave threw, so its effect on the connect intent can't be relied on; the leave
            // state is applied here, as it is when there is no room to leave.
            LobbySessionIntent::ApplyProductLeaveState();
        }
    } else {
        LobbySessionIntent::ApplyProductLeaveState();
    }

    if (!IsCurrent(generation)) {
        Log::Info("[MatchExit] stale generation after product leave \xE2\x80\x94 skip transport teardown");
        co_return;
    }
    Guarded("[MatchExit] network stop: ", [&] {
        if (environment.HasOrchestrator()) {
            environment.StopNetworking();
        }
    });

    // Nothing has been awaited since the last check, so the generation can only have moved while
    // the network was stopping. A replay is still torn down then, because the navigation below is
    // skipped.
    if (!IsCurrent(generation)) {
        Log::Info("[MatchExit] stale generation after leave \xE2\x80\x94 skip navigate");
        if (flags.replay) {
            ForceReplayTeardownAndClear("stale_generation");
        }
        co_return;
    }
    const bool accepted = Navigate(plan.Destination);
    if (ReplayPlaybackPolicy::ShouldForceTeardownAfterNavigate(flags.replay, accepted)) {
        ForceReplayTeardownAndClear("navigate_failed");
    } else if (ReplayPlaybackPolicy::ShouldClearPlaybackAfterNavigate(flags.replay, accepted)) {
        environment.ClearActivePlaybackState();
    }
    // A run that gets here at 40.0 keeps IsExitInFlight true until the clock reaches 40.0 +
    // LatchSeconds, even though the in-flight flag is freed sooner.
    _exitLatchUntilRealtime = environment.RealtimeSinceStartup() + LatchSeconds;
    Log::Info("[MatchExit] exit complete dest=" + destination + " host=" + (host ? "1" : "0") +
              " online=" + TrueFalse(flags.online) + " replay=" + TrueFalse(flags.replay));
}

bool MatchExitService::Navigate(Destination destination) {
    IMatchExitEnvironment& environment = Environment();
    if (!environment.HasRouter()) {
        Log::Warning("[MatchExit] no SceneRouter \xE2\x80\x94 cannot navigate");
        return false;
    }
    // A lobby that isn't in the build, or whose load is refused, falls through to the main menu,
    // so false from here on means the menu was refused too.
    if (destination == Destination::Lobby && environment.IsBuildScene(LobbyScene) && environment.TryLoadLobby()) {
        return true;
    }
    return environment.TryLoadMainMenu();
}

// Each stage is guarded on its own, so a throw while stopping the network still lets the menu load
// and the playback state be cleared.
void MatchExitService::ForceReplayTeardownAndClear(const std::string& reason) {
    IMatchExitEnvironment& environment = Environment();
    Log::Warning("[MatchExit] ForceReplayTeardown reason=" + reason);
    Guarded("[MatchExit] force StopAll: ", [&] {
        if (environment.HasOrchestrator()) {
            environment.StopNetworking();
        }
    });
    Guarded("[MatchExit] force LoadMainMenu: ", [&] {
        const bool routed = environment.HasRouter() && environment.TryLoadMainMenu();
        if (!routed) {
            // The router is missing or refused, so the engine loads the menu directly to get out
            // of the replay.
            environment.LoadSceneDirect(MainMenuScene);
        }
    });
    Guarded("[MatchExit] clear playback: ", [&] { environment.ClearActivePlaybackState(); });
}

}  // namespace Hobnook::Core
