#pragma once

#include <functional>

namespace Hobnook::Core {

// Slots through which capabilities that sit beside the app shell answer it:
// the replay (recording and playback) and the map editor's return bridge. Each owner installs its own slot at start-up
// and clears it when it goes; an empty slot reads as "nothing of that kind
// is running". Main thread only.
struct MatchShellHooks {
    // ---- replay
    static inline std::function<bool()> IsReplayPlayback;
    static inline std::function<bool()> IsRecordingActive;
    static inline std::function<void()> FinalizeRecordingOnSceneExit;
    static inline std::function<bool()> TryMarkPlaybackEndedAnalytics;
    static inline std::function<int()> PlaybackElapsedMs;
    static inline std::function<int()> PlaybackTotalMs;
    static inline std::function<void()> ClearActivePlaybackState;
    // ---- custom-map play
    static inline std::function<void(int sessionId)> EndCustomMapSession;

    static void Clear() {
        IsReplayPlayback = nullptr;
        IsRecordingActive = nullptr;
        FinalizeRecordingOnSceneExit = nullptr;
        TryMarkPlaybackEndedAnalytics = nullptr;
        PlaybackElapsedMs = nullptr;
        PlaybackTotalMs = nullptr;
        ClearActivePlaybackState = nullptr;
        EndCustomMapSession = nullptr;
    }
};

}  // namespace Hobnook::Core
