#pragma once

#include <chrono>

#include "platform/async/Dispatcher.h"
#include "platform/async/FakeClock.h"

namespace Platform::Async {

// A deterministic main thread for tests: a fake clock and a dispatcher that
// is the main one while the scheduler lives. Time moves only through
// Advance, frames only through RunFrame.
class TestScheduler {
public:
    TestScheduler();
    ~TestScheduler();
    TestScheduler(const TestScheduler&) = delete;
    TestScheduler& operator=(const TestScheduler&) = delete;

    FakeClock& Clock() { return _clock; }
    Platform::Async::Dispatcher& Dispatcher() { return _dispatcher; }

    // One frame: one pump of the main dispatcher.
    int RunFrame() { return _dispatcher.Pump(); }
    // Pumps until no work is left that is due now.
    int RunUntilIdle() { return _dispatcher.PumpUntilIdle(); }
    // Moves time forward timer by timer, settling all work at each due time,
    // so a chain of delays inside the step fires as it would in real time.
    void Advance(std::chrono::milliseconds step);

private:
    FakeClock _clock;
    Platform::Async::Dispatcher _dispatcher;
    Platform::Async::Dispatcher* _previousMain;
};

}  // namespace Platform::Async
