/*
 * Decides who may play a user map: ids are compared to find the creator or an owner, and those
 * answers go in as plain flags, together with the price, to reach a decision. No state is kept
 * here; the caller holds the owned-id set, which MergeOwnedIds fills and IsOwned reads.
 */
#include "gameplay/maps/UgcMapOwnership.h"

#include <algorithm>

#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

UgcMapOwnership::MapPrice::MapPrice(std::int32_t gems, std::int32_t coins)
    : PriceGems(std::max(gems, 0)), PriceCoins(std::max(coins, 0)) {}

bool UgcMapOwnership::IsCreator(std::string_view creatorUserId, std::string_view localUid) {
    const std::string_view creator = MapText::Trim(creatorUserId);
    const std::string_view local = MapText::Trim(localUid);
    // Without the empty checks two blank ids would compare equal and name a creator.
    return !creator.empty() && !local.empty() &&
           Platform::Engine::AsciiText::EqualsIgnoringCase(creator, local);
}

bool UgcMapOwnership::IsOwned(const std::unordered_set<std::string>* ownedIds, std::string_view mapId) {
    if (ownedIds == nullptr || mapId.empty()) {
        return false;
    }
    if (ownedIds->contains(std::string(mapId))) {
        return true;
    }
    // The hash lookup above is exact, so "map-a" against a stored "Map-A" is found only by this
    // walk over the set.
    return std::any_of(ownedIds->begin(), ownedIds->end(), [mapId](const std::string& id) {
        return Platform::Engine::AsciiText::EqualsIgnoringCase(id, mapId);
    });
}

void UgcMapOwnership::MergeOwnedIds(std::unordered_set<std::string>* dest,
                                    const std::vector<std::string>* mapIds) {
    if (dest == nullptr || mapIds == nullptr) {
        return;
    }
    for (const std::string& id : *mapIds) {
        const std::string_view trimmed = MapText::Trim(id);
        if (!trimmed.empty()) {
            dest->insert(std::string(trimmed));
        }
    }
}

bool UgcMapOwnership::CanPlayWithoutBuy(const MapPrice& price, bool isCreator, bool isOwned) {
    return isCreator || isOwned || price.IsFree();
}

// Price is read last, so an owned map costing 9 coins reports owned, and a free map under an ad
// pass reports ad_pass. NeedsBuy is true in the final case alone.
UgcMapOwnership::AccessDecision UgcMapOwnership::EvaluatePlayAccess(const MapPrice& price, bool isCreator,
                                                                    bool isOwned, bool buySucceeded,
                                                                    bool hasAdPass) {
    if (isCreator) {
        return {true, false, ReasonCreator};
    }
    if (isOwned || buySucceeded) {
        return {true, false, ReasonOwned};
    }
    if (hasAdPass) {
        return {true, false, ReasonAdPass};
    }
    if (price.IsFree()) {
        return {true, false, ReasonFree};
    }
    return {false, true, ReasonPaidUnowned};
}

// A version of 0 or below counts as unknown, so 2 against 1 asks but 0 against 1 does not.
bool UgcMapOwnership::NeedsVersionConfirm(std::int32_t mapBuildVersion, std::int32_t appBuildVersion) {
    return mapBuildVersion > 0 && appBuildVersion > 0 && mapBuildVersion != appBuildVersion;
}

}  // namespace Hobnook::Gameplay::Maps
