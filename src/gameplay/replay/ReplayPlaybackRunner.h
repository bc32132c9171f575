#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/replay/ReplayDocument.h"
#include "gameplay/replay/ReplayKitchenPlayback.h"
#include "gameplay/replay/ReplayTrackMath.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine
namespace Hobnook::Net::Session {
class PlayerSpawnService;
}
namespace Hobnook::Gameplay::Player {
class PlayerController;
}

namespace Hobnook::Gameplay::Replay {

// Plays the last match back in a level scene that runs as a local host: it
// holds the live game still, puts ghosts where the recorded players were,
// rebuilds the starting kitchen, then replays the timeline (poses, kitchen
// and order events, clock and scores) frame by frame and leaves for the main
// menu when the timeline ends, through the app shell's exit or, when that
// does not clear playback in time, on its own. Exists only in playback.
// Main thread only.
class ReplayPlaybackRunner : public Platform::Engine::Component {
public:
    using TransformSample = ReplayTrackSample;
    using TrackMap = std::map<int, std::vector<TransformSample>>;
    using ExitAction = std::function<void()>;

    static constexpr std::string_view ObjectName = "ReplayPlaybackRunner";
    static constexpr float EmptyTimelineEndMs = 500.0f;

    // What the timeline becomes before it plays: every event but the poses,
    // by time then event order, the poses per peer by time, and the end.
    struct PreparedTimeline {
        std::vector<ReplayTimelineEvent> Events;
        TrackMap Tracks;
        float DurationMs = 0.0f;
    };
    static PreparedTimeline PrepareTimeline(const ReplayDocument& document);

    // The way out of playback to the main menu; the scene router installs it
    // on each game-scene load, Finish takes it.
    static void SetRequestExitToMainMenu(ExitAction action);
    static bool HasRequestExitToMainMenu();
    static void ResetStatics();

    // After a game scene has loaded: mounts the runner on the pending
    // document, or leaves playback when there is nothing to play.
    static void TryMountPendingPlayback();
    // The scene's runner (a new one when it has none) configured with the
    // document; nullptr for no document.
    static ReplayPlaybackRunner* EnsureMounted(std::shared_ptr<const ReplayDocument> document);
    static ReplayPlaybackRunner* Existing();

    static Net::Session::PlayerSpawnService* FindSpawner();
    static void HoldLiveSpawner(bool hold);
    // Server and client started, the kitchen and the round serving, and for a
    // custom map its layout built and the match running.
    static bool LocalHostReady();
    static void HideIfActive(const std::string& name);
    static void HideChildIfActive(const std::string& rootName, const std::string& childName);

    void Configure(std::shared_ptr<const ReplayDocument> document);
    void SuppressInteractiveInput();
    void Finish(const std::string& reason);
    void FallbackExitAndClear();
    void DestroySelfSafe();

    // ---- ghosts and camera
    void SpawnGhosts();
    void BindPlaceholderGhosts();
    Platform::Engine::Transform* SpawnPlaceholder(int peerId, const Platform::Engine::Vector3& position, float yaw);
    static void DisableCharacterController(Platform::Engine::Component& character);
    static void ApplyGhostSkin(Platform::Engine::Component& ghost, const std::string& characterId);
    void CleanupPlaceholders();
    void RestoreInitialPlayerPoses();
    void FocusCamera();

    // ---- what a watcher reads
    bool IsReady() const { return _ready; }
    bool IsFinished() const { return _finished; }
    const std::string& FinishReason() const { return _finishReason; }
    float ElapsedMs() const { return _elapsedMs; }
    float DurationMs() const { return _durationMs; }
    // The object standing in for the peer, while it exists.
    Platform::Engine::Transform* GhostOf(int peerId) const;
    std::size_t PlaceholderCount() const;

    void Update() override;
    void OnDestroy() override;

private:
    Platform::Engine::Routine BootstrapRoutine();
    Platform::Engine::Routine ExitWatchdogRoutine();
    void Reset();
    void ApplyPendingHudEvents();
    // False when the service it needs does not serve yet.
    bool ApplyHudEvent(const ReplayTimelineEvent& event);
    void ApplyTransforms();
    void ApplyDueEvents();
    void InterpolateClock();
    void BindGhost(int peerId, Player::PlayerController& character);
    static void SetYaw(Platform::Engine::Transform& transform, float yaw);

    std::shared_ptr<const ReplayDocument> _document;
    float _elapsedMs = 0.0f;
    float _durationMs = 0.0f;
    std::size_t _nextEventIndex = 0;
    bool _finished = false;
    bool _ready = false;
    std::string _finishReason;
    std::vector<ReplayTimelineEvent> _events;
    std::vector<ReplayTimelineEvent> _pendingHudEvents;
    TrackMap _tracks;
    std::map<int, Platform::Engine::Handle<Platform::Engine::Transform>> _ghosts;
    std::vector<Platform::Engine::Handle<Platform::Engine::GameObject>> _placeholders;
    std::unique_ptr<ReplayKitchenPlayback> _kitchen;
    bool _hasTimerSample = false;
    float _lastTimerSeconds = 0.0f;
    int _lastTimerMs = 0;
};

}  // namespace Hobnook::Gameplay::Replay
