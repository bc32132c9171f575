#pragma once

#include "net/transports/reliable_udp/PacketType.h"

#include <cstdint>
#include <span>

namespace QuorvelSocket::Core {

// A datagram's header as read. Fields the type does not carry are 0.
struct PacketHeaderFields {
    PacketType Type = PacketType::None;
    std::uint16_t Sequence = 0;
    std::uint16_t SegmentId = 0;
    std::uint8_t SegmentIndex = 0;
    std::uint8_t SegmentCount = 0;
    // 1, 3, 5 or 7.
    int Length = 1;
};

// The datagram header, little-endian:
//   type (1 byte)
//   sequence (u16)            for Reliable, Ack and ReliableSegmented
//   segment id (u16), index (u8), count (u8)   for Segmented and ReliableSegmented
// The sequence comes first when both are present, so headers are 1, 3, 5 or 7 bytes long.
class PacketHeader {
public:
    static constexpr int TypeSize = 1;
    static constexpr int SequenceSize = 2;
    static constexpr int SegmentSize = 4;
    static constexpr int MaxHeaderSize = 7;

    static bool HasSequence(PacketType type);
    static bool HasSegmentInfo(PacketType type);

    // 3 for Reliable and Ack, 5 for Segmented, 7 for ReliableSegmented, 1 for any other value.
    static int ComputeHeaderSize(PacketType type);

    // Writes the header for `type` (fields it does not carry are ignored) and returns its
    // length. A buffer shorter than the header is refused (ArgumentOutOfRangeError "buffer")
    // instead of being written past.
    static int Write(std::span<std::uint8_t> buffer, PacketType type, std::uint16_t sequence,
                     std::uint16_t segmentId, std::uint8_t segmentIndex, std::uint8_t segmentCount);

    // Reads a header, never past the buffer. Throws ArgumentError "Buffer too small for header."
    // (empty), "Buffer too small for sequence." or "Buffer too small for segment info.".
    static PacketHeaderFields Read(std::span<const std::uint8_t> buffer);

    // Header then payload; returns the datagram's length. Throws ArgumentOutOfRangeError
    // ("destination") when either does not fit.
    static int BuildPacket(std::span<std::uint8_t> destination, PacketType type,
                           std::uint16_t sequence, std::uint16_t segmentId,
                           std::uint8_t segmentIndex, std::uint8_t segmentCount,
                           std::span<const std::uint8_t> payload);
};

}  // namespace QuorvelSocket::Core
