#include "net/transports/reliable_udp/WorkerPool.h"

#include "net/transports/reliable_udp/ProcessThreads.h"

namespace QuorvelSocket::Core {

WorkerPool::WorkerPool(int threadCount) {
    const int count = threadCount < 1 ? 1 : threadCount;
    _threads.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index) {
        _threads.emplace_back([this](std::stop_token stopToken) { WorkerMain(stopToken); });
    }
}

WorkerPool::~WorkerPool() {
    for (auto& thread : _threads) {
        thread.request_stop();
    }
    _changed.notify_all();
    _threads.clear();
}

WorkerPool& WorkerPool::Shared() {
    // Never destroyed: a routine let go by a stop may still be running when the process ends.
    static WorkerPool* const pool = new WorkerPool(ProcessThreads::WorkerThreadCount());
    return *pool;
}

void WorkerPool::RunAfter(std::chrono::milliseconds delay, std::function<void()> work) {
    const Clock::time_point due = Clock::now() + delay;
    bool isEarliest;
    {
        std::lock_guard lock(_lock);
        isEarliest = _entries.empty() || due < _entries.top().Due;
        _entries.push(Entry{due, _nextOrder++, std::move(work)});
    }
    // Otherwise a thread already waits for earlier work and comes to this one after it.
    if (isEarliest) {
        _changed.notify_one();
    }
}

void WorkerPool::WorkerMain(std::stop_token stopToken) {
    std::unique_lock lock(_lock);
    while (!stopToken.stop_requested()) {
        if (_entries.empty()) {
            _changed.wait(lock, stopToken, [this] { return !_entries.empty(); });
            continue;
        }
        const Clock::time_point due = _entries.top().Due;
        if (Clock::now() < due) {
            _changed.wait_until(lock, stopToken, due,
                                [this, due] { return !_entries.empty() && _entries.top().Due < due; });
            continue;
        }
        std::function<void()> work = std::move(const_cast<Entry&>(_entries.top()).Work);
        _entries.pop();
        // More may be due: another thread takes it while this one works.
        if (!_entries.empty()) {
            _changed.notify_one();
        }
        lock.unlock();
        try {
            work();
        } catch (...) {
            // Each routine reports its own failures; nothing above a worker could hear this.
        }
        work = nullptr;
        lock.lock();
    }
}

}  // namespace QuorvelSocket::Core
