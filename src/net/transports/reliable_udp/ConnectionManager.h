#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/IPEndPointComparer.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/UtcClock.h"
#include "net/transports/reliable_udp/kit/HandlerList.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace QuorvelSocket::Connections {

// The peers of one manager: found by endpoint or by signature, and listed in order for the
// background loops. One lock serialises every change of the two maps and the list, and the
// list is copy-on-write: a loop walks the snapshot it took, so a removal never drops a slot
// under it. Connections are shared; a removed one stays valid for whoever still holds it.
class ConnectionManager {
public:
    using ConnectionPointer = std::shared_ptr<QuorvelConnection>;
    using ConnectionList = std::vector<ConnectionPointer>;

    struct GetOrAddResult {
        ConnectionPointer Connection;
        bool Found = false;
    };

    // `clock` stamps new connections' LastReceivedTicks.
    explicit ConnectionManager(const Core::IUtcClock& clock);

    // For an incoming handshake: the endpoint's connection, or a new Pending one. The
    // signature entry is (over)written with it; an entry that was already there raises
    // SignatureCollisionDetected, even when it named this same connection. A found
    // connection keeps its own Signature.
    GetOrAddResult GetOrAdd(const Core::IPEndPoint& endPoint, std::uint64_t signature);

    // For a connect: a fresh Pending connection that replaces any for the endpoint (the old one
    // leaves the table without an event and keeps its state).
    ConnectionPointer CreateNew(const Core::IPEndPoint& endPoint, std::uint64_t signature);

    // Takes the endpoint's connection out of the table with every signature entry that names
    // it; null when there was none.
    ConnectionPointer Remove(const Core::IPEndPoint& endPoint);

    ConnectionPointer FindByEndPoint(const Core::IPEndPoint& endPoint) const;
    ConnectionPointer FindBySignature(std::uint64_t signature) const;
    // The listed connections in order, as of this call.
    std::shared_ptr<const ConnectionList> Connections() const;
    int Count() const;

    Plumwise::Types::HandlerList<std::uint64_t>& SignatureCollisionDetected() {
        return _signatureCollisionDetected;
    }

private:
    ConnectionPointer MakeConnection(const Core::IPEndPoint& endPoint, std::uint64_t signature,
                                     std::int32_t index) const;
    // Both under _lock.
    void AppendLocked(const ConnectionPointer& connection);
    void SwapRemoveLocked(const ConnectionPointer& connection);
    void EraseSignaturesOfLocked(const ConnectionPointer& connection);

    const Core::IUtcClock& _clock;
    mutable std::mutex _lock;
    std::unordered_map<Core::IPEndPoint, ConnectionPointer, Core::IPEndPointComparer::Hasher>
        _connectionsByEndPoint;
    std::unordered_map<std::uint64_t, ConnectionPointer> _connectionsBySignature;
    std::shared_ptr<const ConnectionList> _connections = std::make_shared<const ConnectionList>();
    Plumwise::Types::HandlerList<std::uint64_t> _signatureCollisionDetected;
};

}  // namespace QuorvelSocket::Connections
