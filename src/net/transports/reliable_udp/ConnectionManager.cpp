/*
 * Keeps a table of peers that can be found by endpoint, by signature or by position in a list. An
 * add puts a connection in the endpoint map, appends it to the list and writes its signature
 * entry; a removal starts from the endpoint and undoes all three. The public methods take _lock,
 * which is not recursive, so the private helpers expect it to be held and must not call back into
 * the public ones.
 */
#include "net/transports/reliable_udp/ConnectionManager.h"

#include "net/transports/reliable_udp/PooledShared.h"

namespace QuorvelSocket::Connections {

ConnectionManager::ConnectionManager(const Core::IUtcClock& clock) : _clock(clock) {}

ConnectionManager::ConnectionPointer ConnectionManager::MakeConnection(
    const Core::IPEndPoint& endPoint, std::uint64_t signature, std::int32_t index) const {
    ConnectionPointer connection = Core::RentShared<QuorvelConnection>();
    connection->Initialize(&endPoint, signature, index, _clock.UtcNowTicks());
    return connection;
}

// The result is filled in under the lock, and the collision is only noted there and raised later.
// Found stays false when the connection was made by this call.
ConnectionManager::GetOrAddResult ConnectionManager::GetOrAdd(const Core::IPEndPoint& endPoint,
                                                              std::uint64_t signature) {
    GetOrAddResult result;
    bool collided = false;
    {
        std::lock_guard lock(_lock);
        auto found = _connectionsByEndPoint.find(endPoint);
        if (found != _connectionsByEndPoint.end()) {
            result.Connection = found->second;
            result.Found = true;
        } else {
            // The current list size is the slot AppendLocked is about to fill, so the index given
            // here and the one stored there agree.
            result.Connection =
                MakeConnection(endPoint, signature, static_cast<std::int32_t>(_connections->size()));
            _connectionsByEndPoint.emplace(endPoint, result.Connection);
            AppendLocked(result.Connection);
        }
        // try_emplace leaves an existing entry alone and reports it, which is how a collision is
        // told from a first use. If one endpoint comes first with 11 and then with 99, both keys
        // lead to its connection and nothing is raised; a second endpoint coming with 11 takes
        // that entry over and 11 is raised.
        auto [entry, inserted] = _connectionsBySignature.try_emplace(signature, result.Connection);
        if (!inserted) {
            entry->second = result.Connection;
            collided = true;
        }
    }
    // Raised after the lock is released, so a handler can call back into this table without
    // deadlocking.
    if (collided) {
        _signatureCollisionDetected.Raise(signature);
    }
    return result;
}

ConnectionManager::ConnectionPointer ConnectionManager::CreateNew(const Core::IPEndPoint& endPoint,
                                                                  std::uint64_t signature) {
    // Declared before the lock so that it is destroyed after it: if this was the last reference,
    // the old connection is let go outside the lock. It also keeps the connection alive once its
    // map entry is erased.
    ConnectionPointer replaced;
    std::lock_guard lock(_lock);
    auto found = _connectionsByEndPoint.find(endPoint);
    if (found != _connectionsByEndPoint.end()) {
        replaced = found->second;
        _connectionsByEndPoint.erase(found);
        SwapRemoveLocked(replaced);
        EraseSignaturesOfLocked(replaced);
    }
    // Must follow the removal, because the size is then already one smaller. Replacing the middle
    // of three moves the last into slot 1 and gives the new connection index 2.
    ConnectionPointer connection =
        MakeConnection(endPoint, signature, static_cast<std::int32_t>(_connections->size()));
    _connectionsByEndPoint.emplace(endPoint, connection);
    AppendLocked(connection);
    // Overwrites whatever entry the signature had, even another endpoint's, and unlike GetOrAdd
    // raises no collision.
    _connectionsBySignature[signature] = connection;
    return connection;
}

ConnectionManager::ConnectionPointer ConnectionManager::Remove(const Core::IPEndPoint& endPoint) {
    std::lock_guard lock(_lock);
    auto found = _connectionsByEndPoint.find(endPoint);
    if (found == _connectionsByEndPoint.end()) {
        return nullptr;
    }
    // Copied before the erase, which destroys the pointer held in the map.
    ConnectionPointer connection = found->second;
    _connectionsByEndPoint.erase(found);
    EraseSignaturesOfLocked(connection);
    SwapRemoveLocked(connection);
    return connection;
}

ConnectionManager::ConnectionPointer ConnectionManager::FindByEndPoint(
    const Core::IPEndPoint& endPoint) const {
    std::lock_guard lock(_lock);
    auto found = _connectionsByEndPoint.find(endPoint);
    return found == _connectionsByEndPoint.end() ? nullptr : found->second;
}

ConnectionManager::ConnectionPointer ConnectionManager::FindBySignature(std::uint64_t signature) const {
    std::lock_guard lock(_lock);
    auto found = _connectionsBySignature.find(signature);
    return found == _connectionsBySignature.end() ? nullptr : found->second;
}

std::shared_ptr<const ConnectionManager::ConnectionList> ConnectionManager::Connections() const {
    std::lock_guard lock(_lock);
    return _connections;
}

int ConnectionManager::Count() const {
    std::lock_guard lock(_lock);
    return static_cast<int>(_connectionsByEndPoint.size());
}

void ConnectionManager::AppendLocked(const ConnectionPointer& connection) {
    // Each add copies the whole list, so its cost grows with the number of peers; snapshots handed
    // out earlier stay as they were.
    auto next = std::make_shared<ConnectionList>(*_connections);
    connection->ConnectionsIndex.store(static_cast<std::int32_t>(next->size()));
    next->push_back(connection);
    _connections = std::move(next);
}

// Fills the gap with the last connection instead of shifting the rest: removing B from A, B, C, D
// gives A, D, C, and D's index goes from 3 to 1. List order is therefore not arrival order. A
// snapshot taken earlier still shows D in slot 3 while its index already says 1.
void ConnectionManager::SwapRemoveLocked(const ConnectionPointer& connection) {
    const std::int32_t index = connection->ConnectionsIndex.load();
    const auto count = static_cast<std::int32_t>(_connections->size());
    // The stored index is trusted only if that slot really holds this connection; otherwise the
    // list and the index are left unchanged.
    if (index < 0 || index >= count || (*_connections)[static_cast<std::size_t>(index)] != connection) {
        return;
    }
    auto next = std::make_shared<ConnectionList>(*_connections);
    const std::int32_t last = count - 1;
    if (index < last) {
        (*next)[static_cast<std::size_t>(index)] = (*next)[static_cast<std::size_t>(last)];
        (*next)[static_cast<std::size_t>(index)]->ConnectionsIndex.store(index);
    }
    next->pop_back();
    connection->ConnectionsIndex.store(QuorvelConnection::UnsetConnectionsIndex);
    _connections = std::move(next);
}

// Walks the whole signature map, because one connection can be entered under several signatures
// and its own Signature names just one of them.
void ConnectionManager::EraseSignaturesOfLocked(const ConnectionPointer& connection) {
    // Only entries that name this connection: another connection's entry under the same
    // signature (written by a later handshake) stays.
    for (auto entry = _connectionsBySignature.begin(); entry != _connectionsBySignature.end();) {
        if (entry->second == connection) {
            entry = _connectionsBySignature.erase(entry);
        } else {
            ++entry;
        }
    }
}

}  // namespace QuorvelSocket::Connections
