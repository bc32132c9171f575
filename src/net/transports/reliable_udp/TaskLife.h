#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace QuorvelSocket::Core {

// The run state of one background routine that runs in steps on shared threads: whether a stop
// was asked, whether a step is running and on which thread, and what the routine keeps alive
// until it has ended. A stop that finds no step running ends the routine at once; one that finds
// a step running ends it when that step returns.
class TaskLife {
public:
    explicit TaskLife(std::shared_ptr<const void> keepAlive) : _keepAlive(std::move(keepAlive)) {}

    // False when the routine has ended: the step must not run.
    bool BeginStep();
    // True when the routine goes on after this step; false when it has ended (a stop came
    // during the step, or `isDone`).
    bool EndStep(bool isDone);
    void RequestStop();

    std::stop_token StopToken() const { return _stopSource.get_token(); }
    bool IsStopRequested() const { return _stopSource.stop_requested(); }
    bool HasEnded() const;
    bool IsStepOnThisThread() const;
    // Waits until the routine has ended or `deadline` has passed; true when it has ended.
    bool WaitEnded(std::chrono::steady_clock::time_point deadline) const;

private:
    // Called with the lock held; hands back what the routine kept so that the caller lets go of
    // it once the lock is released.
    std::shared_ptr<const void> EndLocked();

    mutable std::mutex _lock;
    mutable std::condition_variable _signal;
    std::stop_source _stopSource;
    bool _ended = false;
    std::thread::id _stepThread{};
    std::shared_ptr<const void> _keepAlive;
};

}  // namespace QuorvelSocket::Core
