#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace QuorvelSocket::Transport {

// One payload moving between the library's threads and the main thread. It owns a buffer from
// the shared array pool (safe from any thread) until Dispose gives it back.
struct Packet {
    // The peer's id; 0 on the client side; -1 on an outgoing server packet means every peer.
    int ConnectionId = 0;
    std::vector<std::uint8_t> Data;
    int Length = 0;
    // 0 reliable, 1 unreliable.
    std::uint8_t Channel = 0;

    Packet() = default;
    // Copies the segment into a pooled buffer.
    Packet(int connectionId, std::span<const std::uint8_t> segment, std::uint8_t channel);
    Packet(int connectionId, std::vector<std::uint8_t> data, int length, std::uint8_t channel);

    std::span<const std::uint8_t> GetArraySegment() const {
        return {Data.data(), static_cast<std::size_t>(Length)};
    }
    void Dispose();
};

}  // namespace QuorvelSocket::Transport
