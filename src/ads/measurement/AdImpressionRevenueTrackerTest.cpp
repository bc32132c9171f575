/*
 * Checks how paid ad impressions become analytics events. Each test creates a recorder and a
 * tracker, feeds callbacks to TryTrack and then reads both its return value and the recorded
 * events. The first test covers identity: which calls belong to the same impression, and which
 * registered context it carries. The second covers admission: which revenue values and bindings
 * are accepted at all.
 */
#include "ads/measurement/AdImpressionRevenueTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Ads {
namespace {

using Hobnook::Telemetry::AdPlacementContext;
using Hobnook::Telemetry::AnalyticsRecorder;

std::shared_ptr<AdPlacementContext> Context(const char* placement) {
    return std::make_shared<AdPlacementContext>(placement, "duck.chef", "0123456789abcdef0123456789abcdef");
}

TEST(AdImpressionRevenueTracker, ReportsEachAuctionOnceWithItsContext) {
    // The recorder is not handed to the tracker; it is created first so that it is already there
    // when TryTrack reports.
    AnalyticsRecorder analytics;
    AdImpressionRevenueTracker tracker;
    tracker.RegisterContext("rewarded", "unit-1", "auction-1", Context("shop_skin_reward"));
    tracker.RegisterContext("rewarded", "unit-1", "auction-1",
                            Context("main_menu_gems_reward"));  // first stays
    // An empty auction id cannot identify an impression, so this registration leaves nothing
    // behind to resolve.
    tracker.RegisterContext("rewarded", "unit-1", "", Context("ignored"));
    EXPECT_EQ(tracker.ResolveContext("rewarded", "unit-1", "auction-1")->PlacementId(), "shop_skin_reward");
    EXPECT_EQ(tracker.ResolveContext("rewarded", "unit-1", ""), nullptr);
    EXPECT_EQ(tracker.ResolveContext("interstitial", "unit-1", "auction-1"), nullptr);

    EXPECT_TRUE(tracker.TryTrack(true, "rewarded", "unit-1", "Rewarded", "auction-1", "net-a", 0.25, "exact",
                                 "rewarded_default"));
    // Format, unit and auction all match the call above, so this one returns false and both event
    // counts stay at 1.
    EXPECT_FALSE(tracker.TryTrack(true, "rewarded", "unit-1", "Rewarded", "auction-1", "net-a", 0.25, "exact",
                                  "rewarded_default"))
        << "the SDK repeated the callback";
    EXPECT_EQ(analytics.Count("ad_revenue_paid"), 1);
    EXPECT_EQ(analytics.Count("ad_impression"), 1);
    // The registered context wins over the "rewarded_default" passed to TryTrack.
    EXPECT_EQ(analytics.Last("ad_revenue_paid")->TextOf("placement_id"), "shop_skin_reward");

    // Another format, unit or auction is another impression; an empty auction is never deduplicated.
    EXPECT_TRUE(tracker.TryTrack(true, "interstitial", "unit-1", "I", "auction-1", "", 0.1, "",
                                 "interstitial_default"));
    EXPECT_TRUE(
        tracker.TryTrack(true, "rewarded", "unit-2", "R", "auction-1", "", 0.1, "", "rewarded_default"));
    EXPECT_TRUE(tracker.TryTrack(true, "rewarded", "unit-1", "R", "", "", 0.1, "", "rewarded_default"));
    EXPECT_TRUE(tracker.TryTrack(true, "rewarded", "unit-1", "R", "", "", 0.1, "", "rewarded_default"));
    // One from the first auction, one each for the other format and the other unit, and two for
    // the empty auction.
    EXPECT_EQ(analytics.Count("ad_impression"), 5);
}

TEST(AdImpressionRevenueTracker, OnlyRealRevenueOfTheCurrentBindingIsReported) {
    struct Case {
        const char* name;
        bool current;
        std::optional<double> revenue;
        bool reported;
    };
    // Zero is the lowest accepted revenue: 0.0 is reported, while -0.01 is not.
    const Case cases[] = {
        {"zero", true, 0.0, true},
        {"positive", true, 1.5, true},
        {"negative", true, -0.01, false},
        {"not a number", true, std::nan(""), false},
        {"infinite", true, std::numeric_limits<double>::infinity(), false},
        {"missing", true, std::nullopt, false},
        {"old binding", false, 1.0, false},
    };
    int auction = 0;
    for (const Case& c : cases) {
        AnalyticsRecorder analytics;
        AdImpressionRevenueTracker tracker;
        const std::string auctionId = "auction-" + std::to_string(++auction);
        EXPECT_EQ(
            tracker.TryTrack(c.current, "rewarded", "unit", "R", auctionId, "net", c.revenue, "exact", "p"),
            c.reported)
            << c.name;
        EXPECT_EQ(analytics.Count("ad_revenue_paid"), c.reported ? 1 : 0) << c.name;
        // The same auction id is sent again with valid revenue. It would be refused here if the
        // first call had already marked the auction as seen.
        if (!c.reported) {
            // A refused callback does not use up its auction.
            EXPECT_TRUE(tracker.TryTrack(true, "rewarded", "unit", "R", auctionId, "net", 1.0, "exact", "p"))
                << c.name;
        }
    }
}

}  // namespace
}  // namespace Hobnook::Ads
