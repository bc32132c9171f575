#include "AdClaimRules.h"

namespace Hobnook::DevServer {

AdClaimRules::Counts AdClaimRules::OnDay(const Counts& stored, std::int64_t storedDay, std::int64_t today) {
    if (storedDay == today) {
        return stored;
    }
    // The cooldown runs across midnight; only the day's counts start again.
    return {stored.LastClaim, 0, 0};
}

AdClaimRules::Decision AdClaimRules::Decide(const Counts& today, const Limits& limits, const Claim& claim,
                                            std::int64_t now) {
    if (today.ClaimsToday >= limits.DailyLimit) {
        return {Verdict::DailyLimitReached, 0};
    }
    if (claim.ClickRecovery && today.ClickRecoveriesToday >= limits.ClickRecoveryDailyLimit) {
        return {Verdict::ClickRecoveryLimitReached, 0};
    }
    if (!claim.CooldownExempt && today.LastClaim > 0 && limits.CooldownSeconds > 0) {
        const std::int64_t elapsed = now - today.LastClaim;
        // A clock that went back counts as no time passed.
        const std::int64_t waited = elapsed < 0 ? 0 : elapsed;
        if (waited < limits.CooldownSeconds) {
            return {Verdict::CooldownActive, limits.CooldownSeconds - waited};
        }
    }
    return {Verdict::Granted, 0};
}

AdClaimRules::Counts AdClaimRules::AfterGrant(const Counts& today, const Claim& claim, std::int64_t now) {
    Counts next = today;
    next.ClaimsToday += 1;
    next.ClickRecoveriesToday += claim.ClickRecovery ? 1 : 0;
    // An exempt match bonus neither waits for the cooldown nor starts it.
    if (!claim.CooldownExempt) {
        next.LastClaim = now;
    }
    return next;
}

}  // namespace Hobnook::DevServer
