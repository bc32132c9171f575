/*
 * Reads std::chrono::steady_clock and cuts the time since its epoch to whole milliseconds.
 */
#include "platform/async/SteadyClock.h"

namespace Platform::Async {

std::chrono::milliseconds SteadyClock::Now() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
}

}  // namespace Platform::Async
