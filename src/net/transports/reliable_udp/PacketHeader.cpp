#include "net/transports/reliable_udp/PacketHeader.h"

#include "net/transports/reliable_udp/Errors.h"

#include <algorithm>

namespace QuorvelSocket::Core {
namespace {

void WriteU16(std::span<std::uint8_t> buffer, int offset, std::uint16_t value) {
    buffer[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(value & 0xFF);
    buffer[static_cast<std::size_t>(offset) + 1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t ReadU16(std::span<const std::uint8_t> buffer, int offset) {
    return static_cast<std::uint16_t>(buffer[static_cast<std::size_t>(offset)] |
                                      (buffer[static_cast<std::size_t>(offset) + 1] << 8));
}

}  // namespace

bool PacketHeader::HasSequence(PacketType type) {
    return type == PacketType::Reliable || type == PacketType::Ack ||
           type == PacketType::ReliableSegmented;
}

bool PacketHeader::HasSegmentInfo(PacketType type) {
    return type == PacketType::Segmented || type == PacketType::ReliableSegmented;
}

int PacketHeader::ComputeHeaderSize(PacketType type) {
    int size = TypeSize;
    if (HasSequence(type)) {
        size += SequenceSize;
    }
    if (HasSegmentInfo(type)) {
        size += SegmentSize;
    }
    return size;
}

int PacketHeader::Write(std::span<std::uint8_t> buffer, PacketType type, std::uint16_t sequence,
                        std::uint16_t segmentId, std::uint8_t segmentIndex,
                        std::uint8_t segmentCount) {
    const int size = ComputeHeaderSize(type);
    if (buffer.size() < static_cast<std::size_t>(size)) {
        throw ArgumentOutOfRangeError("buffer");
    }
    int offset = 0;
    buffer[0] = static_cast<std::uint8_t>(type);
    offset += TypeSize;
    if (HasSequence(type)) {
        WriteU16(buffer, offset, sequence);
        offset += SequenceSize;
    }
    if (HasSegmentInfo(type)) {
        WriteU16(buffer, offset, segmentId);
        buffer[static_cast<std::size_t>(offset) + 2] = segmentIndex;
        buffer[static_cast<std::size_t>(offset) + 3] = segmentCount;
        offset += SegmentSize;
    }
    return offset;
}

PacketHeaderFields PacketHeader::Read(std::span<const std::uint8_t> buffer) {
    if (buffer.empty()) {
        throw ArgumentError("Buffer too small for header.", "buffer");
    }
    PacketHeaderFields fields;
    fields.Type = static_cast<PacketType>(buffer[0]);
    int offset = TypeSize;
    if (HasSequence(fields.Type)) {
        if (buffer.size() < static_cast<std::size_t>(offset + SequenceSize)) {
            throw ArgumentError("Buffer too small for sequence.", "buffer");
        }
        fields.Sequence = ReadU16(buffer, offset);
        offset += SequenceSize;
    }
    if (HasSegmentInfo(fields.Type)) {
        if (buffer.size() < static_cast<std::size_t>(offset + SegmentSize)) {
            throw ArgumentError("Buffer too small for segment info.", "buffer");
        }
        fields.SegmentId = ReadU16(buffer, offset);
        fields.SegmentIndex = buffer[static_cast<std::size_t>(offset) + 2];
        fields.SegmentCount = buffer[static_cast<std::size_t>(offset) + 3];
        offset += SegmentSize;
    }
    fields.Length = offset;
    return fields;
}

int PacketHeader::BuildPacket(std::span<std::uint8_t> destination, PacketType type,
                              std::uint16_t sequence, std::uint16_t segmentId,
                              std::uint8_t segmentIndex, std::uint8_t segmentCount,
                              std::span<const std::uint8_t> payload) {
    const std::size_t headerSize = static_cast<std::size_t>(ComputeHeaderSize(type));
    if (destination.size() < headerSize || destination.size() - headerSize < payload.size()) {
        throw ArgumentOutOfRangeError("destination");
    }
    const int written = Write(destination, type, sequence, segmentId, segmentIndex, segmentCount);
    std::copy(payload.begin(), payload.end(), destination.begin() + written);
    return written + static_cast<int>(payload.size());
}

}  // namespace QuorvelSocket::Core
