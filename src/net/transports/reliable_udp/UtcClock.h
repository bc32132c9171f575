#pragma once

#include <atomic>
#include <cstdint>

namespace QuorvelSocket::Core {

// UTC time in ticks of 100 ns, the unit every timer of the library compares.
class IUtcClock {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;

    virtual ~IUtcClock() = default;
    virtual std::int64_t UtcNowTicks() const = 0;
};

// The system's UTC clock (ticks since 0001-01-01, as the protocol's NAT token buckets expect).
class SystemUtcClock : public IUtcClock {
public:
    std::int64_t UtcNowTicks() const override;
};

// A clock that moves only when a test sets or advances it. Thread-safe.
class ManualUtcClock : public IUtcClock {
public:
    explicit ManualUtcClock(std::int64_t startTicks = 0) : _ticks(startTicks) {}
    std::int64_t UtcNowTicks() const override { return _ticks.load(); }
    void Set(std::int64_t ticks) { _ticks.store(ticks); }
    void AdvanceMilliseconds(std::int64_t milliseconds) {
        _ticks.fetch_add(milliseconds * TicksPerMillisecond);
    }

private:
    std::atomic<std::int64_t> _ticks;
};

}  // namespace QuorvelSocket::Core
