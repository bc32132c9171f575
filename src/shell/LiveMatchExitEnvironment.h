#pragma once

#include "shell/IMatchExitEnvironment.h"

namespace Hobnook::Core {

// The exit's surroundings in a running game: the live scene router, the
// persistent room session and orchestrator, voice, analytics, the
// custom-map record, the tutorial shell and the engine's clock; the replay
// and the editor bridge through MatchShellHooks.
class LiveMatchExitEnvironment : public IMatchExitEnvironment {
public:
    static LiveMatchExitEnvironment& Shared();

    double RealtimeSinceStartup() const override;

    bool HasRouter() const override;
    bool IsRouterLoading() const override;
    bool IsBuildScene(const std::string& scene) const override;
    bool TryLoadLobby() override;
    bool TryLoadMainMenu() override;
    void LoadSceneDirect(const std::string& scene) override;

    bool HasProductLobbySession() const override;
    bool ProductLobbyIsInLobby() const override;
    bool ProductLobbyIsConnecting() const override;
    bool ProductLobbyIsOwner() const override;
    Platform::Async::Task<void> LeaveProductLobbyAsync() override;
    bool HasOrchestrator() const override;
    bool OrchestratorHasActiveLobby() const override;
    bool OrchestratorIsLocalHost() const override;
    void StopNetworking() override;

    Platform::Async::Task<void> UnbindVoiceAsync() override;

    bool IsReplayPlayback() const override;
    bool IsRecordingActive() const override;
    void FinalizeRecordingOnSceneExit() override;
    bool TryMarkPlaybackEndedAnalytics() override;
    int PlaybackElapsedMs() const override;
    int PlaybackTotalMs() const override;
    void ClearActivePlaybackState() override;

    bool IsCustomMapContext() const override;
    int CustomMapSessionId() const override;
    void EndCustomMapSession(int sessionId) override;
    bool IsTutorialMode() const override;

    void TrackMatchAbandoned(bool isHost, const std::string& destination, bool isOnline, bool isReplay) override;
    void TrackReplayPlaybackEnded(const std::string& reason, int elapsedMs, int durationMs) override;
};

}  // namespace Hobnook::Core
