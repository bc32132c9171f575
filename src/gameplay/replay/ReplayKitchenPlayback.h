#pragma once

#include <map>
#include <string>
#include <vector>

#include "gameplay/replay/ReplayDocument.h"
#include "platform/engine/Handle.h"

namespace Hobnook::Gameplay::Kitchen {
class KitchenObject;
class KitchenObjectManager;
class OrderService;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Replay {

// Turns recorded kitchen, order and player-action events back into
// operations on the live kitchen of a playback host. One per playback; it
// remembers which live item stands for which recorded replay id.
class ReplayKitchenPlayback {
public:
    // The kitchen and the order service to drive; by default the scene's
    // own once their server side is up.
    ReplayKitchenPlayback();
    ReplayKitchenPlayback(Kitchen::KitchenObjectManager* kitchen, Kitchen::OrderService* orders);

    static Kitchen::KitchenObjectManager* Manager();
    bool IsReady() const;

    void ClearWorld();
    void RestoreSnapshot(const std::vector<ReplayKitchenSnapshotEntry>& entries);
    ReplayVec3 HolderWorldPosition(const ReplayJson* reference, const ReplayVec3& fallback) const;
    Kitchen::KitchenObject* SpawnTracked(int replayId, const std::string& type, const std::vector<std::string>& tokens,
                                         const ReplayVec3& position);
    void AttachTo(Kitchen::KitchenObject* item, const ReplayJson* reference, bool snap);
    static bool HandlesEventType(std::string_view type);
    void Apply(const ReplayTimelineEvent& event);
    Kitchen::KitchenObject* Find(int replayId);

private:
    Kitchen::KitchenObjectManager* Kitchen() const;
    Kitchen::OrderService* Orders() const;
    void Forget(int replayId);
    void DespawnOther(Kitchen::KitchenObject* other, const Kitchen::KitchenObject* keep);

    void ApplySpawn(const ReplayJson& payload);
    void ApplyAttach(const ReplayJson& payload);
    void ApplyDelete(const ReplayJson& payload);
    void ApplyFree(const ReplayJson& payload);
    void ApplyReplace(const ReplayJson& payload);
    void ApplyMerge(const ReplayJson& payload);
    void ApplyThrowStart(const ReplayJson& payload);
    void ApplyOrderCreated(const ReplayJson& payload);
    void ApplyOrderRemoved(const ReplayJson& payload);
    void ApplyPlayerAction(std::string_view type, const ReplayJson& payload);

    bool _defaults = true;
    Kitchen::KitchenObjectManager* _kitchen = nullptr;
    Kitchen::OrderService* _orders = nullptr;
    std::map<int, Platform::Engine::Handle<Kitchen::KitchenObject>> _items;
};

}  // namespace Hobnook::Gameplay::Replay
