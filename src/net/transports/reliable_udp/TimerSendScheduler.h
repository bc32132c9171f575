#pragma once

#include "net/transports/reliable_udp/LatencySimulator.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace QuorvelSocket::Diagnostics {

// Runs the latency simulator's delayed sends on one timer thread of its own, earliest first.
// Sends still waiting when it is destroyed are dropped, as a stopped socket would drop them.
class TimerSendScheduler : public IDelayedSendScheduler {
public:
    TimerSendScheduler();
    ~TimerSendScheduler() override;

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

    void Run(std::stop_token stopToken);

    std::mutex _lock;
    std::condition_variable_any _changed;
    std::priority_queue<Entry, std::vector<Entry>, Later> _entries;
    std::uint64_t _nextOrder = 0;
    std::jthread _thread;
};

}  // namespace QuorvelSocket::Diagnostics
