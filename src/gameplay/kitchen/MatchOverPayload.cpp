/*
 * Builds the end-of-match record from plain ints, taking over the level id by move. Only the
 * player count, round index and round total are raised to at least 1; scores, stars, order counts
 * and thresholds are stored as given.
 */
#include "gameplay/kitchen/MatchOverPayload.h"

#include <algorithm>

namespace Hobnook::Gameplay::Kitchen {

MatchOverPayload::MatchOverPayload(int blueScore, int redScore, int stars, int blueDelivered, int blueFailed,
                                   int redDelivered, int redFailed, int threshold1, int threshold2, int threshold3,
                                   int playerCount, bool isPvp, bool isRoundSummary, int roundIndex1Based,
                                   int totalRounds, std::string levelId)
    : BlueScore(blueScore),
      RedScore(redScore),
      Stars(stars),
      BlueDelivered(blueDelivered),
      BlueFailed(blueFailed),
      RedDelivered(redDelivered),
      RedFailed(redFailed),
      StarThreshold1(threshold1),
      StarThreshold2(threshold2),
      StarThreshold3(threshold3),
      PlayerCount(std::max(playerCount, 1)),
      IsPvp(isPvp),
      IsRoundSummary(isRoundSummary),
      RoundIndex1Based(std::max(roundIndex1Based, 1)),
      TotalRounds(std::max(totalRounds, 1)),
      LevelId(std::move(levelId)) {}

MatchOverPayload MatchOverPayload::FromLegacy(int score, int stars, int delivered, int failed) {
    // The score and order counts go to the blue side and red stays at 0. FromLegacy(120, 2, 6, 1)
    // gives BlueScore 120, Stars 2, BlueDelivered 6 and BlueFailed 1.
    return MatchOverPayload(score, 0, stars, delivered, failed, 0, 0, MissingThreshold, MissingThreshold,
                            MissingThreshold, 1, false, false, 1, 1, "");
}

}  // namespace Hobnook::Gameplay::Kitchen
