/*
 * Holds at most one match recording in process-wide state and carries it from a checked start to
 * the last-replay file. Starting drops any earlier recording, runs the refusal checks and only
 * then creates the document; sampler ticks and event calls append to its timeline, and finishing
 * stamps the result, adds the closing event and writes it out. Appending, sampling, snapshotting
 * and finishing all pass through the same activity check, so such calls do nothing between
 * matches. The playback half works apart from that state: it loads the stored document, hands a
 * copy to the session, and later clears the session again.
 */
#include "gameplay/replay/ReplayManager.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>

#include "gameplay/maps/MapFlowSession.h"
#include "gameplay/replay/ReplayCodec.h"
#include "gameplay/replay/ReplayConstants.h"
#include "gameplay/replay/ReplayFinalizePolicy.h"
#include "gameplay/replay/ReplayPlaybackPolicy.h"
#include "gameplay/replay/ReplayRecordContext.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/replay/ReplayStore.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using Platform::Engine::Log;

// A recording is live while active is set and finished is false. The snapshot providers and the
// clock outlast single recordings, while the counters start afresh with each one.
struct RecorderState {
    std::shared_ptr<ReplayDocument> active;
    bool started = false;
    double startSeconds = 0.0;
    bool finished = false;
    float accumulator = 0.0f;
    int nextEventOrder = 0;
    // The timestamp of the newest transform sample; -1 means none yet, since 0 is a valid time.
    int lastTransformMs = -1;
    ReplayManager::PlayerSnapshotProvider players;
    ReplayManager::KitchenSnapshotProvider kitchen;
    const Platform::Engine::IClock* clock = nullptr;
};

// A function-local static is built on first use, so callers do not depend on the order in which
// static objects are initialised.
RecorderState& State() {
    static RecorderState state;
    return state;
}

// The clock is looked up on every call. startSeconds only compares with readings of the same
// clock, so a clock should be swapped between recordings and not during one.
const Platform::Engine::IClock& Clock() {
    static const Platform::Engine::SystemClock steady;
    return State().clock != nullptr ? *State().clock : steady;
}

void ResetCounters() {
    RecorderState& s = State();
    s.accumulator = 0.0f;
    s.nextEventOrder = 0;
    s.lastTransformMs = -1;
}

// Now in UTC with seven fraction digits and the zone letter Z.
std::string IsoUtcNow(std::chrono::system_clock::time_point now) {
    const auto sinceEpoch = now.time_since_epoch();
    // Rounding down, not toward zero, keeps the remainder from going negative. The remainder is
    // then cut to units of 100 ns, which is what seven digits hold: a quarter second is 250000000
    // ns, or 2500000 units, printed as .2500000.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count() / 100;
    const std::time_t whole = static_cast<std::time_t>(seconds.count());
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<long long>(ticks));
    return text;
}

std::shared_ptr<ReplayDocument> NewDocument(const ReplayRecordContext& c) {
    auto document = std::make_shared<ReplayDocument>();
    ReplayHeader& h = document->Header;
    // One wall-clock reading feeds both header dates, so they cannot disagree. Elapsed match time
    // comes from Clock() instead.
    const auto now = std::chrono::system_clock::now();
    h.SchemaVersion = ReplayConstants::SchemaVersion;
    h.RecordedAtUnix = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    h.RecordedAtIso = IsoUtcNow(now);
    h.GameType = c.GameType.empty() ? "story" : c.GameType;
    h.GameMode = c.GameMode.empty() ? "Multiplay" : c.GameMode;
    h.GameModeValue = c.GameModeValue;
    h.PlayerCount = c.PlayerCount;
    h.HostUid = c.HostUid;
    h.HostName = c.HostName;
    h.HostPeerId = c.HostPeerId;
    h.LevelId = c.LevelId;
    h.LevelIndex = c.LevelIndex;
    h.LevelName = c.LevelName;
    h.IsCustomMap = c.IsCustomMap;
    h.CustomMapId = c.CustomMapId;
    h.CustomMapName = c.CustomMapName;
    h.CustomMapJsonUrl = c.CustomMapJsonUrl;
    h.CustomMapCreatorName = c.CustomMapCreatorName;
    h.CustomMapJson = c.CustomMapJson;
    h.TimelineEventCount = 0;
    document->Players = c.Players;
    return document;
}

}  // namespace

bool ReplayManager::IsRecordingActive() {
    return State().active != nullptr && !State().finished;
}

bool ReplayManager::BeginMatchRecording(const ReplayRecordContext* context) {
    // This runs before any check, so a refused start also ends whatever was being recorded.
    DiscardActiveRecording("begin_match_recording");
    State().finished = false;
    if (context == nullptr) {
        Log::Warning("[ReplayManager] BeginMatchRecording: null context");
        return false;
    }
    if (ReplayPlaybackPolicy::ShouldSuppressRecording(ReplaySession::IsPlayback())) {
        Log::Info("[ReplayManager] Skip recording: playback_mode");
        return false;
    }
    if (const auto reason = ReplayEligibility::FirstFailureReason(context->ToEligibility())) {
        Log::Info("[ReplayManager] Skip recording: " + std::string(*reason));
        return false;
    }
    // The player count in the context and its roster are separate fields. A context can pass the
    // eligibility check with a count of 2 and still carry a single roster row, which is stopped
    // here.
    if (context->Players.size() <= 1) {
        Log::Warning("[ReplayManager] Recording aborted \u2014 roster has fewer than 2 players");
        return false;
    }
    // Recorder state is filled in only after every refusal has been passed. The start time taken
    // here is the zero point for all later timestamps.
    RecorderState& s = State();
    s.startSeconds = Clock().NowSeconds();
    s.started = true;
    ResetCounters();
    s.active = NewDocument(*context);
    Log::Info("[ReplayManager] Started recording last match replay");
    return true;
}

// May be called with nothing active: the log line is skipped and the counters are just reset. It
// leaves started and startSeconds alone, so the elapsed time goes on counting from the last start.
void ReplayManager::DiscardActiveRecording(std::string_view reason) {
    RecorderState& s = State();
    if (s.active != nullptr) {
        Log::Info("[ReplayManager] Discard recording: " + std::string(reason));
    }
    s.active.reset();
    s.finished = false;
    ResetCounters();
}

void ReplayManager::SetPlayerSnapshotProvider(PlayerSnapshotProvider provider) {
    State().players = std::move(provider);
}

void ReplayManager::SetKitchenSnapshotProvider(KitchenSnapshotProvider provider) {
    State().kitchen = std::move(provider);
}

void ReplayManager::CaptureInitialSceneSnapshot() {
    if (!IsRecordingActive()) {
        return;
    }
    RecorderState& s = State();
    // Both halves are gathered locally and stored together at the end, replacing an earlier
    // snapshot. A provider that throws leaves only its own half empty, and the match goes on
    // recording.
    ReplayInitialSnapshots snapshots;
    if (s.players) {
        try {
            snapshots.Players = s.players();
        } catch (const std::exception& failure) {
            Log::Warning(std::string("[ReplayManager] player snapshot provider failed: ") + failure.what());
        }
    }
    if (s.kitchen) {
        try {
            snapshots.Kitchen = s.kitchen();
        } catch (const std::exception& failure) {
            Log::Warning(std::string("[ReplayManager] kitchen snapshot provider failed: ") + failure.what());
        }
    }
    s.active->InitialSnapshots = std::move(snapshots);
}

void ReplayManager::TickTransformSampler(float seconds) {
    if (!IsRecordingActive()) {
        return;
    }
    RecorderState& s = State();
    s.accumulator += seconds;
    // One long frame can owe several samples, and what is left over carries into the next frame:
    // with a step of 0.1, a tick of 0.25 gives two samples and keeps 0.05. Activity is checked
    // again on each pass because the provider runs outside code in between.
    while (s.accumulator >= ReplayConstants::TransformSampleIntervalSec && IsRecordingActive()) {
        s.accumulator -= ReplayConstants::TransformSampleIntervalSec;
        RecordTransformSample();
    }
}

void ReplayManager::RecordTransformSample() {
    if (!IsRecordingActive() || !State().players) {
        return;
    }
    std::vector<ReplayPlayerSnapshot> poses;
    try {
        poses = State().players();
    } catch (const std::exception& failure) {
        Log::Warning(std::string("[ReplayManager] player snapshot provider failed: ") + failure.what());
        return;
    }
    // A skipped sample leaves lastTransformMs and the event order untouched, so it leaves no gap
    // in the numbering.
    if (poses.empty()) {
        return;
    }
    ReplayJson players = ReplayJson::array();
    for (const ReplayPlayerSnapshot& pose : poses) {
        ReplayJson entry = ReplayJson::object();
        entry["peer_id"] = pose.PeerId;
        entry["position"] = ReplayJson{{"x", pose.Position.X}, {"y", pose.Position.Y}, {"z", pose.Position.Z}};
        entry["yaw"] = pose.Yaw;
        players.push_back(std::move(entry));
    }
    RecorderState& s = State();
    int timestamp = GetRecordingElapsedMs();
    // Samples that fall into one frame still advance by a sampling step each.
    if (s.lastTransformMs >= 0 && timestamp <= s.lastTransformMs) {
        // Two samples taken at 250 ms become 250 and 350. If the next one comes at 300 ms it is
        // still behind 350, so it is stored as 450.
        timestamp = s.lastTransformMs + 100;
    }
    s.lastTransformMs = timestamp;
    ReplayJson payload = ReplayJson::object();
    payload["players"] = std::move(players);
    RecordTimelineEvent(ReplayConstants::EventTransforms, payload, timestamp);
}

int ReplayManager::GetRecordingElapsedMs() {
    const RecorderState& s = State();
    if (!s.started) {
        return 0;
    }
    // Fractions of a millisecond are cut off: a start at 100.0 and a reading of 101.5 give 1500. A
    // reading before the start counts as 0.
    const double elapsed = (Clock().NowSeconds() - s.startSeconds) * 1000.0;
    return elapsed <= 0.0 ? 0 : static_cast<int>(elapsed);
}

void ReplayManager::RecordTimelineEvent(std::string_view type, const ReplayJson& payload, int timestampMs) {
    // The type is checked before an order number is taken, so a dropped event does not use one up.
    if (!IsRecordingActive() || !ReplayCodec::IsAllowedEventType(type)) {
        return;
    }
    RecorderState& s = State();
    ReplayTimelineEvent event;
    event.Type = std::string(type);
    event.TimestampMs = timestampMs < 0 ? GetRecordingElapsedMs() : timestampMs;
    event.EventOrder = s.nextEventOrder++;
    event.Payload = ReplayCodec::ToPayloadObject(payload);
    s.active->Timeline.push_back(std::move(event));
    // Refreshed on each append, so the header count matches the timeline whenever the document is
    // read or written.
    s.active->Header.TimelineEventCount = static_cast<std::int32_t>(s.active->Timeline.size());
}

void ReplayManager::FinalizeMatchRecording(const std::optional<ReplayResultPayload>& given) {
    if (!IsRecordingActive()) {
        return;
    }
    ReplayResultPayload result = given.has_value() ? *given : ReplayResultPayload{"unknown", 0, false, ""};
    if (!ReplayFinalizePolicy::ShouldWriteFile(result.Discard)) {
        DiscardActiveRecording("discarded:" + (result.Reason.empty() ? std::string("unknown") : result.Reason));
        return;
    }
    RecorderState& s = State();
    // A match that never took its opening snapshot gets one now, showing the scene as it is at the
    // finish. It has to happen while the recording is still active, because the capture does
    // nothing afterwards.
    if (s.active->InitialSnapshots.Players.empty()) {
        CaptureInitialSceneSnapshot();
    }
    // The measured time replaces any duration the caller passed. The header and the closing event
    // share this one reading, so they agree.
    result.DurationMs = GetRecordingElapsedMs();
    s.active->Header.Result = result;
    RecordTimelineEvent(ReplayConstants::EventMatchEnd, ReplayCodec::ToPayloadObject(result), result.DurationMs);
    if (ReplayStore::WriteLast(s.active)) {
        Log::Info("[ReplayManager] Wrote last match replay (" + std::to_string(s.active->Timeline.size()) +
                  " events)");
    } else {
        Log::Error("[ReplayManager] Failed to write last match replay");
    }
    // The recording is let go whether or not the write worked, so a failed write is logged and not
    // tried again.
    s.active.reset();
    s.finished = true;
    ResetCounters();
}

void ReplayManager::FinalizeOnSceneExit() {
    if (!IsRecordingActive()) {
        return;
    }
    // The policy decides whether leaving early is kept or thrown away. The 0 passed as duration
    // below is only a filler, since finalizing measures it.
    const ReplayFinalizePolicy::AbortDecision decision =
        ReplayFinalizePolicy::DecideEarlyLeave(ReplayConstants::ShortRelay);
    FinalizeMatchRecording(ReplayResultPayload{decision.Result, 0, decision.Discard, decision.Reason});
}

bool ReplayManager::HasLastReplay() {
    return ReplayStore::HasLast();
}

bool ReplayManager::StartLastReplay() {
    const std::shared_ptr<const ReplayDocument> last = ReplayStore::LoadLast();
    if (last == nullptr) {
        Log::Warning("[ReplayManager] No last replay file available");
        return false;
    }
    // The cached document stays as it was loaded whatever playback does with its copy.
    auto copy = std::make_shared<ReplayDocument>(last->CloneShallow());
    ReplaySession::EnterPlayback(copy);
    Log::Info("[ReplayManager] StartLastReplay level=" + copy->Header.LevelId +
              " players=" + std::to_string(copy->Header.PlayerCount));
    return true;
}

void ReplayManager::ClearActivePlaybackState() {
    // Read before ClearPlayback, which ends the mode being asked about. The answer decides whether
    // the custom-map state belonged to a playback or to a live run that must be left alone.
    const bool wasPlayback = ReplaySession::IsPlayback();
    ReplaySession::ClearPlayback();
    if (!wasPlayback) {
        return;
    }
    try {
        if (Maps::MapFlowSession::IsCustomMapContext()) {
            Maps::MapFlowSession::ClearCustomMapState();
        }
    } catch (const std::exception& failure) {
        Log::Warning(std::string("[ReplayManager] clear custom map state: ") + failure.what());
    }
}

// The pointer is borrowed. It must not be kept past a finish, a discard or a new start, each of
// which lets the document go.
const ReplayDocument* ReplayManager::ActiveRecording() {
    return IsRecordingActive() ? State().active.get() : nullptr;
}

void ReplayManager::SetClock(const Platform::Engine::IClock* clock) {
    State().clock = clock;
}

// Drops a running recording without writing or logging it, and forgets both providers. The clock
// stays set; SetClock(nullptr) removes it.
void ReplayManager::ResetStatics() {
    RecorderState& s = State();
    s.active.reset();
    s.started = false;
    s.startSeconds = 0.0;
    s.finished = false;
    ResetCounters();
    s.players = nullptr;
    s.kitchen = nullptr;
}

}  // namespace Hobnook::Gameplay::Replay
