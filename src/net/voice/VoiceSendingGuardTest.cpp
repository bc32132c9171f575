/*
 * Runs both guard operations on fake time, so deadlines and retry gaps are checked exactly and
 * without real waiting. ApplyFixture schedules one platform answer and counts how often the guard
 * accepts it or disconnects the input. MuteScript plays the answers for the retry loop and records
 * when each attempt ran. In both table tests the work is started first and the clock advanced
 * afterwards.
 */
#include "net/voice/VoiceSendingGuard.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/async/Delay.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"

namespace Hobnook::Net::Voice {
namespace {

using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;
using std::chrono::milliseconds;

// When (in fake milliseconds) the platform answers, and what; none = never.
struct Answer {
    std::optional<int> atMs;
    bool applied;
};

class ApplyFixture {
public:
    explicit ApplyFixture(Platform::Async::TestScheduler& scheduler) : _scheduler(scheduler) {}

    Task<bool> Start(const Answer& answer, bool mayApply) {
        // Without a time nothing is posted, so the native task stays open and only the guard's
        // timeout can end the race.
        if (answer.atMs) {
            // The callback holds its own copy of the completion source and completes the task that
            // the guard is waiting for.
            _scheduler.Dispatcher().PostAfter(
                milliseconds(*answer.atMs),
                [source = _native, applied = answer.applied] { source.TrySetResult(applied); });
        }
        return VoiceSendingGuard::ApplyAsync(
            _native.Task(), [mayApply] { return mayApply; }, [this] { ++accepted; },
            [this]() -> Task<void> {
                ++disconnects;
                co_return;
            });
    }

    int accepted = 0;
    int disconnects = 0;

private:
    Platform::Async::TestScheduler& _scheduler;
    TaskCompletionSource<bool> _native;
};

TEST(VoiceSendingGuard, UncertainAnswersDisconnectTheInput) {
    // The default deadline is 3000 ms, so 2999 is accepted and 3500 is not. A refusal in time
    // needs no disconnect, while an answer that is late, absent or no longer wanted needs exactly
    // one.
    struct Case {
        const char* name;
        Answer answer;
        bool mayApply;
        bool result;
        int accepted;
        int disconnects;
    };
    const Case cases[] = {
        {"applied in time", {100, true}, true, true, 1, 0},
        {"applied just before the deadline", {2999, true}, true, true, 1, 0},
        {"refused by the platform", {100, false}, true, false, 0, 0},
        {"applied but no longer wanted", {100, true}, false, false, 0, 1},
        {"applied after the deadline", {3500, true}, true, false, 0, 1},
        {"never answered", {std::nullopt, true}, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        Platform::Async::TestScheduler scheduler;
        ApplyFixture fixture(scheduler);
        Task<bool> apply = fixture.Start(c.answer, c.mayApply);
        // Goes past both the deadline and the late answer at 3500 ms, so that answer does arrive
        // and is shown not to be accepted.
        scheduler.Advance(milliseconds(5000));
        ASSERT_TRUE(apply.IsSucceeded()) << c.name;
        EXPECT_EQ(apply.Result(), c.result) << c.name;
        EXPECT_EQ(fixture.accepted, c.accepted) << c.name;
        EXPECT_EQ(fixture.disconnects, c.disconnects) << c.name;
        EXPECT_EQ(scheduler.Dispatcher().TimerCount(), 0u) << c.name << ": no timer is left behind";
    }
}

TEST(VoiceSendingGuard, APlatformFaultReachesTheCaller) {
    Platform::Async::TestScheduler scheduler;
    TaskCompletionSource<bool> native;
    int disconnects = 0;
    Task<bool> apply = VoiceSendingGuard::ApplyAsync(
        native.Task(), [] { return true; }, [] {},
        [&disconnects]() -> Task<void> {
            ++disconnects;
            co_return;
        });
    // The fault completes the native task, which wins the race; awaiting it then rethrows before
    // accept or disconnect can run.
    native.TrySetException(std::make_exception_ptr(std::runtime_error("sdk threw")));
    scheduler.RunUntilIdle();
    ASSERT_TRUE(apply.IsFaulted());
    EXPECT_THROW(apply.Result(), std::runtime_error);
    EXPECT_EQ(disconnects, 0);
}

// A mute that answers from a script and stamps the fake time of each attempt.
struct MuteScript {
    std::vector<bool> answers;
    int activeUntilAttempt = 1000;  // the session ends once this many attempts ran
    std::vector<long> attemptTimes;
};

Task<bool> RunConfirm(MuteScript& script, const Platform::Async::FakeClock& clock, int maxRetries) {
    // The session check counts the attempts made. With activeUntilAttempt 1 it gives 0 < 1 before
    // the first mute and 1 < 1 after it, so even a mute that answered true is not confirmed.
    return VoiceSendingGuard::ConfirmMuteAsync(
        [&script, &clock]() -> Task<bool> {
            // Each attempt is stamped before it answers, so failed attempts are listed too.
            script.attemptTimes.push_back(static_cast<long>(clock.Now().count()));
            const std::size_t index = script.attemptTimes.size() - 1;
            // Attempts beyond the end of the script answer false.
            co_return index < script.answers.size() && script.answers[index];
        },
        [&script] { return static_cast<int>(script.attemptTimes.size()) < script.activeUntilAttempt; },
        maxRetries, milliseconds(200));
}

TEST(VoiceSendingGuard, ConfirmMuteRetriesWhileTheSessionLasts) {
    struct Case {
        const char* name;
        MuteScript script;
        bool result;
        std::vector<long> attemptTimes;
    };
    // Waits of 200 ms lie between attempts only: five failures end at 800, with no wait after the
    // last.
    const Case cases[] = {
        {"confirmed at once", {{true}, 1000, {}}, true, {0}},
        {"confirmed on the third try", {{false, false, true}, 1000, {}}, true, {0, 200, 400}},
        {"five failures wait four times",
         {{false, false, false, false, false}, 1000, {}},
         false,
         {0, 200, 400, 600, 800}},
        {"session ends after the first failure", {{false, true}, 1, {}}, false, {0}},
        {"session ends while the mute runs", {{true}, 1, {}}, false, {0}},
    };
    for (const Case& c : cases) {
        Platform::Async::TestScheduler scheduler;
        // The table is const and the run writes its attempt times, so each case works on a copy.
        MuteScript script = c.script;
        Task<bool> confirm = RunConfirm(script, scheduler.Clock(), 5);
        scheduler.Advance(milliseconds(5000));
        ASSERT_TRUE(confirm.IsSucceeded()) << c.name;
        EXPECT_EQ(confirm.Result(), c.result) << c.name;
        EXPECT_EQ(script.attemptTimes, c.attemptTimes) << c.name;
    }

    Platform::Async::TestScheduler scheduler;
    MuteScript none;
    // With zero retries the loop body is never entered, so the task is complete without advancing
    // the clock and no mute is sent.
    Task<bool> noTries = RunConfirm(none, scheduler.Clock(), 0);
    ASSERT_TRUE(noTries.IsSucceeded());
    EXPECT_FALSE(noTries.Result());
    EXPECT_TRUE(none.attemptTimes.empty());
}

}  // namespace
}  // namespace Hobnook::Net::Voice
