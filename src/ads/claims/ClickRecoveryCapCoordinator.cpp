/*
 * Drops the stored claim when its click recovery has failed for good, and reports what became of
 * it. Any other failure returns before the store is touched. The clear matches both id and
 * provenance, so a newer claim or one promoted to a real reward survives it.
 */
#include "ads/claims/ClickRecoveryCapCoordinator.h"

#include "ads/claims/PendingRewardClaimProvenance.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/RewardClaimSources.h"

namespace Hobnook::Ads {

ClickRecoveryCapDisposition ClickRecoveryCapCoordinator::Apply(PendingRewardClaimStore& store,
                                                               std::string_view claimId,
                                                               std::string_view claimSource,
                                                               std::string_view normalizedMessage) {
    if (!RewardClaimSources::IsTerminalClickRecoveryFailure(claimSource, normalizedMessage)) {
        return ClickRecoveryCapDisposition::NotApplicable;
    }
    if (store.ClearIfMatches(claimId, PendingRewardClaimProvenance::Click)) {
        return ClickRecoveryCapDisposition::ClearedClickPointer;
    }
    // The clear matched nothing, so the store is read again only to tell a promoted claim from one
    // replaced or gone.
    const auto stored = store.Load();
    if (stored && stored->ClaimId == claimId &&
        stored->Provenance == PendingRewardClaimProvenance::Rewarded) {
        return ClickRecoveryCapDisposition::PreservedRewardedPromotion;
    }
    return ClickRecoveryCapDisposition::PointerChangedOrMissing;
}

}  // namespace Hobnook::Ads
