/*
 * Reads the steady clock, whose epoch is unspecified, so only differences between readings matter.
 */
#include "platform/engine/Clock.h"

#include <chrono>

namespace Platform::Engine {

double SystemClock::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace Platform::Engine
