/*
 * Works out from plain numbers what a result unlocks and whether to send it; it keeps no state, so
 * the caller supplies the last submission.
 */
#include "gameplay/kitchen/progression/LevelProgressionPolicy.h"

namespace Hobnook::Gameplay::Kitchen {

bool LevelProgressionPolicy::IsPass(int stars) {
    return stars >= PassingStars;
}

int LevelProgressionPolicy::ResolveUnlockedLevel(int levelIndex1Based, int stars, int coopLevelCount) {
    if (coopLevelCount <= 0 || stars <= 0) {
        return 0;
    }
    // With 5 levels, level 4 unlocks 5, while level 5 has no successor.
    if (levelIndex1Based <= 0 || levelIndex1Based >= coopLevelCount) {
        return 0;
    }
    return levelIndex1Based + 1;
}

bool LevelProgressionPolicy::ShouldSubmit(int levelIndex1Based, int stars, int lastSubmittedLevel,
                                          int lastSubmittedStars) {
    if (levelIndex1Based <= 0 || stars <= 0) {
        return false;
    }
    return levelIndex1Based != lastSubmittedLevel || stars > lastSubmittedStars;
}

}  // namespace Hobnook::Gameplay::Kitchen
