#include "gameplay/maps/UgcCustomMapApplyPolicy.h"

namespace Hobnook::Gameplay::Maps {

bool UgcCustomMapApplyPolicy::ShouldReplaceOrderPoolFromDocument(int resolvedOrderPoolCount) {
    return resolvedOrderPoolCount > 0;
}

bool UgcCustomMapApplyPolicy::ShouldHideLocalBakedCounterChild(bool hasNetworkObject, bool isNetworkSpawned,
                                                               bool isSceneObject) {
    const bool spawnedAtRunTime = hasNetworkObject && isNetworkSpawned && !isSceneObject;
    return !spawnedAtRunTime;
}

}  // namespace Hobnook::Gameplay::Maps
