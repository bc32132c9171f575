/*
 * Runs posted jobs on a fixed set of threads that share one queue, one mutex and one stop flag.
 * Post appends under the lock and wakes a thread; the threads loop in Run, taking the front job
 * under the lock and calling it after the lock is released. Once Stop sets the flag, Post refuses
 * and Run returns.
 */
#include "DevWorkerPool.h"

#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace Hobnook::DevServer {

DevWorkerPool::DevWorkerPool(std::size_t threads) {
    for (std::size_t i = 0; i < threads; ++i) {
        _threads.emplace_back([this] { Run(); });
    }
}

DevWorkerPool::~DevWorkerPool() {
    Stop();
}

bool DevWorkerPool::Post(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) {
            return false;
        }
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
    return true;
}

void DevWorkerPool::Stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
    }
    // Every thread has to wake and see the flag, or the joins below would wait forever.
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        // The destructor's Stop after an explicit one finds the threads already joined and skips
        // them.
        if (thread.joinable()) {
            thread.join();
        }
    }
    // Outside the lock: a dropped job may own what its destruction frees.
    dropped.clear();
}

void DevWorkerPool::Run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // An exception that left Run would end the whole process through std::terminate.
        try {
            job();
        } catch (const std::exception& failure) {
            Platform::Engine::Log::Error(std::string("devserver: a worker job failed: ") + failure.what());
        } catch (...) {
            Platform::Engine::Log::Error("devserver: a worker job failed");
        }
    }
}

}  // namespace Hobnook::DevServer
