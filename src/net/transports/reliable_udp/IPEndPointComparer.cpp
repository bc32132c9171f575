#include "net/transports/reliable_udp/IPEndPointComparer.h"

namespace QuorvelSocket::Core {

std::size_t IPEndPointComparer::AddressHash(const IPAddress& address) {
    std::size_t hash = address.Family == AddressFamily::InterNetwork ? 4 : 6;
    for (std::uint8_t byte : address.AddressBytes()) {
        hash = hash * 31 + byte;
    }
    return hash;
}

std::size_t IPEndPointComparer::Hash(const IPEndPoint* endPoint) {
    if (endPoint == nullptr) {
        return 0;
    }
    return (AddressHash(endPoint->Address) * 397) ^ endPoint->Port;
}

bool IPEndPointComparer::Equal(const IPEndPoint* a, const IPEndPoint* b) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    return *a == *b;
}

}  // namespace QuorvelSocket::Core
