#pragma once

namespace QuorvelSocket::Transport {

// A peer joining or leaving, queued on a library thread for the server's incoming pass.
struct RemoteConnectionEvent {
    bool IsConnected = false;
    int ConnectionId = 0;
};

}  // namespace QuorvelSocket::Transport
