#pragma once

#include <cstdint>
#include <span>

namespace QuorvelSocket::Core {

// When an I/O thread hands one of its sockets to a quieter thread. A busy server socket and the
// client sockets that happened to land beside it would otherwise share one thread for good,
// while the other threads idle.
class IoBalancePolicy {
public:
    // Below this many datagrams in a window a thread is not worth balancing.
    static constexpr std::uint64_t MinimumWindowLoad = 256;

    // The socket (by index into `socketLoads`, the datagrams each of this thread's sockets
    // brought in the last window) to hand to the quietest other thread, which brought
    // `quietestLoad`; -1 for none. The busiest socket that still leaves this thread busier than
    // the other once moved goes, so a move always narrows the gap and a thread never gives away
    // its only socket.
    static int SocketToHandOver(std::span<const std::uint64_t> socketLoads, std::uint64_t quietestLoad) {
        std::uint64_t ownLoad = 0;
        for (const std::uint64_t load : socketLoads) {
            ownLoad += load;
        }
        if (ownLoad < MinimumWindowLoad || ownLoad <= quietestLoad) {
            return -1;
        }
        int chosen = -1;
        std::uint64_t chosenLoad = 0;
        for (std::size_t index = 0; index < socketLoads.size(); ++index) {
            const std::uint64_t load = socketLoads[index];
            const bool narrowsTheGap = load > 0 && quietestLoad + load < ownLoad - load;
            if (narrowsTheGap && load > chosenLoad) {
                chosen = static_cast<int>(index);
                chosenLoad = load;
            }
        }
        return chosen;
    }
};

}  // namespace QuorvelSocket::Core
