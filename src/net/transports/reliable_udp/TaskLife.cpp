#include "net/transports/reliable_udp/TaskLife.h"

#include "net/transports/reliable_udp/WorkerPool.h"

namespace QuorvelSocket::Core {

bool TaskLife::BeginStep() {
    std::lock_guard lock(_lock);
    if (_ended) {
        return false;
    }
    _stepThread = std::this_thread::get_id();
    return true;
}

std::shared_ptr<const void> TaskLife::EndLocked() {
    _ended = true;
    _signal.notify_all();
    return std::move(_keepAlive);
}

bool TaskLife::EndStep(bool isDone) {
    std::shared_ptr<const void> released;
    {
        std::lock_guard lock(_lock);
        _stepThread = std::thread::id{};
        if (!isDone && !_stopSource.stop_requested()) {
            return true;
        }
        released = EndLocked();
    }
    // Let go here, on the routine's own thread, after the lock: this may be the last owner.
    return false;
}

void TaskLife::RequestStop() {
    std::shared_ptr<const void> released;
    {
        std::lock_guard lock(_lock);
        _stopSource.request_stop();
        if (_ended || _stepThread != std::thread::id{}) {
            return;
        }
        released = EndLocked();
    }
    if (released) {
        // The caller may be a method of what the routine kept alive; the last owner must not go
        // under it.
        WorkerPool::Shared().Run([released = std::move(released)]() mutable { released.reset(); });
    }
}

bool TaskLife::HasEnded() const {
    std::lock_guard lock(_lock);
    return _ended;
}

bool TaskLife::IsStepOnThisThread() const {
    std::lock_guard lock(_lock);
    return _stepThread == std::this_thread::get_id();
}

bool TaskLife::WaitEnded(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(_lock);
    return _signal.wait_until(lock, deadline, [this] { return _ended; });
}

}  // namespace QuorvelSocket::Core
