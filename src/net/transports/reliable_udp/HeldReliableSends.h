#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace QuorvelSocket::Transport {

// Messages the library refused for backpressure (too many unacknowledged ones of that peer),
// held per peer in the order they were sent so they go out at a later outgoing pass instead
// of being lost while the connection stays up. A peer that would hold more than the bound is
// one to disconnect. Main thread only.
class HeldReliableSends {
public:
    static constexpr std::size_t DefaultBound = 1024;

    struct Message {
        std::uint8_t channel = 0;
        std::vector<std::uint8_t> bytes;
    };
    enum class Result { Sent, Refused, Failed };

    void SetBound(std::size_t bound) { _bound = bound; }
    std::size_t Bound() const { return _bound; }

    bool Has(int peer) const { return _held.count(peer) != 0; }
    std::size_t Count(int peer) const;
    std::vector<int> Peers() const;

    // Holds a copy behind the peer's earlier ones; false (nothing held) when the peer already
    // holds the bound.
    bool Hold(int peer, std::uint8_t channel, std::span<const std::uint8_t> bytes);
    // Sends the peer's messages in order until one is refused again (it stays first); a message
    // whose send failed otherwise is dropped, as a failed send is.
    void SendInOrder(int peer, const std::function<Result(const Message&)>& send);
    void Drop(int peer) { _held.erase(peer); }
    void Clear() { _held.clear(); }

private:
    std::size_t _bound = DefaultBound;
    std::map<int, std::vector<Message>> _held;
};

}  // namespace QuorvelSocket::Transport
