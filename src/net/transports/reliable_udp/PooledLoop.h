#pragma once

#include "net/transports/reliable_udp/BackgroundTask.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>

namespace QuorvelSocket::Core {

class WorkerPool;

// A background loop run as timed steps on a worker pool instead of a thread of its own. Each
// step does one pass and says how long to wait before the next, or that the loop is done. A stop
// ends the loop during its wait at once, or when the running step returns.
class PooledLoop {
public:
    using Step = std::function<std::optional<std::chrono::milliseconds>(std::stop_token)>;

    // Runs the first step on `pool` after `firstDelay`; the loop keeps `keepAlive` until it has
    // ended. An error that leaves a step ends the loop and goes no further.
    static BackgroundTask Start(WorkerPool& pool, std::shared_ptr<const void> keepAlive, Step step,
                                std::chrono::milliseconds firstDelay = std::chrono::milliseconds(0));
};

}  // namespace QuorvelSocket::Core
