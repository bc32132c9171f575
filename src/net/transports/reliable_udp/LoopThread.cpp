#include "net/transports/reliable_udp/LoopThread.h"

namespace QuorvelSocket::Core {

LoopThread::~LoopThread() {
    if (_thread.joinable()) {
        _thread.request_stop();
        _thread.detach();
    }
}

void LoopThread::Start(std::shared_ptr<const void> keepAlive, std::function<void(std::stop_token)> body) {
    auto ending = std::make_shared<Ending>();
    _ending = ending;
    _thread = std::jthread([keepAlive = std::move(keepAlive), body = std::move(body),
                            ending = std::move(ending)](std::stop_token stopToken) mutable {
        try {
            body(stopToken);
        } catch (...) {
            // Nothing above a thread could hear it; the loops report their own failures.
        }
        body = nullptr;
        {
            std::lock_guard lock(ending->Lock);
            ending->Ended = true;
        }
        ending->Signal.notify_all();
        keepAlive.reset();
    });
}

void LoopThread::RequestStop() {
    if (_thread.joinable()) {
        _thread.request_stop();
    }
}

void LoopThread::StopAll(std::span<LoopThread* const> loops, std::chrono::milliseconds bound) {
    for (LoopThread* loop : loops) {
        loop->RequestStop();
    }
    const auto deadline = std::chrono::steady_clock::now() + bound;
    const auto self = std::this_thread::get_id();
    for (LoopThread* loop : loops) {
        if (!loop->_thread.joinable()) {
            continue;
        }
        if (loop->_thread.get_id() != self) {
            Ending& ending = *loop->_ending;
            std::unique_lock lock(ending.Lock);
            if (ending.Signal.wait_until(lock, deadline, [&ending] { return ending.Ended; })) {
                lock.unlock();
                loop->_thread.join();
                continue;
            }
        }
        loop->_thread.detach();
    }
}

}  // namespace QuorvelSocket::Core
