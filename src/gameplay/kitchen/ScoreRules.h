#pragma once

#include "gameplay/kitchen/TeamType.h"

namespace Hobnook::Gameplay::Kitchen {

// Score arithmetic: rewards and penalties are never negative and a score is
// never below 0 (nor beyond the int range).
class ScoreRules {
public:
    static int AfterAward(int score, int reward);
    static int AfterPenalty(int score, int penalty);
    static int ReplayScore(int recorded);
    // Every team value other than Red scores for Blue.
    static bool IsRed(TeamType team);
};

}  // namespace Hobnook::Gameplay::Kitchen
