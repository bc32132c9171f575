#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"

#include <cstddef>
#include <cstdint>

namespace QuorvelSocket::Core {

// An address without its port, the key of the per-address NAT answer limit: every port of one
// address shares it.
struct IpKey {
    std::uint64_t upper64 = 0;
    std::uint64_t lower64 = 0;

    static IpKey From(const IPAddress& address) {
        IpKey key;
        if (address.Family == AddressFamily::InterNetwork) {
            key.upper64 = ReadLittleEndian(address.Bytes.data(), 4);
            return key;
        }
        key.upper64 = ReadLittleEndian(address.Bytes.data(), 8);
        key.lower64 = ReadLittleEndian(address.Bytes.data() + 8, 8);
        return key;
    }

    bool operator==(const IpKey& other) const {
        return upper64 == other.upper64 && lower64 == other.lower64;
    }

    struct Hasher {
        std::size_t operator()(const IpKey& key) const {
            return static_cast<std::size_t>(key.upper64 * 397u) ^ static_cast<std::size_t>(key.lower64);
        }
    };

private:
    static std::uint64_t ReadLittleEndian(const std::uint8_t* bytes, int count) {
        std::uint64_t value = 0;
        for (int i = count - 1; i >= 0; --i) {
            value = (value << 8) | bytes[i];
        }
        return value;
    }
};

}  // namespace QuorvelSocket::Core
