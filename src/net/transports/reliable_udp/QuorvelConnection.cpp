/*
 * Holds the state of one peer: its sequences, unacknowledged packets, queued acknowledgements,
 * sent handshakes and inbound rate counters. Initialize gives a record its identity,
 * ResetForReconnect clears the reliable stream but keeps that identity, and OnReturn wipes the
 * record before it is used for another peer. Several threads work on a record at once, so each
 * group of fields has its own lock or is atomic. No method here holds two of the connection's
 * locks together, so there is no lock order to respect.
 */
#include "net/transports/reliable_udp/QuorvelConnection.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"

namespace QuorvelSocket::Connections {

// Sets only the identity, the state and the receive time; everything else must still be at its
// defaults or have been cleared by OnReturn. The null check comes before the first write, so a
// throw leaves the record unchanged.
void QuorvelConnection::Initialize(const Core::IPEndPoint* remoteEndPoint, std::uint64_t signature,
                                   std::int32_t connectionsIndex, std::int64_t nowTicks) {
    if (remoteEndPoint == nullptr) {
        throw Core::ArgumentError("Value cannot be null. (Parameter 'remoteEndPoint')",
                                  "remoteEndPoint");
    }
    // This is a plain write without lock or atomic, so it must finish before other threads can
    // reach the connection.
    _remoteEndPoint = *remoteEndPoint;
    _signature.store(signature);
    ConnectionsIndex.store(connectionsIndex);
    State.store(ConnectionState::Pending);
    LastReceivedTicks.store(nowTicks);
}

// ReliableLock is public and not recursive: a caller that already holds it must not call this.
std::uint16_t QuorvelConnection::TakeNextOutgoingSequence() {
    std::lock_guard lock(ReliableLock);
    const std::uint16_t sequence = NextOutgoingSequence;
    NextOutgoingSequence = static_cast<std::uint16_t>(sequence + 1u);
    return sequence;
}

void QuorvelConnection::AddPendingReliable(std::uint16_t sequence,
                                           std::shared_ptr<PendingReliable> record) {
    std::shared_ptr<PendingReliable> replaced;
    {
        std::lock_guard lock(_pendingLock);
        // A new sequence gets an empty slot, so there is nothing to release afterwards; a reused
        // one hands over its old record, which is let go only after the lock is released.
        auto& slot = _pendingReliableQueue[sequence];
        replaced = std::move(slot);
        slot = std::move(record);
    }
    // A record left under a reused sequence would otherwise never go back to its pool.
    ReleasePendingReliable(replaced);
}

// Finding and erasing happen under one lock, so when two acknowledgements for the same sequence
// race, one caller gets the record and the other gets null.
std::shared_ptr<PendingReliable> QuorvelConnection::TakePendingReliable(std::uint16_t sequence) {
    std::lock_guard lock(_pendingLock);
    auto found = _pendingReliableQueue.find(sequence);
    if (found == _pendingReliableQueue.end()) {
        return nullptr;
    }
    std::shared_ptr<PendingReliable> record = std::move(found->second);
    _pendingReliableQueue.erase(found);
    return record;
}

std::vector<std::pair<std::uint16_t, std::shared_ptr<PendingReliable>>>
QuorvelConnection::PendingSnapshot() const {
    std::lock_guard lock(_pendingLock);
    // The copied pointers keep the records alive, but one may be acknowledged before the caller
    // looks at it. The order is by number, not by age, once the sequence has wrapped.
    return {_pendingReliableQueue.begin(), _pendingReliableQueue.end()};
}

std::size_t QuorvelConnection::PendingCount() const {
    std::lock_guard lock(_pendingLock);
    return _pendingReliableQueue.size();
}

// With next = 5 and 65534 and 2 pending, the search starts at 5 + 32768 = 32773 and finds 65534,
// which was sent before the wrap and is older than 2.
std::optional<std::uint16_t> QuorvelConnection::OldestPendingSequence(std::uint16_t next) const {
    std::lock_guard lock(_pendingLock);
    if (_pendingReliableQueue.empty()) {
        return std::nullopt;
    }
    // Scanning forward from half a space behind `next`, the first key met is the oldest.
    auto oldest = _pendingReliableQueue.lower_bound(static_cast<std::uint16_t>(next + 32768u));
    // Nothing lies between the start and 65535, so the scan continues from 0: with next = 100 and
    // 40 and 60 pending, it starts at 32868, finds nothing and returns 40.
    if (oldest == _pendingReliableQueue.end()) {
        oldest = _pendingReliableQueue.begin();
    }
    return oldest->first;
}

void QuorvelConnection::ReleasePendingReliable(std::shared_ptr<PendingReliable>& record) {
    record.reset();
}

void QuorvelConnection::DrainPendingReliableQueue() {
    std::map<std::uint16_t, std::shared_ptr<PendingReliable>> drained;
    {
        std::lock_guard lock(_pendingLock);
        // The swap takes constant time however many packets are pending, and a record added after
        // it stays in the live map.
        drained.swap(_pendingReliableQueue);
    }
    // The records go back to their pool here, outside the lock.
}

void QuorvelConnection::EnqueuePendingAck(std::uint16_t sequence) {
    std::lock_guard lock(_ackLock);
    _pendingAcks.push_back(sequence);
}

// The empty check and the removal share one lock, so a caller should loop on this result rather
// than on PendingAckCount, which may be outdated at once.
std::optional<std::uint16_t> QuorvelConnection::TryDequeuePendingAck() {
    std::lock_guard lock(_ackLock);
    if (_pendingAcks.empty()) {
        return std::nullopt;
    }
    const std::uint16_t sequence = _pendingAcks.front();
    _pendingAcks.pop_front();
    return sequence;
}

std::size_t QuorvelConnection::PendingAckCount() const {
    std::lock_guard lock(_ackLock);
    return _pendingAcks.size();
}

std::shared_ptr<Core::PacketSplitter> QuorvelConnection::InstallSplitter(
    std::shared_ptr<Core::PacketSplitter> candidate) {
    std::shared_ptr<Core::PacketSplitter> expected;
    // The exchange succeeds only while the slot is null. On failure it writes the installed
    // splitter into expected, so callers must go on with the returned pointer, not with their
    // candidate.
    if (_splitter.compare_exchange_strong(expected, candidate)) {
        return candidate;
    }
    return expected;  // the loser's candidate goes back to its pool as it is dropped
}

std::shared_ptr<Core::PacketReassembler> QuorvelConnection::InstallReassembler(
    std::shared_ptr<Core::PacketReassembler> candidate) {
    std::shared_ptr<Core::PacketReassembler> expected;
    if (_reassembler.compare_exchange_strong(expected, candidate)) {
        return candidate;
    }
    return expected;
}

void QuorvelConnection::RememberSentHandshake(std::uint64_t fingerprint) {
    std::lock_guard lock(_handshakeLock);
    _sentHandshakes[_nextSentHandshake] = fingerprint;
    // The index runs around the 8 slots: after slot 7 comes (7 + 1) % 8 = 0, so a ninth handshake
    // replaces the oldest.
    _nextSentHandshake = (_nextSentHandshake + 1) % RememberedSentHandshakes;
    LatestSentHandshake.store(fingerprint);
}

void QuorvelConnection::SetOpeningHandshake(std::span<const std::uint8_t> payload, std::int64_t sentTicks) {
    std::lock_guard lock(_handshakeLock);
    // The bytes are copied, so the span need only live for this call. An empty payload means there
    // is nothing to repeat.
    _openingHandshake.assign(payload.begin(), payload.end());
    _openingHandshakeSentTicks = sentTicks;
}

std::optional<std::vector<std::uint8_t>> QuorvelConnection::TakeDueOpeningHandshake(
    std::int64_t nowTicks, std::int64_t intervalTicks) {
    std::lock_guard lock(_handshakeLock);
    // Sent at tick 1000 with an interval of 500, it is not due at 1499 but is at 1500.
    if (_openingHandshake.empty() || nowTicks - _openingHandshakeSentTicks < intervalTicks) {
        return std::nullopt;
    }
    // Stamping under the same lock keeps two threads from both sending the same repeat.
    _openingHandshakeSentTicks = nowTicks;
    return _openingHandshake;
}

void QuorvelConnection::InheritSentHandshakes(const QuorvelConnection& earlier) {
    if (&earlier == this) {
        return;
    }
    // The fingerprints go through a local copy so that the two connections' locks are never held
    // together; otherwise two records inheriting from each other could deadlock.
    std::array<std::uint64_t, RememberedSentHandshakes> sent{};
    {
        std::lock_guard lock(earlier._handshakeLock);
        sent = earlier._sentHandshakes;
    }
    std::lock_guard lock(_handshakeLock);
    // This replaces what the connection had remembered itself, so inherit before remembering new
    // handshakes.
    _sentHandshakes = sent;
}

bool QuorvelConnection::WasHandshakeSentHere(std::uint64_t fingerprint) const {
    // 0 marks an unused slot, so without this check it would match any slot not yet filled.
    if (fingerprint == 0) {
        return false;
    }
    std::lock_guard lock(_handshakeLock);
    for (const std::uint64_t sent : _sentHandshakes) {
        if (sent == fingerprint) {
            return true;
        }
    }
    return false;
}

void QuorvelConnection::ResetInboundRateCounters(std::int64_t nowTicks) {
    // A difference of 9'999'999 ticks still belongs to the old window; 10'000'000 starts a new
    // one. The Allow methods never restart it, so this has to be called before them.
    if (nowTicks - _inboundRateCountersResetTick.load() > RateWindowTicks) {
        _receivedByPacketCount.store(0);
        _receivedByBytesCount.store(0);
        _inboundRateCountersResetTick.store(nowTicks);
    }
}

bool QuorvelConnection::AllowReceivePacket(std::uint32_t maximumPerSecond) {
    // fetch_add returns the count before this packet, hence the + 1. With a maximum of 500 the
    // 500th passes and the 501st fails; refused packets count too. A maximum of 0 fails on the
    // first packet, so a caller must skip the check when the limit is off.
    const std::int64_t count = static_cast<std::int64_t>(_receivedByPacketCount.fetch_add(1)) + 1;
    return count <= static_cast<std::int64_t>(maximumPerSecond);
}

bool QuorvelConnection::AllowReceiveBytes(std::uint32_t length, std::uint32_t maximumPerSecond) {
    const std::int64_t total =
        static_cast<std::int64_t>(_receivedByBytesCount.fetch_add(static_cast<std::int32_t>(length))) +
        length;
    return total <= static_cast<std::int64_t>(maximumPerSecond);
}

// The caller must hold ReliableLock, as the three callers here do.
void QuorvelConnection::ReturnReorderBuffer() {
    for (auto& entry : ReorderBuffer) {
        if (!entry.second.Array.empty()) {
            Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Return(
                std::move(entry.second.Array));
        }
    }
    ReorderBuffer.clear();
}

void QuorvelConnection::ReturnReorderBufferToPool() {
    std::lock_guard lock(ReliableLock);
    ReturnReorderBuffer();
}

void QuorvelConnection::ReturnSegmenters() {
    // A thread that already loaded the splitter keeps it alive through its own pointer; the empty
    // slot lets InstallSplitter succeed again.
    _splitter.exchange(nullptr);
    _reassembler.exchange(nullptr);
}

// The endpoint, signature, index, engine, rate counters and remembered handshakes stay, so echoes
// and duplicates of earlier handshakes are still recognised after the reset.
void QuorvelConnection::ResetForReconnect() {
    _splitter.exchange(nullptr);
    _reassembler.exchange(nullptr);
    DrainPendingReliableQueue();
    {
        std::lock_guard lock(_ackLock);
        _pendingAcks.clear();
    }
    {
        std::lock_guard lock(ReliableLock);
        // The buffer and both sequences change under one lock: a payload kept under an old number
        // could otherwise be taken for part of the new stream.
        ReturnReorderBuffer();
        NextOutgoingSequence = 0;
        NextExpectedSequence = 0;
    }
    UnansweredKeepAlives.store(0);
    LastKeepAliveSentTicks.store(0);
    // Stored last, so the state changes only after the old stream's data has been cleared.
    State.store(ConnectionState::Disconnected);
}

// Also clears the identity, including the unguarded endpoint, so no other thread may still be
// using the record.
void QuorvelConnection::OnReturn() {
    _remoteEndPoint = Core::IPEndPoint{};
    _signature.store(0);
    LastKeepAliveSentTicks.store(0);
    UnansweredKeepAlives.store(0);
    LastReceivedTicks.store(0);
    ConnectionsIndex.store(UnsetConnectionsIndex);
    State.store(ConnectionState::Disconnected);
    {
        std::lock_guard lock(_ackLock);
        _pendingAcks.clear();
    }
    DrainPendingReliableQueue();
    {
        std::lock_guard lock(ReliableLock);
        ReturnReorderBuffer();
        NextOutgoingSequence = 0;
        NextExpectedSequence = 0;
    }
    _splitter.exchange(nullptr);
    _reassembler.exchange(nullptr);
    // Dropping the engine keeps an idle record from holding a past run's engine alive.
    _transmissionEngine.store(nullptr);
    {
        std::lock_guard lock(_handshakeLock);
        _sentHandshakes.fill(0);
        _nextSentHandshake = 0;
        _openingHandshake.clear();
        _openingHandshakeSentTicks = 0;
    }
    // Fingerprints left here could make the next peer's handshake look like a duplicate or an
    // echo.
    LastAcceptedHandshake.store(0);
    LatestSentHandshake.store(0);
    _receivedByPacketCount.store(0);
    _receivedByBytesCount.store(0);
    _inboundRateCountersResetTick.store(0);
}

}  // namespace QuorvelSocket::Connections
