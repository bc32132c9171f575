#include "net/transports/reliable_udp/TimerSendScheduler.h"

namespace QuorvelSocket::Diagnostics {

TimerSendScheduler::TimerSendScheduler()
    : _thread([this](std::stop_token stopToken) { Run(stopToken); }) {}

TimerSendScheduler::~TimerSendScheduler() {
    _thread.request_stop();
    if (_thread.joinable()) {
        _thread.join();
    }
}

void TimerSendScheduler::SendAfter(std::chrono::milliseconds delay, std::function<void()> send) {
    {
        std::lock_guard lock(_lock);
        _entries.push(Entry{Clock::now() + delay, _nextOrder++, std::move(send)});
    }
    _changed.notify_one();
}

void TimerSendScheduler::Run(std::stop_token stopToken) {
    std::unique_lock lock(_lock);
    while (!stopToken.stop_requested()) {
        if (_entries.empty()) {
            _changed.wait(lock, stopToken, [this] { return !_entries.empty(); });
            continue;
        }
        const Clock::time_point due = _entries.top().Due;
        if (Clock::now() < due) {
            _changed.wait_until(lock, stopToken, due, [this, due] {
                return !_entries.empty() && _entries.top().Due < due;
            });
            continue;
        }
        std::function<void()> send = std::move(const_cast<Entry&>(_entries.top()).Send);
        _entries.pop();
        lock.unlock();
        try {
            send();
        } catch (...) {
            // A delayed send is fire and forget, like a datagram lost on the way.
        }
        lock.lock();
    }
}

}  // namespace QuorvelSocket::Diagnostics
