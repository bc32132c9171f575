/*
 * Decides whether a stored claim record is well formed and what may be done with it now.
 * IsStructurallyValid checks the fields common to all records, then hands over to the click or the
 * rewarded rules. Evaluate runs that check first, then account, age and clock, and the first test
 * that settles the matter gives the answer. The functions hold no state, so the same arguments
 * give the same result.
 */
#include "ads/claims/PendingRewardClaimPolicy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/claims/PendingRewardClaimProvenance.h"
#include "ads/claims/PendingRewardClaimStates.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Ads {

namespace {

using Platform::Engine::AsciiText;
using Decision = PendingRewardClaimDecision;

bool IsBlank(std::string_view text) {
    return AsciiText::Trim(text).empty();
}

bool IsEligibleOrClaiming(std::string_view state) {
    return state == PendingRewardClaimStates::Eligible || state == PendingRewardClaimStates::Claiming;
}

// The eligible time a backgrounded click earns at the earliest.
std::int64_t EarliestEligible(std::int64_t backgroundedAtUtc) {
    // Saturating matters here: a huge stored time would otherwise wrap to a negative bound that
    // every eligible time passes.
    return PendingRewardClaimPolicy::SaturatingAdd(backgroundedAtUtc,
                                                   PendingRewardClaimPolicy::RecoveryDelaySeconds);
}

// A click record must keep displayed <= clicked <= backgrounded, with eligible at least the
// recovery delay later. Times that its state has not reached yet must still be 0, and a reward
// time is not allowed at all.
bool ClickRecordIsValid(const PendingRewardClaimRecord& record) {
    if (record.ClickedAtUtc < record.DisplayedAtUtc || record.RewardedAtUtc != 0) {
        return false;
    }
    if (record.State == PendingRewardClaimStates::Rewarded) {
        return false;
    }
    if (record.State == PendingRewardClaimStates::Clicked) {
        return record.BackgroundedAtUtc == 0 && record.EligibleAtUtc == 0;
    }
    // This also refuses a missing background time, since the click time is above 0 once the
    // display time has been checked.
    if (record.BackgroundedAtUtc < record.ClickedAtUtc) {
        return false;
    }
    if (record.State == PendingRewardClaimStates::Backgrounded) {
        return record.EligibleAtUtc == 0;
    }
    return record.EligibleAtUtc >= EarliestEligible(record.BackgroundedAtUtc);
}

// A rewarded record needs a reward time no earlier than its display and may only be Rewarded or
// Claiming. Click times are optional, but must be in order if present.
bool RewardedRecordIsValid(const PendingRewardClaimRecord& record) {
    if (record.RewardedAtUtc < record.DisplayedAtUtc) {
        return false;
    }
    if (record.State != PendingRewardClaimStates::Rewarded &&
        record.State != PendingRewardClaimStates::Claiming) {
        return false;
    }
    return PendingRewardClaimPolicy::OptionalClickOrderingIsValid(record);
}

}  // namespace

std::int64_t PendingRewardClaimPolicy::SaturatingAdd(std::int64_t value, std::int64_t addend) {
    std::int64_t sum = 0;
    // The sign of the addend tells which end was passed: max - 5 plus 10 gives max, min + 5 plus
    // -10 gives min.
    if (__builtin_add_overflow(value, addend, &sum)) {
        return addend > 0 ? std::numeric_limits<std::int64_t>::max()
                          : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

bool PendingRewardClaimPolicy::IsValidClaimId(std::string_view claimId) {
    if (claimId.size() != 32) {
        return false;
    }
    return std::all_of(claimId.begin(), claimId.end(),
                       [](char c) { return AsciiText::HexDigitValue(c).has_value(); });
}

// Here 0 means that a step never happened, and no later step may be set without the one before it:
// a background time without a click is refused, and so is an eligible time without a background
// time.
bool PendingRewardClaimPolicy::OptionalClickOrderingIsValid(const PendingRewardClaimRecord& record) {
    if (record.ClickedAtUtc == 0) {
        return record.BackgroundedAtUtc == 0 && record.EligibleAtUtc == 0;
    }
    if (record.ClickedAtUtc < record.DisplayedAtUtc) {
        return false;
    }
    if (record.BackgroundedAtUtc == 0) {
        return record.EligibleAtUtc == 0;
    }
    if (record.BackgroundedAtUtc < record.ClickedAtUtc) {
        return false;
    }
    return record.EligibleAtUtc == 0 || record.EligibleAtUtc >= EarliestEligible(record.BackgroundedAtUtc);
}

bool PendingRewardClaimPolicy::IsStructurallyValid(const PendingRewardClaimRecord& record) {
    if (record.SchemaVersion != SchemaVersion || IsBlank(record.Uid) || IsBlank(record.Placement) ||
        IsBlank(record.ProcessSessionId)) {
        return false;
    }
    if (!PendingRewardClaimProvenance::IsKnown(record.Provenance) ||
        !PendingRewardClaimStates::IsKnown(record.State)) {
        return false;
    }
    // Display times start above 0, which leaves 0 free to mean "not set" in the other times.
    if (record.DisplayedAtUtc <= 0 || !IsValidClaimId(record.ClaimId)) {
        return false;
    }
    if (record.ClickedAtUtc < 0 || record.BackgroundedAtUtc < 0 || record.EligibleAtUtc < 0 ||
        record.RewardedAtUtc < 0) {
        return false;
    }
    const bool isClick = record.Provenance == PendingRewardClaimProvenance::Click;
    if (record.ClockRollbackDetected && !isClick) {
        return false;
    }
    // Only a click that has already become eligible or is being claimed may carry the monotonic
    // proof of time away.
    if (record.AwayIntervalVerifiedByMonotonic && !(isClick && IsEligibleOrClaiming(record.State))) {
        return false;
    }
    return isClick ? ClickRecordIsValid(record) : RewardedRecordIsValid(record);
}

bool PendingRewardClaimPolicy::IsValidMonotonicDuration(std::optional<double> seconds) {
    return seconds.has_value() && std::isfinite(*seconds) && *seconds >= 0.0;
}

PendingRewardClaimPolicy::Evaluation PendingRewardClaimPolicy::Evaluate(
    const PendingRewardClaimRecord* record, std::string_view currentUid, std::int64_t nowUtcSeconds,
    std::optional<double> monotonicClaimAgeSeconds) {
    if (record == nullptr) {
        return {Decision::Missing, 0};
    }
    if (!IsStructurallyValid(*record)) {
        return {Decision::Invalid, 0};
    }
    // Tested before expiry, so another account's record is a mismatch however old it is. An empty
    // current uid matches no record.
    if (currentUid.empty() || record->Uid != currentUid) {
        return {Decision::AccountMismatch, 0};
    }
    // The monotonic age goes first because a device clock set back cannot hide it. Without a valid
    // duration, only the wall clock below decides on expiry.
    if (IsValidMonotonicDuration(monotonicClaimAgeSeconds) &&
        *monotonicClaimAgeSeconds >= static_cast<double>(TimeToLiveSeconds)) {
        return {Decision::Expired, 0};
    }
    // Now lies before the display, so the wall clock has gone back and proves nothing. Only a
    // click whose time away was verified monotonically may go on; even a rewarded claim waits.
    if (nowUtcSeconds < record->DisplayedAtUtc) {
        const bool vouched = record->AwayIntervalVerifiedByMonotonic && IsEligibleOrClaiming(record->State);
        return {vouched ? Decision::Eligible : Decision::Wait, 0};
    }
    if (nowUtcSeconds >= SaturatingAdd(record->DisplayedAtUtc, TimeToLiveSeconds)) {
        return {Decision::Expired, 0};
    }
    // Placed after the expiry tests, so a record with a detected rollback waits but can still
    // expire.
    if (record->ClockRollbackDetected) {
        return {Decision::Wait, 0};
    }
    // The state alone decides for a click; EligibleAtUtc is not compared with now here.
    if (record->Provenance == PendingRewardClaimProvenance::Rewarded || IsEligibleOrClaiming(record->State)) {
        return {Decision::Eligible, 0};
    }
    return {Decision::Wait, -1};
}

std::int32_t PendingRewardClaimPolicy::RecoveryBackoffSeconds(std::int32_t attemptCount,
                                                              std::int32_t serverRetryAfterSeconds) {
    // The wait doubles with each attempt: 2 seconds for attempt 1 or lower, then 4, 8, 16, 32, and
    // 64 from attempt 6 on, before the cap. Limiting the doublings also keeps the shift small for
    // any attempt count.
    const std::int32_t doublings = attemptCount <= 1 ? 0 : std::min(5, attemptCount - 1);
    const std::int32_t backoff = std::min(MaxBackoffSeconds, 2 * (1 << doublings));
    // The server's wait is applied after the cap, so it can exceed MaxBackoffSeconds; a negative
    // one counts as 0.
    return std::max(backoff, std::max(0, serverRetryAfterSeconds));
}

}  // namespace Hobnook::Ads
