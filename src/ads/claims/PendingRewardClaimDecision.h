#pragma once

namespace Hobnook::Ads {

// What may be done with the stored claim now. Expired, AccountMismatch and Invalid records are
// cleared by the caller.
enum class PendingRewardClaimDecision : int {
    Missing = 0,
    Wait = 1,
    Eligible = 2,
    Expired = 3,
    AccountMismatch = 4,
    Invalid = 5,
};

}  // namespace Hobnook::Ads
