#pragma once

#include <cstdint>
#include <string>

namespace Hobnook::Gameplay::Kitchen {

// The end-of-match record the HUD hands to the app shell.
struct MatchOverPayload {
    static constexpr std::int32_t MissingThreshold = 2147483647;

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

    MatchOverPayload() = default;
    // Clamps the player count and the round numbers to at least 1.
    MatchOverPayload(int blueScore, int redScore, int stars, int blueDelivered, int blueFailed, int redDelivered,
                     int redFailed, int threshold1, int threshold2, int threshold3, int playerCount, bool isPvp,
                     bool isRoundSummary, int roundIndex1Based, int totalRounds, std::string levelId);

    // A co-op record from the four numbers of older callers.
    static MatchOverPayload FromLegacy(int score, int stars, int delivered, int failed);

    bool operator==(const MatchOverPayload&) const = default;
};

}  // namespace Hobnook::Gameplay::Kitchen
