#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "ads/claims/PendingRewardClaimDecision.h"
#include "ads/claims/PendingRewardClaimRecord.h"

namespace Hobnook::Ads {

// The pure rules of the pending reward claim: which records make sense, what may be done with
// one now, and how long a failed claim waits before the next try. Times are unix seconds (UTC)
// unless named otherwise; sums of stored times saturate instead of overflowing.
class PendingRewardClaimPolicy {
public:
    static constexpr std::int32_t SchemaVersion = 1;
    // A click counts only when the player then stayed away from the game this long.
    static constexpr std::int64_t RecoveryDelaySeconds = 10;
    static constexpr std::int64_t TimeToLiveSeconds = 172800;
    static constexpr std::int32_t MaxBackoffSeconds = 60;

    struct Evaluation {
        PendingRewardClaimDecision decision = PendingRewardClaimDecision::Missing;
        // -1 while a click waits for the app to be left and resumed (no time known), else 0.
        std::int64_t waitSeconds = 0;
    };

    static bool IsStructurallyValid(const PendingRewardClaimRecord& record);
    // Exactly 32 hexadecimal digits, either case.
    static bool IsValidClaimId(std::string_view claimId);
    // The click, background and eligible times of a rewarded record agree with each other.
    static bool OptionalClickOrderingIsValid(const PendingRewardClaimRecord& record);

    // First match wins: missing, invalid, another account (ordinal; an empty current uid
    // differs too), monotonic age past the lifetime, a wall clock before the display (eligible
    // only when the monotonic clock vouched for the away time), wall-clock age past the
    // lifetime, a detected rollback, then the state.
    static Evaluation Evaluate(const PendingRewardClaimRecord* record, std::string_view currentUid,
                               std::int64_t nowUtcSeconds,
                               std::optional<double> monotonicClaimAgeSeconds = std::nullopt);

    // Present, finite and not negative.
    static bool IsValidMonotonicDuration(std::optional<double> seconds);

    // 2 s for the first two attempts, doubling to 60 s from the sixth; a longer server
    // retry-after wins (a negative one counts as 0).
    static std::int32_t RecoveryBackoffSeconds(std::int32_t attemptCount,
                                               std::int32_t serverRetryAfterSeconds);

    // A replayed claim was honoured before, so its cooldown already ran.
    static bool ShouldStartFreshCooldown(bool claimReplayed) { return !claimReplayed; }

    static std::int64_t SaturatingAdd(std::int64_t value, std::int64_t addend);
};

}  // namespace Hobnook::Ads
