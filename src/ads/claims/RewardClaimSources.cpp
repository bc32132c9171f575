/*
 * Picks the source text for a claim from its record's provenance and recognises the refusal that
 * ends a click recovery.
 */
#include "ads/claims/RewardClaimSources.h"

#include "ads/claims/PendingRewardClaimProvenance.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Ads {

std::string_view RewardClaimSources::ForPending(const PendingRewardClaimRecord* record) {
    if (record != nullptr && record->Provenance == PendingRewardClaimProvenance::Click) {
        return ClickRecovery;
    }
    return Rewarded;
}

bool RewardClaimSources::IsTerminalClickRecoveryFailure(std::string_view source, std::string_view message) {
    using Platform::Engine::AsciiText;
    // The source must match exactly; only the message may differ in case or carry outer spaces.
    return source == ClickRecovery &&
           AsciiText::EqualsIgnoringCase(AsciiText::Trim(message), ClickRecoveryDailyLimitMessage);
}

}  // namespace Hobnook::Ads
