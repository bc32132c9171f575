#pragma once

#include <cstdint>

namespace Hobnook::DevServer {

// Whether a rewarded-ad claim may be granted now. The counts are of one UTC
// day; a claim of a later day starts them again.
class AdClaimRules {
public:
    struct Counts {
        // Unix seconds of the last claim that started the cooldown; 0 for none.
        std::int64_t LastClaim = 0;
        std::int64_t ClaimsToday = 0;
        std::int64_t ClickRecoveriesToday = 0;
    };
    struct Limits {
        std::int64_t CooldownSeconds = 300;
        std::int64_t DailyLimit = 20;
        std::int64_t ClickRecoveryDailyLimit = 3;
    };
    struct Claim {
        bool ClickRecovery = false;
        // A match bonus while the configuration exempts those from the cooldown.
        bool CooldownExempt = false;
    };
    enum class Verdict { Granted, CooldownActive, DailyLimitReached, ClickRecoveryLimitReached };
    struct Decision {
        Verdict Outcome = Verdict::Granted;
        // Whole seconds until the cooldown ends (at least 1); 0 unless cooling down.
        std::int64_t RetryAfterSeconds = 0;
    };

    // The stored counts as they stand on today: zero on a later day.
    static Counts OnDay(const Counts& stored, std::int64_t storedDay, std::int64_t today);
    // The daily cap first, then the click-recovery cap, then the cooldown.
    static Decision Decide(const Counts& today, const Limits& limits, const Claim& claim, std::int64_t now);
    // The counts after a granted claim.
    static Counts AfterGrant(const Counts& today, const Claim& claim, std::int64_t now);
};

}  // namespace Hobnook::DevServer
