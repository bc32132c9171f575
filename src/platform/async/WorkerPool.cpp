/*
 * Runs queued jobs on a fixed set of threads. Enqueue and WorkLoop meet at a queue guarded by the
 * mutex, and jobs are called outside that lock. A job is called with false by a worker, or with
 * true by Stop or by an Enqueue that comes too late, so whoever waits for it hears of its end
 * either way.
 */
#include "platform/async/WorkerPool.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace Platform::Async {

WorkerPool::WorkerPool(int threadCount) {
    // With no threads at all, jobs would stay in the queue until the pool stops.
    const int count = threadCount < 1 ? 1 : threadCount;
    _threads.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        _threads.emplace_back([this] { WorkLoop(); });
    }
}

WorkerPool::~WorkerPool() {
    Stop();
}

bool WorkerPool::Post(std::function<void()> job) {
    return Enqueue([job = std::move(job)](bool shuttingDown) {
        if (shuttingDown) {
            return;
        }
        // An exception that left the thread function would end the whole program.
        try {
            job();
        } catch (const std::exception& failure) {
            Platform::Engine::Log::Error(std::string("[WorkerPool] a job failed: ") + failure.what());
        } catch (...) {
            Platform::Engine::Log::Error("[WorkerPool] a job failed");
        }
    });
}

void WorkerPool::Stop() {
    std::deque<Job> abandoned;
    {
        std::lock_guard lock(_mutex);
        // The flag is set and the queue emptied under one lock. Enqueue tests the flag under the
        // same lock, so no job can slip in after the swap.
        _stopping = true;
        abandoned.swap(_jobs);
    }
    _wake.notify_all();
    // Comes before the joins, because a running job may be waiting for something that the end of a
    // queued one sets off.
    for (Job& job : abandoned) {
        job(true);
    }
    for (std::thread& thread : _threads) {
        // False on a second Stop, as when the destructor follows an explicit one.
        if (thread.joinable()) {
            thread.join();
        }
    }
}

bool WorkerPool::Enqueue(Job job) {
    {
        std::lock_guard lock(_mutex);
        if (!_stopping) {
            _jobs.push_back(std::move(job));
            _wake.notify_one();
            return true;
        }
    }
    // Called with the lock released, since the job may run callbacks that post to this pool again,
    // and the mutex cannot be locked twice by one thread.
    job(true);
    return false;
}

void WorkerPool::WorkLoop() {
    while (true) {
        Job job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        job(false);
    }
}

}  // namespace Platform::Async
