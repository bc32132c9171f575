#pragma once

#include <cstddef>
#include <string_view>

namespace Platform::Eos {

// What a P2P socket name and a packet must be before anything is sent.
class P2PRules {
public:
    static constexpr std::size_t MaxPacketSize = 1170;
    static constexpr std::size_t MaxSocketNameLength = 32;
    // Packets a peer may hold for a connection that is not established yet;
    // beyond that the oldest is dropped, so a peer that never answers
    // cannot grow the back end's memory.
    static constexpr std::size_t MaxPendingPacketsPerConnection = 256;

    // One to 32 letters or digits.
    static bool IsValidSocketName(std::string_view name);
    static bool IsValidPacketSize(std::size_t size);
};

}  // namespace Platform::Eos
