#pragma once

#include <cstdint>

namespace QuorvelSocket::Core {

// How a background loop spreads its connections over its period: a pass handles
// max(1, N / T) of them and then waits max(1, T / N) milliseconds, so each is visited about
// once per T milliseconds.
class LoopPacing {
public:
    static int ConnectionsPerPass(int connectionCount, int periodMilliseconds) {
        const int perPass = periodMilliseconds > 0 ? connectionCount / periodMilliseconds : 1;
        return perPass < 1 ? 1 : perPass;
    }

    static int WaitMilliseconds(int connectionCount, int periodMilliseconds) {
        const int wait = connectionCount > 0 ? periodMilliseconds / connectionCount : periodMilliseconds;
        return wait < 1 ? 1 : wait;
    }

    // The acknowledgement period: the configured one kept within 20..1000 ms.
    static int AckPeriodMilliseconds(std::uint32_t configured) {
        if (configured < 20) {
            return 20;
        }
        return configured > 1000 ? 1000 : static_cast<int>(configured);
    }
};

}  // namespace QuorvelSocket::Core
