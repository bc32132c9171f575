/*
 * Keeps two tables under the same (format, unit, auction) key: one maps an impression to its
 * placement context, the other remembers which impressions were reported. A context has to be
 * registered before the revenue callback of its impression, because TryTrack looks it up once, at
 * the moment it reports.
 */
#include "ads/measurement/AdImpressionRevenueTracker.h"

#include <cmath>

#include "telemetry/AdPlacementContext.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Ads {

AdImpressionRevenueTracker::Key AdImpressionRevenueTracker::MakeKey(std::string_view format,
                                                                    std::string_view unit,
                                                                    std::string_view auction) {
    return {std::string(format), std::string(unit), std::string(auction)};
}

void AdImpressionRevenueTracker::RegisterContext(std::string_view format, std::string_view unit,
                                                 std::string_view auction, ContextPtr context) {
    if (!context || auction.empty()) {
        return;
    }
    _contexts.emplace(MakeKey(format, unit, auction), std::move(context));
}

AdImpressionRevenueTracker::ContextPtr AdImpressionRevenueTracker::ResolveContext(
    std::string_view format, std::string_view unit, std::string_view auction) const {
    if (auction.empty()) {
        return nullptr;
    }
    const auto found = _contexts.find(MakeKey(format, unit, auction));
    return found == _contexts.end() ? nullptr : found->second;
}

bool AdImpressionRevenueTracker::TryTrack(bool isCurrentBinding, std::string_view adFormat,
                                          std::string_view adUnitId, std::string_view adUnitName,
                                          std::string_view auctionId, std::string_view adNetwork,
                                          std::optional<double> revenue, std::string_view precision,
                                          std::string_view placement) {
    // Rejected callbacks return before the key is stored, so a NaN revenue followed by 0.02 for
    // the same auction still reports the 0.02.
    if (!isCurrentBinding || !revenue || !std::isfinite(*revenue) || *revenue < 0.0) {
        return false;
    }
    // The insert is both the test and the mark: its second value is false when the key was already
    // there. An empty auction id skips it, as separate impressions of one unit would otherwise
    // share a key.
    if (!auctionId.empty() && !_reportedAuctions.insert(MakeKey(adFormat, adUnitId, auctionId)).second) {
        return false;
    }
    const ContextPtr context = ResolveContext(adFormat, adUnitId, auctionId);
    using Hobnook::Telemetry::AnalyticsEvents;
    // Without a registered context both events still go out, with a null pointer. The local shared
    // pointer keeps a found context alive across the two calls.
    AnalyticsEvents::TrackAdRevenuePaid(adFormat, adNetwork, *revenue, precision, placement, context.get());
    AnalyticsEvents::TrackAdImpression(adFormat, adNetwork, placement, adUnitName, *revenue, context.get());
    return true;
}

}  // namespace Hobnook::Ads
