#pragma once

#include <string_view>

namespace Hobnook::Ads {

class PendingRewardClaimStore;

enum class ClickRecoveryCapDisposition : int {
    NotApplicable = 0,
    ClearedClickPointer = 1,
    PreservedRewardedPromotion = 2,
    PointerChangedOrMissing = 3,
};

// What the daily cap of click recoveries does to the stored claim: a refused click is dropped,
// but a claim that meanwhile earned the real reward stays and is claimed as one.
class ClickRecoveryCapCoordinator {
public:
    static ClickRecoveryCapDisposition Apply(PendingRewardClaimStore& store, std::string_view claimId,
                                             std::string_view claimSource,
                                             std::string_view normalizedMessage);
};

}  // namespace Hobnook::Ads
