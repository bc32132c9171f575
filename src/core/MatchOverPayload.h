#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace Hobnook::Core {

// The end-of-match record the match scene hands to the shell.
struct MatchOverPayload {
    static constexpr std::int32_t MissingThreshold = std::numeric_limits<std::int32_t>::max();

    std::int32_t BlueScore = 0;
    std::int32_t RedScore = 0;
    std::int32_t Stars = 0;
    std::int32_t BlueDelivered = 0;
    std::int32_t BlueFailed = 0;
    std::int32_t RedDelivered = 0;
    std::int32_t RedFailed = 0;
    std::int32_t StarThreshold1 = MissingThreshold;
    std::int32_t StarThreshold2 = MissingThreshold;
    std::int32_t StarThreshold3 = MissingThreshold;
    std::int32_t PlayerCount = 1;
    bool IsPvp = false;
    bool IsRoundSummary = false;
    std::int32_t RoundIndex1Based = 1;
    std::int32_t TotalRounds = 1;
    std::string LevelId;

    // Player count and round numbers below 1 become 1.
    MatchOverPayload Normalized() const;

    // A co-operative result: Blue side only, thresholds missing, one player,
    // round 1 of 1, no level id.
    static MatchOverPayload FromLegacy(std::int32_t score, std::int32_t stars, std::int32_t delivered,
                                       std::int32_t failed);
};

}  // namespace Hobnook::Core
