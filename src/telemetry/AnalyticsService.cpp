#include "telemetry/AnalyticsService.h"

#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Analytics {

using Hobnook::Telemetry::AnalyticsEvents;
using Hobnook::Telemetry::AnalyticsText;

void AnalyticsService::OnBoot() {
    AnalyticsEvents::TrackSessionStart();
}

void AnalyticsService::TrackMatchStart(int players, AnalyticsText levelId) {
    AnalyticsEvents::TrackMatchStart(players, levelId);
}

void AnalyticsService::TrackMatchEnd(int score, int stars) {
    AnalyticsEvents::TrackMatchEnd(score, stars);
}

void AnalyticsService::TrackOrderFailed(int orderId, AnalyticsText reason) {
    AnalyticsEvents::TrackOrderFailed(orderId, reason);
}

void AnalyticsService::TrackOrderCompleted(int orderId, int orderValue) {
    AnalyticsEvents::TrackOrderCompleted(orderId, orderValue, false, -1.0f);
}

}  // namespace Hobnook::Gameplay::Analytics
