#pragma once

#include <string>
#include <vector>

#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/ItemTypeId.h"
#include "platform/netcode/ObserversRpc.h"

namespace Hobnook::Gameplay::Kitchen {

// An ingredient crate. It never holds an item: it hands a new item of its
// type into empty hands, or adds its ingredient to a held item when the
// recipe book allows the combination. A conditional crate serves only a held
// item that already carries one of its listed ingredients.
class FoodSpawnCounter : public CounterBase {
public:
    ItemTypeId itemType = "bread";
    std::vector<ItemTypeId> otherContainerRule;

    Platform::Netcode::ObserversRpc<Vector3> PlayPlateDispenseSfxObserversRpc{
        this, "PlayPlateDispenseSfxObserversRpc", [](const Vector3&) { OnPlateDispense(); }};

    const ItemTypeId& ItemType() const { return itemType; }
    // An empty type keeps the current one.
    void ConfigureItemType(const std::string& type);
    KitchenObject* SpawnItem(KitchenPlayer* player);

    bool CanBeMergeCounter() const override { return false; }
    bool AcceptsPlacement() const override { return false; }
    void ServerInteract(KitchenPlayer* player) override;
    KitchenGameplayMath::ThrowCounterKind ThrowKind() const override {
        return KitchenGameplayMath::ThrowCounterKind::FoodSpawn;
    }

protected:
    bool IsConditional() const { return !otherContainerRule.empty(); }
    bool HeldMatchesRule(const KitchenObject& held) const;
    void BroadcastPlateDispense(const KitchenPlayer& player);

private:
    static void OnPlateDispense();
};

}  // namespace Hobnook::Gameplay::Kitchen
