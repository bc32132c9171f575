#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "gameplay/replay/ReplayDocument.h"

namespace Platform::Engine {
class IClock;
}

namespace Hobnook::Gameplay::Replay {

struct ReplayRecordContext;

// The host's recording of the match being played: started by the round
// controller, fed by the transform sampler and the recorder hooks, and
// written as the last replay when the match ends. Its playback side starts
// the last replay (the caller loads the scene) and clears playback mode.
// Main thread only.
class ReplayManager {
public:
    using PlayerSnapshotProvider = std::function<std::vector<ReplayPlayerSnapshot>()>;
    using KitchenSnapshotProvider = std::function<std::vector<ReplayKitchenSnapshotEntry>()>;

    static bool IsRecordingActive();
    static bool BeginMatchRecording(const ReplayRecordContext* context);
    static void DiscardActiveRecording(std::string_view reason);

    static void SetPlayerSnapshotProvider(PlayerSnapshotProvider provider);
    static void SetKitchenSnapshotProvider(KitchenSnapshotProvider provider);
    static void CaptureInitialSceneSnapshot();

    static void TickTransformSampler(float seconds);
    static void RecordTransformSample();
    static int GetRecordingElapsedMs();
    // A negative timestamp stands for "now".
    static void RecordTimelineEvent(std::string_view type, const ReplayJson& payload, int timestampMs = -1);

    // An absent result is recorded as "unknown".
    static void FinalizeMatchRecording(const std::optional<ReplayResultPayload>& result);
    static void FinalizeOnSceneExit();

    // ---- playback
    static bool HasLastReplay();
    // Enters playback with a copy of the last replay; false when there is none.
    static bool StartLastReplay();
    // Leaves playback mode, and ends the custom-map run a playback had started.
    static void ClearActivePlaybackState();

    // The recording in progress, for reading; nullptr when none.
    static const ReplayDocument* ActiveRecording();
    // Elapsed recording time is read from this clock; nullptr restores the
    // steady system clock. The caller keeps ownership.
    static void SetClock(const Platform::Engine::IClock* clock);
    static void ResetStatics();
};

}  // namespace Hobnook::Gameplay::Replay
