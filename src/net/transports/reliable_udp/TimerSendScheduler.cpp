#include "net/transports/reliable_udp/TimerSendScheduler.h"

#include "net/transports/reliable_udp/WorkerPool.h"

namespace QuorvelSocket::Diagnostics {

TimerSendScheduler::TimerSendScheduler(Core::WorkerPool* pool)
    : _pool(pool != nullptr ? *pool : Core::WorkerPool::Shared()) {}

TimerSendScheduler::~TimerSendScheduler() {
    std::lock_guard sending(_queue->SendLock);
    _queue->IsClosed = true;
    std::lock_guard lock(_queue->Lock);
    _queue->Entries = {};
}

void TimerSendScheduler::SendAfter(std::chrono::milliseconds delay, std::function<void()> send) {
    {
        std::lock_guard lock(_queue->Lock);
        _queue->Entries.push(Entry{Clock::now() + delay, _queue->NextOrder++, std::move(send)});
    }
    // Each entry wakes the queue at its time; an earlier wake may already have sent it.
    _pool.RunAfter(delay, [queue = _queue] { SendDue(*queue); });
}

void TimerSendScheduler::SendDue(Queue& queue) {
    std::lock_guard sending(queue.SendLock);
    while (!queue.IsClosed) {
        std::function<void()> send;
        {
            std::lock_guard lock(queue.Lock);
            if (queue.Entries.empty() || queue.Entries.top().Due > Clock::now()) {
                return;
            }
            send = std::move(const_cast<Entry&>(queue.Entries.top()).Send);
            queue.Entries.pop();
        }
        try {
            send();
        } catch (...) {
            // A delayed send is fire and forget, like a datagram lost on the way.
        }
    }
}

}  // namespace QuorvelSocket::Diagnostics
