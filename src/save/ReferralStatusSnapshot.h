#pragma once

#include <string>

namespace Hobnook::Save {

// The player's referral status as the referral popup shows it. Built only
// through ReferralStatusParser, which applies the clamps.
struct ReferralStatusSnapshot {
    std::string MyCode;
    int InvitedCount = 0;
    int MaxInvites = 0;
    int DailyBonusGem = 0;
    bool HasServerCode = false;
    int ClaimedCount = 0;
    int ClaimableCount = 0;
    // Referral rewards now come with the daily reward claim.
    bool ClaimReferralDeprecated = false;
    std::string ClaimReferralMessage;

    bool operator==(const ReferralStatusSnapshot&) const = default;
};

}  // namespace Hobnook::Save
