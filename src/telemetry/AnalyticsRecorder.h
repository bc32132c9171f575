#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/analytics/RecordingAnalyticsSdk.h"

namespace Hobnook::Telemetry {

// For tests of code that reports analytics events: while it lives, the
// telemetry statics start fresh, the analytics service is a ready recording
// fake and the Unix clock is fixed (moved only by the test). Events() is
// what reached the service, each with its common context first. Only one at
// a time; everything is reset again when it goes.
//
//     AnalyticsRecorder analytics;
//     counter.Chop(player);
//     auto chopped = analytics.Last("ingredient_chopped");
//     EXPECT_EQ(chopped->TextOf("output_item"), "tomato_sliced");
class AnalyticsRecorder {
public:
    using Event = Platform::Analytics::RecordingAnalyticsSdk::Event;

    static constexpr std::int64_t StartUnixSeconds = 1'700'000'000;

    AnalyticsRecorder();
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    // The events logged since the recorder started (or the last Clear),
    // without the service's own app-open event.
    std::vector<Event> Events() const;
    std::vector<std::string> EventNames() const;
    std::optional<Event> Last(std::string_view name) const;
    int Count(std::string_view name) const;
    void Clear();

    void AdvanceSeconds(std::int64_t seconds);
    Platform::Analytics::RecordingAnalyticsSdk& Sdk() { return *_sdk; }

private:
    std::unique_ptr<Platform::Analytics::RecordingAnalyticsSdk> _sdk;
    std::shared_ptr<std::int64_t> _unixSeconds;
};

}  // namespace Hobnook::Telemetry
