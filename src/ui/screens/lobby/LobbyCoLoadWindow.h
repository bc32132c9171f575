#pragma once

namespace HN::UI::Screens {

// The 20 s a member waits, frame by frame, for the pinned match roster and
// the level before it loads the match scene. The owner's window opens when
// it begins the match, a guest's when its co-load starts. Pure: the
// screen passes in real time.
class LobbyCoLoadWindow {
public:
    enum class Step : int { Waiting = 0, Ready = 1, TimedOut = 2 };

    struct Answer {
        Step step = Step::Waiting;
        // Whole seconds left, rounded up (only while waiting).
        int secondsLeft = 0;
        bool operator==(const Answer&) const = default;
    };

    // beginStartedAt above 0 is the owner's begin time; otherwise now.
    static double ResolveStart(double beginStartedAt, double now) { return beginStartedAt > 0.0 ? beginStartedAt : now; }
    // One frame of the wait: the time-out wins over a late arrival.
    static Answer Evaluate(double start, double now, bool matchStarted, bool rosterPinned, int selectedLevel);
};

}  // namespace HN::UI::Screens
