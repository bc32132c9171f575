#pragma once

namespace Hobnook::App {

struct FrameWait {
    double waitSeconds = 0.0;   // how long to sleep before the next frame
    double nextDeadline = 0.0;  // when the frame after that one is due
};

// Keeps frames on a fixed real-time beat. Each frame is due one period after
// the previous deadline, so short sleeps do not add up to drift; when the loop
// has fallen behind by more than a frame it starts a new beat from now instead
// of rushing to catch up.
class FramePacing {
public:
    static FrameWait AfterFrame(double now, double deadline, double periodSeconds);
};

}  // namespace Hobnook::App
