/*
 * Stands in for the match's surroundings by answering queries from fields and writing actions to a
 * journal. Tests set the fields, run the exit, then compare the journal to see which steps ran and
 * in what order. A few actions also change the fields they concern, such as leaving the room or
 * clearing playback, so later queries see the effect. Failures are thrown directly from the call,
 * while a supplied function can hold the voice unbind open.
 */
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/TaskCompletionSource.h"
#include "shell/IMatchExitEnvironment.h"

namespace Hobnook::Core::Testing {

// A match's surroundings for the exit's tests: plain fields for what the
// exit reads, a journal of what it did, and optional throws and held
// awaits to drive failures and overtaking.
class FakeMatchExitEnvironment : public IMatchExitEnvironment {
public:
    // Moves only when a test changes it, so timeouts can be stepped exactly.
    double now = 100.0;
    bool router = true;
    bool routerLoading = false;
    std::vector<std::string> buildScenes{"MainMenu", "Lobby", "Results"};
    bool lobbyLoadAccepted = true;
    bool mainMenuLoadAccepted = true;

    // The room and orchestrator flags are independent: clearing session does not clear inLobby, so
    // a test must set a consistent combination itself.
    bool session = true;
    bool inLobby = false;
    bool connecting = false;
    bool owner = false;
    bool orchestrator = true;
    bool orchestratorLobby = false;
    bool localHost = true;

    bool replay = false;
    bool recording = false;
    // True for the first query only; set it to false to act as if the end had already been
    // reported.
    bool firstPlaybackEnd = true;
    bool customMap = false;
    bool tutorial = false;

    // When set, the next voice unbind waits for it (then it is dropped).
    std::function<Platform::Async::Task<void>()> nextVoiceUnbind;
    // A non-empty text makes the matching call throw a runtime_error carrying it.
    std::string throwAtVoice;
    std::string throwAtAnalytics;
    std::string throwAtStop;

    // One entry per recorded action in call order; plain queries leave no trace.
    std::vector<std::string> journal;

    double RealtimeSinceStartup() const override { return now; }

    bool HasRouter() const override { return router; }
    bool IsRouterLoading() const override { return routerLoading; }
    bool IsBuildScene(const std::string& scene) const override {
        for (const std::string& name : buildScenes) {
            if (name == scene) {
                return true;
            }
        }
        return false;
    }
    bool TryLoadLobby() override {
        // Refused loads are recorded too, which lets a test follow a fallback from one scene to
        // the next.
        journal.push_back(lobbyLoadAccepted ? "load Lobby" : "load Lobby refused");
        return lobbyLoadAccepted;
    }
    bool TryLoadMainMenu() override {
        journal.push_back(mainMenuLoadAccepted ? "load MainMenu" : "load MainMenu refused");
        return mainMenuLoadAccepted;
    }
    void LoadSceneDirect(const std::string& scene) override { journal.push_back("direct " + scene); }

    bool HasProductLobbySession() const override { return session; }
    bool ProductLobbyIsInLobby() const override { return inLobby; }
    bool ProductLobbyIsConnecting() const override { return connecting; }
    bool ProductLobbyIsOwner() const override { return owner; }
    Platform::Async::Task<void> LeaveProductLobbyAsync() override {
        journal.push_back("leave room");
        // Only membership changes; the connecting and owner flags keep their values.
        inLobby = false;
        return Platform::Async::CompletedTask();
    }
    bool HasOrchestrator() const override { return orchestrator; }
    bool OrchestratorHasActiveLobby() const override { return orchestratorLobby; }
    bool OrchestratorIsLocalHost() const override { return localHost; }
    void StopNetworking() override {
        // Written before the throw, so a failed stop still shows as attempted.
        journal.push_back("stop networking");
        if (!throwAtStop.empty()) {
            throw std::runtime_error(throwAtStop);
        }
    }

    Platform::Async::Task<void> UnbindVoiceAsync() override {
        journal.push_back("unbind voice");
        // Thrown from the call itself and not through the returned task. It comes before the held
        // await is taken, so that one stays available for the next call.
        if (!throwAtVoice.empty()) {
            throw std::runtime_error(throwAtVoice);
        }
        if (nextVoiceUnbind) {
            std::function<Platform::Async::Task<void>()> held = std::move(nextVoiceUnbind);
            // A moved-from std::function is in an unspecified state, so it is cleared explicitly.
            // Doing so before the call makes the hold apply once, even if the function calls back
            // in here.
            nextVoiceUnbind = nullptr;
            return held();
        }
        return Platform::Async::CompletedTask();
    }

    bool IsReplayPlayback() const override { return replay; }
    bool IsRecordingActive() const override { return recording; }
    void FinalizeRecordingOnSceneExit() override { journal.push_back("finalize recording"); }
    bool TryMarkPlaybackEndedAnalytics() override {
        // Returns the old value and lowers the flag, so a second call gets false.
        const bool first = firstPlaybackEnd;
        firstPlaybackEnd = false;
        return first;
    }
    int PlaybackElapsedMs() const override { return 1200; }
    int PlaybackTotalMs() const override { return 9000; }
    void ClearActivePlaybackState() override {
        journal.push_back("clear playback");
        // Playback is over from here on, so IsReplayPlayback answers false for steps that run
        // later.
        replay = false;
    }

    bool IsCustomMapContext() const override { return customMap; }
    int CustomMapSessionId() const override { return 7; }
    void EndCustomMapSession(int sessionId) override {
        journal.push_back("end custom map " + std::to_string(sessionId));
    }
    bool IsTutorialMode() const override { return tutorial; }

    void TrackMatchAbandoned(bool isHost, const std::string& destination, bool isOnline, bool isReplay) override {
        // Checked before journaling, unlike the voice and networking calls, so a failed report
        // leaves no entry.
        if (!throwAtAnalytics.empty()) {
            throw std::runtime_error(throwAtAnalytics);
        }
        // Booleans print as 1 or 0, for example "abandoned host=1 dest=Lobby online=0 replay=0".
        journal.push_back("abandoned host=" + std::to_string(isHost) + " dest=" + destination +
                          " online=" + std::to_string(isOnline) + " replay=" + std::to_string(isReplay));
    }
    void TrackReplayPlaybackEnded(const std::string& reason, int elapsedMs, int durationMs) override {
        // With the fixed times above passed through, the entry ends in "1200/9000".
        journal.push_back("playback ended " + reason + " " + std::to_string(elapsedMs) + "/" +
                          std::to_string(durationMs));
    }
};

}  // namespace Hobnook::Core::Testing
