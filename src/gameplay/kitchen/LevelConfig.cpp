/*
 * Works out a level's star target by passing its own baseTargetScore to the shared kitchen math.
 */
#include "gameplay/kitchen/LevelConfig.h"

#include "gameplay/kitchen/KitchenGameplayMath.h"

namespace Hobnook::Gameplay::Kitchen {

int LevelConfig::GetStarTargetScore(int players, int star) const {
    return KitchenGameplayMath::StarTargetScore(baseTargetScore, players, star);
}

}  // namespace Hobnook::Gameplay::Kitchen
