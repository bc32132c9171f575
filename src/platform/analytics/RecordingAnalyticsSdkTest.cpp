/*
 * Checks the recording service's two scripted behaviours: a dependency check that finishes only
 * when the test says so, and event calls that fail a set number of times. A plain vector of
 * functions plays the main thread, so the test decides when posted work runs.
 */
#include "platform/analytics/RecordingAnalyticsSdk.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace Platform::Analytics {
namespace {

TEST(RecordingAnalyticsSdk, CompletionRunsOnlyThroughTheMainThreadPost) {
    RecordingAnalyticsSdk sdk;
    sdk.SetDependencyOutcome({CheckCompletion::Completed, DependencyStatus::UnavailableUpdating, ""});
    std::vector<std::function<void()>> mainThread;
    std::vector<DependencyStatus> seen;
    EXPECT_FALSE(sdk.CompleteDependencyCheck()) << "nothing started yet";

    sdk.CheckDependenciesAsync(
        [&mainThread](std::function<void()> work) { mainThread.push_back(work); },
        [&seen](const DependencyCheckResult& result) { seen.push_back(result.status); });
    EXPECT_TRUE(sdk.HasWaitingCheck());
    EXPECT_TRUE(sdk.CompleteDependencyCheck());
    // Completing the check has only queued the callback; nothing is seen until the queued work is
    // run by hand below.
    EXPECT_TRUE(seen.empty());
    ASSERT_EQ(mainThread.size(), 1u);
    mainThread[0]();
    EXPECT_EQ(seen, std::vector<DependencyStatus>{DependencyStatus::UnavailableUpdating});
    EXPECT_FALSE(sdk.CompleteDependencyCheck()) << "one completion per check";
}

TEST(RecordingAnalyticsSdk, RefusedEventsThrowAndAreNotRecorded) {
    RecordingAnalyticsSdk sdk;
    sdk.FailEventsNamed("bad", 1);
    EXPECT_THROW(sdk.LogEvent("bad"), std::runtime_error);
    // The single named failure is spent, so the same name now goes through.
    sdk.LogEvent("bad", {AnalyticsParameter::Integer("n", 1)});
    sdk.FailEventCalls(1);
    EXPECT_THROW(sdk.LogEvent("any"), std::runtime_error);
    sdk.LogEvent("any");

    const std::vector<RecordingAnalyticsSdk::Event> events = sdk.Events();
    // Four events were sent and two were refused, leaving the second "bad" and the second "any".
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].IntegerOf("n"), 1);
    EXPECT_FALSE(events[1].hasParameters);
}

}  // namespace
}  // namespace Platform::Analytics
