#pragma once

#include "net/transports/reliable_udp/PacketSegmenter.h"
#include "net/transports/reliable_udp/kit/IPoolResettable.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace QuorvelSocket::Core {

// A reassembled payload: the first Length bytes of an array rented from the shared byte-array
// pool, which the caller owns and gives back.
struct AssembledPayload {
    std::vector<std::uint8_t> Array;
    int Length = 0;
};

// What one chunk did to its message.
struct ReassemblyResult {
    bool Completed = false;
    // The chunk contradicts its open message or would open one beyond the cap.
    bool IsProtocolViolation = false;
    AssembledPayload Payload;
};

// Collects the chunks of segmented messages by segment id. One lock guards the open messages,
// so the receive thread and the maintenance thread may call it at once.
class PacketReassembler : public PacketSegmenter {
public:
    static constexpr std::uint32_t UnsetMaximumConcurrentAssemblies = 0;

    // One message being collected.
    class SegmentAssembly : public Plumwise::Performance::IPoolResettable {
    public:
        // `idLap` tells this use of the 16-bit id from earlier and later ones.
        void Initialize(std::uint32_t segmentCount, bool isReliable, std::int64_t idLap = 0);
        // A chunk for a filled slot is a duplicate and ignored.
        void Add(std::uint8_t segmentIndex, std::span<const std::uint8_t> segmentData,
                 std::int64_t nowTicks);
        bool IsComplete() const { return _receivedCount == _segmentCount; }
        AssembledPayload TakeAssembled() const;

        std::uint32_t SegmentCount() const { return _segmentCount; }
        bool IsReliable() const { return _isReliable; }
        std::int64_t FirstReceivedTicks() const { return _firstReceivedTicks; }
        std::uint32_t ReceivedCount() const { return _receivedCount; }
        std::int64_t IdLap() const { return _idLap; }

        void OnReturn() override;
        void OnRent() override {}

    private:
        struct Chunk {
            std::vector<std::uint8_t> Array;
            int Length = 0;
            bool Filled = false;
        };

        std::uint32_t _segmentCount = 0;
        std::int64_t _firstReceivedTicks = 0;
        std::int64_t _idLap = 0;
        bool _isReliable = false;
        std::unique_ptr<std::vector<Chunk>> _segments;
        std::uint32_t _receivedCount = 0;
        std::uint32_t _totalLength = 0;
    };

    void Initialize(std::uint32_t maximumTransmissionUnit, std::uint32_t maximumSegments,
                    std::uint32_t maximumConcurrentAssemblies);

    // Adds one chunk. A count of 0, an index not below the count or a count above
    // MaximumSegments is dropped silently (no violation).
    ReassemblyResult TryReassemble(std::uint16_t segmentId, std::uint8_t segmentIndex,
                                   std::uint8_t segmentCount,
                                   std::span<const std::uint8_t> segmentData, bool isReliable,
                                   std::int64_t nowTicks);

    // Drops, without any event, every open message older than `timeoutTicks`.
    void RemoveExpiredSegments(std::int64_t nowTicks, std::int64_t timeoutTicks);

    int OpenAssemblyCount() const;

    void OnReturn() override;

private:
    using AssemblyPointer = std::unique_ptr<SegmentAssembly>;

    void ReturnAssembly(AssemblyPointer assembly);
    // Which lap of the 16-bit space the id belongs to, read against the newest id seen (ids
    // count up by one per message, so one up to half the space behind the newest is from the
    // same lap); the newest moves on with it. Under the lock.
    std::int64_t IdLapOf(std::uint16_t segmentId);

    std::uint32_t _maximumConcurrentAssemblies = UnsetMaximumConcurrentAssemblies;
    std::unordered_map<std::uint16_t, AssemblyPointer> _currentSegments;
    // The newest id seen, counted on past each wrap; negative before the first chunk.
    std::int64_t _newestUnwrappedId = -1;
    mutable std::mutex _lock;
};

}  // namespace QuorvelSocket::Core
