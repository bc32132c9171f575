#pragma once

#include <cstdint>

namespace QuorvelSocket::Core::Events {

enum class ViolationReason : std::int32_t {
    Timeout = 0,
    PeerDisconnect = 1,
    ReliableExhausted = 2,
    Oversized = 3,
    RateLimitExceeded = 4,
    Malformed = 5,
    UnknownPacket = 6,
};

// What the manager does about a violation; ViolationDetected handlers may change it.
enum class ViolationAction : std::int32_t {
    Ignore = 0,
    Drop = 1,
    Kick = 2,
    KickAndBlacklist = 3,
};

enum class ConnectionRejectedReason : std::int32_t {
    BindFailed = 0,
    SignatureRejected = 1,
    Blacklisted = 2,
    Timeout = 3,
    NatTraversalFailed = 4,
    ServerFull = 5,
};

}  // namespace QuorvelSocket::Core::Events
