#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace Hobnook::Telemetry {
class AdPlacementContext;
}

namespace Hobnook::Ads {

// Links the SDK's impression-revenue callbacks to the placement context of the ad that earned
// them, and reports each impression's revenue once even when the SDK repeats the callback.
// One per ads manager; main thread only (the manager queues the SDK's callbacks to it). Both
// tables grow for the run.
class AdImpressionRevenueTracker {
public:
    using ContextPtr = std::shared_ptr<Hobnook::Telemetry::AdPlacementContext>;

    // The first context registered for an impression stays; ignored without a context or an
    // auction id.
    void RegisterContext(std::string_view format, std::string_view unit, std::string_view auction,
                         ContextPtr context);
    ContextPtr ResolveContext(std::string_view format, std::string_view unit, std::string_view auction) const;

    // Reports "ad_revenue_paid" and "ad_impression" for a real revenue (finite, 0 or more) of
    // the SDK's current binding, once per (format, unit, auction); an empty auction id is never
    // deduplicated. True when it reported.
    bool TryTrack(bool isCurrentBinding, std::string_view adFormat, std::string_view adUnitId,
                  std::string_view adUnitName, std::string_view auctionId, std::string_view adNetwork,
                  std::optional<double> revenue, std::string_view precision, std::string_view placement);

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    static Key MakeKey(std::string_view format, std::string_view unit, std::string_view auction);

    std::map<Key, ContextPtr> _contexts;
    std::set<Key> _reportedAuctions;
};

}  // namespace Hobnook::Ads
