#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace QuorvelSocket::Core {

// The library's worker threads with their one timer: every background routine of every manager
// in the process runs its steps here, so the number of threads does not grow with the number of
// managers. Work that is due runs earliest first, in the order it was given when due together.
class WorkerPool {
public:
    using Clock = std::chrono::steady_clock;

    explicit WorkerPool(int threadCount);
    // Drops work not yet begun and waits for the steps that are running.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // The process's pool; it lives until the process ends.
    static WorkerPool& Shared();

    // Runs `work` on one of the pool's threads once `delay` has passed. An error that leaves
    // `work` goes no further.
    void RunAfter(std::chrono::milliseconds delay, std::function<void()> work);
    void Run(std::function<void()> work) { RunAfter(std::chrono::milliseconds(0), std::move(work)); }

    int ThreadCount() const { return static_cast<int>(_threads.size()); }

private:
    struct Entry {
        Clock::time_point Due;
        std::uint64_t Order = 0;
        std::function<void()> Work;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.Due != b.Due ? a.Due > b.Due : a.Order > b.Order;
        }
    };

    void WorkerMain(std::stop_token stopToken);

    std::mutex _lock;
    std::condition_variable_any _changed;
    std::priority_queue<Entry, std::vector<Entry>, Later> _entries;
    std::uint64_t _nextOrder = 0;
    std::vector<std::jthread> _threads;
};

}  // namespace QuorvelSocket::Core
