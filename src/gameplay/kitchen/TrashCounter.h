#pragma once

#include "gameplay/kitchen/CounterBase.h"
#include "platform/netcode/ObserversRpc.h"

namespace Hobnook::Gameplay::Kitchen {

// The bin: a held item, or one a belt pushes on, is removed with the shrink
// effect. It never combines.
class TrashCounter : public CounterBase {
public:
    Platform::Netcode::ObserversRpc<Vector3> TrashJuiceObserversRpc{
        this, "TrashJuiceObserversRpc", [this](const Vector3& position) { OnTrashJuice(position); }};

    bool CanBeMergeCounter() const override { return false; }
    void ServerInteract(KitchenPlayer* player) override;
    void OnObjectPlaced(KitchenObject& item) override;

private:
    void Trash(KitchenObject* item, const Vector3& position, int actorPeerId);
    void OnTrashJuice(const Vector3& position);
};

}  // namespace Hobnook::Gameplay::Kitchen
