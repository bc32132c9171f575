/*
 * Computes the next wait and deadline from how late a frame ended.
 */
#include "app/FramePacing.h"

namespace Hobnook::App {

FrameWait FramePacing::AfterFrame(double now, double deadline, double periodSeconds) {
    if (now - deadline > periodSeconds) {
        return {0.0, now + periodSeconds};
    }
    // Period 0.02, deadline 1.00: now 1.01 gives no wait and 1.02 next.
    if (now >= deadline) {
        return {0.0, deadline + periodSeconds};
    }
    return {deadline - now, deadline + periodSeconds};
}

}  // namespace Hobnook::App
