#pragma once

#include <cstddef>
#include <string_view>

#include "platform/analytics/IAnalyticsSdk.h"
#include "telemetry/AnalyticsPayload.h"

namespace Hobnook::Telemetry {

// The one gateway to the analytics service. It starts the service before
// the first scene, holds the events that arrive before the service is ready
// (at most 64, later ones are dropped), hands them over in order once it is
// ready, and turns payloads into the service's typed parameters.
//
// Nothing the service throws reaches the caller: gameplay and server code
// report events in the middle of their own work. An event the service
// refuses stays queued, in order, and is offered again before the next
// event, up to MaxSendAttempts times; only then is it dropped with a
// warning. Main thread only.
class AnalyticsSink {
public:
    static constexpr std::size_t MaxPendingEvents = 64;
    static constexpr int MaxSendAttempts = 3;

    // Starts the service's dependency check; returns at once. The check's
    // completion runs through `post` (the main thread). The sink keeps a
    // pointer to the service until ResetStatics.
    static void Bootstrap(Platform::Analytics::IAnalyticsSdk& sdk, Platform::Analytics::MainThreadPost post);

    static void LogEvent(std::string_view name, AnalyticsPayload payload);
    static void LogEvent(std::string_view name);

    static bool IsReady();
    static void SetIsReady(bool ready);
    static std::size_t PendingCount();

    // Offers the queued events to the service in order; nothing happens
    // before the service is ready.
    static void FlushPending();
    // Converts one payload and calls the service; false when there is no
    // service or it threw.
    static bool Send(std::string_view name, const AnalyticsPayload& payload);

    // Back to not ready with an empty queue and no service.
    static void ResetStatics();
    // Whether Bootstrap gave the sink a service (until ResetStatics).
    static bool HasService();
};

}  // namespace Hobnook::Telemetry
