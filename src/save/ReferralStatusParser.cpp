/*
 * Builds a referral status whose numbers and texts stay within fixed rules, whatever fields
 * arrive. FromFields does the trimming, clamping and defaulting; EmptyPlaceholder goes through it
 * too, and the two predicates read only the finished snapshot.
 */
#include "save/ReferralStatusParser.h"

#include <algorithm>

#include "save/TextRules.h"

namespace Hobnook::Save {

ReferralStatusSnapshot ReferralStatusParser::FromFields(std::string_view myCode, int invitedCount,
                                                        int maxInvites, int dailyBonusGem, int claimedCount,
                                                        int claimableCount, bool claimReferralDeprecated,
                                                        std::string_view claimReferralMessage) {
    ReferralStatusSnapshot status;
    status.MyCode = std::string(TextRules::Trim(myCode));
    status.HasServerCode = !status.MyCode.empty();
    // The order matters, since each limit bounds the next: a maximum of 0 becomes 10, then 15
    // invited becomes 10 and 12 claimed becomes 10. A maximum of at least 1 also keeps the clamp
    // range valid.
    status.MaxInvites = maxInvites < 1 ? DefaultMaxInvites : maxInvites;
    status.InvitedCount = std::clamp(invitedCount, 0, status.MaxInvites);
    status.ClaimedCount = std::clamp(claimedCount, 0, status.InvitedCount);
    status.DailyBonusGem = std::max(dailyBonusGem, 0);
    status.ClaimableCount = std::max(claimableCount, 0);
    status.ClaimReferralDeprecated = claimReferralDeprecated;
    const std::string_view message = TextRules::Trim(claimReferralMessage);
    status.ClaimReferralMessage = message.empty() ? DefaultClaimMessage : std::string(message);
    return status;
}

ReferralStatusSnapshot ReferralStatusParser::EmptyPlaceholder() {
    // The true flag makes ShouldRouteClaimToDaily hold for the placeholder too.
    return FromFields("", 0, DefaultMaxInvites, 0, 0, 0, true, "");
}

bool ReferralStatusParser::CanCopyCode(const ReferralStatusSnapshot& status) {
    return status.HasServerCode && !status.MyCode.empty();
}

bool ReferralStatusParser::ShouldRouteClaimToDaily(const ReferralStatusSnapshot& status) {
    return status.ClaimReferralDeprecated;
}

}  // namespace Hobnook::Save
