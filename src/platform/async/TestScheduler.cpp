/*
 * Makes a dispatcher on a fake clock the main one and puts the previous one back at the end, so
 * nested schedulers must be destroyed in reverse order. Time is stepped from one due timer to the
 * next.
 */
#include "platform/async/TestScheduler.h"

namespace Platform::Async {

TestScheduler::TestScheduler() : _dispatcher(_clock), _previousMain(&Platform::Async::Dispatcher::Main()) {
    Platform::Async::Dispatcher::SetMain(&_dispatcher);
}

TestScheduler::~TestScheduler() {
    // Work left over is run while this dispatcher is still the main one, so what it posts there is
    // still pumped here.
    _dispatcher.PumpUntilIdle();
    Platform::Async::Dispatcher::SetMain(_previousMain);
}

void TestScheduler::Advance(std::chrono::milliseconds step) {
    const std::chrono::milliseconds target = _clock.Now() + step;
    RunUntilIdle();
    while (true) {
        const std::optional<std::chrono::milliseconds> due = _dispatcher.NextTimerDue();
        if (!due || *due > target) {
            break;
        }
        // From 0 with a step of 100 and timers due at 30 and 80, the clock moves by 30, then by
        // 50, and by the last 20 after the loop.
        _clock.Advance(*due - _clock.Now());
        RunUntilIdle();
    }
    _clock.Advance(target - _clock.Now());
    RunUntilIdle();
}

}  // namespace Platform::Async
