#pragma once

#include <cstdint>

namespace QuorvelSocket::Connections {

// Disconnecting is part of the public vocabulary; no path of the library enters it.
enum class ConnectionState : std::int32_t {
    Pending = 0,
    Connected = 1,
    Disconnecting = 2,
    Disconnected = 3,
};

}  // namespace QuorvelSocket::Connections
