#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Hobnook::DevServer {

// A few threads for the server's slow work (password hashing), so that
// the serving thread never waits for it. Jobs run in the order posted; a
// job that throws is logged and costs nothing else.
class DevWorkerPool {
public:
    explicit DevWorkerPool(std::size_t threads);
    ~DevWorkerPool();
    DevWorkerPool(const DevWorkerPool&) = delete;
    DevWorkerPool& operator=(const DevWorkerPool&) = delete;

    // False once the pool stopped; the job is then dropped.
    bool Post(std::function<void()> job);
    // Drops the jobs not started and waits for the running ones.
    void Stop();

private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace Hobnook::DevServer
