#include "net/transports/reliable_udp/ProcessThreads.h"

#include <sched.h>

namespace QuorvelSocket::Core {

int ProcessThreads::UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0) {
        return 1;
    }
    const int count = CPU_COUNT(&set);
    return count < 1 ? 1 : count;
}

}  // namespace QuorvelSocket::Core
