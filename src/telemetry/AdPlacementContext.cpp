/*
 * Fixes the ids of one ad presentation at construction, remembers which events it has reported and
 * builds the payload that carries those ids.
 */
#include "telemetry/AdPlacementContext.h"

#include "telemetry/AnalyticsIds.h"

namespace Hobnook::Telemetry {

AdPlacementContext::AdPlacementContext(AnalyticsText placementId, AnalyticsText skinId,
                                       AnalyticsText sessionId)
    : _placementId(placementId.IsNullOrEmpty() ? std::string("unknown") : placementId.OrEmpty()),
      _skinId(skinId.OrEmpty()),
      _sessionId(sessionId.IsNullOrEmpty() ? AnalyticsIds::NewHex32() : sessionId.OrEmpty()) {}

// The set refuses duplicates, and the insert result tells whether the name was new. Names match
// exactly, so a different letter case counts as another event.
bool AdPlacementContext::TryMarkEvent(const std::string& eventName) {
    return _reportedEvents.insert(eventName).second;
}

AnalyticsPayload AdPlacementContext::Payload() const {
    AnalyticsPayload payload;
    payload.AddText("placement_id", _placementId);
    payload.AddText("ad_session_id", _sessionId);
    payload.AddText("skin_id", _skinId);
    return payload;
}

}  // namespace Hobnook::Telemetry
