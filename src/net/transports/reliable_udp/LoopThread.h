#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <thread>

namespace QuorvelSocket::Core {

// One background loop of the library. The loop's thread holds what the loop uses until the loop
// returns, so a loop that is let go - stopped from one of its own handlers, or still inside a
// handler that blocks when a stop gives up waiting - never runs over freed state.
class LoopThread {
public:
    LoopThread() = default;
    // Asks the loop to stop and lets it finish alone: the last owner of what the loop uses may
    // be the loop itself, so this never joins.
    ~LoopThread();
    LoopThread(LoopThread&&) noexcept = default;
    LoopThread& operator=(LoopThread&&) = delete;
    LoopThread(const LoopThread&) = delete;
    LoopThread& operator=(const LoopThread&) = delete;

    // Runs `body` on a new thread that keeps `keepAlive` until `body` returns. An error that
    // leaves `body` ends the loop and goes no further.
    void Start(std::shared_ptr<const void> keepAlive, std::function<void(std::stop_token)> body);
    void RequestStop();
    bool IsStarted() const { return _thread.joinable(); }

    // Asks every loop to stop, then waits until each has returned or `bound` has passed,
    // whichever comes first. Loops that returned are joined; the caller's own loop and any still
    // running are let go.
    static void StopAll(std::span<LoopThread* const> loops, std::chrono::milliseconds bound);

private:
    struct Ending {
        std::mutex Lock;
        std::condition_variable Signal;
        bool Ended = false;
    };

    std::shared_ptr<Ending> _ending;
    std::jthread _thread;
};

}  // namespace QuorvelSocket::Core
