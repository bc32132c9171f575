/*
 * Builds end-of-match records and corrects their counts.
 */
#include "core/MatchOverPayload.h"

#include <algorithm>

namespace Hobnook::Core {

// Changes a copy and leaves scores, stars and thresholds as they are; a TotalRounds of 0 becomes
// 1, but RoundIndex1Based is not capped by TotalRounds.
MatchOverPayload MatchOverPayload::Normalized() const {
    MatchOverPayload payload = *this;
    payload.PlayerCount = std::max(1, payload.PlayerCount);
    payload.RoundIndex1Based = std::max(1, payload.RoundIndex1Based);
    payload.TotalRounds = std::max(1, payload.TotalRounds);
    return payload;
}

// Fields not set here keep their member defaults.
MatchOverPayload MatchOverPayload::FromLegacy(std::int32_t score, std::int32_t stars, std::int32_t delivered,
                                              std::int32_t failed) {
    MatchOverPayload payload;
    payload.BlueScore = score;
    payload.Stars = stars;
    payload.BlueDelivered = delivered;
    payload.BlueFailed = failed;
    return payload;
}

}  // namespace Hobnook::Core
