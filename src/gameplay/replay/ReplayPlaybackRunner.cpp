/*
 * Plays a loaded replay in a local host scene. Configure splits the document into pose tracks and
 * timed events, and a bootstrap routine then waits for the host, clears the kitchen, binds ghosts
 * and restores the first snapshot. From then on Update advances one clock in milliseconds, which
 * moves the ghosts and releases events to the kitchen, the round timer and the scores. Finish ends
 * the run once and hands over to the exit callback, with a watchdog and a fallback exit behind it.
 * ReplaySession's playback flag is shared with the rest of the game; when it is cleared, the
 * runner removes itself.
 */
#include "gameplay/replay/ReplayPlaybackRunner.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <set>
#include <utility>

#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/player/MatchPlayCameraEnsure.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/TouchInputPanel.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "gameplay/replay/ReplayClockPolicy.h"
#include "gameplay/replay/ReplayConstants.h"
#include "gameplay/replay/ReplayGhostPlan.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayPeerIds.h"
#include "gameplay/replay/ReplayPlaybackPolicy.h"
#include "gameplay/replay/ReplaySession.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Log;
using Platform::Engine::Runtime;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

constexpr const char* Prefix = "[ReplayPlaybackRunner] ";
constexpr const char* MainMenuScene = "MainMenu";
const Platform::Engine::Color PlaceholderTint(0.55f, 0.75f, 1.0f, 0.85f);

// One callback is shared by the whole process. Finish takes it out when it uses it, so it has to
// be set again for the next replay.
ReplayPlaybackRunner::ExitAction& ExitToMainMenu() {
    static ReplayPlaybackRunner::ExitAction action;
    return action;
}

// Throws the stored exception again to find out its type. Anything not derived from std::exception
// has no text to offer and gets a fixed message.
std::string MessageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return thrown.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Runs a step whose failure must never stop playback: a throw is logged
// with the label (nothing logged without one) and playback goes on.
template <typename Step>
bool Guarded(const char* label, Step&& step) {
    try {
        step();
        return true;
    } catch (...) {
        if (label != nullptr) {
            Log::Warning(std::string(Prefix) + label + MessageOf(std::current_exception()));
        }
        return false;
    }
}

// The bootstrap and exit limits run on this real-time clock, not on the summed frame times that
// drive the replay.
double RealNow() {
    return Platform::Engine::Time::RealtimeSinceStartup();
}

// A payload that is no object, a missing key and a JSON null all give nullptr, so callers have one
// case to handle. The result points into the payload and must not outlive it.
const ReplayJson* Field(const ReplayJson& payload, const char* key) {
    if (!payload.is_object()) {
        return nullptr;
    }
    const auto found = payload.find(key);
    return found != payload.end() && !found->is_null() ? &*found : nullptr;
}

float NumberOr(const ReplayJson& payload, const char* key, float fallback) {
    const ReplayJson* value = Field(payload, key);
    return value != nullptr && value->is_number() ? value->get<float>() : fallback;
}

// Accepts whole JSON numbers that fit an int. A floating-point 20.0, a string, or 3000000000,
// which is above the int limit of 2147483647, gives no value instead of a rounded or wrapped one.
std::optional<int> IntegerOf(const ReplayJson& payload, const char* key) {
    const ReplayJson* value = Field(payload, key);
    if (value == nullptr || !value->is_number_integer()) {
        return std::nullopt;
    }
    const auto raw = value->get<std::int64_t>();
    if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return static_cast<int>(raw);
}

// One transforms event carries the poses of several players. Each entry is added to its own peer's
// track with the event's time, so an event at 500 ms for peers 0 and 1 adds a sample at 500 to two
// tracks.
void IngestTransforms(const ReplayTimelineEvent& event, ReplayPlaybackRunner::TrackMap& tracks) {
    const ReplayJson* players = Field(event.Payload, "players");
    if (players == nullptr || !players->is_array()) {
        return;
    }
    for (const ReplayJson& entry : *players) {
        if (!entry.is_object()) {
            continue;
        }
        // A pose that names no peer belongs to no ghost.
        const std::optional<int> peer = IntegerOf(entry, "peer_id");
        if (!peer.has_value()) {
            continue;
        }
        ReplayPlaybackRunner::TransformSample sample;
        sample.TimeMs = static_cast<float>(event.TimestampMs);
        if (const ReplayJson* position = Field(entry, "position"); position != nullptr && position->is_object()) {
            // An axis that is missing or not a number reads as zero, and the sample is still kept.
            sample.Position = Vector3(NumberOr(*position, "x", 0.0f), NumberOr(*position, "y", 0.0f),
                                      NumberOr(*position, "z", 0.0f));
        }
        sample.Yaw = NumberOr(entry, "yaw", 0.0f);
        tracks[*peer].push_back(sample);
    }
}

// These events go to the round and score services, which may not be serving yet, so they can be
// queued and tried again. Kitchen events are not.
bool IsHudEvent(std::string_view type) {
    return type == ReplayConstants::EventTimer || type == ReplayConstants::EventScore ||
           type == ReplayConstants::EventRedScore;
}

// Null until the round exists and its server side has started. Callers take null as a reason to
// wait or skip, not as an error.
Kitchen::RoundController* ServingRound() {
    Kitchen::RoundController* round = Kitchen::RoundController::Instance();
    return round != nullptr && round->IsServerInitialized() ? round : nullptr;
}

Kitchen::ScoreService* ServingScore() {
    Kitchen::ScoreService* score = Kitchen::ScoreService::Instance();
    return score != nullptr && score->IsServerInitialized() ? score : nullptr;
}

Platform::Engine::Quaternion YawRotation(float yaw) {
    return Platform::Engine::Quaternion::Euler(0.0f, yaw, 0.0f);
}

}  // namespace

// ---------------------------------------------------------------- statics

ReplayPlaybackRunner::PreparedTimeline ReplayPlaybackRunner::PrepareTimeline(const ReplayDocument& document) {
    // Pose events become one track per peer and the other events keep their payload in a single
    // list. Events without a type are dropped and do not lengthen the replay.
    PreparedTimeline prepared;
    int lastTimestamp = 0;
    for (const ReplayTimelineEvent& event : document.Timeline) {
        if (event.Type.empty()) {
            continue;
        }
        lastTimestamp = std::max(lastTimestamp, event.TimestampMs);
        if (event.Type == ReplayConstants::EventTransforms) {
            IngestTransforms(event, prepared.Tracks);
        } else {
            prepared.Events.push_back(event);
        }
    }
    // The later of the last event and the recorded duration wins: a last event at 29800 ms with a
    // result of 30000 ms gives 30000.
    if (document.Header.Result.has_value()) {
        lastTimestamp = std::max(lastTimestamp, document.Header.Result->DurationMs);
    }
    prepared.DurationMs = static_cast<float>(lastTimestamp);
    // Orders by time, then by EventOrder: two events at 500 ms with orders 4 and 2 play as 2, then
    // 4. ApplyDueEvents stops at the first event not yet due, so it depends on this order.
    std::stable_sort(prepared.Events.begin(), prepared.Events.end(), [](const auto& a, const auto& b) {
        return a.TimestampMs != b.TimestampMs ? a.TimestampMs < b.TimestampMs : a.EventOrder < b.EventOrder;
    });
    for (auto& [peer, track] : prepared.Tracks) {
        // ApplyTransforms hands the track to PoseAt as a run of samples in time order, whatever
        // order the file had.
        std::stable_sort(track.begin(), track.end(), [](const auto& a, const auto& b) { return a.TimeMs < b.TimeMs; });
    }
    return prepared;
}

void ReplayPlaybackRunner::SetRequestExitToMainMenu(ExitAction action) {
    ExitToMainMenu() = std::move(action);
}

bool ReplayPlaybackRunner::HasRequestExitToMainMenu() {
    return static_cast<bool>(ExitToMainMenu());
}

void ReplayPlaybackRunner::ResetStatics() {
    ExitToMainMenu() = nullptr;
}

// Turns a waiting document into a running playback. Outside playback mode it does nothing, and a
// document is consumed when taken, so calling again does not start the same replay twice.
void ReplayPlaybackRunner::TryMountPendingPlayback() {
    if (!ReplaySession::IsPlayback()) {
        return;
    }
    if (ReplaySession::HasPendingPlaybackDocument()) {
        EnsureMounted(ReplaySession::ConsumePendingPlaybackDocument());
        return;
    }
    // No document but a runner at work is the normal state after mounting. With neither, playback
    // mode has nothing to play and nothing to end it, so it is cleared below.
    if (ReplaySession::RunnerMounted() || Existing() != nullptr) {
        return;
    }
    Log::Warning(std::string(Prefix) + "IsPlayback without pending document or runner \u2014 clearing");
    ReplayManager::ClearActivePlaybackState();
}

// Reuses a runner already in the scene, and Configure resets it, so a second replay replaces the
// first instead of playing beside it. A null document leaves a running playback untouched.
ReplayPlaybackRunner* ReplayPlaybackRunner::EnsureMounted(std::shared_ptr<const ReplayDocument> document) {
    if (document == nullptr) {
        return nullptr;
    }
    ReplayPlaybackRunner* runner = Existing();
    if (runner == nullptr) {
        runner = GameObject::Create(std::string(ObjectName))->AddComponent<ReplayPlaybackRunner>();
    }
    runner->Configure(std::move(document));
    return runner;
}

ReplayPlaybackRunner* ReplayPlaybackRunner::Existing() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindFirstObjectOfType<ReplayPlaybackRunner>(true) : nullptr;
}

Net::Session::PlayerSpawnService* ReplayPlaybackRunner::FindSpawner() {
    Runtime* runtime = Runtime::Current();
    return runtime != nullptr ? runtime->FindFirstObjectOfType<Net::Session::PlayerSpawnService>(true) : nullptr;
}

void ReplayPlaybackRunner::HoldLiveSpawner(bool hold) {
    Guarded(nullptr, [hold] {
        if (Net::Session::PlayerSpawnService* spawner = FindSpawner()) {
            spawner->HoldSpawning = hold;
        }
    });
}

// Ready means that the server and the client are started and that the kitchen and the round are
// initialized on the server. A throw counts as not ready, so the bootstrap asks again until its
// time runs out.
bool ReplayPlaybackRunner::LocalHostReady() {
    try {
        const Platform::Netcode::NetworkManager* network = Platform::Netcode::NetworkManager::First();
        if (network == nullptr || !network->IsServerStarted() || !network->IsClientStarted()) {
            return false;
        }
        const Kitchen::KitchenObjectManager* kitchen = Kitchen::KitchenObjectManager::Instance();
        const Kitchen::RoundController* round = ServingRound();
        if (kitchen == nullptr || !kitchen->IsServerInitialized() || round == nullptr) {
            return false;
        }
        // A custom map needs two things more: its layout must be in place and the match must be
        // active.
        if (Maps::MapFlowSession::IsCustomMapContext()) {
            return Maps::MapFlowSession::UgcLayoutReady() && round->MatchActive.Value();
        }
        return true;
    } catch (...) {
        return false;
    }
}

void ReplayPlaybackRunner::HideIfActive(const std::string& name) {
    Guarded(nullptr, [&name] {
        if (GameObject* object = GameObject::Find(name); object != nullptr && object->ActiveInHierarchy()) {
            object->SetActive(false);
        }
    });
}

void ReplayPlaybackRunner::HideChildIfActive(const std::string& rootName, const std::string& childName) {
    Guarded(nullptr, [&] {
        GameObject* root = GameObject::Find(rootName);
        if (root == nullptr) {
            return;
        }
        // Only direct children are looked at, and the search ends at the first one hidden.
        // ActiveSelf is asked so that a child under a hidden root is switched off too and stays
        // off when the root comes back.
        for (Transform* child : root->GetTransform().Children()) {
            GameObject& object = child->GetGameObject();
            if (object.Name() == childName && object.ActiveSelf()) {
                object.SetActive(false);
                return;
            }
        }
    });
}

// Runs every frame during playback and touches only what is active at that moment. Each step has
// its own guard, so a missing or failing control does not keep the others on screen.
void ReplayPlaybackRunner::SuppressInteractiveInput() {
    Guarded(nullptr, [] {
        Player::TouchInputPanel* panel = Player::TouchInputPanel::Instance();
        if (panel != nullptr && panel->GetGameObject().ActiveInHierarchy()) {
            panel->GetGameObject().SetActive(false);
        }
    });
    HideIfActive("ActionButtons");
    HideIfActive("TouchCanvas");
    HideIfActive("TouchHud");
    HideChildIfActive("VoiceChatControl", "Mic");
    HideChildIfActive("VoiceChatControl", "Audio");
}

// ---------------------------------------------------------------- configuration

void ReplayPlaybackRunner::Reset() {
    // Routines stop first, so that a bootstrap or watchdog from the previous replay cannot resume
    // on the fields cleared below.
    StopAllRoutines();
    CleanupPlaceholders();
    _elapsedMs = 0.0f;
    _durationMs = 0.0f;
    _nextEventIndex = 0;
    _finished = false;
    _ready = false;
    _finishReason.clear();
    _hasTimerSample = false;
    _lastTimerSeconds = 0.0f;
    _lastTimerMs = 0;
    _events.clear();
    _pendingHudEvents.clear();
    _tracks.clear();
    _ghosts.clear();
    ReplayPeerIds::Clear();
    // A bootstrap without a ready host drops this object, so each new replay must start with a
    // fresh one.
    _kitchen = std::make_unique<ReplayKitchenPlayback>();
}

// Can be called on a runner in use: everything from the earlier replay is reset first. With a null
// document the runner stays idle, because Update returns before doing anything.
void ReplayPlaybackRunner::Configure(std::shared_ptr<const ReplayDocument> document) {
    Reset();
    _document = std::move(document);
    if (_document == nullptr) {
        return;
    }
    PreparedTimeline prepared = PrepareTimeline(*_document);
    _events = std::move(prepared.Events);
    _tracks = std::move(prepared.Tracks);
    _durationMs = prepared.DurationMs;

    // Spawning is held before the bootstrap starts waiting for the host. SpawnGhosts later asks
    // the same spawner for characters through SpawnReplayGhost.
    HoldLiveSpawner(true);
    SuppressInteractiveInput();
    ReplaySession::MarkRunnerMounted();
    ReplaySession::SetPlaybackDurationMs(static_cast<std::int32_t>(_durationMs));

    const ReplayHeader& header = _document->Header;
    // A header without a game type is reported to telemetry as a story match.
    const std::string gameType = header.GameType.empty() ? std::string("story") : header.GameType;
    Guarded(nullptr, [&] {
        Telemetry::AnalyticsEvents::TrackReplayPlaybackStarted(gameType, header.PlayerCount, header.IsCustomMap);
    });
    StartRoutine(BootstrapRoutine());
}

// Prepares the scene over several frames and sets _ready at the very end. Update moves no time
// until then, so a long wait for the host takes nothing off the replay.
Platform::Engine::Routine ReplayPlaybackRunner::BootstrapRoutine() {
    const double start = RealNow();
    while (!LocalHostReady() && RealNow() - start < ReplayConstants::PlaybackBootstrapTimeoutSec) {
        // Playback was called off during the wait. _ready stays false, and Update sees the same
        // flag and removes the runner.
        if (!ReplaySession::IsPlayback()) {
            co_return;
        }
        co_await Platform::Engine::NextFrame{};
    }
    // Asked once more because the loop can end by readiness or by time. This one answer decides
    // both halves of the bootstrap, so the ghosts and the kitchen cannot disagree about the host.
    const bool hostReady = LocalHostReady();
    if (hostReady) {
        Guarded("clear world: ", [this] { _kitchen->ClearWorld(); });
        Guarded("ghost spawn: ", [this] { SpawnGhosts(); });
    } else {
        Log::Warning(std::string(Prefix) + "local host not ready \u2014 placeholder ghosts, kitchen lane disabled");
        // A null kitchen makes ApplyDueEvents skip kitchen events. Poses still play, and timer and
        // score events wait for their services.
        _kitchen.reset();
        Guarded("placeholder ghosts: ", [this] { BindPlaceholderGhosts(); });
    }
    // One frame between the two halves gives cleared items and new ghosts time to take effect
    // before the snapshot is restored.
    co_await Platform::Engine::NextFrame{};
    if (hostReady) {
        Guarded("restore kitchen: ", [this] { _kitchen->RestoreSnapshot(_document->InitialSnapshots.Kitchen); });
        Guarded(nullptr, [] {
            if (Kitchen::ScoreService* score = ServingScore()) {
                // Scores start from zero, and the recorded score events bring them up.
                score->SetScoresForReplay(0, 0);
            }
        });
    }
    // Comes after the ghosts are bound, since poses are looked up by peer. The camera follows
    // last, when there is a ghost to follow.
    Guarded("restore poses: ", [this] { RestoreInitialPlayerPoses(); });
    FocusCamera();
    _ready = true;
}

// ---------------------------------------------------------------- every frame

void ReplayPlaybackRunner::Update() {
    if (_finished || _document == nullptr) {
        return;
    }
    // Something else ended playback. The runner goes away without Finish, so neither the exit
    // callback nor the end-of-playback telemetry runs from here.
    if (!ReplaySession::IsPlayback()) {
        _finished = true;
        SetEnabled(false);
        DestroySelfSafe();
        return;
    }
    // The HUD may bring the controls back at any time.
    SuppressInteractiveInput();
    if (!_ready) {
        return;
    }
    // Values held over from earlier frames go in before this frame's events. In the other order an
    // old score could overwrite a newer one.
    ApplyPendingHudEvents();
    _elapsedMs += Platform::Engine::Time::DeltaTime() * 1000.0f;
    ReplaySession::SetPlaybackElapsedMs(static_cast<std::int32_t>(_elapsedMs));
    ApplyTransforms();
    ApplyDueEvents();
    // An event may have ended the replay. Stopping here keeps the clock from being moved after the
    // end.
    if (_finished) {
        return;
    }
    // Runs after the due events, so a timer sample that arrived this frame is already the base for
    // the clock.
    InterpolateClock();
    // Without any duration, elapsed time would pass it at once, so an empty replay stays up for
    // EmptyTimelineEndMs instead.
    if (_durationMs <= 0.0f) {
        if (_elapsedMs >= EmptyTimelineEndMs) {
            Finish("empty_timeline");
        }
    } else if (_elapsedMs >= _durationMs) {
        Finish("timeline_complete");
    }
}

void ReplayPlaybackRunner::ApplyPendingHudEvents() {
    // Events that still find no service are kept in their order. If the round is missing but the
    // scores are up, the scores leave the queue and the timers stay.
    std::vector<ReplayTimelineEvent> waiting;
    for (ReplayTimelineEvent& event : _pendingHudEvents) {
        if (!ApplyHudEvent(event)) {
            waiting.push_back(std::move(event));
        }
    }
    _pendingHudEvents = std::move(waiting);
}

// False means only that the service is not up yet and the event should be tried again. An event
// with nothing to apply returns true, or it would stay in the queue.
bool ReplayPlaybackRunner::ApplyHudEvent(const ReplayTimelineEvent& event) {
    if (event.Payload.is_null()) {
        return true;
    }
    const ReplayJson& payload = event.Payload;
    if (event.Type == ReplayConstants::EventTimer) {
        Kitchen::RoundController* round = ServingRound();
        if (round == nullptr) {
            return false;
        }
        const float seconds = NumberOr(payload, "time_in_seconds", 0.0f);
        round->TimeRemaining.Set(seconds);
        // The sample is kept with its recorded time, so InterpolateClock can carry the clock on
        // between timer events.
        _hasTimerSample = true;
        _lastTimerSeconds = seconds;
        _lastTimerMs = event.TimestampMs;
        return true;
    }
    if (event.Type == ReplayConstants::EventScore || event.Type == ReplayConstants::EventRedScore) {
        Kitchen::ScoreService* score = ServingScore();
        if (score == nullptr) {
            return false;
        }
        // Starting from the present scores means that a team the event does not mention keeps its
        // points.
        int blue = score->BlueScore();
        int red = score->RedScore();
        if (event.Type == ReplayConstants::EventScore) {
            // The plain score field stands for blue in this event and wins over blue_score: score
            // 20 with red_score 0 sets 20 to 0.
            blue = IntegerOf(payload, "score").value_or(IntegerOf(payload, "blue_score").value_or(blue));
            red = IntegerOf(payload, "red_score").value_or(red);
        } else {
            // Here plain score is the fallback for red. A payload with only score 5 sets red to 5
            // and leaves blue alone.
            red = IntegerOf(payload, "red_score").value_or(IntegerOf(payload, "score").value_or(red));
            blue = IntegerOf(payload, "blue_score").value_or(blue);
        }
        score->SetScoresForReplay(blue, red);
        return true;
    }
    return true;
}

// Each pose is worked out from the track and the elapsed time alone, so a slow frame causes no
// drift. A peer whose ghost is missing or destroyed is skipped.
void ReplayPlaybackRunner::ApplyTransforms() {
    for (const auto& [peer, track] : _tracks) {
        Transform* ghost = GhostOf(peer);
        if (ghost == nullptr || track.empty()) {
            continue;
        }
        const ReplayTrackMath::Pose pose = ReplayTrackMath::PoseAt(track, _elapsedMs);
        ghost->SetPosition(pose.Position);
        SetYaw(*ghost, pose.Yaw);
    }
}

void ReplayPlaybackRunner::ApplyDueEvents() {
    // Releases everything that has come due, not just one event per frame. At 1000 ms, events at
    // 980 and 1000 are applied and one at 1016 waits.
    while (_nextEventIndex < _events.size() && !_finished) {
        const ReplayTimelineEvent& event = _events[_nextEventIndex];
        if (static_cast<float>(event.TimestampMs) > _elapsedMs) {
            return;
        }
        // Moves on before applying, so an event that throws is not tried again on each later
        // frame.
        ++_nextEventIndex;
        if (event.Type == ReplayConstants::EventMatchEnd) {
            Finish("match_end");
            return;
        }
        if (event.Payload.is_null()) {
            continue;
        }
        if (IsHudEvent(event.Type)) {
            if (!ApplyHudEvent(event)) {
                // Only these events are kept for later; the kitchen has no such queue.
                _pendingHudEvents.push_back(event);
            }
            continue;
        }
        if (_kitchen == nullptr || !ReplayKitchenPlayback::HandlesEventType(event.Type)) {
            continue;
        }
        try {
            // A failure costs this one event. It is logged with its type and time, and the loop
            // goes on.
            _kitchen->Apply(event);
        } catch (...) {
            Log::Warning(std::string(Prefix) + event.Type + " @ " + std::to_string(event.TimestampMs) +
                         "ms failed: " + MessageOf(std::current_exception()));
        }
    }
}

void ReplayPlaybackRunner::InterpolateClock() {
    // Until the first timer event there is no sample to work from, and the round's own time is
    // left as it is.
    Kitchen::RoundController* round = _hasTimerSample ? ServingRound() : nullptr;
    if (round == nullptr) {
        return;
    }
    round->TimeRemaining.Set(ReplayClockPolicy::InterpolateTimer(_lastTimerSeconds, _lastTimerMs,
                                                                 static_cast<int>(_elapsedMs), true,
                                                                 round->TimeRemaining.Value()));
}

// ---------------------------------------------------------------- the end

void ReplayPlaybackRunner::Finish(const std::string& reason) {
    // Several paths lead here, namely match_end, the full duration and the empty timeline; the
    // first one decides the reason.
    if (_finished) {
        return;
    }
    // One last try for queued timers and scores, so the final values can still reach the screen
    // before Update stops.
    ApplyPendingHudEvents();
    _finished = true;
    _finishReason = reason;
    const std::optional<ReplayResultPayload>& result =
        _document != nullptr ? _document->Header.Result : std::optional<ReplayResultPayload>();
    // The recorded result's duration is preferred; the one worked out from the timeline serves a
    // replay without a result.
    const int duration = result.has_value() ? result->DurationMs : static_cast<int>(_durationMs);
    const int elapsed = static_cast<int>(_elapsedMs);
    ReplaySession::SetPlaybackElapsedMs(elapsed);
    ReplaySession::SetPlaybackDurationMs(duration);
    // The session, not the runner, remembers whether the end was reported, so another path that
    // ends the same playback can avoid a second report.
    if (ReplaySession::TryMarkPlaybackEndedAnalytics()) {
        Guarded(nullptr, [&] { Telemetry::AnalyticsEvents::TrackReplayPlaybackEnded(reason, elapsed, duration); });
    }
    Log::Info(std::string(Prefix) + "finished reason=" + reason);

    // The callback is taken out before it is called. If it leads back to replay code, the same
    // exit cannot be run a second time.
    const ExitAction exit = std::exchange(ExitToMainMenu(), nullptr);
    if (!exit) {
        FallbackExitAndClear();
        return;
    }
    try {
        exit();
    } catch (...) {
        Log::Warning(std::string(Prefix) + "exit callback: " + MessageOf(std::current_exception()));
        FallbackExitAndClear();
        return;
    }
    // A callback that returns has only asked for the exit. The watchdog waits to see playback mode
    // really cleared.
    StartRoutine(ExitWatchdogRoutine());
}

// Waits for whichever comes first, playback mode cleared or the limit reached. In the first case
// the exit worked and only the runner is left to remove.
Platform::Engine::Routine ReplayPlaybackRunner::ExitWatchdogRoutine() {
    const double start = RealNow();
    while (RealNow() - start < ReplayPlaybackPolicy::ExitWatchdogTimeoutSec && ReplaySession::IsPlayback()) {
        co_await Platform::Engine::NextFrame{};
    }
    if (!ReplaySession::IsPlayback()) {
        SetEnabled(false);
        DestroySelfSafe();
        co_return;
    }
    // The first argument was checked just above, and this routine starts only after the callback
    // ran, so both are true. With the limit at 0.85 seconds, 0.86 forces the fallback.
    if (ReplayPlaybackPolicy::ShouldForceFallbackExit(true, true, RealNow() - start,
                                                      ReplayPlaybackPolicy::ExitWatchdogTimeoutSec)) {
        Log::Warning(std::string(Prefix) + "exit watchdog \u2014 IsPlayback still set; forcing fallback exit");
        FallbackExitAndClear();
    }
}

// Leaves playback without help from the callback: stop the session, load the menu, then clear the
// state. The first two steps are guarded, so playback mode is cleared even when they fail.
void ReplayPlaybackRunner::FallbackExitAndClear() {
    Guarded("StopAll: ", [] {
        if (Net::Session::SessionOrchestrator* orchestrator = Net::Session::SessionOrchestrator::Instance()) {
            orchestrator->StopAll();
        }
    });
    Guarded("LoadScene: ", [] {
        Runtime* runtime = Runtime::Current();
        if (runtime == nullptr || !runtime->LoadScene(MainMenuScene)) {
            // Turns a refused load into a throw, so that Guarded logs it like any other failure of
            // this step.
            throw std::runtime_error("\"MainMenu\" could not be loaded");
        }
    });
    ReplayManager::ClearActivePlaybackState();
    SetEnabled(false);
    DestroySelfSafe();
}

// Placeholders are objects of their own and would outlive the runner, so they go first. The peer
// map is cleared too, since the ghosts no longer stand for recorded players.
void ReplayPlaybackRunner::DestroySelfSafe() {
    CleanupPlaceholders();
    ReplayPeerIds::Clear();
    Guarded(nullptr, [this] {
        if (Runtime* runtime = Runtime::Current()) {
            runtime->Destroy(&GetGameObject());
        }
    });
}

void ReplayPlaybackRunner::OnDestroy() {
    // Covers a runner destroyed from outside, such as by a scene change. After DestroySelfSafe the
    // lists are already empty and this does nothing more.
    CleanupPlaceholders();
    ReplayPeerIds::Clear();
}

// ---------------------------------------------------------------- ghosts and camera

Transform* ReplayPlaybackRunner::GhostOf(int peerId) const {
    // Null for a peer without a ghost and also for a ghost destroyed since, so callers need a
    // single check.
    const auto found = _ghosts.find(peerId);
    return found != _ghosts.end() ? found->second.Get() : nullptr;
}

std::size_t ReplayPlaybackRunner::PlaceholderCount() const {
    return static_cast<std::size_t>(
        std::count_if(_placeholders.begin(), _placeholders.end(), [](const auto& handle) { return handle.IsAlive(); }));
}

void ReplayPlaybackRunner::SetYaw(Transform& transform, float yaw) {
    // Only the heading is recorded; the other two angles keep what the object already has.
    const Vector3 angles = transform.EulerAngles();
    transform.SetEulerAngles(Vector3(angles.x, yaw, angles.z));
}

// Enters the ghost in two places: ReplayPeerIds, for lookups between characters and recorded
// peers, and _ghosts, for the pose tracks. The character controller is switched off because
// positions are now written straight to the transform.
void ReplayPlaybackRunner::BindGhost(int peerId, Player::PlayerController& character) {
    ReplayPeerIds::RegisterGhost(peerId, &character);
    _ghosts[peerId] = &character.GetTransform();
    DisableCharacterController(character);
}

void ReplayPlaybackRunner::SpawnGhosts() {
    // The first recorded pose of each peer goes into the ghost plan beside the roster and the
    // snapshots. Peers with an empty track are left out, as there is no front sample to read.
    std::map<int, ReplayGhostPlan::FirstSample> firstSamples;
    for (const auto& [peer, track] : _tracks) {
        if (!track.empty()) {
            firstSamples[peer] = {ReplayVec3::From(track.front().Position), track.front().Yaw};
        }
    }
    const std::vector<ReplayGhostPlan::GhostSeed> seeds =
        ReplayGhostPlan::Build(_document->Players, _document->InitialSnapshots.Players, firstSamples);
    Runtime* runtime = Runtime::Current();
    std::vector<Player::PlayerController*> spawned =
        runtime != nullptr ? runtime->FindObjectsOfType<Player::PlayerController>() : std::vector<Player::PlayerController*>();
    Net::Session::PlayerSpawnService* spawner = FindSpawner();
    for (const ReplayGhostPlan::GhostSeed& seed : seeds) {
        const Vector3 position = seed.Position.ToVector3();
        const Platform::Engine::Quaternion rotation = YawRotation(seed.Yaw);
        Player::PlayerController* character = nullptr;
        // Characters already in the scene are used up before new ones are spawned. With two seeds
        // and one character, the first seed takes it and the second goes to the spawner.
        if (!spawned.empty()) {
            character = spawned.front();
            spawned.erase(spawned.begin());
            character->GetTransform().SetPositionAndRotation(position, rotation);
        } else if (spawner != nullptr) {
            try {
                Platform::Netcode::NetworkObject* ghost = spawner->SpawnReplayGhost(position, rotation);
                character = ghost != nullptr ? ghost->GetComponent<Player::PlayerController>() : nullptr;
            } catch (...) {
                // The failure is logged and character stays null, so this peer gets a placeholder
                // below and the other ghosts are still made.
                Log::Warning(std::string(Prefix) + "ghost spawn failed for peer " + std::to_string(seed.PeerId) +
                             ": " + MessageOf(std::current_exception()));
            }
        }
        if (character != nullptr) {
            BindGhost(seed.PeerId, *character);
            ApplyGhostSkin(*character, seed.CharacterId);
        } else {
            _ghosts[seed.PeerId] = SpawnPlaceholder(seed.PeerId, position, seed.Yaw);
        }
    }
}

void ReplayPlaybackRunner::BindPlaceholderGhosts() {
    // Collects peers from the tracks, the roster and the snapshots, since any of them may name one
    // the others lack. The set drops duplicates and sorts: tracks 0 and 1 with roster 1 and 2 give
    // 0, 1, 2.
    std::set<int> peers;
    for (const auto& [peer, track] : _tracks) {
        peers.insert(peer);
    }
    for (const ReplayPlayerRosterEntry& entry : _document->Players) {
        peers.insert(entry.PeerId);
    }
    for (const ReplayPlayerSnapshot& snapshot : _document->InitialSnapshots.Players) {
        peers.insert(snapshot.PeerId);
    }
    std::vector<int> remaining(peers.begin(), peers.end());
    if (Runtime* runtime = Runtime::Current()) {
        for (Player::PlayerController* character : runtime->FindObjectsOfType<Player::PlayerController>()) {
            if (remaining.empty()) {
                break;
            }
            // Existing characters go to the lowest peer ids first; whoever is left over gets a
            // capsule.
            BindGhost(remaining.front(), *character);
            remaining.erase(remaining.begin());
        }
    }
    for (const int peer : remaining) {
        const auto track = _tracks.find(peer);
        // A peer without samples starts at the origin facing zero. RestoreInitialPlayerPoses moves
        // it afterwards if the snapshot knows it.
        const bool sampled = track != _tracks.end() && !track->second.empty();
        _ghosts[peer] = SpawnPlaceholder(peer, sampled ? track->second.front().Position : Vector3(),
                                         sampled ? track->second.front().Yaw : 0.0f);
    }
}

Transform* ReplayPlaybackRunner::SpawnPlaceholder(int peerId, const Vector3& position, float yaw) {
    GameObject* capsule = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Capsule);
    capsule->SetName("ReplayGhost_" + std::to_string(peerId));
    capsule->GetTransform().SetPositionAndRotation(position, YawRotation(yaw));
    // A placeholder shows where a player was; nothing may bump into it.
    if (Platform::Physics::Collider* collider = capsule->GetComponent<Platform::Physics::Collider>()) {
        if (Runtime* runtime = Runtime::Current()) {
            runtime->DestroyImmediate(collider);
        }
    }
    if (auto* renderer = capsule->GetComponent<Platform::Render::Renderer>();
        renderer != nullptr && renderer->SharedMaterial() != nullptr) {
        // Tints the capsule's own material instance; colouring the shared one would change
        // everything else drawn with it.
        renderer->InstanceMaterial()->SetMainColor(PlaceholderTint);
    }
    // Only capsules made here are listed, so cleanup destroys these and leaves borrowed characters
    // alone.
    _placeholders.emplace_back(capsule);
    return &capsule->GetTransform();
}

void ReplayPlaybackRunner::DisableCharacterController(Platform::Engine::Component& character) {
    Guarded(nullptr, [&character] {
        if (auto* capsule = character.GetComponentInChildren<Platform::Physics::CharacterController>(true)) {
            capsule->SetEnabled(false);
        }
    });
}

void ReplayPlaybackRunner::ApplyGhostSkin(Platform::Engine::Component& ghost, const std::string& characterId) {
    Guarded(nullptr, [&] {
        auto* skin = ghost.GetComponentInChildren<Player::PlayerSkinSync>(true);
        // A skin that is already set is kept. Otherwise the recorded character is used, then the
        // applier's default, and with neither the ghost stays as it is.
        if (skin == nullptr || !skin->SkinId.Value().empty()) {
            return;
        }
        std::string chosen = characterId;
        if (chosen.empty()) {
            const auto* applier = ghost.GetComponentInChildren<Player::CharacterSkinApplier>(true);
            chosen = applier != nullptr ? applier->DefaultSkinId() : std::string();
        }
        if (!chosen.empty()) {
            skin->SkinId.Set(chosen);
        }
    });
}

void ReplayPlaybackRunner::CleanupPlaceholders() {
    Runtime* runtime = Runtime::Current();
    // A handle whose object is already gone gives null and is passed over. The list is emptied in
    // any case, so a repeated cleanup finds nothing to do.
    for (const auto& placeholder : _placeholders) {
        if (GameObject* object = placeholder.Get(); object != nullptr && runtime != nullptr) {
            runtime->Destroy(object);
        }
    }
    _placeholders.clear();
}

void ReplayPlaybackRunner::RestoreInitialPlayerPoses() {
    if (_document == nullptr) {
        return;
    }
    for (const ReplayPlayerSnapshot& snapshot : _document->InitialSnapshots.Players) {
        // Applied to characters and capsules alike. A snapshot for a peer without a ghost is
        // ignored.
        if (Transform* ghost = GhostOf(snapshot.PeerId)) {
            ghost->SetPosition(snapshot.Position.ToVector3());
            SetYaw(*ghost, snapshot.Yaw);
        }
    }
}

void ReplayPlaybackRunner::FocusCamera() {
    Guarded("camera focus: ", [this] {
        if (_document == nullptr) {
            return;
        }
        const std::vector<ReplayGhostPlan::GhostSeed> seeds =
            ReplayGhostPlan::Build(_document->Players, _document->InitialSnapshots.Players, {});
        const int peer = ReplayGhostPlan::ResolveCameraPeer(_document->Header.HostPeerId, seeds);
        // A negative peer means that the plan found nobody to follow. The loop below then takes
        // the first ghost still alive, in order of peer id, and with none the camera is left
        // alone.
        Transform* target = peer >= 0 ? GhostOf(peer) : nullptr;
        for (auto it = _ghosts.begin(); target == nullptr && it != _ghosts.end(); ++it) {
            target = it->second.Get();
        }
        if (target != nullptr) {
            Cameras::MatchPlayCameraEnsure::EnsureAndBind(target);
        }
    });
}

}  // namespace Hobnook::Gameplay::Replay
