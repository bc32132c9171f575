/*
 * Drives routines through a real Runtime on a hand-moved clock and checks their progress by the
 * strings they write. Step moves the clock and runs one frame, so the times and frame numbers in
 * the logs are exact. The routines are free functions that take the fixture's log by reference,
 * and Cleanup records when their locals are destroyed. The cases cover frame and time waits,
 * nesting, stopping, failure and waiting for another routine.
 */
#include "platform/engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace Platform::Engine {
namespace {

// Runs a callback when it goes out of scope: what a routine's cleanup looks like.
struct Cleanup {
    std::vector<std::string>* log;
    std::string text;
    ~Cleanup() { log->push_back(text); }
};

class Host : public Component {};

class RoutineTest : public ::testing::Test {
protected:
    void Step(double seconds) {
        // The clock moves before the frame runs, so the frame sees the new time: Step(0.5) gives
        // it an elapsed time of 0.5.
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Declared first so that routines still running when the runtime goes can write their cleanup.
    std::vector<std::string> log;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    // Owned by the runtime, not by the fixture. It comes after runtime because creating an object
    // needs one that exists.
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

Routine CountFrames(std::vector<std::string>& log) {
    log.push_back("start " + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    log.push_back("next " + std::to_string(Time::FrameCount()));
    co_await NextFrame{};
    log.push_back("end " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    const RoutineHandle handle = host->StartRoutine(CountFrames(log));
    // The first step runs inside StartRoutine, hence frame 0 in the log before any Step.
    EXPECT_EQ(log, (std::vector<std::string>{"start 0"}));
    EXPECT_TRUE(runtime.Routines().IsRunning(handle));
    Step(0.016);
    Step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"start 0", "next 1", "end 2"}));
    EXPECT_FALSE(runtime.Routines().IsRunning(handle));
}

Routine WaitBoth(std::vector<std::string>& log) {
    co_await WaitForSecondsRealtime{1.0f};
    log.push_back("real at " + std::to_string(Time::FrameCount()));
    co_await WaitForSeconds{1.0f};
    log.push_back("game at " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, RealTimeWaitsIgnoreTheTimeScaleGameTimeWaitsDoNot) {
    runtime.SetTimeScale(0.0f);
    host->StartRoutine(WaitBoth(log));
    Step(0.5);
    EXPECT_TRUE(log.empty());
    Step(0.5);  // frame 2: a second of real time, although game time stood still
    EXPECT_EQ(log, (std::vector<std::string>{"real at 2"}));
    // Frames 3 and 4 add ten real seconds but no game seconds.
    Step(5.0);
    Step(5.0);
    EXPECT_EQ(log.size(), 1u) << "frozen game time never ends a game-time wait";
    // From here frames 5 and 6 each add 0.25 * 2 = 0.5 game seconds, which together reach the 1.0
    // asked for.
    runtime.SetTimeScale(2.0f);
    Step(0.25);  // game +0.5
    EXPECT_EQ(log.size(), 1u);
    Step(0.25);  // game +1.0
    EXPECT_EQ(log, (std::vector<std::string>{"real at 2", "game at 6"}));
}

Routine Child(std::vector<std::string>& log, bool fail) {
    Cleanup cleanup{&log, "child cleanup"};
    log.push_back("child step 1");
    co_await NextFrame{};
    if (fail) {
        throw std::runtime_error("child failed");
    }
    log.push_back("child step 2");
}

Routine Parent(std::vector<std::string>& log, bool fail) {
    Cleanup cleanup{&log, "parent cleanup"};
    try {
        co_await Child(log, fail);
        log.push_back("parent after child");
    } catch (const std::exception& error) {
        log.push_back(std::string("parent caught ") + error.what());
    }
    co_await NextFrame{};
    log.push_back("parent end");
}

TEST_F(RoutineTest, NestedRoutinesRunInsideTheirParent) {
    host->StartRoutine(Parent(log, false));
    EXPECT_EQ(log, (std::vector<std::string>{"child step 1"}));
    // One frame does it all: the child resumes, ends and destroys its locals, then the parent goes
    // on in the same pass.
    Step(0.016);
    EXPECT_EQ(log, (std::vector<std::string>{"child step 1", "child step 2", "child cleanup",
                                             "parent after child"}));
    Step(0.016);
    EXPECT_EQ(log.back(), "parent cleanup");
    EXPECT_EQ(log[log.size() - 2], "parent end");

    log.clear();
    host->StartRoutine(Parent(log, true));
    Step(0.016);
    // Unwinding destroys the child's locals before the exception reaches the parent, so the
    // cleanup line comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"child step 1", "child cleanup", "parent caught child failed"}));
}

Routine Forever(std::vector<std::string>& log) {
    Cleanup cleanup{&log, "cleanup ran"};
    // Never ends by itself, so its cleanup line can only come from being stopped or destroyed.
    for (;;) {
        co_await NextFrame{};
        log.push_back("tick");
    }
}

Routine Throws() {
    co_await NextFrame{};
    throw std::runtime_error("oven on fire");
}

TEST_F(RoutineTest, StoppingRunsCleanupAndRoutinesDieWithTheirHost) {
    const RoutineHandle handle = host->StartRoutine(Forever(log));
    Step(0.016);
    host->StopRoutine(handle);
    EXPECT_EQ(log, (std::vector<std::string>{"tick", "cleanup ran"}));
    Step(0.016);
    EXPECT_EQ(log.size(), 2u);

    log.clear();
    host->StartRoutine(Forever(log));
    host->GetGameObject().SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup ran"})) << "deactivating stops the routines";
    host->GetGameObject().SetActive(true);

    log.clear();
    host->StartRoutine(Forever(log));
    // Destroying just the component, while its object stays, is enough to stop what it started.
    Object::DestroyImmediate(host);
    EXPECT_EQ(log, (std::vector<std::string>{"cleanup ran"}));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0);
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    LogCapture capture;
    const RoutineHandle handle = host->StartRoutine(Throws());
    Step(0.016);
    EXPECT_TRUE(capture.Contains("oven on fire", LogLevel::Error));
    // Advance builds this text from the host's name, which is the object name given in the
    // fixture.
    EXPECT_TRUE(capture.Contains("routine of Host", LogLevel::Error));
    EXPECT_FALSE(runtime.Routines().IsRunning(handle));
}

Routine EndsAtOnce(std::vector<std::string>& log) {
    log.push_back("ran");
    co_return;
}

// A routine that ends in its first step is gone before Start returns; the handle it gives back
// still names it (and only it), and a waiting routine sees it as already ended.
TEST_F(RoutineTest, ARoutineThatEndsInItsFirstStepGivesBackItsOwnHandle) {
    const RoutineHandle first = host->StartRoutine(EndsAtOnce(log));
    const RoutineHandle second = host->StartRoutine(EndsAtOnce(log));
    EXPECT_TRUE(first);
    EXPECT_TRUE(second);
    // Ids come from a counter and aren't reused, even though the first entry was swept before the
    // second start.
    EXPECT_FALSE(first == second);
    EXPECT_FALSE(runtime.Routines().IsRunning(first));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"ran", "ran"}));
}

Routine WaitForOther(std::vector<std::string>& log, RoutineHandle other, int& counter) {
    co_await WaitForRoutine{other};
    log.push_back("other done");
    co_await WaitUntil{[&counter] { return counter >= 2; }};
    log.push_back("counter reached");
}

TEST_F(RoutineTest, WaitsForAnotherRoutineAndForAPredicate) {
    int counter = 0;
    const RoutineHandle first = host->StartRoutine(CountFrames(log));
    // Started after the routine it waits for, so it is resumed after it: in frame 2 the first one
    // writes "end 2" and ends, and this one sees that in the same pass.
    host->StartRoutine(WaitForOther(log, first, counter));
    Step(0.016);
    Step(0.016);
    EXPECT_EQ(log.back(), "other done");
    // The predicate reads counter through a reference, so the change is seen in frame 3.
    counter = 2;
    Step(0.016);
    EXPECT_EQ(log.back(), "counter reached");
}

}  // namespace
}  // namespace Platform::Engine
