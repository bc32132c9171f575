#include "net/transports/reliable_udp/Packet.h"

#include "net/transports/reliable_udp/kit/ArrayPool.h"

#include <algorithm>

namespace QuorvelSocket::Transport {

Packet::Packet(int connectionId, std::span<const std::uint8_t> segment, std::uint8_t channel)
    : ConnectionId(connectionId),
      Data(Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Rent(segment.size())),
      Length(static_cast<int>(segment.size())),
      Channel(channel) {
    std::copy(segment.begin(), segment.end(), Data.begin());
}

Packet::Packet(int connectionId, std::vector<std::uint8_t> data, int length, std::uint8_t channel)
    : ConnectionId(connectionId), Data(std::move(data)), Length(length), Channel(channel) {}

void Packet::Dispose() {
    if (!Data.empty()) {
        Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Return(std::move(Data));
    }
    Data = {};
    Length = 0;
}

}  // namespace QuorvelSocket::Transport
