/*
 * Checks that the logging service reports its dependencies as available, drops events until
 * collection is switched on, and then writes the expected line.
 */
#include "platform/analytics/LogAnalyticsSdk.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace Platform::Analytics {
namespace {

TEST(LogAnalyticsSdk, WritesEventsOnlyWhileCollecting) {
    Engine::LogCapture log;
    LogAnalyticsSdk sdk;
    bool available = false;
    // With no post function the callback runs inside this call, so the flag can be checked right
    // after it.
    sdk.CheckDependenciesAsync(nullptr, [&available](const DependencyCheckResult& result) {
        available =
            result.completion == CheckCompletion::Completed && result.status == DependencyStatus::Available;
    });
    EXPECT_TRUE(available);

    sdk.LogEvent("before_collection");
    sdk.SetCollectionEnabled(true);
    sdk.LogEvent("dish_cooked", {AnalyticsParameter::Text("output_item", "soup"),
                                 AnalyticsParameter::Integer("cooker_peer_id", 4)});
    // Two events were sent, but the first came while collection was still off.
    EXPECT_EQ(sdk.LoggedCount(), 1u);
    EXPECT_FALSE(log.Contains("before_collection"));
    EXPECT_TRUE(log.Contains("[Analytics] dish_cooked {output_item=soup, cooker_peer_id=4}"));
}

}  // namespace
}  // namespace Platform::Analytics
