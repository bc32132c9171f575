#pragma once

#include "telemetry/AnalyticsText.h"

namespace Hobnook::Gameplay::Analytics {

// The gameplay side's door to telemetry: the session-start hook after the
// first scene and the forwarders the round controller and the order service
// call on the server.
class AnalyticsService {
public:
    // Once, after the first scene has loaded: "session_start".
    static void OnBoot();
    // players: connected clients on the server (at least 1); levelId: the
    // level's asset name, or "gym" without a level.
    static void TrackMatchStart(int players, Hobnook::Telemetry::AnalyticsText levelId);
    static void TrackMatchEnd(int score, int stars);
    static void TrackOrderFailed(int orderId, Hobnook::Telemetry::AnalyticsText reason);
    // Sent as not perfect with completion time -1.
    static void TrackOrderCompleted(int orderId, int orderValue);
};

}  // namespace Hobnook::Gameplay::Analytics
