/*
 * Keeps two process-wide maps: one from a player's network object id to a handle on its animator
 * driver, the other of washes waiting for a driver. A lookup tries the cache and then the
 * installed search, and caches what the search finds. A latched wash waits until a registration or
 * a flush reaches an enabled driver under the same id. Unregistering drops the cache entry but
 * leaves the latch, which is how a wash outlasts a rebuilt character.
 */
#include "gameplay/presentation/feel/FeelAnimationBridge.h"

#include <unordered_map>

#include "gameplay/presentation/feel/FeelAnimatorDriver.h"
#include "platform/engine/Handle.h"

namespace Hobnook::Gameplay::Feel {

namespace {

using DriverHandle = Platform::Engine::Handle<FeelAnimatorDriver>;

struct BridgeState {
    std::unordered_map<int, DriverHandle> animatorByObjectId;
    std::unordered_map<int, bool> pendingWashByObjectId;
    FeelAnimationBridge::DriverSearch search;
};

BridgeState& State() {
    static BridgeState state;
    return state;
}

bool IsUsable(const DriverHandle& driver) {
    return driver && driver->IsActiveAndEnabled();
}

// The id a driver is known by: its cache entry, else its spawned player's id.
int IdOfDriver(FeelAnimatorDriver* driver) {
    // The cache is scanned by handle, so a registered id wins over what the driver reports itself.
    // The result is -1 when neither knows it.
    const DriverHandle wanted(driver);
    for (const auto& [id, cached] : State().animatorByObjectId) {
        if (cached == wanted) {
            return id;
        }
    }
    return driver->SpawnedPlayerObjectId();
}

}  // namespace

void FeelAnimationBridge::SetDriverSearch(DriverSearch search) {
    State().search = std::move(search);
}

bool FeelAnimationBridge::HasDriverSearch() {
    return static_cast<bool>(State().search);
}

FeelAnimatorDriver* FeelAnimationBridge::FindPlayerAnimator(int playerNetworkObjectId) {
    if (playerNetworkObjectId < 0) {
        return nullptr;
    }
    BridgeState& state = State();
    auto cached = state.animatorByObjectId.find(playerNetworkObjectId);
    if (cached != state.animatorByObjectId.end()) {
        if (IsUsable(cached->second)) {
            return cached->second.Get();
        }
        // Dropping the entry here lets the search below offer a replacement instead of stopping at
        // a disabled driver.
        state.animatorByObjectId.erase(cached);
    }
    if (!state.search) {
        return nullptr;
    }
    const DriverHandle found(state.search(playerNetworkObjectId));
    if (!IsUsable(found)) {
        return nullptr;
    }
    state.animatorByObjectId[playerNetworkObjectId] = found;
    return found.Get();
}

void FeelAnimationBridge::RegisterPlayerAnimator(int playerNetworkObjectId, FeelAnimatorDriver* driver) {
    if (playerNetworkObjectId < 0 || driver == nullptr) {
        return;
    }
    // A later registration under the same id replaces the earlier driver, and a wash latched
    // meanwhile plays at once.
    State().animatorByObjectId[playerNetworkObjectId] = DriverHandle(driver);
    FlushPendingWash(playerNetworkObjectId, driver);
}

void FeelAnimationBridge::UnregisterPlayerAnimator(FeelAnimatorDriver* driver) {
    if (driver == nullptr) {
        return;
    }
    const DriverHandle wanted(driver);
    auto& map = State().animatorByObjectId;
    for (auto it = map.begin(); it != map.end(); ++it) {
        if (it->second == wanted) {
            map.erase(it);
            return;
        }
    }
}

void FeelAnimationBridge::LatchPendingWash(int playerNetworkObjectId) {
    if (playerNetworkObjectId >= 0) {
        State().pendingWashByObjectId[playerNetworkObjectId] = true;
    }
}

void FeelAnimationBridge::LatchPendingWashForDriver(FeelAnimatorDriver* driver) {
    if (driver == nullptr) {
        return;
    }
    // Call this before unregistering: afterwards the id can only come from the driver's spawned
    // player, and a -1 from there latches nothing.
    LatchPendingWash(IdOfDriver(driver));
}

void FeelAnimationBridge::FlushPendingWash(int playerNetworkObjectId, FeelAnimatorDriver* driver) {
    if (driver == nullptr || playerNetworkObjectId < 0 || !HasPendingWash(playerNetworkObjectId)) {
        return;
    }
    // The latch goes before the wash plays, so one latch gives one PlayWash call. A disabled
    // driver gets it put back for a later flush.
    State().pendingWashByObjectId.erase(playerNetworkObjectId);
    if (driver->IsActiveAndEnabled()) {
        driver->PlayWash();
    } else {
        LatchPendingWash(playerNetworkObjectId);
    }
}

void FeelAnimationBridge::FlushPendingWashForDriver(FeelAnimatorDriver* driver) {
    if (driver == nullptr) {
        return;
    }
    const int id = IdOfDriver(driver);
    if (id >= 0) {
        FlushPendingWash(id, driver);
    }
}

bool FeelAnimationBridge::HasPendingWash(int playerNetworkObjectId) {
    auto latch = State().pendingWashByObjectId.find(playerNetworkObjectId);
    return latch != State().pendingWashByObjectId.end() && latch->second;
}

void FeelAnimationBridge::ClearPendingWash(int playerNetworkObjectId) {
    State().pendingWashByObjectId.erase(playerNetworkObjectId);
}

// Waiting washes are forgotten too, while the installed search stays.
void FeelAnimationBridge::ClearPlayerAnimatorCache() {
    State().animatorByObjectId.clear();
    State().pendingWashByObjectId.clear();
}

}  // namespace Hobnook::Gameplay::Feel
