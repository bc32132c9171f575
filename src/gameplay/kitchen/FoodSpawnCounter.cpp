/*
 * Serves an ingredient from a crate: a new item into empty hands, or an ingredient added to what
 * the player holds. ServerInteract checks the crate's rule first and then picks one of the two
 * paths. Both report to analytics only after the manager has succeeded, and both play the dispense
 * sound when the ingredient is a plate.
 */
#include "gameplay/kitchen/FoodSpawnCounter.h"

#include <algorithm>

#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "platform/engine/Transform.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Kitchen {

void FoodSpawnCounter::ConfigureItemType(const std::string& type) {
    if (!type.empty()) {
        itemType = type;
    }
}

// One shared ingredient is enough. An empty rule matches nothing, so callers must ask
// IsConditional first.
bool FoodSpawnCounter::HeldMatchesRule(const KitchenObject& held) const {
    const TokenList tokens = held.IngredientTokens();
    return std::any_of(otherContainerRule.begin(), otherContainerRule.end(), [&tokens](const ItemTypeId& wanted) {
        return std::find(tokens.begin(), tokens.end(), wanted) != tokens.end();
    });
}

void FoodSpawnCounter::BroadcastPlateDispense(const KitchenPlayer& player) {
    PlayPlateDispenseSfxObserversRpc.Send(player.PlayerPosition());
}

void FoodSpawnCounter::ServerInteract(KitchenPlayer* player) {
    KitchenObjectManager* manager = BeginServerInteract(player);
    if (manager == nullptr) {
        return;
    }
    KitchenObject* held = manager->GetHeld(player);
    // A conditional crate gives nothing to empty hands, so only unconditional crates reach the
    // spawn below.
    if (IsConditional() && (held == nullptr || !HeldMatchesRule(*held))) {
        return;
    }
    if (held == nullptr) {
        SpawnItem(player);
        return;
    }
    // Saved before combining, because a successful combination can change the held item's type and
    // the report needs both.
    const std::string heldType = held->ObjectType.Value();
    if (!manager->TryAddIngredientToHeld(player, itemType)) {
        return;
    }
    // Fetched again, since combining may have replaced the held object; the report tolerates
    // finding none.
    const KitchenObject* after = manager->GetHeld(player);
    Telemetry::AnalyticsEvents::TrackIngredientCombined(
        heldType, itemType, after != nullptr ? after->ObjectType.Value() : std::string(),
        after != nullptr ? static_cast<int>(after->IngredientTokens().size()) : 0);
    if (itemType == PlateItemType) {
        BroadcastPlateDispense(*player);
    }
}

KitchenObject* FoodSpawnCounter::SpawnItem(KitchenPlayer* player) {
    KitchenObjectManager* manager = KitchenManager();
    // This method can be called without ServerInteract, so it checks the hands itself. It does not
    // check the crate's rule.
    if (manager == nullptr || player == nullptr || manager->HasHeld(player)) {
        return nullptr;
    }
    // A failed spawn returns null before any report or sound.
    KitchenObject* item = manager->SpawnToPlayer(player, itemType, {}, HolderPoint().Position());
    if (item == nullptr) {
        return nullptr;
    }
    Telemetry::AnalyticsEvents::TrackIngredientPickedFromSource(itemType, IsConditional(), player->ObjectId());
    if (itemType == PlateItemType) {
        BroadcastPlateDispense(*player);
    }
    return item;
}

void FoodSpawnCounter::OnPlateDispense() {
    KitchenFeelHooks::Current().PlayCue(KitchenCue::PlateDispense);
}

}  // namespace Hobnook::Gameplay::Kitchen
