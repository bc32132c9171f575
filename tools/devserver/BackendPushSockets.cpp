/*
 * Keeps the table of open push sockets and delivers frames to an account's sockets. The mutex
 * guards the map and the id counter, while the send and close callbacks run after it is released.
 * A close may lead back into Remove, which would deadlock on this non-recursive mutex if it were
 * still held. Methods therefore move or copy the callbacks out under the lock and call them
 * afterwards.
 */
#include "BackendPushSockets.h"

#include <vector>

namespace Hobnook::DevServer {

BackendPushSockets::SocketId BackendPushSockets::Add(const std::string& uid, const std::string& tokenHash,
                                                     SendText send, CloseSocket close) {
    CloseSocket oldest;
    SocketId id = 0;
    {
        std::lock_guard lock(_mutex);
        id = _nextId++;
        _sockets.emplace(id, Socket{uid, tokenHash, std::move(send), std::move(close)});
        std::size_t count = 0;
        auto first = _sockets.end();
        // Ids grow, so the account's first socket in the map is its oldest.
        for (auto it = _sockets.begin(); it != _sockets.end(); ++it) {
            // The counter moves on matching sockets alone, so first is set at the first match
            // while count goes on to the total.
            if (it->second.Uid == uid && count++ == 0) {
                first = it;
            }
        }
        // The new socket is already in the map: a fifth one makes the count 5, above 4, and the
        // oldest goes. The new one has the highest id and is never the one dropped.
        if (count > MaxSocketsPerAccount) {
            oldest = std::move(first->second.Close);
            _sockets.erase(first);
        }
    }
    // Outside the lock, as every close here: the socket's clean-up comes back.
    if (oldest) {
        oldest();
    }
    return id;
}

// Erasing an id that is already gone does nothing, so the clean-up after a forced close is
// harmless.
void BackendPushSockets::Remove(SocketId id) {
    std::lock_guard lock(_mutex);
    _sockets.erase(id);
}

void BackendPushSockets::ReplaceSession(const std::string& uid, const std::string& currentTokenHash) {
    std::vector<Socket> replaced;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _sockets.begin(); it != _sockets.end();) {
            if (it->second.Uid == uid && it->second.TokenHash != currentTokenHash) {
                replaced.push_back(std::move(it->second));
                it = _sockets.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Outside the lock: the socket's own clean-up removes it again.
    for (Socket& socket : replaced) {
        // The notice goes out before the close, while the socket can still carry it.
        socket.Send(SessionReplacedFrame);
        socket.Close();
    }
}

void BackendPushSockets::CloseAll(const std::string& uid) {
    std::vector<Socket> closed;
    {
        std::lock_guard lock(_mutex);
        for (auto it = _sockets.begin(); it != _sockets.end();) {
            if (it->second.Uid == uid) {
                closed.push_back(std::move(it->second));
                it = _sockets.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (Socket& socket : closed) {
        socket.Close();
    }
}

std::size_t BackendPushSockets::SendTo(const std::string& uid, const std::string& frame) {
    // Copies of the callbacks, so sockets may be added or removed while the frames go out.
    std::vector<SendText> targets;
    {
        std::lock_guard lock(_mutex);
        for (const auto& [id, socket] : _sockets) {
            if (socket.Uid == uid) {
                targets.push_back(socket.Send);
            }
        }
    }
    for (const SendText& send : targets) {
        send(frame);
    }
    return targets.size();
}

std::size_t BackendPushSockets::CountFor(const std::string& uid) const {
    std::lock_guard lock(_mutex);
    std::size_t count = 0;
    for (const auto& [id, socket] : _sockets) {
        count += socket.Uid == uid ? 1 : 0;
    }
    return count;
}

}  // namespace Hobnook::DevServer
