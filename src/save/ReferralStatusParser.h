#pragma once

#include <string_view>

#include "save/ReferralStatusSnapshot.h"

namespace Hobnook::Save {

// Builds the referral status from the getReferralStatus reply's fields and
// holds the referral popup's rules. A missing text is passed as "".
class ReferralStatusParser {
public:
    static constexpr int DefaultMaxInvites = 10;
    static constexpr const char* DefaultClaimMessage =
        "Referral rewards are now merged into Daily Reward claims.";
    static constexpr const char* DefaultDailyClaimNotice =
        "Referral bonuses are claimed in the Daily Reward screen.";

    static ReferralStatusSnapshot FromFields(std::string_view myCode, int invitedCount, int maxInvites,
                                             int dailyBonusGem, int claimedCount, int claimableCount,
                                             bool claimReferralDeprecated,
                                             std::string_view claimReferralMessage);
    // What the popup shows before the reply has arrived.
    static ReferralStatusSnapshot EmptyPlaceholder();
    static bool CanCopyCode(const ReferralStatusSnapshot& status);
    static bool ShouldRouteClaimToDaily(const ReferralStatusSnapshot& status);
};

}  // namespace Hobnook::Save
