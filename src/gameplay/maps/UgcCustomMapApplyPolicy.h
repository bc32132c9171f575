#pragma once

namespace Hobnook::Gameplay::Maps {

// What the custom-map applier changes when a user map replaces a level.
class UgcCustomMapApplyPolicy {
public:
    // A map's deliver rules replace the level's order pool only when at
    // least one of them named a dish the game knows.
    static bool ShouldReplaceOrderPoolFromDocument(int resolvedOrderPoolCount);

    // Counters baked into the level scene give way to the map's counters;
    // only a counter that the network spawned at run time stays visible.
    static bool ShouldHideLocalBakedCounterChild(bool hasNetworkObject, bool isNetworkSpawned,
                                                 bool isSceneObject);
};

}  // namespace Hobnook::Gameplay::Maps
