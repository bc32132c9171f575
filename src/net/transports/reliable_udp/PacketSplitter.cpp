#include "net/transports/reliable_udp/PacketSplitter.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/PacketHeader.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ListPool.h"

#include <algorithm>
#include <string>

namespace QuorvelSocket::Core {

SplitMessage PacketSplitter::Split(std::span<const std::uint8_t> payload, bool isReliable,
                                   std::uint16_t sequence) {
    const PacketType type = isReliable ? PacketType::ReliableSegmented : PacketType::Segmented;
    const std::int64_t headerSize = PacketHeader::ComputeHeaderSize(type);
    // Signed, so that an unset or tiny unit cannot wrap into a huge chunk.
    const std::int64_t chunk = static_cast<std::int64_t>(MaximumTransmissionUnit()) - headerSize;
    if (chunk <= 0) {
        throw InvalidOperationError("MTU too small for segmentation headers.");
    }
    const std::int64_t length = static_cast<std::int64_t>(payload.size());
    const std::int64_t count = (length + chunk - 1) / chunk;
    if (count > static_cast<std::int64_t>(MaximumSegments())) {
        throw InvalidOperationError("Payload requires " + std::to_string(count) +
                                    " segments but limit is " +
                                    std::to_string(MaximumSegments()) + ".");
    }

    SplitMessage message;
    message.SegmentCount = static_cast<int>(count);
    // Unsigned arithmetic: the counter wraps after 2^32 messages and only its low 16 bits travel.
    message.SegmentId =
        static_cast<std::uint16_t>(static_cast<std::uint32_t>(_segmentIdCounter.fetch_add(1)) + 1u);
    message.BackingBuffer = Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Rent(
        static_cast<std::size_t>(length + headerSize * count));
    message.Datagrams = Plumwise::Performance::ListPool<ByteSegment>::Rent();

    std::int64_t offset = 0;
    std::int64_t consumed = 0;
    for (std::int64_t index = 0; index < count; ++index) {
        const std::int64_t take = std::min(chunk, length - consumed);
        const std::span<std::uint8_t> destination(
            message.BackingBuffer.data() + offset,
            static_cast<std::size_t>(headerSize + take));
        const int written = PacketHeader::BuildPacket(
            destination, type, isReliable ? sequence : 0, message.SegmentId,
            static_cast<std::uint8_t>(index), static_cast<std::uint8_t>(count),
            payload.subspan(static_cast<std::size_t>(consumed), static_cast<std::size_t>(take)));
        message.Datagrams->push_back(
            ByteSegment{message.BackingBuffer.data(), static_cast<int>(offset), written});
        offset += written;
        consumed += take;
    }
    return message;
}

void PacketSplitter::OnReturn() {
    _segmentIdCounter.store(0);
    PacketSegmenter::OnReturn();
}

}  // namespace QuorvelSocket::Core
