/*
 * Drives a two-level routine by hand and checks the order of its work through a shared string log.
 * Loader awaits Slice, then logs or throws, and its local Cleanup records when the coroutine's
 * locals are destroyed. The cases cover a normal end, a thrown error and disposal halfway.
 */
#include "platform/engine/SteppedRoutine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace Platform::Engine {
namespace {

struct Cleanup {
    std::vector<std::string>* log;
    ~Cleanup() { log->push_back("cleanup"); }
};

Routine Slice(std::vector<std::string>& log, int slices) {
    for (int i = 0; i < slices; ++i) {
        log.push_back("slice " + std::to_string(i));
        co_await NextFrame{};
    }
}

Routine Loader(std::vector<std::string>& log, bool fail) {
    Cleanup cleanup{&log};
    co_await Slice(log, 2);
    log.push_back("built");
    if (fail) {
        throw std::runtime_error("bad map");
    }
}

TEST(SteppedRoutine, StepsUntilEndedIncludingNestedWork) {
    using State = SteppedRoutine::State;
    // Declared before the routine so that it outlives it: Cleanup writes through a pointer to this
    // log.
    std::vector<std::string> log;
    SteppedRoutine loader(Loader(log, false));
    EXPECT_EQ(loader.Step(), State::WaitingForNextFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"slice 0"}));
    EXPECT_EQ(loader.Step(), State::WaitingForNextFrame);
    // Two slices take three steps: the third resumes Slice past its last wait, its loop ends at i
    // = 2, and Loader logs "built" and returns within that same step.
    EXPECT_EQ(loader.Step(), State::Ended);
    EXPECT_EQ(log, (std::vector<std::string>{"slice 0", "slice 1", "built", "cleanup"}));
    EXPECT_EQ(loader.Step(), State::Ended);
    EXPECT_EQ(loader.Error(), nullptr);
    EXPECT_THROW(loader.Reset(), std::logic_error);
}

TEST(SteppedRoutine, FailureEndsWithTheErrorAndDisposeRunsCleanup) {
    using State = SteppedRoutine::State;
    std::vector<std::string> log;
    SteppedRoutine failing(Loader(log, true));
    while (failing.Step() != State::Ended) {
    }
    EXPECT_NE(failing.Error(), nullptr);
    EXPECT_EQ(log.back(), "cleanup");

    log.clear();
    SteppedRoutine disposed(Loader(log, false));
    disposed.Step();
    disposed.Dispose();
    // Only one step ran, so "slice 1" and "built" are absent; destroying the suspended routine
    // still runs Cleanup's destructor.
    EXPECT_EQ(log, (std::vector<std::string>{"slice 0", "cleanup"}));
    EXPECT_EQ(disposed.Step(), State::Ended);
}

}  // namespace
}  // namespace Platform::Engine
