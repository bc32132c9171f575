/*
 * Holds a shared TaskLife plus a one-shot stop hook, so stopping, moving over and destroying a
 * handle share one path that can run repeatedly.
 */
#include "net/transports/reliable_udp/BackgroundTask.h"

namespace QuorvelSocket::Core {

BackgroundTask::~BackgroundTask() { RequestStop(); }

BackgroundTask& BackgroundTask::operator=(BackgroundTask&& other) noexcept {
    if (this != &other) {
        RequestStop();
        _life = std::move(other._life);
        _stopHook = std::move(other._stopHook);
    }
    return *this;
}

void BackgroundTask::RequestStop() {
    if (!_life) {
        return;
    }
    _life->RequestStop();
    // Cleared before the call, so a second stop never runs the hook again.
    if (_stopHook) {
        std::function<void()> hook = std::move(_stopHook);
        _stopHook = nullptr;
        hook();
    }
}

void BackgroundTask::StopAll(std::span<BackgroundTask* const> tasks, std::chrono::milliseconds bound) {
    for (BackgroundTask* task : tasks) {
        task->RequestStop();
    }
    // One deadline covers all waits: two stuck routines with a 20 ms bound cost 20 ms, not 40.
    const auto deadline = std::chrono::steady_clock::now() + bound;
    for (BackgroundTask* task : tasks) {
        if (task->_life && !task->_life->IsStepOnThisThread()) {
            task->_life->WaitEnded(deadline);
        }
        task->_life.reset();
    }
}

}  // namespace QuorvelSocket::Core
