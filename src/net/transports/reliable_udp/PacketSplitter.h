#pragma once

#include "net/transports/reliable_udp/ByteSegment.h"
#include "net/transports/reliable_udp/PacketSegmenter.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace QuorvelSocket::Core {

// A split message: its datagrams, each a view into one backing buffer rented from the shared
// byte-array pool. The caller gives the list back to its pool and the buffer back to the array
// pool once the datagrams are no longer needed (for reliable ones, once acknowledged).
struct SplitMessage {
    std::unique_ptr<std::vector<ByteSegment>> Datagrams;
    std::vector<std::uint8_t> BackingBuffer;
    int SegmentCount = 0;
    std::uint16_t SegmentId = 0;
};

// Cuts a payload into Segmented (chunks of MTU - 5 bytes) or ReliableSegmented (MTU - 7)
// datagrams. Every message takes the next segment id of this splitter (the first is 1). It has
// no lock: the id counter is atomic and each call writes its own buffer, so several senders on
// one connection may split at once.
class PacketSplitter : public PacketSegmenter {
public:
    // Throws InvalidOperationError "MTU too small for segmentation headers." or "Payload
    // requires N segments but limit is M." before renting anything. The sequence is written
    // only into reliable segments.
    SplitMessage Split(std::span<const std::uint8_t> payload, bool isReliable,
                       std::uint16_t sequence);

    void OnReturn() override;

private:
    std::atomic<std::int32_t> _segmentIdCounter{0};
};

}  // namespace QuorvelSocket::Core
