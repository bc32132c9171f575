#pragma once

#include <cstdint>

namespace QuorvelSocket::Core {

// The first byte of every datagram. Values 10..255 have no name: they are foreign packets.
enum class PacketType : std::uint8_t {
    None = 0,
    Reliable = 1,
    Ack = 2,
    Handshake = 3,
    KeepAlive = 4,
    Disconnect = 5,
    Segmented = 6,
    ReliableSegmented = 7,
    NatProbe = 8,
    NatChallenge = 9,
};

inline bool IsDefinedPacketType(std::uint8_t value) { return value <= 9; }

}  // namespace QuorvelSocket::Core
