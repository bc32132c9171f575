/*
 * Counts traffic, drops, resends and losses for one manager. The On methods feed private helpers
 * that check the enabled flag and add to atomic counters, and the getters load them one by one.
 * When disabled the counters stay at 0, so IsEnabled is what tells no traffic from no counting.
 */
#pragma once

#include <atomic>
#include <cstdint>

namespace QuorvelSocket::Diagnostics {

// The packet counters of one manager. Fixed on or off at construction; every update is an
// atomic add and every read an atomic load, so any thread may read while the loops count.
class Telemetry {
public:
    explicit Telemetry(bool isEnabled) : _isEnabled(isEnabled) {}

    bool IsEnabled() const { return _isEnabled; }

    void OnReceived(std::int64_t bytes) { Add2(_bytesIn, bytes, _packetsIn); }
    void OnSent(std::int64_t bytes) { Add2(_bytesOut, bytes, _packetsOut); }
    // Raises the dropped count alone; bytes and packets received are left as they are.
    void OnSecurityDroppedReceived() { Add(_packetsDroppedIn, 1); }
    void OnLatencyDroppedSent() { Add(_packetsDroppedOut, 1); }
    void OnReliableResend() { Add(_reliableResends, 1); }
    void OnLost() { Add(_packetsLost, 1); }

    std::int64_t BytesIn() const { return _bytesIn.load(); }
    std::int64_t BytesOut() const { return _bytesOut.load(); }
    std::int64_t PacketsIn() const { return _packetsIn.load(); }
    std::int64_t PacketsOut() const { return _packetsOut.load(); }
    std::int64_t PacketsDroppedIn() const { return _packetsDroppedIn.load(); }
    std::int64_t PacketsDroppedOut() const { return _packetsDroppedOut.load(); }
    std::int64_t ReliableResends() const { return _reliableResends.load(); }
    std::int64_t PacketsLost() const { return _packetsLost.load(); }

private:
    void Add(std::atomic<std::int64_t>& counter, std::int64_t amount) {
        if (_isEnabled) {
            // Relaxed order loses no update but promises nothing about the order in which other
            // threads see different counters.
            counter.fetch_add(amount, std::memory_order_relaxed);
        }
    }
    // Two separate adds, not one step: after OnReceived(120) a reader may see the 120 bytes before
    // the packet count has gone up by 1.
    void Add2(std::atomic<std::int64_t>& bytes, std::int64_t amount,
              std::atomic<std::int64_t>& packets) {
        Add(bytes, amount);
        Add(packets, 1);
    }

    // Being const, it can be read by several threads without a lock.
    const bool _isEnabled;
    std::atomic<std::int64_t> _bytesIn{0};
    std::atomic<std::int64_t> _packetsIn{0};
    std::atomic<std::int64_t> _bytesOut{0};
    std::atomic<std::int64_t> _packetsOut{0};
    std::atomic<std::int64_t> _packetsDroppedIn{0};
    std::atomic<std::int64_t> _packetsDroppedOut{0};
    std::atomic<std::int64_t> _reliableResends{0};
    std::atomic<std::int64_t> _packetsLost{0};
};

}  // namespace QuorvelSocket::Diagnostics
