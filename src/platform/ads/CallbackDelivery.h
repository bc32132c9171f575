#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace Platform::Ads {

// How a fake SDK hands its callbacks over: at once on the calling thread,
// or on its own worker thread as the real SDKs do. A callback that throws
// is logged; it never ends the worker.
class CallbackDelivery {
public:
    enum class Mode : int { Inline = 0, Worker = 1 };

    explicit CallbackDelivery(Mode mode = Mode::Worker);
    ~CallbackDelivery();
    CallbackDelivery(const CallbackDelivery&) = delete;
    CallbackDelivery& operator=(const CallbackDelivery&) = delete;

    void SetMode(Mode mode) { _mode = mode; }
    void Deliver(std::function<void()> callback);
    // Waits (really, up to the time-out) until the worker has delivered
    // everything handed to it. For tests; true when it has.
    bool WaitUntilDelivered(std::chrono::milliseconds timeout);
    // Whether the callback now running runs on the delivery worker.
    bool OnWorkerThread() const { return std::this_thread::get_id() == _worker.get_id(); }

private:
    void WorkLoop();
    static void RunLogged(const std::function<void()>& callback);

    Mode _mode;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    bool _stopping = false;
    std::thread _worker;
};

}  // namespace Platform::Ads
