#pragma once

#include <cstdint>
#include <limits>

#include "net/voice/VoiceOverlaySnapshot.h"

namespace Hobnook::Net::Voice {

// Voice while something covers the game and its audio (a full-screen ad,
// the app in the background). Suspensions nest: only the outermost one
// mutes and only the last resume restores. A resume never opens the
// microphone; the player unmutes it again.
class VoiceOverlayPolicy {
public:
    static VoiceOverlaySnapshot SuspendedState() { return {true, true}; }
    static VoiceOverlaySnapshot ResumeState(bool preOverlayVolumeMuted) {
        return {true, preOverlayVolumeMuted};
    }
    static bool ResumeVolumeMuted(bool preferenceMuted, bool preOverlayVolumeMuted) {
        return preferenceMuted || preOverlayVolumeMuted;
    }
    static bool MayAutoUnmuteMicOnResume() { return false; }

    static std::int32_t NextDepthAfterSuspend(std::int32_t currentDepth) {
        if (currentDepth < 0) {
            return 1;
        }
        return currentDepth == std::numeric_limits<std::int32_t>::max() ? currentDepth : currentDepth + 1;
    }
    static std::int32_t NextDepthAfterResume(std::int32_t currentDepth) {
        return currentDepth < 1 ? 0 : currentDepth - 1;
    }
    static bool ShouldForceMuteOnSuspend(std::int32_t depthBeforeSuspend) { return depthBeforeSuspend < 1; }
    static bool ShouldRestoreOnResume(std::int32_t depthBeforeResume) { return depthBeforeResume == 1; }
};

}  // namespace Hobnook::Net::Voice
