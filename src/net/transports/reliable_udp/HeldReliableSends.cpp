#include "net/transports/reliable_udp/HeldReliableSends.h"

namespace QuorvelSocket::Transport {

std::size_t HeldReliableSends::Count(int peer) const {
    const auto found = _held.find(peer);
    return found == _held.end() ? 0 : found->second.size();
}

std::vector<int> HeldReliableSends::Peers() const {
    std::vector<int> peers;
    peers.reserve(_held.size());
    for (const auto& [peer, messages] : _held) {
        peers.push_back(peer);
    }
    return peers;
}

bool HeldReliableSends::Hold(int peer, std::uint8_t channel, std::span<const std::uint8_t> bytes) {
    if (Count(peer) >= _bound) {
        return false;
    }
    _held[peer].push_back(Message{channel, {bytes.begin(), bytes.end()}});
    return true;
}

void HeldReliableSends::SendInOrder(int peer, const std::function<Result(const Message&)>& send) {
    const auto found = _held.find(peer);
    if (found == _held.end()) {
        return;
    }
    std::vector<Message>& messages = found->second;
    std::size_t done = 0;
    while (done < messages.size() && send(messages[done]) != Result::Refused) {
        ++done;
    }
    messages.erase(messages.begin(), messages.begin() + static_cast<std::ptrdiff_t>(done));
    if (messages.empty()) {
        _held.erase(found);
    }
}

}  // namespace QuorvelSocket::Transport
