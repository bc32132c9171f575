#pragma once

#include <string>

namespace Hobnook::Gameplay::Replay {

// What becomes of a recording when the host leaves the match scene early.
class ReplayFinalizePolicy {
public:
    struct AbortDecision {
        bool Discard = false;
        std::string Reason;
        std::string Result = "aborted";
    };

    // Short relay keeps the recording ("scene_exit_short_relay"); otherwise
    // it is discarded ("scene_exit").
    static AbortDecision DecideEarlyLeave(bool shortRelay) {
        return shortRelay ? AbortDecision{false, "scene_exit_short_relay"} : AbortDecision{true, "scene_exit"};
    }
    static bool ShouldWriteFile(bool discard) { return !discard; }
};

}  // namespace Hobnook::Gameplay::Replay
