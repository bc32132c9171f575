#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"

namespace Platform::Async {

// Background threads for blocking or heavy work. Run hands back a task that
// ends on the worker thread; whoever awaits it still resumes on the main
// thread. A job is given the caller's token to poll; a job whose token is
// cancelled before it starts ends cancelled without running, and so does
// every job still queued when the pool is destroyed. Destruction waits for
// the running jobs.
class WorkerPool {
public:
    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    template <typename Job>
    auto Run(Job job, CancellationToken token = {}) -> Task<std::invoke_result_t<Job&, CancellationToken>> {
        using T = std::invoke_result_t<Job&, CancellationToken>;
        TaskCompletionSource<T> done;
        auto registration =
            std::make_shared<CancellationRegistration>(token.Register([done] { done.TrySetCanceled(); }));
        done.Task().State()->OnCompletedInline([registration] { registration->Dispose(); });
        Enqueue([done, job = std::move(job), token](bool shuttingDown) mutable {
            if (shuttingDown || token.IsCancellationRequested()) {
                done.TrySetCanceled();
                return;
            }
            if (done.IsCompleted()) {
                return;
            }
            try {
                if constexpr (std::is_void_v<T>) {
                    job(token);
                    done.TrySetResult();
                } else {
                    done.TrySetResult(job(token));
                }
            } catch (...) {
                done.TrySetException(std::current_exception());
            }
        });
        return done.Task();
    }

    // Runs a plain job on a worker, for callers that bring their own way back
    // (a server's own event loop). False once the pool stopped: the job is then
    // dropped unrun. A job that throws is logged and costs nothing else.
    bool Post(std::function<void()> job);
    // Ends every job still queued unrun (Run's tasks end cancelled) and waits
    // for the running ones; later jobs are refused. Destruction does the same.
    void Stop();

    int ThreadCount() const { return static_cast<int>(_threads.size()); }

private:
    // The argument tells the job that the pool is closing and it must not run.
    using Job = std::function<void(bool shuttingDown)>;

    // False when the pool has stopped; the job was then told so and has ended.
    bool Enqueue(Job job);
    void WorkLoop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Job> _jobs;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

}  // namespace Platform::Async
