/*
 * Runs the static sink against a recording service and checks queueing, start-up failures, payload
 * conversion, retries and reset. Readiness takes two steps: CompleteDependencyCheck ends the
 * check, which puts work into _mainThread, and RunMainThread then runs that work on the sink.
 * Tests can therefore look at the state between the two. Tests about a ready sink begin with
 * BecomeReady, the others call Bootstrap and choose the moment of completion themselves.
 */
#include "telemetry/AnalyticsSink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/analytics/RecordingAnalyticsSdk.h"
#include "platform/engine/Log.h"

namespace Hobnook::Telemetry {
namespace {

using Platform::Analytics::AnalyticsParameter;
using Platform::Analytics::CheckCompletion;
using Platform::Analytics::DependencyCheckResult;
using Platform::Analytics::DependencyStatus;
using Platform::Analytics::RecordingAnalyticsSdk;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// A sink bootstrapped against a recording service whose completion waits in
// a main-thread queue until the test runs it.
class AnalyticsSinkTest : public ::testing::Test {
protected:
    // The sink's state is static and outlives the fixture, so a test must not inherit readiness or
    // queued events from the one before it.
    void SetUp() override { AnalyticsSink::ResetStatics(); }
    // The sink holds a pointer to _sdk until it is reset, and _sdk dies with the fixture right
    // after TearDown; without this reset the pointer would dangle.
    void TearDown() override { AnalyticsSink::ResetStatics(); }

    void Bootstrap() {
        // The work is only stored here, not run, so completing the check has no effect on the sink
        // until RunMainThread.
        AnalyticsSink::Bootstrap(_sdk, [this](std::function<void()> work) { _mainThread.push_back(work); });
    }
    void RunMainThread() {
        while (!_mainThread.empty()) {
            // The work is copied out and popped before it runs, so work that posts more work can
            // append to the queue; the loop then runs that too.
            std::function<void()> work = _mainThread.front();
            _mainThread.pop_front();
            work();
        }
    }
    void BecomeReady() {
        Bootstrap();
        _sdk.CompleteDependencyCheck();
        RunMainThread();
        ASSERT_TRUE(AnalyticsSink::IsReady());
        // Becoming ready logs app_open; clearing the record leaves only the events the test itself
        // sends.
        _sdk.ClearCalls();
    }
    static AnalyticsPayload Numbered(int number) {
        AnalyticsPayload payload;
        payload.AddInt("n", number);
        return payload;
    }

    RecordingAnalyticsSdk _sdk;
    std::deque<std::function<void()>> _mainThread;
    LogCapture _log;
};

TEST_F(AnalyticsSinkTest, EventsBeforeReadyWaitFollowAppOpenInOrderAndStopAt64) {
    Bootstrap();
    // One event more than MaxPendingEvents: e0 to e63 fill the queue and e64 finds it full, so the
    // newest event is the one lost.
    for (int index = 0; index < 65; ++index) {
        AnalyticsSink::LogEvent("e" + std::to_string(index), Numbered(index));
    }
    EXPECT_EQ(AnalyticsSink::PendingCount(), 64u);
    EXPECT_TRUE(_sdk.EventNames().empty());

    _sdk.CompleteDependencyCheck();
    EXPECT_FALSE(AnalyticsSink::IsReady()) << "the completion must wait for the main thread";
    RunMainThread();

    ASSERT_TRUE(AnalyticsSink::IsReady());
    EXPECT_TRUE(_sdk.CollectionEnabled());
    const std::vector<std::string> names = _sdk.EventNames();
    // app_open plus the 64 held events make 65.
    ASSERT_EQ(names.size(), 65u);
    EXPECT_EQ(names[0], "app_open");
    // The index is shifted by one past app_open: names[1] is e0 and names[64] is e63.
    for (int index = 0; index < 64; ++index) {
        EXPECT_EQ(names[static_cast<std::size_t>(index) + 1], "e" + std::to_string(index));
    }
    EXPECT_EQ(AnalyticsSink::PendingCount(), 0u);

    // With the queue empty and the service ready, an event goes out within its own LogEvent call,
    // giving 66 names; the nameless one after it leaves that count unchanged.
    AnalyticsSink::LogEvent("after_ready");
    EXPECT_EQ(_sdk.EventNames().back(), "after_ready");
    AnalyticsSink::LogEvent("");
    EXPECT_EQ(_sdk.EventNames().size(), 66u) << "an empty name is ignored";
}

TEST_F(AnalyticsSinkTest, FailedStartUpKeepsTheServiceSilentAndCallersUnharmed) {
    struct Case {
        const char* label;
        DependencyCheckResult outcome;
        bool startThrows;
        const char* logged;
    };
    // The faulted and cancelled outcomes also carry the status Available, so the sink has to look
    // at how the check completed before it believes the status. The last field is a fragment the
    // error log must contain.
    const Case cases[] = {
        {"faulted",
         {CheckCompletion::Faulted, DependencyStatus::Available, "no network"},
         false,
         "no network"},
        {"cancelled", {CheckCompletion::Cancelled, DependencyStatus::Available, ""}, false, "cancelled"},
        {"unavailable",
         {CheckCompletion::Completed, DependencyStatus::UnavailableMissing, ""},
         false,
         "UnavailableMissing"},
        {"start throws",
         {CheckCompletion::Completed, DependencyStatus::Available, ""},
         true,
         "failed to start"},
    };
    for (const Case& c : cases) {
        // One fixture serves all the cases, so the sink, the service and the log each start
        // afresh. The sink is reset first, before the service it points to is replaced.
        AnalyticsSink::ResetStatics();
        _sdk = RecordingAnalyticsSdk();
        _log.Clear();
        _sdk.SetDependencyOutcome(c.outcome);
        _sdk.SetStartThrows(c.startThrows);
        Bootstrap();
        AnalyticsSink::LogEvent("early");
        EXPECT_NO_THROW({
            _sdk.CompleteDependencyCheck();
            RunMainThread();
        }) << c.label;
        // With the early event, 71 events are offered and 64 stay queued: after a failed start the
        // queue keeps its limit and nothing is sent.
        for (int index = 0; index < 70; ++index) {
            EXPECT_NO_THROW(AnalyticsSink::LogEvent("late")) << c.label;
        }
        EXPECT_FALSE(AnalyticsSink::IsReady()) << c.label;
        EXPECT_TRUE(_sdk.EventNames().empty()) << c.label;
        EXPECT_EQ(AnalyticsSink::PendingCount(), 64u) << c.label;
        EXPECT_TRUE(_log.Contains(c.logged, LogLevel::Error)) << c.label;
    }
}

TEST_F(AnalyticsSinkTest, PayloadValuesBecomeTheServicesThreeKinds) {
    BecomeReady();
    AnalyticsPayload payload;
    payload.Set("text", std::string("hello"));
    payload.Set("yes", true);
    payload.Set("no", false);
    payload.Set("float", 0.1f);
    payload.Set("double", 0.1);
    payload.Set("int8", std::int8_t{-5});
    payload.Set("int64", std::int64_t{-9'000'000'000});
    // 4,294,967,295 fits a signed 64-bit integer and stays a number. The uint64 value below is
    // beyond that type's largest value, 9,223,372,036,854,775,807, so it arrives as text with its
    // digits intact.
    payload.Set("uint32max", std::numeric_limits<std::uint32_t>::max());
    payload.Set("uint64", std::uint64_t{18'446'744'073'709'551'615ull});
    payload.Set("char", 'x');
    payload.Set("null", std::monostate{});
    payload.Set("", std::string("keyless"));
    AnalyticsSink::LogEvent("typed", payload);

    const std::vector<RecordingAnalyticsSdk::Event> events = _sdk.Events();
    ASSERT_EQ(events.size(), 1u);
    // Twelve values were set and ten arrive, in the order they were set: the null value and the
    // value with an empty key are left out.
    const std::vector<AnalyticsParameter> expected = {
        AnalyticsParameter::Text("text", "hello"),
        AnalyticsParameter::Integer("yes", 1),
        AnalyticsParameter::Integer("no", 0),
        AnalyticsParameter::Real("float", static_cast<double>(0.1f)),
        AnalyticsParameter::Real("double", 0.1),
        AnalyticsParameter::Integer("int8", -5),
        AnalyticsParameter::Integer("int64", -9'000'000'000),
        AnalyticsParameter::Integer("uint32max", 4'294'967'295),
        AnalyticsParameter::Text("uint64", "18446744073709551615"),
        AnalyticsParameter::Text("char", "x"),
    };
    EXPECT_EQ(events[0].parameters, expected);
    EXPECT_NE(std::get<double>(events[0].parameters[3].value), 0.1) << "the float is widened, not re-parsed";
}

TEST_F(AnalyticsSinkTest, EmptyPayloadLogsByNameAlone) {
    BecomeReady();
    AnalyticsSink::LogEvent("bare");
    AnalyticsSink::LogEvent("empty", AnalyticsPayload());
    // A payload holding only a null is not treated as an empty one: its entry vanishes in the
    // conversion, yet the event is still sent with a parameter list, which is then empty.
    AnalyticsPayload onlyNull;
    onlyNull.Set("gone", std::monostate{});
    AnalyticsSink::LogEvent("only_null", onlyNull);

    const std::vector<RecordingAnalyticsSdk::Event> events = _sdk.Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_FALSE(events[0].hasParameters);
    EXPECT_FALSE(events[1].hasParameters);
    EXPECT_TRUE(events[2].hasParameters);
    EXPECT_TRUE(events[2].parameters.empty());
}

TEST_F(AnalyticsSinkTest, ServiceFailuresNeverReachTheCallerAndLoseNothingTransient) {
    Bootstrap();
    for (int index = 0; index < 4; ++index) {
        AnalyticsSink::LogEvent("q" + std::to_string(index), Numbered(index));
    }
    // A refused event in the flush stays queued with the ones behind it, and
    // they go out in order before the next event.
    _sdk.FailEventsNamed("q1", 1);
    _sdk.CompleteDependencyCheck();
    EXPECT_NO_THROW(RunMainThread());
    // The flush stopped at q1 instead of skipping it, so q1, q2 and q3 remain. The record lists
    // only the events the service accepted.
    EXPECT_EQ(_sdk.EventNames(), (std::vector<std::string>{"app_open", "q0"}));
    EXPECT_EQ(AnalyticsSink::PendingCount(), 3u);

    // The single refusal of q1 is used up, so this call first empties the queue and then sends q4
    // behind it.
    EXPECT_NO_THROW(AnalyticsSink::LogEvent("q4"));
    EXPECT_EQ(_sdk.EventNames(), (std::vector<std::string>{"app_open", "q0", "q1", "q2", "q3", "q4"}));

    _sdk.ClearCalls();
    // This refusal hits the next call whatever its name, so it shows the same retry for an event
    // logged while the queue is empty.
    _sdk.FailEventCalls(1);
    EXPECT_NO_THROW(AnalyticsSink::LogEvent("a"));
    EXPECT_EQ(AnalyticsSink::PendingCount(), 1u) << "the refused event waits for another try";
    EXPECT_NO_THROW(AnalyticsSink::LogEvent("b"));
    EXPECT_EQ(_sdk.EventNames(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(AnalyticsSink::PendingCount(), 0u);
}

TEST_F(AnalyticsSinkTest, AnEventTheServiceKeepsRefusingIsDroppedAfterThreeTries) {
    BecomeReady();
    // The three refusals all fall on poison: when it is logged, before next1 and before next2.
    // After the second, next1 queues behind it without a try of its own, which would have used up
    // the third refusal. The third drops poison, and next1 and next2 then go out in order.
    _sdk.FailEventCalls(AnalyticsSink::MaxSendAttempts);
    AnalyticsSink::LogEvent("poison");
    AnalyticsSink::LogEvent("next1");
    EXPECT_TRUE(_sdk.EventNames().empty());
    AnalyticsSink::LogEvent("next2");

    EXPECT_EQ(_sdk.EventNames(), (std::vector<std::string>{"next1", "next2"}));
    EXPECT_EQ(AnalyticsSink::PendingCount(), 0u);
    EXPECT_TRUE(_log.Contains("poison", LogLevel::Warning));
}

TEST_F(AnalyticsSinkTest, ACompletionFromBeforeAResetIsIgnored) {
    Bootstrap();
    _sdk.CompleteDependencyCheck();
    // The completion is already waiting in _mainThread, and the reset cannot take it back. When it
    // runs afterwards it must neither make the sink ready nor log app_open.
    AnalyticsSink::ResetStatics();
    RunMainThread();
    EXPECT_FALSE(AnalyticsSink::IsReady());
    EXPECT_TRUE(_sdk.EventNames().empty());
}

}  // namespace
}  // namespace Hobnook::Telemetry
