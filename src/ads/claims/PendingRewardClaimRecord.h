#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Hobnook::Ads {

// The one reward claim that waits for the backend, as the save keeps it: one compact JSON
// object with its 18 keys always in the order of the fields below. The text comes back from
// the device on every run, so reading it is strict: a text that is too long, not one JSON
// object, or has a member of the wrong type is refused with a reason (unknown members are
// ignored, missing ones keep their defaults and are judged by the validity rules).
struct PendingRewardClaimRecord {
    // Far more than a real record needs (about 500 bytes).
    static constexpr std::size_t MaxTextBytes = 4096;

    std::int32_t SchemaVersion = 0;
    std::string Uid;
    std::string ClaimId;
    std::optional<std::string> SkinId;
    std::optional<std::string> MapId;
    bool MatchBonus = false;
    std::string Placement;
    std::string ProcessSessionId;
    std::string Provenance;
    std::int64_t DisplayedAtUtc = 0;
    std::int64_t ClickedAtUtc = 0;
    std::int64_t BackgroundedAtUtc = 0;
    std::int64_t EligibleAtUtc = 0;
    std::int64_t RewardedAtUtc = 0;
    std::string State;
    std::int32_t AttemptCount = 0;
    bool ClockRollbackDetected = false;
    bool AwayIntervalVerifiedByMonotonic = false;

    bool operator==(const PendingRewardClaimRecord& other) const = default;

    struct ParseResult;

    std::string ToJson() const;
    // Never throws.
    static ParseResult Parse(std::string_view text);
};

struct PendingRewardClaimRecord::ParseResult {
    std::optional<PendingRewardClaimRecord> record;
    // Why the text was refused; empty when it was read.
    std::string error;
};

}  // namespace Hobnook::Ads
