#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace QuorvelSocket::Core {

enum class AddressFamily : std::uint8_t { InterNetwork = 4, InterNetworkV6 = 6 };

// An IPv4 or IPv6 address as its bytes in network order.
struct IPAddress {
    AddressFamily Family = AddressFamily::InterNetwork;
    std::array<std::uint8_t, 16> Bytes{};

    static IPAddress V4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        IPAddress address;
        address.Bytes = {a, b, c, d};
        return address;
    }
    static IPAddress V6(const std::array<std::uint8_t, 16>& bytes) {
        IPAddress address;
        address.Family = AddressFamily::InterNetworkV6;
        address.Bytes = bytes;
        return address;
    }
    static IPAddress Any() { return V4(0, 0, 0, 0); }

    // 4 bytes for IPv4, 16 for IPv6.
    std::span<const std::uint8_t> AddressBytes() const {
        return {Bytes.data(), Family == AddressFamily::InterNetwork ? 4u : 16u};
    }

    bool operator==(const IPAddress& other) const {
        if (Family != other.Family) {
            return false;
        }
        const auto mine = AddressBytes();
        const auto theirs = other.AddressBytes();
        return std::equal(mine.begin(), mine.end(), theirs.begin());
    }
};

// A peer: address and port. No field of a datagram names a peer; its source endpoint does.
struct IPEndPoint {
    IPAddress Address;
    std::uint16_t Port = 0;

    bool operator==(const IPEndPoint& other) const {
        return Port == other.Port && Address == other.Address;
    }
};

}  // namespace QuorvelSocket::Core
