#pragma once

#include "net/transports/reliable_udp/LatencySimulator.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <vector>

namespace QuorvelSocket::Core {
class WorkerPool;
}

namespace QuorvelSocket::Diagnostics {

// Runs the latency simulator's delayed sends on the library's shared worker pool and timer,
// earliest first and one at a time. Sends still waiting when it is destroyed are dropped, as a
// stopped socket would drop them; the destructor waits for a send that is under way.
class TimerSendScheduler : public IDelayedSendScheduler {
public:
    // On the process's shared pool when none is given.
    explicit TimerSendScheduler(Core::WorkerPool* pool = nullptr);
    ~TimerSendScheduler() override;
    TimerSendScheduler(const TimerSendScheduler&) = delete;
    TimerSendScheduler& operator=(const TimerSendScheduler&) = delete;

    void SendAfter(std::chrono::milliseconds delay, std::function<void()> send) override;

private:
    using Clock = std::chrono::steady_clock;

    struct Entry {
        Clock::time_point Due;
        std::uint64_t Order = 0;
        std::function<void()> Send;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.Due != b.Due ? a.Due > b.Due : a.Order > b.Order;
        }
    };
    // Shared with the timed tasks, which may fire after the scheduler is gone.
    struct Queue {
        std::mutex SendLock;  // held while sending: one send at a time, and none after closing
        bool IsClosed = false;
        std::mutex Lock;
        std::priority_queue<Entry, std::vector<Entry>, Later> Entries;
        std::uint64_t NextOrder = 0;
    };

    // Sends every entry that is due, in order.
    static void SendDue(Queue& queue);

    Core::WorkerPool& _pool;
    std::shared_ptr<Queue> _queue = std::make_shared<Queue>();
};

}  // namespace QuorvelSocket::Diagnostics
