#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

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

    // One socket of a plan: which of this thread's sockets goes to which of the other threads.
    struct HandOver {
        int Socket = -1;
        int Thread = -1;
    };

    // Every socket this thread hands over in one window: one move after another by the rule
    // above, each to whichever other thread (by index into `otherLoads`) is then the quietest,
    // counting what earlier moves of the plan sent it. Many sockets that landed beside a busy
    // one so leave within one window, not one per window. Only the busiest thread sheds, so two
    // threads never pour their sockets into the same quiet one on the same figures.
    static std::vector<HandOver> HandOvers(std::span<const std::uint64_t> socketLoads,
                                           std::span<const std::uint64_t> otherLoads) {
        std::vector<HandOver> plan;
        if (otherLoads.empty()) {
            return plan;
        }
        std::vector<std::uint64_t> remaining(socketLoads.begin(), socketLoads.end());
        std::vector<std::uint64_t> others(otherLoads.begin(), otherLoads.end());
        std::uint64_t ownLoad = 0;
        for (const std::uint64_t load : remaining) {
            ownLoad += load;
        }
        if (*std::max_element(others.begin(), others.end()) > ownLoad) {
            return plan;
        }
        for (;;) {
            const auto quietest = std::min_element(others.begin(), others.end());
            const int socket = SocketToHandOver(remaining, *quietest);
            if (socket < 0) {
                return plan;
            }
            const auto slot = static_cast<std::size_t>(socket);
            plan.push_back(HandOver{socket, static_cast<int>(quietest - others.begin())});
            *quietest += remaining[slot];
            remaining[slot] = 0;
        }
    }
};

}  // namespace QuorvelSocket::Core
