#pragma once

#include "gameplay/kitchen/KitchenActionType.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/SyncVar.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Kitchen {

class BalanceConfig;
class KitchenObject;
class KitchenObjectManager;
class KitchenPlayer;

// The base of every station: where its item sits, which item that is (on the
// server), its container id, and the choices each kind of station makes
// about the items the object manager brings it. Counters change items only
// through the object manager; their own state is server-written.
class CounterBase : public Platform::Netcode::NetworkBehaviour {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;

    // Tuning; without it the defaults apply (reach 6 m and the rest).
    const BalanceConfig* config = nullptr;
    // Where an item sits; the counter's own transform when unset.
    Transform* holderPoint = nullptr;
    // Stable id of the counter; a negative one asks the registry for one.
    int containerId = -1;
    // The id the server's registry settled on, so a client's copy of a counter
    // spawned at run time (a user map's) answers to the same id.
    Platform::Netcode::SyncVar<std::int32_t> SyncedContainerId{this, -1};

    CounterBase();

    Transform& HolderPoint() const;
    bool HasObject() const { return CurrentObject() != nullptr; }
    KitchenObject* CurrentObject() const { return _current.Get(); }
    // The object manager of this counter's peer, or nullptr.
    KitchenObjectManager* KitchenManager() const;
    bool AllowsPlacementOf(const KitchenObject& held) const { return CanAcceptPlacement(held); }
    bool OutlineShown() const { return _outlineShown; }
    // The player's target highlight (and a food source's floating model).
    void SetOutline(bool on);

    // Gives the counter its outline.
    void Awake() override;

    void ServerSetObject(KitchenObject* item);
    void ServerClearObject();
    KitchenObject* ReplaceCurrentObject(const std::string& newType);

    virtual bool CanBeMergeCounter() const { return true; }
    virtual bool AcceptsPlacement() const { return true; }
    virtual bool CanAcceptPlacement(const KitchenObject& held) const {
        (void)held;
        return AcceptsPlacement();
    }
    virtual bool IsCombineReverse() const { return false; }
    virtual bool RunsLocalTickInReplay() const { return false; }
    virtual void ServerInteract(KitchenPlayer* player);
    virtual void ServerChop(KitchenPlayer* player);
    virtual void OnObjectPlaced(KitchenObject& item);
    virtual void ServerTick(float dt);
    // Whether ServerTick has work in the station's present state (something
    // cooking, chopping, a timer running). A station without any lets the
    // frame loop pass it by until something can give it work: an item set on
    // it or taken off, the server starting on it, being enabled again, or the
    // station's own WakeServerTick where its work begins. A station that
    // overrides ServerTick overrides this with it.
    virtual bool NeedsServerTick() const { return false; }

    // How a thrown item is received here, and the station action that
    // decides whether an empty station takes it.
    virtual KitchenGameplayMath::ThrowCounterKind ThrowKind() const {
        return KitchenGameplayMath::ThrowCounterKind::Default;
    }
    virtual KitchenActionType StationAction() const { return KitchenActionType::None; }
    // Sinks keep a plate stock that the shared plate economy counts.
    virtual bool IsSink() const { return false; }
    virtual KitchenGameplayMath::PlateCounts SinkPlateStock() const { return {}; }
    virtual void ServerApplySharedPlateSeed(bool isPrimary) { (void)isPrimary; }

    void OnStartServer() override;
    void OnStopServer() override;
    void Update() override;

protected:
    const BalanceConfig& Tuning() const;
    // The server check every server-side entry starts with.
    bool GuardServer(const char* operation) const;
    // The player stands within the pickup reach of the holder point.
    bool PlayerInReach(const KitchenPlayer& player) const;
    // The opening of every interaction: on the server, with a manager and a
    // player within reach. The manager, or nullptr when the player is refused.
    KitchenObjectManager* BeginServerInteract(const KitchenPlayer* player) const;
    // Has Update call ServerTick again from this frame on (see NeedsServerTick).
    void WakeServerTick();

private:
    Platform::Engine::Handle<KitchenObject> _current;
    bool _outlineShown = false;
};

}  // namespace Hobnook::Gameplay::Kitchen
