/*
 * Calls the forwarders and compares the events that come out with expected names and parameters.
 * An AnalyticsRecorder stands at the receiving end, and the table pairs a report with the
 * key=value texts it should produce, so two swapped arguments show up as a wrong value under a
 * key.
 */
#include "telemetry/TelemetryLambdaAnalytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "telemetry/AnalyticsRecorder.h"
#include "telemetry/AnalyticsService.h"

namespace Hobnook::Telemetry {
namespace {

using Strings = std::vector<std::string>;

// The forwarders must pass every argument to the right key.
TEST(TelemetryForwarders, ReachTheirEventsWithArgumentsInPlace) {
    struct Case {
        const char* event;
        std::function<void()> report;
        Strings texts;  // key=value pairs that must arrive as text
        // Same form, but compared as numbers; flags arrive as 1 or 0, as in will_retry=1.
        Strings integers;
    };
    const TelemetryLambdaAnalytics& backend = TelemetryLambdaAnalytics::Instance();
    // An id passed as a number can arrive as text: order 12 is expected as the text order_id=12.
    // Empty lists, as for session_start, check the event's name only and say nothing about its
    // parameters.
    const Case cases[] = {
        {"network_transport_failed",
         [&] { backend.TrackNetworkTransportFailed("login", "Timeout", 28, true); },
         {"func_name=login", "result_name=Timeout"},
         {"result_code=28", "will_retry=1"}},
        {"network_http_error_status",
         [&] { backend.TrackNetworkHttpErrorStatus("buyMap", 503, "5xx"); },
         {"func_name=buyMap", "status_class=5xx"},
         {"response_code=503"}},
        {"server_request_failed",
         [&] { backend.TrackServerRequestFailed("getLevels", "token_not_correct", 200, false); },
         {"func_name=getLevels", "reason=token_not_correct"},
         {"response_code=200", "is_network_error=0"}},
        {"server_response_parse_failed",
         [&] { backend.TrackServerResponseParseFailed("getWallet", "<html>", true); },
         {"func_name=getWallet", "raw_prefix=<html>"},
         {"had_raw_error_content=1"}},
        {"order_failed",
         [] { Gameplay::Analytics::AnalyticsService::TrackOrderFailed(12, "timeout"); },
         {"order_id=12", "fail_reason=timeout"},
         {}},
        {"order_completed",
         [] { Gameplay::Analytics::AnalyticsService::TrackOrderCompleted(5, 30); },
         {"order_id=5"},
         {"order_value=30", "is_perfect=0"}},
        {"session_start", [] { Gameplay::Analytics::AnalyticsService::OnBoot(); }, {}, {}},
    };
    AnalyticsRecorder analytics;
    for (const Case& c : cases) {
        // Without this the names of earlier cases would pile up and the comparison with a single
        // name below would fail.
        analytics.Clear();
        c.report();
        ASSERT_EQ(analytics.EventNames(), Strings{c.event});
        const auto event = analytics.Last(c.event);
        ASSERT_TRUE(event.has_value()) << c.event;
        // This value is a real number, which neither list can express. The report passes no
        // completion time, and the event then carries -1.0.
        if (std::string(c.event) == "order_completed") {
            EXPECT_EQ(event->RealOf("complete_time_sec"), -1.0);
        }
        for (const std::string& pair : c.texts) {
            // Splits at the first equals sign: reason=token_not_correct gives the key reason and
            // the value token_not_correct.
            const std::size_t split = pair.find('=');
            EXPECT_EQ(event->TextOf(pair.substr(0, split)), pair.substr(split + 1)) << c.event << " " << pair;
        }
        for (const std::string& pair : c.integers) {
            const std::size_t split = pair.find('=');
            EXPECT_EQ(event->IntegerOf(pair.substr(0, split)), std::stoll(pair.substr(split + 1)))
                << c.event << " " << pair;
        }
    }
}

TEST(TelemetryForwarders, MatchStartForwardsPlayersAndLevel) {
    AnalyticsRecorder analytics;
    Gameplay::Analytics::AnalyticsService::TrackMatchStart(3, "gym");
    Gameplay::Analytics::AnalyticsService::TrackMatchEnd(60, 1);
    // The two calls together yield five events, and their order is part of the check: the run
    // opens before the level and closes after it.
    EXPECT_EQ(analytics.EventNames(),
              (Strings{"run_start", "level_start", "star_threshold_crossed", "level_end", "run_end"}));
    EXPECT_EQ(analytics.Last("level_start")->TextOf("level_id"), "gym");
    EXPECT_EQ(analytics.Last("level_start")->IntegerOf("player_count"), 3);
    EXPECT_EQ(analytics.Last("run_end")->TextOf("result"), "win");
}

}  // namespace
}  // namespace Hobnook::Telemetry
