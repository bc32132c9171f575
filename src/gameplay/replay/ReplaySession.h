#pragma once

#include <cstdint>
#include <memory>

#include "gameplay/replay/ReplayDocument.h"

namespace Hobnook::Gameplay::Replay {

// The playback of the last match, carried across scene loads: whether the
// game is in playback mode, what is played and how far it got. The main
// menu enters it, the level's playback runner takes the pending document,
// and the exit flow clears it. Every operation applies or does nothing.
// Main thread only.
class ReplaySession {
public:
    static bool IsPlayback() { return _isPlayback; }
    static void SetPlayback(bool playback) { _isPlayback = playback; }

    // A default header while nothing is played.
    static const ReplayHeader& ActiveHeader() { return _activeHeader; }
    static bool RunnerMounted() { return _runnerMounted; }
    static std::int32_t PlaybackElapsedMs() { return _elapsedMs; }
    static void SetPlaybackElapsedMs(std::int32_t elapsedMs) { _elapsedMs = elapsedMs; }
    static std::int32_t PlaybackDurationMs() { return _durationMs; }
    static void SetPlaybackDurationMs(std::int32_t durationMs) { _durationMs = durationMs; }
    static bool PlaybackEndedAnalyticsSent() { return _endedAnalyticsSent; }

    // Playback mode on with the document waiting for its runner; a null
    // document still enters (the runner then finds nothing to play).
    static void EnterPlayback(std::shared_ptr<const ReplayDocument> document);
    static void ClearPlayback();

    static bool HasPendingPlaybackDocument() { return _pending != nullptr; }
    // The pending document, which is no longer pending.
    static std::shared_ptr<const ReplayDocument> ConsumePendingPlaybackDocument();
    static void MarkRunnerMounted() { _runnerMounted = true; }
    // True only for the first call after entering playback (never outside it).
    static bool TryMarkPlaybackEndedAnalytics();

    static void ResetStatics() { ClearPlayback(); }

private:
    static inline bool _isPlayback = false;
    static inline ReplayHeader _activeHeader;
    static inline std::shared_ptr<const ReplayDocument> _pending;
    static inline bool _runnerMounted = false;
    static inline std::int32_t _elapsedMs = 0;
    static inline std::int32_t _durationMs = 0;
    static inline bool _endedAnalyticsSent = false;
};

}  // namespace Hobnook::Gameplay::Replay
