/*
 * Answers the match exit's questions and carries out its steps by forwarding them to the running
 * game's services. Services held as a current instance are looked up afresh on each call, and an
 * absent one is met with a default: false, zero, a finished task or no action. Replay steps and
 * the end of a custom map go through hooks that may be unset, with the same defaults. The object
 * keeps no state of its own, so the order of calls is left to the caller.
 */
#include "shell/LiveMatchExitEnvironment.h"

#include "gameplay/maps/MapFlowSession.h"
#include "net/session/ProductLobbySession.h"
#include "net/session/SessionOrchestrator.h"
#include "net/voice/VoiceChat.h"
#include "platform/engine/Runtime.h"
#include "shell/MatchShellHooks.h"
#include "shell/SceneRouter.h"
#include "shell/TutorialShellCoordinator.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Core {

namespace {

using Net::Session::ProductLobbySession;
using Net::Session::SessionOrchestrator;

// An empty std::function throws std::bad_function_call when called, so an uninstalled hook is
// tested first and counts as no.
bool Ask(const std::function<bool()>& hook) {
    return hook ? hook() : false;
}

// Zero stands for an uninstalled hook, so playback times then read as 0 ms.
int AskInt(const std::function<int()>& hook) {
    return hook ? hook() : 0;
}

void Run(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

}  // namespace

// Built on first use and shared; C++ runs the initialisation of a local static once even with
// several threads.
LiveMatchExitEnvironment& LiveMatchExitEnvironment::Shared() {
    static LiveMatchExitEnvironment shared;
    return shared;
}

// Without a runtime the clock reads 0.0. A MatchExitService latch that was reset to 0.0 is then
// not held, as 0.0 < 0.0 is false.
double LiveMatchExitEnvironment::RealtimeSinceStartup() const {
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    return runtime != nullptr ? runtime->RealtimeSinceStartup() : 0.0;
}

bool LiveMatchExitEnvironment::HasRouter() const {
    return SceneRouter::Instance() != nullptr;
}

bool LiveMatchExitEnvironment::IsRouterLoading() const {
    const SceneRouter* router = SceneRouter::Instance();
    return router != nullptr && router->IsLoading();
}

bool LiveMatchExitEnvironment::IsBuildScene(const std::string& scene) const {
    return SceneRouter::IsBuildScene(scene);
}

// False covers both a missing router and a load the router refused, so a caller that must tell
// them apart asks HasRouter first.
bool LiveMatchExitEnvironment::TryLoadLobby() {
    SceneRouter* router = SceneRouter::Instance();
    return router != nullptr && router->TryLoadLobby();
}

bool LiveMatchExitEnvironment::TryLoadMainMenu() {
    SceneRouter* router = SceneRouter::Instance();
    return router != nullptr && router->TryLoadMainMenu();
}

// Goes past the router straight to the engine, and does nothing when no runtime exists.
void LiveMatchExitEnvironment::LoadSceneDirect(const std::string& scene) {
    if (Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current()) {
        runtime->LoadScene(scene);
    }
}

bool LiveMatchExitEnvironment::HasProductLobbySession() const {
    return ProductLobbySession::Instance() != nullptr;
}

bool LiveMatchExitEnvironment::ProductLobbyIsInLobby() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->IsInLobby();
}

// Reported apart from membership because MatchExitService also closes a room whose connect is
// still under way.
bool LiveMatchExitEnvironment::ProductLobbyIsConnecting() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->IsConnectInFlight();
}

bool LiveMatchExitEnvironment::ProductLobbyIsOwner() const {
    const ProductLobbySession* session = ProductLobbySession::Instance();
    return session != nullptr && session->ResolveIsOwner();
}

// With no session the task returned is already finished, so the caller can await it without
// testing for one.
Platform::Async::Task<void> LiveMatchExitEnvironment::LeaveProductLobbyAsync() {
    ProductLobbySession* session = ProductLobbySession::Instance();
    if (session == nullptr) {
        return Platform::Async::CompletedTask();
    }
    return session->LeaveAsync(true);
}

bool LiveMatchExitEnvironment::HasOrchestrator() const {
    return SessionOrchestrator::Instance() != nullptr;
}

bool LiveMatchExitEnvironment::OrchestratorHasActiveLobby() const {
    // The orchestrator's own room path holds no lobby in this build: rooms
    // are the room session's.
    return false;
}

bool LiveMatchExitEnvironment::OrchestratorIsLocalHost() const {
    const SessionOrchestrator* orchestrator = SessionOrchestrator::Instance();
    return orchestrator != nullptr && orchestrator->IsLocalHost();
}

void LiveMatchExitEnvironment::StopNetworking() {
    if (SessionOrchestrator* orchestrator = SessionOrchestrator::Instance()) {
        orchestrator->StopAll();
    }
}

Platform::Async::Task<void> LiveMatchExitEnvironment::UnbindVoiceAsync() {
    return Net::Voice::VoiceChat::UnbindActive();
}

bool LiveMatchExitEnvironment::IsReplayPlayback() const {
    return Ask(MatchShellHooks::IsReplayPlayback);
}

bool LiveMatchExitEnvironment::IsRecordingActive() const {
    return Ask(MatchShellHooks::IsRecordingActive);
}

void LiveMatchExitEnvironment::FinalizeRecordingOnSceneExit() {
    Run(MatchShellHooks::FinalizeRecordingOnSceneExit);
}

// False without a hook, so the exit sends no playback-ended event when no replay code is
// installed.
bool LiveMatchExitEnvironment::TryMarkPlaybackEndedAnalytics() {
    return Ask(MatchShellHooks::TryMarkPlaybackEndedAnalytics);
}

int LiveMatchExitEnvironment::PlaybackElapsedMs() const {
    return AskInt(MatchShellHooks::PlaybackElapsedMs);
}

int LiveMatchExitEnvironment::PlaybackTotalMs() const {
    return AskInt(MatchShellHooks::PlaybackTotalMs);
}

void LiveMatchExitEnvironment::ClearActivePlaybackState() {
    Run(MatchShellHooks::ClearActivePlaybackState);
}

bool LiveMatchExitEnvironment::IsCustomMapContext() const {
    return Gameplay::Maps::MapFlowSession::IsCustomMapContext();
}

int LiveMatchExitEnvironment::CustomMapSessionId() const {
    return Gameplay::Maps::MapFlowSession::SessionId();
}

// Tested here rather than through Run because this hook takes an argument; the id is the caller's,
// not read from the map session here.
void LiveMatchExitEnvironment::EndCustomMapSession(int sessionId) {
    if (MatchShellHooks::EndCustomMapSession) {
        MatchShellHooks::EndCustomMapSession(sessionId);
    }
}

bool LiveMatchExitEnvironment::IsTutorialMode() const {
    return TutorialShellCoordinator::IsTutorialMode();
}

// Nothing is caught in the tracking calls; MatchExitService wraps them in Guarded so that a failed
// event can't stop the exit.
void LiveMatchExitEnvironment::TrackMatchAbandoned(bool isHost, const std::string& destination, bool isOnline,
                                                   bool isReplay) {
    Telemetry::AnalyticsEvents::TrackMatchAbandoned(isHost, destination, isOnline, isReplay);
}

void LiveMatchExitEnvironment::TrackReplayPlaybackEnded(const std::string& reason, int elapsedMs,
                                                        int durationMs) {
    Telemetry::AnalyticsEvents::TrackReplayPlaybackEnded(reason, elapsedMs, durationMs);
}

}  // namespace Hobnook::Core
