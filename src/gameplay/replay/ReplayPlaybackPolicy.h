#pragma once

namespace Hobnook::Gameplay::Replay {

// The small decisions that playback asks of the app shell and the HUD.
class ReplayPlaybackPolicy {
public:
    // How long the runner gives the exit flow to clear playback mode.
    static constexpr float ExitWatchdogTimeoutSec = 0.85f;

    static bool ShouldSuppressMatchOver(bool playback) { return playback; }
    static bool ShouldSuppressRecording(bool playback) { return playback; }
    static bool ShouldFinalizeRecordingOnExit(bool isReplay, bool recordingActive) {
        return recordingActive && !isReplay;
    }
    static bool ShouldClearPlaybackOnLoadFailure(bool startSucceeded, bool loadAccepted) {
        return startSucceeded && !loadAccepted;
    }
    static bool ShouldClearPlaybackAfterNavigate(bool isReplay, bool navigationAccepted) {
        return isReplay && navigationAccepted;
    }
    static bool ShouldForceTeardownAfterNavigate(bool isReplay, bool navigationAccepted) {
        return isReplay && !navigationAccepted;
    }
    static bool ShouldForceFallbackExit(bool stillInPlayback, bool exitCallbackInvoked, double elapsedSeconds,
                                        double timeoutSeconds) {
        return stillInPlayback && exitCallbackInvoked && elapsedSeconds >= timeoutSeconds;
    }
};

}  // namespace Hobnook::Gameplay::Replay
