#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/QuorvelConfig.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>

namespace QuorvelSocket::Diagnostics {

// Runs a send later. The send engine backs it with its worker pool's timers; tests with a
// manual queue. Cancelling a pending send is the scheduler's business.
class IDelayedSendScheduler {
public:
    virtual ~IDelayedSendScheduler() = default;
    virtual void SendAfter(std::chrono::milliseconds delay, std::function<void()> send) = 0;
};

// A test facility between the send engine and the socket: delays, reorders and drops outgoing
// datagrams as its settings say, read afresh for every datagram. Each datagram waits on its own,
// so differently delayed ones overtake each other.
class LatencySimulator {
public:
    using Sender = std::function<void(std::span<const std::uint8_t> datagram,
                                      const Core::IPEndPoint& target)>;

    // What happens to one datagram.
    struct Plan {
        bool Dropped = false;
        std::uint32_t DelayMilliseconds = 0;
    };

    // Throws Core::ArgumentNullError ("config") without settings.
    explicit LatencySimulator(std::shared_ptr<Core::LatencySimulatorConfig> config);

    bool IsEnabled() const { return _config->IsEnabled; }

    // The draws, in their fixed order (loss draw, jitter, reorder draw, reorder delay), from
    // `random`; the calling thread's own generator when none is given.
    Plan Decide(std::mt19937_64& random) const;
    Plan Decide() const;

    // Sends `datagram` to `target` through `sender`, now when the plan has no delay, else
    // through the scheduler; a dropped one is not sent and counts nowhere. The simulator keeps
    // its own copy of the bytes, so the caller may release its buffer (an acknowledgement may
    // free a pending record) before the delayed send happens. A failing immediate send reaches
    // the caller.
    Plan Process(std::span<const std::uint8_t> datagram, const Core::IPEndPoint& target,
                 const Sender& sender, IDelayedSendScheduler& scheduler) const;

private:
    static std::mt19937_64& ThreadRandom();

    std::shared_ptr<Core::LatencySimulatorConfig> _config;
};

}  // namespace QuorvelSocket::Diagnostics
