/*
 * Scores are changed in 64-bit arithmetic and clamped to 0 through the int maximum, so a sum past
 * the range saturates.
 */
#include "gameplay/kitchen/ScoreRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Hobnook::Gameplay::Kitchen {
namespace {

int ClampToScore(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

}  // namespace

int ScoreRules::AfterAward(int score, int reward) {
    return ClampToScore(std::int64_t{score} + std::max(reward, 0));
}

// A negative penalty counts as 0: 10 with -4 stays 10, while 3 with 5 stops at 0.
int ScoreRules::AfterPenalty(int score, int penalty) {
    return ClampToScore(std::int64_t{score} - std::max(penalty, 0));
}

int ScoreRules::ReplayScore(int recorded) {
    return std::max(recorded, 0);
}

bool ScoreRules::IsRed(TeamType team) {
    return team == TeamType::Red;
}

}  // namespace Hobnook::Gameplay::Kitchen
