#pragma once

#include <optional>

#include "platform/eos/EosTypes.h"
#include "platform/eos/ProductUserId.h"

namespace Hobnook::Net::Transports {

// One accepted connection of the server: the id the networking layer sees
// and the users and socket of the request. Compared by value.
struct Connection {
    int Id = 0;
    Platform::Eos::ProductUserId LocalUserId;
    Platform::Eos::ProductUserId RemoteUserId;
    std::optional<Platform::Eos::SocketId> SocketId;

    bool operator==(const Connection& other) const = default;
};

}  // namespace Hobnook::Net::Transports
