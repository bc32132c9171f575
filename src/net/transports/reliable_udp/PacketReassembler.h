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
    // An open message whose first chunk is older than this is left over from an earlier use of
    // its 16-bit id (ids wrap after 65536 messages) and is dropped rather than merged with, or
    // held against, a new message's chunks. Real chunks of one message arrive far closer.
    static constexpr std::int64_t StaleAssemblyTicks = 10'000'000;

    // One message being collected.
    class SegmentAssembly : public Plumwise::Performance::IPoolResettable {
    public:
        void Initialize(std::uint32_t segmentCount, bool isReliable);
        // A chunk for a filled slot is a duplicate and ignored.
        void Add(std::uint8_t segmentIndex, std::span<const std::uint8_t> segmentData,
                 std::int64_t nowTicks);
        bool IsComplete() const { return _receivedCount == _segmentCount; }
        AssembledPayload TakeAssembled() const;

        std::uint32_t SegmentCount() const { return _segmentCount; }
        bool IsReliable() const { return _isReliable; }
        std::int64_t FirstReceivedTicks() const { return _firstReceivedTicks; }
        std::uint32_t ReceivedCount() const { return _receivedCount; }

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

    std::uint32_t _maximumConcurrentAssemblies = UnsetMaximumConcurrentAssemblies;
    std::unordered_map<std::uint16_t, AssemblyPointer> _currentSegments;
    mutable std::mutex _lock;
};

}  // namespace QuorvelSocket::Core
