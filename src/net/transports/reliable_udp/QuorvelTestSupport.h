/*
 * Lets a test run a manager against real loopback sockets and see what it did. LoopbackConfig
 * supplies the settings, RawPeer plays the remote side with hand-built datagrams, and
 * EventRecorder turns the manager's callbacks into stored lines and copies. The callbacks write
 * and the test reads under one mutex, and the test polls through WaitUntil instead of sleeping for
 * a fixed time. Create the recorder before traffic starts, or early events go unrecorded.
 */
#pragma once

// Test helpers for the engine's loopback tests: a settings record with short timings, a raw
// UDP peer that speaks the wire format by hand, and an event recorder.

#include "net/transports/reliable_udp/PacketHeader.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/QuorvelManager.h"
#include "net/transports/reliable_udp/UdpSocket.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace QuorvelSocket::Testing {

using namespace std::chrono_literals;

// Binding to port 0 lets the system pick a free port, so tests running side by side do not
// collide. The real number must then be read back from the bound socket, as RawPeer::EndPoint
// does.
inline Core::IPEndPoint Loopback(std::uint16_t port = 0) {
    return Core::IPEndPoint{Core::IPAddress::V4(127, 0, 0, 1), port};
}

// Loopback, no rate limits, counters on, immediate acknowledgements.
inline std::shared_ptr<Core::QuorvelConfig> LoopbackConfig() {
    auto config = std::make_shared<Core::QuorvelConfig>();
    config->BindEndPoints = {Loopback()};
    config->EnableTelemetry = true;
    // SecurityProvider skips a rate check whose limit is 0, so a burst sent by a test is not
    // refused.
    config->Security->MaximumPacketsPerSecond = 0;
    config->Security->MaximumBytesPerSecond = 0;
    config->Reliable->AckBatchingEnabled = false;
    return config;
}

// Polls `condition` until it holds or `timeout` passes: waiting on real sockets, bounded.
inline bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 5000ms) {
    // The steady clock keeps a change of the system time from stretching or cutting the wait.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tested before the clock, so it runs at least once even with a timeout of 0,
    // and one that came true during the last sleep still counts. No lock is held here: a condition
    // that reads shared state must lock for itself.
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// A bare UDP socket that writes and reads datagrams of the wire format itself.
class RawPeer {
public:
    // Each peer gets a port of its own, so several peers in one test appear as different remote
    // endpoints.
    RawPeer() : _socket(Loopback(), 0, 0) {}

    Core::IPEndPoint EndPoint() const { return _socket.LocalEndPoint(); }

    void Send(const std::vector<std::uint8_t>& datagram, const Core::IPEndPoint& to) {
        _socket.SendTo(datagram, to);
    }
    // The type byte goes in front of the random bytes, so the default sends five bytes: the type,
    // then 1, 2, 3, 4. `random` is taken by value, which leaves the caller's vector unchanged.
    void SendHandshake(const Core::IPEndPoint& to, std::vector<std::uint8_t> random = {1, 2, 3, 4}) {
        random.insert(random.begin(), static_cast<std::uint8_t>(Core::PacketType::Handshake));
        Send(random, to);
    }
    void SendReliable(const Core::IPEndPoint& to, std::uint16_t sequence, std::vector<std::uint8_t> payload) {
        // Three bytes of header come before the payload: 5 payload bytes make a datagram of 8.
        std::vector<std::uint8_t> datagram(payload.size() + 3);
        Core::PacketHeader::BuildPacket(datagram, Core::PacketType::Reliable, sequence, 0, 0, 0, payload);
        Send(datagram, to);
    }
    void SendAck(const Core::IPEndPoint& to, std::uint16_t sequence) {
        // An acknowledgement is the header alone, hence 3 bytes.
        std::vector<std::uint8_t> datagram(3);
        Core::PacketHeader::Write(datagram, Core::PacketType::Ack, sequence, 0, 0, 0);
        Send(datagram, to);
    }

    // The next datagram, or none within `timeout`.
    std::optional<std::vector<std::uint8_t>> Receive(std::chrono::milliseconds timeout = 2000ms) {
        // Larger than any UDP payload can be, so no datagram is cut.
        std::vector<std::uint8_t> buffer(65536);
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            // The time left is worked out anew each round, so a receive that brings no datagram
            // does not restart the timeout. The cast drops fractions: with 0.6 ms left the result
            // is 0 and the wait ends.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                return std::nullopt;
            }
            const auto received = _socket.ReceiveFrom(buffer, left);
            if (received.Status == Core::UdpSocket::ReceiveStatus::Datagram) {
                // Cut to the received length, so the caller's size() is the datagram's size and
                // not the buffer's.
                buffer.resize(static_cast<std::size_t>(received.Length));
                return buffer;
            }
        }
    }

    // The next datagram of `type`, skipping others; none within `timeout`.
    std::optional<std::vector<std::uint8_t>> ReceiveOfType(Core::PacketType type,
                                                           std::chrono::milliseconds timeout = 2000ms) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Skipped datagrams use up the same allowance: if one arrives after 500 ms of 2000,
            // the next wait gets 1500. Once nothing is left, Receive returns none and the loop
            // ends.
            auto datagram = Receive(left);
            // Datagrams of another type are dropped, not kept for later, so a test that wants two
            // types must ask for them in the order they arrive.
            if (!datagram || (*datagram)[0] == static_cast<std::uint8_t>(type)) {
                return datagram;
            }
        }
    }

private:
    Core::UdpSocket _socket;
};

// Records a manager's events as lines ("established", "closed", "failed:2", "violation:3").
class EventRecorder {
public:
    // The handlers capture `this` and are not unsubscribed here, so the recorder must outlive the
    // last event the manager raises.
    explicit EventRecorder(Core::QuorvelManager& manager) {
        manager.ConnectionEstablished.Subscribe([this](const auto&) { Add("established"); });
        manager.ConnectionClosed.Subscribe([this](const auto&) { Add("closed"); });
        manager.ConnectionFailed.Subscribe([this](const Core::Events::ConnectionFailedEventArgs& args) {
            // The message follows a second colon and may be empty: reason 2 without a message
            // gives "failed:2:". Searching for "failed:2:" keeps reason 2 apart from 20, which
            // "failed:2" would also match.
            Add("failed:" + std::to_string(static_cast<int>(args.Reason)) + ":" + args.Message.value_or(""));
        });
        manager.ViolationDetected.Subscribe([this](const Core::Events::ViolationEventArgs& args) {
            // Add takes `_lock` itself and std::mutex is not recursive, so this call must stay
            // outside the locked block below.
            Add("violation:" + std::to_string(static_cast<int>(args.Reason)) + ":" + args.Details.value_or(""));
            {
                std::lock_guard lock(_lock);
                _violations.push_back(args);
            }
            // Handing back the action it was given lets the recorder watch without changing the
            // outcome.
            return args.Action;
        });
        manager.UnhandledException.Subscribe([this](std::exception_ptr) { Add("unhandled"); });
        manager.PacketReceived.Subscribe([this](const Core::Events::PacketReceivedEventArgs& args) {
            // The bytes are copied within the callback, so the record does not depend on the
            // payload's buffer afterwards. The explicit length keeps zero bytes in the text.
            std::string text(reinterpret_cast<const char*>(args.Payload.Array + args.Payload.Offset),
                             static_cast<std::size_t>(args.Payload.Count));
            std::lock_guard lock(_lock);
            _payloads.push_back(text);
        });
    }

    // The readers return copies made under the lock, so a test can walk the result while callbacks
    // append.
    std::vector<std::string> Events() const {
        std::lock_guard lock(_lock);
        return _events;
    }
    std::vector<std::string> Payloads() const {
        std::lock_guard lock(_lock);
        return _payloads;
    }
    std::vector<Core::Events::ViolationEventArgs> Violations() const {
        std::lock_guard lock(_lock);
        return _violations;
    }
    int Count(const std::string& prefix) const {
        std::lock_guard lock(_lock);
        int count = 0;
        for (const auto& event : _events) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test.
            count += event.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }
    // The bounds are generous: a sanitizer build on a loaded machine can take seconds for what
    // takes milliseconds here; a passing wait returns as soon as its condition holds.
    bool WaitFor(const std::string& prefix, int count = 1, std::chrono::milliseconds timeout = 20000ms) const {
        // Counts from the recorder's construction, not from this call: waiting for a second
        // "established" takes a count of 2.
        return WaitUntil([&] { return Count(prefix) >= count; }, timeout);
    }
    bool WaitForPayloads(std::size_t count, std::chrono::milliseconds timeout = 20000ms) const {
        return WaitUntil([&] { return Payloads().size() >= count; }, timeout);
    }

private:
    void Add(std::string event) {
        std::lock_guard lock(_lock);
        _events.push_back(std::move(event));
    }

    mutable std::mutex _lock;
    std::vector<std::string> _events;
    std::vector<std::string> _payloads;
    std::vector<Core::Events::ViolationEventArgs> _violations;
};

// The braces pick the iterator-range constructor, so "ab" becomes {97, 98} with no terminating
// zero.
inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace QuorvelSocket::Testing
