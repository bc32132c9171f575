#pragma once

#include <string>

#include "platform/async/Task.h"

namespace Hobnook::Core {

// What leaving a match touches, in one place so the exit's order and its
// failure handling can be driven without a running game. The live form
// (LiveMatchExitEnvironment) reaches the scene router, the room session,
// the session orchestrator, voice, analytics and the custom-map record;
// the replay and the editor bridge come through the hooks their owners
// install (MatchShellHooks).
class IMatchExitEnvironment {
public:
    virtual ~IMatchExitEnvironment() = default;

    // Seconds of real time since start-up (the latch runs on it).
    virtual double RealtimeSinceStartup() const = 0;

    // ---- the scene router
    virtual bool HasRouter() const = 0;
    virtual bool IsRouterLoading() const = 0;
    virtual bool IsBuildScene(const std::string& scene) const = 0;
    virtual bool TryLoadLobby() = 0;
    // Also leaves the orchestrator's room.
    virtual bool TryLoadMainMenu() = 0;
    // A single-mode load by the engine, without the wipe.
    virtual void LoadSceneDirect(const std::string& scene) = 0;

    // ---- the room session and the orchestrator
    virtual bool HasProductLobbySession() const = 0;
    virtual bool ProductLobbyIsInLobby() const = 0;
    virtual bool ProductLobbyIsConnecting() const = 0;
    virtual bool ProductLobbyIsOwner() const = 0;
    // Leaves the room and clears the connect intent.
    virtual Platform::Async::Task<void> LeaveProductLobbyAsync() = 0;
    virtual bool HasOrchestrator() const = 0;
    virtual bool OrchestratorHasActiveLobby() const = 0;
    virtual bool OrchestratorIsLocalHost() const = 0;
    // Client first, then the server.
    virtual void StopNetworking() = 0;

    // ---- voice
    virtual Platform::Async::Task<void> UnbindVoiceAsync() = 0;

    // ---- replay
    virtual bool IsReplayPlayback() const = 0;
    virtual bool IsRecordingActive() const = 0;
    // Finalizes the recording with the result aborted; it stays available.
    virtual void FinalizeRecordingOnSceneExit() = 0;
    // True the first time per playback.
    virtual bool TryMarkPlaybackEndedAnalytics() = 0;
    virtual int PlaybackElapsedMs() const = 0;
    virtual int PlaybackTotalMs() const = 0;
    virtual void ClearActivePlaybackState() = 0;

    // ---- custom maps and the tutorial
    virtual bool IsCustomMapContext() const = 0;
    virtual int CustomMapSessionId() const = 0;
    virtual void EndCustomMapSession(int sessionId) = 0;
    virtual bool IsTutorialMode() const = 0;

    // ---- analytics
    virtual void TrackMatchAbandoned(bool isHost, const std::string& destination, bool isOnline,
                                     bool isReplay) = 0;
    virtual void TrackReplayPlaybackEnded(const std::string& reason, int elapsedMs, int durationMs) = 0;
};

}  // namespace Hobnook::Core
