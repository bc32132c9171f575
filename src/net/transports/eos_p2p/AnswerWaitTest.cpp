/*
 * Drives the wait on a hand-moved clock, so each test decides how much time a frame takes and
 * nothing really sleeps. Each test starts the routine on the fixture's runtime, steps frames and
 * asks whether the routine still runs.
 */
#include "net/transports/eos_p2p/AnswerWait.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Runtime.h"

namespace Hobnook::Net::Transports {
namespace {

using Platform::Engine::ManualClock;
using Platform::Engine::RoutineHandle;
using Platform::Engine::Runtime;

class AnswerWaitTest : public ::testing::Test {
protected:
    void Frame(double seconds) {
        // The clock moves first, so a wait resumed in this frame compares its deadline with the
        // new time.
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Declared before the runtime, which is built from it; members are initialised in declaration
    // order.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
};

TEST_F(AnswerWaitTest, AnAnswerAlreadyInEndsTheWaitAtOnce) {
    const RoutineHandle wait = runtime.Routines().Start(nullptr, AnswerWait::Until([] { return true; }, 5.0f));
    EXPECT_FALSE(runtime.Routines().IsRunning(wait));
}

TEST_F(AnswerWaitTest, TheWaitEndsOnTheFrameTheAnswerArrives) {
    bool answered = false;
    const RoutineHandle wait =
        runtime.Routines().Start(nullptr, AnswerWait::Until([&answered] { return answered; }, 5.0f));
    Frame(1.0);
    Frame(1.0);
    EXPECT_TRUE(runtime.Routines().IsRunning(wait));
    answered = true;
    Frame(0.1);
    EXPECT_FALSE(runtime.Routines().IsRunning(wait));
}

TEST_F(AnswerWaitTest, AnUnansweredWaitEndsOnceTheTimeoutHasPassed) {
    const double start = runtime.GameTime();
    const RoutineHandle wait = runtime.Routines().Start(nullptr, AnswerWait::Until([] { return false; }, 2.0f));
    double endedAfter = -1.0;
    // The frame cap makes a wait that never ends fail the test instead of hanging it: endedAfter
    // then stays at -1.
    for (int frame = 0; frame < 100 && endedAfter < 0.0; ++frame) {
        // Eight frames of 0.25 reach the 2.0 deadline with the wait still running; the ninth, at
        // 2.25, ends it.
        Frame(0.25);
        if (!runtime.Routines().IsRunning(wait)) {
            endedAfter = runtime.GameTime() - start;
        }
    }
    // At the deadline itself the answer still gets its frame; the first frame past it ends the wait.
    EXPECT_NEAR(endedAfter, 2.25, 1e-6);
}

}  // namespace
}  // namespace Hobnook::Net::Transports
