/*
 * Decides whether an id counts as set and picks the first set one of config, environment and
 * fallback. The other methods rest on IsPlaceholder, so a change there shifts both choice and
 * readiness.
 */
#include "ads/rules/AdsMediationIdPolicy.h"

#include "platform/engine/AsciiText.h"

namespace Hobnook::Config {

using Platform::Engine::AsciiText;

bool AdsMediationIdPolicy::IsPlaceholder(std::string_view id) {
    // The blank test needs the trim, since "  \t" is not empty by itself; the marker may stand
    // anywhere in the id.
    return AsciiText::Trim(id).empty() || AsciiText::ContainsIgnoringCase(id, PlaceholderMarker);
}

std::string AdsMediationIdPolicy::Resolve(std::string_view configValue, std::string_view envValue,
                                          std::string_view fallback) {
    if (!IsPlaceholder(configValue)) {
        return std::string(AsciiText::Trim(configValue));
    }
    if (!IsPlaceholder(envValue)) {
        return std::string(AsciiText::Trim(envValue));
    }
    return std::string(fallback);
}

bool AdsMediationIdPolicy::HasProductionReadyIds(std::string_view appKey, std::string_view rewardedUnit,
                                                 std::string_view interstitialUnit) {
    return !IsPlaceholder(appKey) && !IsPlaceholder(rewardedUnit) && !IsPlaceholder(interstitialUnit);
}

}  // namespace Hobnook::Config
