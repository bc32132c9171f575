#pragma once

#include <cstdint>

namespace Platform::Netcode {

// The layer's own messages. A segment holds one or more, each as
// [type byte][uint32 varint body length][body]; a receiver reads the length
// first, so it can refuse a message of an unknown type, or a body its handler
// does not read to the end, without losing its place.
enum class NetMessage : std::uint8_t {
    Welcome = 1,    // server -> client: client id (i32), tick (u32), tick rate (u32)
    Ready = 2,      // client -> server: the client is ready for the current state
    Spawn = 3,      // server -> client: see NetworkManager::WriteSpawn
    Despawn = 4,    // server -> client: object id (i32)
    SyncState = 5,  // server -> client: object id, behaviour index, changed fields
    Rpc = 6,        // either way: object id, behaviour index, call index, arguments
    Ping = 7,       // client -> server: client tick (u32)
    Pong = 8,       // server -> client: the echoed client tick (u32), server tick (u32)
    // Either way, reliable channel only: one piece of a message larger than
    // the MTU: the whole message's length (u32), then the piece's bytes.
    Fragment = 9,
};

inline constexpr std::uint8_t LastNetMessage = static_cast<std::uint8_t>(NetMessage::Fragment);

}  // namespace Platform::Netcode
