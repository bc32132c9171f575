#pragma once

#include <functional>

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Feel {

class FeelAnimatorDriver;

// Finds a player's animator driver by network object id and remembers washes
// that could not be shown yet: a wash started while the player's driver is
// away (a skin swap rebuilding the character, say) is latched under the id and
// shown as soon as the driver is back. Works with or without a feel service;
// the maps outlive scenes. Negative ids never enter them.
class FeelAnimationBridge {
public:
    // Looks among the players for the one with this id and returns the first
    // active animator driver under it, or null.
    using DriverSearch = std::function<FeelAnimatorDriver*(int)>;
    static void SetDriverSearch(DriverSearch search);
    static bool HasDriverSearch();

    static FeelAnimatorDriver* FindPlayerAnimator(int playerNetworkObjectId);
    static void RegisterPlayerAnimator(int playerNetworkObjectId, FeelAnimatorDriver* driver);
    static void UnregisterPlayerAnimator(FeelAnimatorDriver* driver);
    static void LatchPendingWash(int playerNetworkObjectId);
    static void LatchPendingWashForDriver(FeelAnimatorDriver* driver);
    static void FlushPendingWash(int playerNetworkObjectId, FeelAnimatorDriver* driver);
    static void FlushPendingWashForDriver(FeelAnimatorDriver* driver);
    static bool HasPendingWash(int playerNetworkObjectId);
    static void ClearPendingWash(int playerNetworkObjectId);
    static void ClearPlayerAnimatorCache();
};

}  // namespace Hobnook::Gameplay::Feel
