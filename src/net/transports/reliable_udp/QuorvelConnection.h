#pragma once

#include "net/transports/reliable_udp/ConnectionState.h"
#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/PacketReassembler.h"
#include "net/transports/reliable_udp/PacketSplitter.h"
#include "net/transports/reliable_udp/PendingReliable.h"
#include "net/transports/reliable_udp/kit/IPoolResettable.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace QuorvelSocket::Core {
class TransmissionEngine;
}

namespace QuorvelSocket::Connections {

// A reliable payload that arrived ahead of its turn: the first Length bytes of a pooled array.
struct ReorderedPayload {
    std::vector<std::uint8_t> Array;
    int Length = 0;
};

// The record of one peer. Receive loops, the send path and the background loops touch it at
// once: the counters and timers are atomics, the pending map and the acknowledgement queue
// have their own locks, and ReliableLock guards both sequences and the reorder buffer.
class QuorvelConnection : public Plumwise::Performance::IPoolResettable {
public:
    static constexpr std::int32_t UnsetConnectionsIndex = -1;
    // A rate window is one second: it restarts once more than this many ticks have passed.
    static constexpr std::int64_t RateWindowTicks = 9'999'999;

    // Throws Core::ArgumentError naming "remoteEndPoint" when the endpoint is missing.
    void Initialize(const Core::IPEndPoint* remoteEndPoint, std::uint64_t signature,
                    std::int32_t connectionsIndex, std::int64_t nowTicks);

    const Core::IPEndPoint& RemoteEndPoint() const { return _remoteEndPoint; }
    std::uint64_t Signature() const { return _signature.load(std::memory_order_relaxed); }

    std::atomic<std::int32_t> ConnectionsIndex{UnsetConnectionsIndex};
    std::atomic<ConnectionState> State{ConnectionState::Disconnected};
    std::atomic<std::int64_t> LastReceivedTicks{0};
    std::atomic<std::int64_t> LastKeepAliveSentTicks{0};
    std::atomic<std::int32_t> UnansweredKeepAlives{0};

    // Guards NextOutgoingSequence, NextExpectedSequence and ReorderBuffer.
    std::mutex ReliableLock;
    std::uint16_t NextOutgoingSequence = 0;
    std::uint16_t NextExpectedSequence = 0;
    std::map<std::uint16_t, ReorderedPayload> ReorderBuffer;

    // Takes the next outgoing sequence under ReliableLock; after 65535 comes 0.
    std::uint16_t TakeNextOutgoingSequence();

    // Unacknowledged reliable packets by sequence.
    void AddPendingReliable(std::uint16_t sequence, std::shared_ptr<PendingReliable> record);
    std::shared_ptr<PendingReliable> TakePendingReliable(std::uint16_t sequence);
    std::vector<std::pair<std::uint16_t, std::shared_ptr<PendingReliable>>> PendingSnapshot() const;
    std::size_t PendingCount() const;
    // The unacknowledged sequence that lies furthest behind `next` (within half the sequence
    // space); none when nothing is pending.
    std::optional<std::uint16_t> OldestPendingSequence(std::uint16_t next) const;
    // Lets go of a record; it goes back to its pool once no resend holds it.
    static void ReleasePendingReliable(std::shared_ptr<PendingReliable>& record);
    void DrainPendingReliableQueue();

    // Acknowledgements waiting for the acknowledgement loop.
    void EnqueuePendingAck(std::uint16_t sequence);
    std::optional<std::uint16_t> TryDequeuePendingAck();
    std::size_t PendingAckCount() const;

    // Installs `candidate` unless another thread installed one first; returns the one in place.
    std::shared_ptr<Core::PacketSplitter> InstallSplitter(std::shared_ptr<Core::PacketSplitter> candidate);
    std::shared_ptr<Core::PacketReassembler> InstallReassembler(
        std::shared_ptr<Core::PacketReassembler> candidate);
    std::shared_ptr<Core::PacketSplitter> Splitter() const { return _splitter.load(); }
    std::shared_ptr<Core::PacketReassembler> Reassembler() const { return _reassembler.load(); }

    // The send engine of the manager run that connected this peer; none before a handshake.
    std::shared_ptr<Core::TransmissionEngine> TransmissionEngine() const {
        return _transmissionEngine.load();
    }
    void SetTransmissionEngine(std::shared_ptr<Core::TransmissionEngine> engine) {
        _transmissionEngine.store(std::move(engine));
    }

    // Handshakes by fingerprint (a hash of their bytes). The ones this side sent to the peer
    // are remembered so that the peer's answer, which echoes them, is not taken for a new
    // reconnect (an echo of an older one is a late answer, already overtaken); the one that
    // last connected the peer so that a duplicate of it is ignored.
    static constexpr std::size_t RememberedSentHandshakes = 8;
    void RememberSentHandshake(std::uint64_t fingerprint);
    bool WasHandshakeSentHere(std::uint64_t fingerprint) const;
    // A connect that replaces `earlier` keeps knowing the handshakes sent on it, so their late
    // answers are recognised as such.
    void InheritSentHandshakes(const QuorvelConnection& earlier);
    std::atomic<std::uint64_t> LatestSentHandshake{0};
    std::atomic<std::uint64_t> LastAcceptedHandshake{0};
    // The handshake this side opened the connection with: a lost datagram must not leave the
    // connect waiting for its time-out, so it goes again while no answer came. The peer takes a
    // repeat of it as the handshake it already had.
    void SetOpeningHandshake(std::span<const std::uint8_t> payload, std::int64_t sentTicks);
    // The opening handshake when `intervalTicks` passed since it last went (it counts as sent
    // now); none when there is none or it is not due.
    std::optional<std::vector<std::uint8_t>> TakeDueOpeningHandshake(std::int64_t nowTicks,
                                                                     std::int64_t intervalTicks);

    // Restarts the rate window once it is more than a second old.
    void ResetInboundRateCounters(std::int64_t nowTicks);
    // Counts one datagram; true while the window's count stays at most the maximum.
    bool AllowReceivePacket(std::uint32_t maximumPerSecond);
    // Counts the bytes; true while the window's total stays at most the maximum.
    bool AllowReceiveBytes(std::uint32_t length, std::uint32_t maximumPerSecond);
    std::int32_t ReceivedPacketCount() const { return _receivedByPacketCount.load(); }
    std::int32_t ReceivedByteCount() const { return _receivedByBytesCount.load(); }

    // A reconnecting handshake: splitter, reassembler, pending packets, queued acknowledgements
    // and reordered payloads go, both sequences restart at 0, and the state is Disconnected.
    void ResetForReconnect();

    // Gives the reordered payloads' arrays back to the shared pool, under ReliableLock.
    void ReturnReorderBufferToPool();
    // Takes the splitter and reassembler off the connection; they go back to their pools.
    void ReturnSegmenters();

    void OnReturn() override;
    void OnRent() override {}

private:
    void ReturnReorderBuffer();

    std::atomic<std::int32_t> _receivedByPacketCount{0};
    std::atomic<std::int32_t> _receivedByBytesCount{0};
    std::atomic<std::int64_t> _inboundRateCountersResetTick{0};
    Core::IPEndPoint _remoteEndPoint;
    std::atomic<std::uint64_t> _signature{0};

    mutable std::mutex _pendingLock;
    std::map<std::uint16_t, std::shared_ptr<PendingReliable>> _pendingReliableQueue;
    mutable std::mutex _ackLock;
    std::deque<std::uint16_t> _pendingAcks;

    mutable std::mutex _handshakeLock;
    std::array<std::uint64_t, RememberedSentHandshakes> _sentHandshakes{};
    std::size_t _nextSentHandshake = 0;
    std::vector<std::uint8_t> _openingHandshake;
    std::int64_t _openingHandshakeSentTicks = 0;

    std::atomic<std::shared_ptr<Core::TransmissionEngine>> _transmissionEngine;
    std::atomic<std::shared_ptr<Core::PacketSplitter>> _splitter;
    std::atomic<std::shared_ptr<Core::PacketReassembler>> _reassembler;
};

}  // namespace QuorvelSocket::Connections
