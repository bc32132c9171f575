/*
 * Drives coroutine tasks from both ends: a test holds a TaskCompletionSource as the producing
 * side, passes its task to a small coroutine, completes the source and then looks at what the
 * coroutine did. A coroutine that has suspended goes on only in a pump of the dispatcher, so the
 * tests pump between completing a source and reading the outcome. Each test declares its
 * TestScheduler first, so that it is in place before a coroutine starts and is destroyed after the
 * tasks and sources.
 */
#include "platform/async/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "platform/async/CanceledError.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"

namespace Platform::Async {
namespace {

// The coroutine writes here through a plain pointer, so the trace must live until the coroutine
// has ended.
struct Trace {
    std::vector<std::string> steps;
};

// Runs up to the co_await within the call itself, so the first step is in the trace when the
// caller gets the task. A fault in the input is thrown by the co_await and skips the second step.
Task<int> AddOne(Task<int> input, Trace* trace) {
    trace->steps.push_back("before await");
    const int value = co_await input;
    trace->steps.push_back("after await");
    co_return value + 1;
}

// Turns the way the input ended into text, so that one comparison tells value, fault and
// cancellation apart. An exception of another type would leave the coroutine and become the fault
// of the returned task.
Task<std::string> CatchFault(Task<int> input) {
    try {
        co_await input;
        co_return "no fault";
    } catch (const CanceledError&) {
        co_return "cancelled";
    } catch (const std::out_of_range& error) {
        co_return std::string("out_of_range: ") + error.what();
    }
}

// Reaches its own throw only if the input succeeded. A cancelled input throws at the co_await, so
// one coroutine can give both a faulted and a cancelled task.
Task<void> ThrowAfterAwait(Task<int> input) {
    co_await input;
    throw std::runtime_error("broken after the await");
}

TEST(Task, ContinuationRunsInALaterPumpNeverInsideTheCompletingCall) {
    TestScheduler scheduler;
    Trace trace;
    TaskCompletionSource<int> source;
    Task<int> result = AddOne(source.Task(), &trace);

    EXPECT_EQ(trace.steps, std::vector<std::string>{"before await"});
    EXPECT_TRUE(source.TrySetResult(41));
    // The size is checked before any pump: a resumption inside TrySetResult would already have
    // added the second step.
    EXPECT_EQ(trace.steps.size(), 1u) << "resumed inside TrySetResult";
    EXPECT_FALSE(result.IsCompleted());

    scheduler.RunFrame();
    EXPECT_EQ(trace.steps, (std::vector<std::string>{"before await", "after await"}));
    ASSERT_TRUE(result.IsSucceeded());
    EXPECT_EQ(result.Result(), 42);
}

TEST(Task, AwaitingAnEndedTaskGoesOnAtOnce) {
    TestScheduler scheduler;
    Trace trace;
    // The input has ended before the await, so the coroutine never suspends and both steps are
    // there without a pump.
    Task<int> result = AddOne(FromResult(1), &trace);
    EXPECT_EQ(trace.steps.size(), 2u);
    EXPECT_EQ(result.Result(), 2);
}

TEST(Task, FaultsAndCancellationReachTheAwaitingCaller) {
    TestScheduler scheduler;
    struct Case {
        const char* name;
        std::function<void(const TaskCompletionSource<int>&)> finish;
        std::string caught;
    };
    // The last two rows end the source by different calls and expect the same text: a
    // CanceledError handed in as an exception reaches the awaiter just as TrySetCanceled does.
    const Case cases[] = {
        {"value", [](const auto& s) { s.TrySetResult(3); }, "no fault"},
        {"fault",
         [](const auto& s) { s.TrySetException(std::make_exception_ptr(std::out_of_range("index 9"))); },
         "out_of_range: index 9"},
        {"cancel", [](const auto& s) { s.TrySetCanceled(); }, "cancelled"},
        {"cancel as exception",
         [](const auto& s) { s.TrySetException(std::make_exception_ptr(CanceledError())); }, "cancelled"},
    };
    for (const Case& c : cases) {
        TaskCompletionSource<int> source;
        // The coroutine is started before the source is finished, so each row goes through the
        // suspended path, not the shortcut for ended tasks.
        Task<std::string> caught = CatchFault(source.Task());
        c.finish(source);
        scheduler.RunUntilIdle();
        // Result throws on a task that is still running, so this stops the test with the row's
        // name first.
        ASSERT_TRUE(caught.IsCompleted()) << c.name;
        EXPECT_EQ(caught.Result(), c.caught) << c.name;
    }
}

TEST(Task, StatusTellsSuccessFaultAndCancellationApart) {
    TestScheduler scheduler;
    TaskCompletionSource<int> faulting;
    Task<void> faulted = ThrowAfterAwait(faulting.Task());
    TaskCompletionSource<int> cancelling;
    Task<void> canceled = ThrowAfterAwait(cancelling.Task());
    faulting.TrySetResult(1);
    cancelling.TrySetCanceled();
    scheduler.RunUntilIdle();

    EXPECT_EQ(faulted.Status(), TaskStatus::Faulted);
    // Result throws the stored exception again with its own type, so a reader who skips the status
    // still cannot take a fault for a value.
    EXPECT_THROW(faulted.Result(), std::runtime_error);
    EXPECT_EQ(canceled.Status(), TaskStatus::Canceled);
    EXPECT_THROW(canceled.Result(), CanceledError);
    EXPECT_EQ(CompletedTask().Status(), TaskStatus::Succeeded);
    // Neither a running task nor a default-made one has an outcome to give. Result reports that as
    // a logic_error instead of blocking until there is one.
    EXPECT_THROW(TaskCompletionSource<int>().Task().Result(), std::logic_error) << "read while running";
    EXPECT_THROW(Task<int>().Result(), std::logic_error) << "empty task";
}

TEST(TaskCompletionSource, FirstAnswerWins) {
    TestScheduler scheduler;
    TaskCompletionSource<int> source;
    // Only the first call gets true. The three after it try each other way of ending, and the
    // value stays 1.
    EXPECT_TRUE(source.TrySetResult(1));
    EXPECT_FALSE(source.TrySetResult(2));
    EXPECT_FALSE(source.TrySetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_EQ(source.Task().Result(), 1);

    // The same rule with cancellation first, on the void source, whose TrySetResult takes no
    // value.
    TaskCompletionSource<void> canceledFirst;
    EXPECT_TRUE(canceledFirst.TrySetCanceled());
    EXPECT_FALSE(canceledFirst.TrySetResult());
    EXPECT_TRUE(canceledFirst.Task().IsCanceled());
}

TEST(Task, OneTaskServesSeveralAwaitingCallers) {
    TestScheduler scheduler;
    Trace first;
    Trace second;
    TaskCompletionSource<int> shared;
    // Both coroutines wait on the same state, so one completion must wake two waiters: each gets
    // 10 and adds one for itself.
    Task<int> a = AddOne(shared.Task(), &first);
    Task<int> b = AddOne(shared.Task(), &second);
    shared.TrySetResult(10);
    scheduler.RunUntilIdle();
    EXPECT_EQ(a.Result(), 11);
    EXPECT_EQ(b.Result(), 11);
}

TEST(Task, CompletionOnAnotherThreadResumesOnTheMainThread) {
    TestScheduler scheduler;
    TaskCompletionSource<int> source;
    std::thread::id resumedOn;
    // The lambda captures nothing and takes its inputs as parameters, because parameters are
    // copied into the coroutine frame. Captures would live in the lambda object, which is gone at
    // the end of this statement, while the coroutine is still suspended.
    Task<void> waiter = [](Task<int> input, std::thread::id* where) -> Task<void> {
        co_await input;
        *where = std::this_thread::get_id();
    }(source.Task(), &resumedOn);

    // The worker gets its own copy of the source, and completing that copy ends the task the
    // waiter holds.
    std::thread worker([source] { source.TrySetResult(5); });
    worker.join();
    // After the join the source has surely been completed, so a waiter that is still open shows
    // that the worker did not resume it.
    EXPECT_FALSE(waiter.IsCompleted());
    scheduler.RunUntilIdle();
    EXPECT_TRUE(waiter.IsSucceeded());
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace Platform::Async
