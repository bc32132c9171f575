#pragma once

#include <set>
#include <string>

#include "telemetry/AnalyticsPayload.h"
#include "telemetry/AnalyticsText.h"

namespace Hobnook::Telemetry {

// One ad presentation as analytics follows it: the screen placement that
// asked for the ad, the skin it would unlock and its session id, plus the
// once-only events already reported for it. The ad flow that starts the ad
// owns it and passes it along.
class AdPlacementContext {
public:
    static constexpr const char* MainMenuSkin = "main_menu_free_skin";
    static constexpr const char* MainMenuGems = "main_menu_gems_reward";
    static constexpr const char* ShopSkin = "shop_skin_reward";
    static constexpr const char* ShopGems = "shop_gems_reward";
    static constexpr const char* UgcMapAdPass = "ugc_map_ad_pass";
    static constexpr const char* ResultsMatchBonus = "results_match_bonus";

    // An absent or empty placement becomes "unknown"; an absent or empty
    // session id becomes a fresh 32-digit one.
    AdPlacementContext(AnalyticsText placementId, AnalyticsText skinId, AnalyticsText sessionId);

    const std::string& PlacementId() const { return _placementId; }
    const std::string& SkinId() const { return _skinId; }
    const std::string& SessionId() const { return _sessionId; }

    // True the first time an event name is marked on this context.
    bool TryMarkEvent(const std::string& eventName);
    // "placement_id", "ad_session_id", "skin_id", in this order.
    AnalyticsPayload Payload() const;

private:
    std::string _placementId;
    std::string _skinId;
    std::string _sessionId;
    std::set<std::string> _reportedEvents;
};

}  // namespace Hobnook::Telemetry
