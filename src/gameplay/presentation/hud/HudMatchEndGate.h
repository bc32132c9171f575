#pragma once

namespace Hobnook::Gameplay::HUD {

// The end-of-match watch of one HUD controller, over the round's active
// flag: it sees each rise (mute the microphone, re-seed the order
// counters) and each fall after a rise (handle the end once; during
// replay playback the handling is suppressed, yet counted as done). A
// frame without the round, score or order service does nothing at all, so
// an end seen while one is missing is handled when all are back.
class HudMatchEndGate {
public:
    struct Frame {
        // The match became active this frame.
        bool matchStarted = false;
        // Run the end handling (payload, voice reset, room, event) now.
        bool handleEnd = false;
        // The end came during replay playback: nothing runs for it.
        bool endSuppressed = false;
        // The match is running: hide the end panel.
        bool hideEndPanel = false;
        // The match is over and was seen running: show the end panel.
        bool showEndPanel = false;
    };

    Frame Step(bool servicesPresent, bool matchActive, bool isPlayback);

    bool MatchWasActive() const { return _matchWasActive; }
    bool MatchOverHandled() const { return _matchOverHandled; }

private:
    bool _ensuredMuteThisMatch = false;
    bool _matchWasActive = false;
    bool _matchOverHandled = false;
};

}  // namespace Hobnook::Gameplay::HUD
