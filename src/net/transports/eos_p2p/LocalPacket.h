#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/netcode/Transport.h"

namespace Hobnook::Net::Transports {

// One packet between the host's in-process client and its server side: a
// private copy of the sent bytes, so the sender may reuse its buffer.
class LocalPacket {
public:
    LocalPacket(std::span<const std::uint8_t> bytes, Platform::Netcode::Channel channel)
        : Data(bytes.begin(), bytes.end()), Length(static_cast<int>(bytes.size())), Channel(channel) {}

    std::vector<std::uint8_t> Data;
    int Length = 0;
    Platform::Netcode::Channel Channel = Platform::Netcode::Channel::Reliable;
};

}  // namespace Hobnook::Net::Transports
