/*
 * Keeps the tick rate at 1 or more, so TickInterval never divides by zero.
 */
#include "platform/netcode/TickClock.h"

namespace Platform::Netcode {

TickClock::TickClock(std::uint32_t tickRate) : _tickRate(tickRate == 0 ? 1 : tickRate) {}

void TickClock::SetTickRate(std::uint32_t tickRate) {
    _tickRate = tickRate == 0 ? 1 : tickRate;
}

}  // namespace Platform::Netcode
