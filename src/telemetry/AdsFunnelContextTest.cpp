/*
 * Checks the once-only rules of the ad placement and results funnel contexts. The funnel tests
 * record the events sent and compare their fields with the funnel's state. That state is static,
 * so it carries over between tests in one process unless it is reset.
 */
#include "telemetry/AdsFunnelContext.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Telemetry {
namespace {

TEST(AdPlacementContext, DefaultsAndOnceOnlyMarks) {
    // Mixes an empty string with null pointers, since both have to lead to the same defaults.
    const AdPlacementContext bare("", nullptr, nullptr);
    EXPECT_EQ(bare.PlacementId(), "unknown");
    EXPECT_EQ(bare.SkinId(), "");
    EXPECT_TRUE(std::regex_match(bare.SessionId(), std::regex("[0-9a-f]{32}"))) << bare.SessionId();
    // Two contexts without a session id each generate their own, so they must differ.
    EXPECT_NE(AdPlacementContext(nullptr, nullptr, "").SessionId(), bare.SessionId());

    AdPlacementContext given(AdPlacementContext::MainMenuSkin, "skin_3", "ads_0123456789ab");
    EXPECT_EQ(given.SessionId(), "ads_0123456789ab");
    EXPECT_TRUE(given.TryMarkEvent("ad_clicked"));
    EXPECT_FALSE(given.TryMarkEvent("ad_clicked"));
    EXPECT_TRUE(given.TryMarkEvent("Ad_Clicked")) << "names compare exactly";
    EXPECT_TRUE(given.TryMarkEvent("ad_presented"));
    // Built with the same ids as the one above, which shows that marks belong to the object and
    // not to the session id.
    AdPlacementContext other(AdPlacementContext::MainMenuSkin, "skin_3", "ads_0123456789ab");
    EXPECT_TRUE(other.TryMarkEvent("ad_clicked")) << "another context starts fresh";
}

TEST(AdsFunnelContext, ReportsTheWayOutOfResultsOnce) {
    AnalyticsRecorder analytics;
    EXPECT_FALSE(AdsFunnelContext::TryNotifyDestination("main_menu")) << "no funnel open";

    const std::string id = AdsFunnelContext::BeginResultsLeave("coop_results");
    EXPECT_TRUE(std::regex_match(id, std::regex("ads_[0-9a-f]{12}"))) << id;
    EXPECT_TRUE(AdsFunnelContext::HasPendingResultsLeave());
    AdsFunnelContext::MarkShown();
    EXPECT_EQ(AdsFunnelContext::LastSkipReason(), "none");

    // A null destination still reports and closes the funnel; the event then carries an empty
    // text.
    EXPECT_TRUE(AdsFunnelContext::TryNotifyDestination(nullptr));
    EXPECT_FALSE(AdsFunnelContext::TryNotifyDestination("lobby_rematch"));
    ASSERT_EQ(analytics.Count("lobby_shown_after_results"), 1);
    const auto shown = analytics.Last("lobby_shown_after_results");
    EXPECT_EQ(shown->IntegerOf("after_interstitial"), 1);
    EXPECT_EQ(shown->TextOf("destination"), "");
    EXPECT_EQ(shown->TextOf("ad_session_id"), id);
    EXPECT_EQ(shown->TextOf("surface"), "coop_results");
    // Find gives null for a field the event does not have, which is stricter than comparing with
    // an empty text.
    EXPECT_EQ(shown->Find("run_id"), nullptr);

    // The funnel's outcome stays for the next level start.
    AnalyticsEvents::TrackLevelStart("Level_1_1_2");
    const auto levelStart = analytics.Last("level_start");
    EXPECT_EQ(levelStart->IntegerOf("after_interstitial"), 1);
    EXPECT_EQ(levelStart->TextOf("ad_session_id"), id);
}

TEST(AdsFunnelContext, SkipsReplacementAndReset) {
    AnalyticsRecorder analytics;
    const std::string first = AdsFunnelContext::BeginResultsLeave("pvp_results");
    // Marked shown so that the replacement below has an outcome to wipe.
    AdsFunnelContext::MarkShown();
    const std::string second = AdsFunnelContext::BeginResultsLeave("coop_results");
    EXPECT_NE(first, second);
    EXPECT_FALSE(AdsFunnelContext::AfterInterstitial()) << "a new funnel starts without an interstitial";
    AdsFunnelContext::MarkSkipped(nullptr);
    EXPECT_EQ(AdsFunnelContext::LastSkipReason(), "");
    // The second mark overwrites the first, and neither closes the funnel, so the notification
    // below still succeeds.
    AdsFunnelContext::MarkSkipped("pacing");
    EXPECT_TRUE(AdsFunnelContext::TryNotifyDestination("main_menu"));
    const auto shown = analytics.Last("lobby_shown_after_results");
    EXPECT_EQ(shown->IntegerOf("after_interstitial"), 0);
    // Only the replacing funnel's id is reported; the first one was dropped.
    EXPECT_EQ(shown->TextOf("ad_session_id"), second);

    AdsFunnelContext::Reset();
    EXPECT_EQ(AdsFunnelContext::AdSessionId(), "");
    AnalyticsEvents::TrackLevelStart("Level_1_1_2");
    // With the id emptied by Reset, the level start leaves the field out altogether.
    EXPECT_EQ(analytics.Last("level_start")->Find("ad_session_id"), nullptr);
}

}  // namespace
}  // namespace Hobnook::Telemetry
