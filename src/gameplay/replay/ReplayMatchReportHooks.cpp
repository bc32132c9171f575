/*
 * Passes the match's recording calls on to the static ReplayManager and ReplayRecorderHooks,
 * turning the kitchen's types into the recorder's on the way. A recording begins with facts
 * gathered about the host, and snapshot providers are attached once the manager accepts it.
 * Snapshots, transform ticks and timeline events follow, until finalizing closes the recording.
 * The class holds no state of its own.
 */
#include "gameplay/replay/ReplayMatchReportHooks.h"

#include <cmath>
#include <string>

#include "gameplay/levels/LevelSession.h"
#include "gameplay/replay/ReplayCaptureUtility.h"
#include "gameplay/replay/ReplayConstants.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayRecordContext.h"
#include "gameplay/replay/ReplayRecorderHooks.h"

namespace Hobnook::Gameplay::Replay {

bool ReplayMatchReportHooks::IsRecordingActive() const {
    return ReplayManager::IsRecordingActive();
}

bool ReplayMatchReportHooks::BeginMatchRecording(const Kitchen::MatchRecordingContext& match) {
    const ReplayCaptureUtility::HostFacts facts = ReplayCaptureUtility::CollectHostFacts();
    const int levelIndex = ReplayCaptureUtility::ResolveCoopIndex1Based(match.levelId, Core::LevelSession::Catalog());
    // A match that reports zero players is recorded as having one.
    const ReplayRecordContext context = ReplayCaptureUtility::BuildContext(
        facts, std::max(1, match.players), match.levelId, match.levelName, levelIndex, match.tutorial);
    // The manager may refuse, for example when this process is not the host. The providers are
    // then left unset and the caller learns that nothing is recorded.
    if (!ReplayManager::BeginMatchRecording(&context)) {
        return false;
    }
    ReplayManager::SetPlayerSnapshotProvider(&ReplayCaptureUtility::CapturePlayerSnapshots);
    ReplayManager::SetKitchenSnapshotProvider(
        [] { return ReplayRecorderHooks::CaptureKitchenSnapshot(ReplayCaptureUtility::ServerKitchen()); });
    return true;
}

void ReplayMatchReportHooks::CaptureInitialSceneSnapshot() {
    ReplayManager::CaptureInitialSceneSnapshot();
}

void ReplayMatchReportHooks::TickTransformSampler(float seconds) {
    ReplayManager::TickTransformSampler(seconds);
}

void ReplayMatchReportHooks::RecordTimelineEvent(std::string_view type, const Kitchen::MatchTimelinePayload& payload) {
    // The clock is in seconds; the scores are whole points.
    const bool seconds = type == ReplayConstants::EventTimer;
    ReplayJson object = ReplayJson::object();
    for (const auto& [key, value] : payload) {
        if (seconds) {
            object[key] = static_cast<float>(value);
        } else {
            // Stored as a JSON integer: 20.0 becomes 20. Playback reads scores through IntegerOf,
            // which turns down a floating-point 20.0, so this type matters as much as the value.
            object[key] = static_cast<std::int64_t>(std::llround(value));
        }
    }
    ReplayManager::RecordTimelineEvent(type, object);
}

void ReplayMatchReportHooks::FinalizeMatchRecording(std::string_view result, std::string_view reason, bool discard) {
    ReplayManager::FinalizeMatchRecording(ReplayResultPayload{std::string(result), 0, discard, std::string(reason)});
}

void ReplayMatchReportHooks::OnOrderCreated(const Kitchen::OrderState& order) {
    ReplayRecorderHooks::OnOrderCreated(order);
}

void ReplayMatchReportHooks::OnOrderRemoved(int orderId, Kitchen::TeamType team, bool completed) {
    ReplayRecorderHooks::OnOrderRemoved(orderId, team, completed);
}

}  // namespace Hobnook::Gameplay::Replay
