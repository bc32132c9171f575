#pragma once

#include <string_view>
#include <vector>

#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/TeamType.h"
#include "gameplay/replay/ReplayDocument.h"

namespace Hobnook::Gameplay::Kitchen {
class KitchenObjectManager;
struct OrderState;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Replay {

// What the kitchen, the orders and the players tell the recorder, turned
// into timeline events while a match is recorded. Every hook returns at
// once when nothing is recorded.
class ReplayRecorderHooks : public Kitchen::KitchenReplayHooks {
public:
    bool IsPlayback() const override;
    bool CanRecord() const override;

    void OnSpawn(const Kitchen::KitchenObject& item, const Vector3& position) override;
    void OnAttachToPlayer(const Kitchen::KitchenObject& item, const Kitchen::KitchenPlayer& player,
                          const Kitchen::KitchenHolderRef& origin) override;
    void OnAttachToCounter(const Kitchen::KitchenObject& item, const Kitchen::CounterBase& counter,
                           const Kitchen::KitchenHolderRef& origin, bool animated) override;
    void OnDelete(const Kitchen::KitchenObject& item, std::string_view reason) override;
    void OnFree(const Kitchen::KitchenObject& item) override;
    void OnCombineCue(const Kitchen::KitchenObject* first, const Kitchen::KitchenObject* second,
                      std::string_view output, const Vector3& position) override;
    void OnThrowStart(const Kitchen::KitchenObject& item, const Kitchen::KitchenPlayer& thrower,
                      const Vector3& origin, const Vector3& direction) override;
    void OnThrowResolve(const Kitchen::KitchenObject& item, std::string_view kind,
                        const Kitchen::CounterBase& counter) override;
    void OnPlateAdded(const Kitchen::KitchenObject& item) override;

    // The player's recorder: "interact", "chop" or "dash" of a player (by
    // network object id), with the counter (-1 none).
    static void OnPlayerAction(std::string_view kind, int playerObjectId, int counterId);
    static void OnOrderCreated(const Kitchen::OrderState& order);
    static void OnOrderRemoved(int orderId, Kitchen::TeamType team, bool completed);

    static ReplayJson CounterRef(const Kitchen::CounterBase* counter);
    static ReplayJson PlayerRef(const Kitchen::KitchenPlayer* player);
    static ReplayJson HolderRefOf(const Kitchen::KitchenObject* item);
    static ReplayJson RefOfOrigin(const Kitchen::KitchenObject& item, const Kitchen::KitchenHolderRef& origin);
    // The items on counters and in hands, for the initial snapshot.
    static std::vector<ReplayKitchenSnapshotEntry> CaptureKitchenSnapshot(Kitchen::KitchenObjectManager* kitchen);
    static ReplayKitchenSnapshotEntry Entry(const Kitchen::KitchenObject& item, const ReplayJson& holder);

private:
    static bool Recording();
};

}  // namespace Hobnook::Gameplay::Replay
