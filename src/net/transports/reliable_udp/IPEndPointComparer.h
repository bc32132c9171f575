#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"

#include <cstddef>

namespace QuorvelSocket::Core {

// Endpoint equality and hash for the connection table: same family, address bytes and port.
// A missing endpoint (null) equals only another missing one and hashes to 0.
class IPEndPointComparer {
public:
    static std::size_t AddressHash(const IPAddress& address);
    // The address's hash times 397, exclusive-or the port.
    static std::size_t Hash(const IPEndPoint* endPoint);
    static bool Equal(const IPEndPoint* a, const IPEndPoint* b);

    // For std::unordered_map<IPEndPoint, ...>.
    struct Hasher {
        std::size_t operator()(const IPEndPoint& endPoint) const { return Hash(&endPoint); }
    };
};

}  // namespace QuorvelSocket::Core
