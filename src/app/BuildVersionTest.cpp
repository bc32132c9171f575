/*
 * Checks that one call of Apply brings the version to both the application and a tracked event.
 */
#include "app/BuildVersion.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Application.h"
#include "telemetry/AnalyticsEvents.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::App {
namespace {

TEST(BuildVersion, TheProjectsVersionReachesTheApplicationAndEveryAnalyticsEvent) {
    // The application's version outlives this test, so it is kept here and put back at the end.
    const std::string before = Platform::Engine::Application::Version();
    Telemetry::AnalyticsRecorder analytics;
    BuildVersion::Apply();
    EXPECT_FALSE(BuildVersion::Version().empty());
    EXPECT_NE(BuildVersion::Version(), "unknown");
    EXPECT_EQ(Platform::Engine::Application::Version(), BuildVersion::Version());

    Telemetry::AnalyticsEvents::TrackSessionStart();
    const std::optional<Telemetry::AnalyticsRecorder::Event> event = analytics.Last("session_start");
    // Ends the test on a missing event, since the next line dereferences the optional.
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->TextOf("app_version"), std::string(BuildVersion::Version()));
    Platform::Engine::Application::SetVersion(before, Platform::Engine::Application::BuildNumber());
}

}  // namespace
}  // namespace Hobnook::App
