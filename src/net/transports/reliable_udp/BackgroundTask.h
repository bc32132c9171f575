#pragma once

#include "net/transports/reliable_udp/TaskLife.h"

#include <chrono>
#include <functional>
#include <memory>
#include <span>

namespace QuorvelSocket::Core {

// The handle of one background routine of the library (a timed loop on the worker pool, or the
// receive side of a socket on the I/O loop). The routine holds what it uses until it has ended,
// so a routine that is let go - stopped from one of its own handlers, or still inside a handler
// that blocks when a stop gives up waiting - never runs over freed state.
class BackgroundTask {
public:
    BackgroundTask() = default;
    // `stopHook` runs once a stop has been asked (the I/O loop stops watching the socket).
    BackgroundTask(std::shared_ptr<TaskLife> life, std::function<void()> stopHook)
        : _life(std::move(life)), _stopHook(std::move(stopHook)) {}
    // Asks the routine to stop and lets it finish alone: the last owner of what it uses may be
    // the routine itself, so this never waits.
    ~BackgroundTask();
    BackgroundTask(BackgroundTask&&) noexcept = default;
    BackgroundTask& operator=(BackgroundTask&& other) noexcept;
    BackgroundTask(const BackgroundTask&) = delete;
    BackgroundTask& operator=(const BackgroundTask&) = delete;

    void RequestStop();
    bool IsStarted() const { return _life != nullptr; }
    bool HasEnded() const { return !_life || _life->HasEnded(); }

    // Asks every routine to stop, then waits until each has ended or `bound` has passed,
    // whichever comes first. The caller's own routine is never waited for; afterwards no handle
    // refers to its routine any more.
    static void StopAll(std::span<BackgroundTask* const> tasks, std::chrono::milliseconds bound);

private:
    std::shared_ptr<TaskLife> _life;
    std::function<void()> _stopHook;
};

}  // namespace QuorvelSocket::Core
