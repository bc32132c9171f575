#pragma once

#include <cstdint>

namespace Platform::Netcode {

// The network tick: a count of fixed steps at TickRate per second. The
// manager advances it once per network step; tests set it directly.
class TickClock {
public:
    static constexpr std::uint32_t DefaultTickRate = 30;

    explicit TickClock(std::uint32_t tickRate = DefaultTickRate);

    std::uint32_t Tick() const { return _tick; }
    std::uint32_t TickRate() const { return _tickRate; }
    // Seconds per tick.
    double TickInterval() const { return 1.0 / static_cast<double>(_tickRate); }
    // Seconds covered by a number of ticks.
    double TicksToSeconds(std::uint32_t ticks) const { return ticks * TickInterval(); }
    // Last measured round trip to the server, in milliseconds (0 on the server).
    std::int64_t RoundTripTimeMs() const { return _roundTripMs; }

    void Advance() { ++_tick; }
    void SetTick(std::uint32_t tick) { _tick = tick; }
    // A rate of 0 would make the interval infinite; it becomes 1.
    void SetTickRate(std::uint32_t tickRate);
    void SetRoundTripTimeMs(std::int64_t milliseconds) { _roundTripMs = milliseconds < 0 ? 0 : milliseconds; }

private:
    std::uint32_t _tick = 0;
    std::uint32_t _tickRate;
    std::int64_t _roundTripMs = 0;
};

}  // namespace Platform::Netcode
