#include "net/transports/reliable_udp/PooledLoop.h"

#include "net/transports/reliable_udp/WorkerPool.h"

namespace QuorvelSocket::Core {
namespace {

struct LoopState {
    LoopState(std::shared_ptr<const void> keepAlive, PooledLoop::Step step, WorkerPool& pool)
        : Life(std::make_shared<TaskLife>(std::move(keepAlive))), StepBody(std::move(step)), Pool(pool) {}

    std::shared_ptr<TaskLife> Life;
    PooledLoop::Step StepBody;
    WorkerPool& Pool;
};

void Schedule(const std::shared_ptr<LoopState>& state, std::chrono::milliseconds delay);

void RunStep(const std::shared_ptr<LoopState>& state) {
    if (!state->Life->BeginStep()) {
        return;
    }
    std::optional<std::chrono::milliseconds> next;
    try {
        next = state->StepBody(state->Life->StopToken());
    } catch (...) {
        next.reset();
    }
    if (state->Life->EndStep(!next.has_value())) {
        Schedule(state, *next);
    }
}

void Schedule(const std::shared_ptr<LoopState>& state, std::chrono::milliseconds delay) {
    state->Pool.RunAfter(delay, [state] { RunStep(state); });
}

}  // namespace

BackgroundTask PooledLoop::Start(WorkerPool& pool, std::shared_ptr<const void> keepAlive, Step step,
                                 std::chrono::milliseconds firstDelay) {
    auto state = std::make_shared<LoopState>(std::move(keepAlive), std::move(step), pool);
    BackgroundTask task(state->Life, nullptr);
    Schedule(state, firstDelay);
    return task;
}

}  // namespace QuorvelSocket::Core
