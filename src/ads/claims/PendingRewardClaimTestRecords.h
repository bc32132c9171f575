/*
 * Supplies the claim tests with fixed ids, one display time and ready-made click and reward
 * records. Both builders start from BaseCandidate and add the state, provenance and time of their
 * own event, so a test changes just the field it is about.
 */
#pragma once

#include <cstdint>
#include <string>

#include "ads/claims/PendingRewardClaimRecord.h"

namespace Hobnook::Ads::Testing {

// Records as the ads manager fills them, for the claim tests.
inline constexpr std::int64_t DisplayedAt = 1'700'000'000;
// 32 hexadecimal digits in mixed case; tests shorten or alter such an id to get an invalid one.
inline constexpr const char* ClaimA = "0123456789abcdef0123456789ABCDEF";
inline constexpr const char* ClaimB = "fedcba9876543210fedcba9876543210";
inline constexpr const char* RunOne = "11111111111111111111111111111111";
// Records are built with RunOne, so passing this id plays a later run.
inline constexpr const char* RunTwo = "22222222222222222222222222222222";

inline PendingRewardClaimRecord BaseCandidate(const std::string& claimId = ClaimA) {
    PendingRewardClaimRecord record;
    record.SchemaVersion = 1;
    record.Uid = "user-1";
    record.ClaimId = claimId;
    record.SkinId = "duck.chef";
    record.Placement = "rewarded_default";
    record.ProcessSessionId = RunOne;
    record.DisplayedAtUtc = DisplayedAt;
    return record;
}

inline PendingRewardClaimRecord ClickCandidate(const std::string& claimId = ClaimA,
                                               std::int64_t clickedAt = DisplayedAt + 5) {
    PendingRewardClaimRecord record = BaseCandidate(claimId);
    record.State = "clicked";
    record.Provenance = "click";
    record.ClickedAtUtc = clickedAt;
    return record;
}

// Leaves the click time unset, so a click time found after a promotion must come from the stored
// record.
inline PendingRewardClaimRecord RewardCandidate(const std::string& claimId = ClaimA,
                                                std::int64_t rewardedAt = DisplayedAt + 30) {
    PendingRewardClaimRecord record = BaseCandidate(claimId);
    record.State = "rewarded";
    record.Provenance = "rewarded";
    record.RewardedAtUtc = rewardedAt;
    return record;
}

}  // namespace Hobnook::Ads::Testing
