/*
 * Turns the active flag into one frame's instructions by keeping three flags between calls: a rise
 * re-arms the end, and the first inactive frame after it uses that end up.
 */
#include "gameplay/presentation/hud/HudMatchEndGate.h"

namespace Hobnook::Gameplay::HUD {

HudMatchEndGate::Frame HudMatchEndGate::Step(bool servicesPresent, bool matchActive, bool isPlayback) {
    Frame frame;
    if (!servicesPresent) {
        return frame;
    }
    if (matchActive && !_ensuredMuteThisMatch) {
        _ensuredMuteThisMatch = true;
        _matchOverHandled = false;
        frame.matchStarted = true;
    }
    if (!matchActive) {
        _ensuredMuteThisMatch = false;
    }

    if (matchActive) {
        _matchWasActive = true;
        frame.hideEndPanel = true;
        return frame;
    }
    // An idle match never seen running has no end.
    if (!_matchWasActive) {
        return frame;
    }
    if (!_matchOverHandled) {
        // Set before anything runs, so a failing handler never makes the
        // end be handled twice.
        _matchOverHandled = true;
        if (isPlayback) {
            frame.endSuppressed = true;
            // Returns without showEndPanel, so the panel appears one frame later.
            return frame;
        }
        frame.handleEnd = true;
    }
    frame.showEndPanel = true;
    return frame;
}

}  // namespace Hobnook::Gameplay::HUD
