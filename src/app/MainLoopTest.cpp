/*
 * Checks the pacing arithmetic by itself, then the whole loop on a real Runtime with a hand-moved
 * clock. The loop's sleep is a lambda that counts calls or advances that clock, so timing is exact
 * and no real time is spent waiting.
 */
#include "app/MainLoop.h"

#include <gtest/gtest.h>

#include "app/FramePacing.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/StartupPhases.h"

namespace Hobnook::App {
namespace {

using namespace Platform::Engine;

TEST(FramePacing, KeepsTheBeatAndResetsWhenFarBehind) {
    struct Case {
        const char* name;
        double now;
        double deadline;
        double wait;
        double next;
    };
    const double period = 0.1;
    // With a 0.1 s period, 0.05 s late keeps the old beat: 1.0 + 0.1 = 1.1. At 1.25 that beat has
    // already passed, so the next one counts from now: 1.25 + 0.1 = 1.35.
    const Case cases[] = {
        {"early: sleep the rest", 0.97, 1.0, 0.03, 1.1},
        {"exactly on time", 1.0, 1.0, 0.0, 1.1},
        {"a little late: no sleep, keep the beat", 1.05, 1.0, 0.0, 1.1},
        {"more than a frame late: new beat", 1.25, 1.0, 0.0, 1.35},
    };
    for (const Case& c : cases) {
        const FrameWait wait = FramePacing::AfterFrame(c.now, c.deadline, period);
        EXPECT_NEAR(wait.waitSeconds, c.wait, 1e-9) << c.name;
        EXPECT_NEAR(wait.nextDeadline, c.next, 1e-9) << c.name;
    }
}

// Start-up phases and the quit request are process-wide, so they are reset on both sides of each
// test. A leftover quit would end the next loop before its first frame.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartupPhases::Clear();
        Application::Reset();
    }
    void TearDown() override {
        StartupPhases::Clear();
        Application::Reset();
    }
};

TEST_F(MainLoopTest, FrameLimitRunsThatManyFramesWithoutSleeping) {
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(clock);
    runtime.RegisterScene("Boot", nullptr);
    std::vector<std::string> phases;
    StartupPhases::Register(StartupPhase::SubsystemRegistration, "reset", [&] { phases.push_back("reset"); });
    // Reads the active scene's name, which shows that Boot was already loaded when this phase ran.
    StartupPhases::Register(StartupPhase::AfterFirstScene, "after",
                            [&] { phases.push_back("after " + Runtime::Current()->ActiveScene()->Name()); });
    int sleeps = 0;
    MainLoop loop(runtime, [&](double) { ++sleeps; });
    EXPECT_EQ(loop.Run(120), 0);
    EXPECT_EQ(runtime.FrameCount(), 120);
    EXPECT_EQ(sleeps, 0);
    EXPECT_EQ(phases, (std::vector<std::string>{"reset", "after Boot"}));
}

TEST_F(MainLoopTest, PacedLoopRunsSixtyFramesASecondUntilQuit) {
    auto clock = std::make_shared<ManualClock>();
    Runtime runtime(clock);
    runtime.RegisterScene("Boot", nullptr);
    // Each frame takes 4 ms of work; the loop sleeps the rest of each 1/60 s.
    runtime.AddFrameHook(FramePhase::FrameStart, "work", [&] { clock->Advance(0.004); });
    // Asks to quit from within frame 60, after its work, so the loop ends without another sleep.
    runtime.AddFrameHook(FramePhase::EndOfFrame, "quit", [&] {
        if (runtime.FrameCount() == 60) {
            Application::Quit();
        }
    });
    // Sleeping advances the same clock the loop reads, which is what makes the next frame start on
    // its beat.
    MainLoop loop(runtime, [&](double seconds) { clock->Advance(seconds); });
    EXPECT_EQ(loop.Run(std::nullopt), 0);
    EXPECT_EQ(loop.FramesRun(), 60);
    // Frame 60 starts after 59 full periods and adds only its 4 ms of work: 0.98333 + 0.004 =
    // 0.98733 s.
    EXPECT_NEAR(clock->NowSeconds(), 59.0 / 60.0 + 0.004, 1e-6) << "the last frame does not sleep after quit";
}

TEST_F(MainLoopTest, MissingFirstSceneFailsWithAReason) {
    Runtime runtime(std::make_shared<ManualClock>());
    LogCapture log;
    // No sleep function is needed, as Run returns before any frame when Boot fails.
    MainLoop loop(runtime, nullptr);
    EXPECT_EQ(loop.Run(10), 1);
    EXPECT_EQ(runtime.FrameCount(), 0);
    EXPECT_TRUE(log.Contains("\"Boot\"", LogLevel::Error));
}

}  // namespace
}  // namespace Hobnook::App
