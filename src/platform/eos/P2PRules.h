#pragma once

#include <cstddef>
#include <cstdint>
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
    // What the relay holds for one session at most: links it asked for or
    // accepted, and the bytes of its packets waiting for a remote to
    // accept (each packet counted with PendingPacketOverheadBytes on top of
    // its data). A packet beyond either bound is refused, so a session that
    // sends to made-up users cannot grow the relay's memory.
    static constexpr std::size_t MaxLinksPerSession = 64;
    static constexpr std::size_t MaxPendingBytesPerSession = 1024 * 1024;
    static constexpr std::size_t PendingPacketOverheadBytes = 256;
    // A packet that waited this long for a remote that never accepted is
    // dropped.
    static constexpr std::int64_t PendingPacketLifetimeMs = 60 * 1000;

    // One to 32 letters or digits.
    static bool IsValidSocketName(std::string_view name);
    static bool IsValidPacketSize(std::size_t size);
};

}  // namespace Platform::Eos
