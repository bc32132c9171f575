#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/KitchenObjectState.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"
#include "platform/netcode/NetworkBehaviour.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/SyncList.h"
#include "platform/netcode/SyncVar.h"

namespace Platform::Engine {
class GameObject;
class Transform;
}  // namespace Platform::Engine

namespace Hobnook::Gameplay::Kitchen {

class BalanceConfig;
class CounterBase;
class KitchenObjectCatalog;
class KitchenPlayer;
struct KitchenSweepHit;

// The body a kitchen item flies with on the server while thrown; kinematic
// the rest of the time, and always kinematic on clients.
struct KitchenItemBody {
    Platform::Engine::Vector3 velocity;
    Platform::Engine::Vector3 angularVelocity;
    float mass = 0.1f;
    bool kinematic = true;
    bool detectCollisions = true;
    bool colliderEnabled = false;
};

// The networked component of every kitchen item. The server owns its truth
// (type, ingredient tokens, place, holder, rest pose) and the object manager
// decides every move; every peer turns the replicated state into motion on
// its own: a carried item follows its holder's hand, a placed or caught one
// hops into place, a thrown one flies (the server's body on the host, a
// local arc on other clients) and a moved rest pose is glided to. The item's
// transform itself is not replicated.
class KitchenObject : public Platform::Netcode::NetworkBehaviour {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using Transform = Platform::Engine::Transform;

    static constexpr float ReconcileSeconds = 0.2f;
    static constexpr float GlideMinDistanceSq = 0.25f;
    static constexpr float UnconfirmedThrowSeconds = 1.0f;
    static constexpr float RestingSpeedSq = 0.0025f;

    // References set on the item's template. Without config the tuning
    // defaults apply everywhere, the throw included.
    const BalanceConfig* config = nullptr;
    const KitchenObjectCatalog* catalog = nullptr;
    Transform* visual = nullptr;
    Transform* placeholderMesh = nullptr;

    // Synced by the server, in this order.
    Platform::Netcode::SyncVar<std::string> ObjectType{this};
    Platform::Netcode::SyncList<std::string> Ingredients{this};
    Platform::Netcode::SyncVar<KitchenObjectState> State{this, KitchenObjectState::Carried};
    Platform::Netcode::SyncVar<std::int32_t> HolderId{this, -1};
    Platform::Netcode::SyncVar<Vector3> RestPosition{this};
    Platform::Netcode::SyncVar<Quaternion> RestRotation{this, Quaternion::Identity()};

    // Broadcasts, in this order.
    Platform::Netcode::ObserversRpc<Vector3> CarryDispenseHopObserversRpc{
        this, "CarryDispenseHopObserversRpc", [this](const Vector3& hopStart) { OnCarryDispenseHop(hopStart); }};
    Platform::Netcode::ObserversRpc<Vector3, Vector3> ThrowObserversRpc{
        this, "ThrowObserversRpc",
        [this](const Vector3& origin, const Vector3& initialVelocity) { OnObservedThrow(origin, initialVelocity); }};

    // Server bookkeeping, never synced; the manager counts the timers.
    bool IsDestroying() const { return _isDestroying; }
    float FreeElapsed = -1.0f;
    float ThrownElapsed = -1.0f;
    std::int32_t ThrownById = -1;
    float AttachCooldown = 0.0f;
    float ThrowAttachLockout = 0.0f;
    Vector3 BumpPrevPosition;
    std::int32_t ReplayId = -1;

    KitchenObject();

    void Awake() override;
    void OnStartNetwork() override;
    void OnStopNetwork() override;
    void Update() override;
    void LateUpdate() override;

    // ---- server operations (each warns and does nothing off the server) ----
    void ServerInitialize(const ItemTypeId& objectType, const TokenList& ingredients);
    void ServerAddPlate();
    void ServerSetIngredientsForReplay(const TokenList& ingredients);
    void ServerSetHeldOrPlaced();
    void ServerPublishRestPose();
    void ServerPublishRestPose(const Vector3& position, const Quaternion& rotation);
    void ServerStartThrow(const Vector3& origin, const Vector3& direction);
    void ServerBecomeFree();
    void ServerPrepareDestroyVisual();
    void ServerBeginCarryDispenseHop(const Vector3& hopStartWorld);
    bool ServerIsResting() const;
    // The body touched something while dynamic: a counter, or (nullptr) a
    // wall or the floor.
    void ServerOnContact(CounterBase* contactCounter);

    // ---- queries ----
    bool HasPlate() const;
    TokenList IngredientTokens() const { return Ingredients.ToVector(); }
    Transform& VisualRoot() const;
    bool IsAttachAnimating() const { return _attachAnimating; }
    bool IsFlyingLocally() const { return _localFlight; }
    bool IsGliding() const { return _reconcileT >= 0.0f; }
    KitchenItemBody& Body() { return _body; }
    const KitchenItemBody& Body() const { return _body; }
    Vector3 BoxSize() const { return _boxSize; }
    KitchenPlayer* ResolveHolder();
    // The model built for the current type (none for a placeholder) and the plate model.
    Platform::Engine::GameObject* RealModel() const { return _realModel.Get(); }
    Transform* PlateVisual() const;
    bool HasPendingAssemblyJuice() const { return _assemblyJuicePending; }
    bool IsAssemblyRevealActive() const { return _assemblyRevealActive; }
    int DustRingCount() const { return _dustRings; }

    // ---- presentation, any peer ----
    void PresentationBeginCarryAttachHop(const Vector3& hopStartWorld);
    void PresentationBeginPlaceAttachHop(bool dustRing);
    void OwnerPredictThrow(const Vector3& origin, const Vector3& direction);
    void MarkDestroyingLocal();
    void ApplyDestroyingPresentation();
    void PresentationPlayAssemblyJuice(const TokenList& newTokens, bool completeFlip);
    // The always-on outline of the item's model; run once at creation.
    void EnsureFoodOutline();

    // ---- the item's look ----
    void RebuildVisual(const ItemTypeId& objectType);
    void RefreshPlateVisual();
    void RefreshIngredientVisual();

private:
    bool GuardServer(const char* operation) const;
    void ResetForSpawn();
    void ApplyState(KitchenObjectState state);
    void OnStateChanged(KitchenObjectState previous, KitchenObjectState next);
    void OnHolderChanged(std::int32_t next);
    void OnRestPositionChanged();
    void OnObjectTypeChanged(const std::string& previous, const std::string& next);
    void OnCarryDispenseHop(const Vector3& hopStart);
    void OnObservedThrow(const Vector3& origin, const Vector3& initialVelocity);

    void BeginAttachMotion(bool toHolder, bool dustRing);
    void CancelAttachMotion(bool resetScale);
    void AdvanceAttachMotion(float dt);
    void FinishAttachMotion();
    Vector3 AttachEndPosition();
    Quaternion AttachEndRotation();
    void SpawnArmedDustRing(const Vector3& position);
    void StartGlide();
    void StepGlide(float dt);
    void StepLocalFlight(float dt);
    std::optional<KitchenSweepHit> SweepOwnBox(const Vector3& step, float travel) const;
    void StartLocalFlight(const Vector3& origin, const Vector3& velocity);
    void EndLocalFlight() { _localFlight = false; }
    void ZeroVelocitiesWhenDynamic();
    Vector3 ThrowDirection(const Vector3& direction) const;
    Vector3 ThrowImpulse(const Vector3& direction) const;
    Transform* VisualPartsRoot() const;
    void PlayPlateAddJuice();
    void BeginAssemblyReveal(const TokenList& newTokens, bool completeFlip);
    void CaptureAssemblyRests(Transform& parts);
    void ApplyAssemblyRevealIntent(Transform& parts, const std::vector<std::string>& matchedNames);
    bool IsDrivenByReveal(Transform& part) const;
    void SnapPartToRest(Transform& part) const;
    void SetEntrancePose(Transform& part, bool extra) const;
    std::vector<std::string> RevealExtras(Transform& parts, const std::vector<std::string>& matchedNames) const;
    bool TryStartAssemblyInsert(Transform& parts);
    void OnAssemblyInsertComplete();
    void EndAssemblyReveal();
    void CancelAssemblyRevealMotion(bool clearPending);

    KitchenItemBody _body;
    Vector3 _boxSize{1.0f, 0.23f, 1.0f};
    bool _isDestroying = false;
    bool _networkStarted = false;
    Platform::Engine::Handle<KitchenPlayer> _holder;

    bool _localFlight = false;
    Vector3 _flightVelocity;
    float _flightTime = 0.0f;
    Vector3 _reconcileFrom;
    float _reconcileT = -1.0f;

    bool _attachAnimating = false;
    bool _attachToHolder = false;
    float _attachT = 0.0f;
    float _attachDuration = 0.2f;
    float _attachPeak = 0.7f;
    float _attachFlipTurns = 0.0f;
    Vector3 _attachStart;
    Quaternion _attachStartRot = Quaternion::Identity();
    bool _attachDustRing = false;
    bool _pendingHolderAttachHop = false;
    int _placeDustLandFrame = -1;
    Vector3 _placeDustLandRest;
    int _dustRings = 0;

    Platform::Engine::Handle<Platform::Engine::GameObject> _realModel;
    Platform::Engine::Handle<Platform::Engine::GameObject> _plateVisual;
    bool _assemblyRevealActive = false;
    TokenList _assemblyNewTokens;
    bool _assemblyCompleteFlip = false;
    std::set<std::string> _assemblyNewPartNames;
    std::map<std::string, Vector3> _assemblyPartRestScale;
    std::map<std::string, float> _assemblyPartRestLocalY;
    Transform* _assemblyDriver = nullptr;
    std::set<Transform*> _assemblySequenceOwnedParts;
    int _assemblyRevealSerial = 0;
    bool _assemblyJuicePending = false;
    TokenList _pendingAssemblyNewTokens;
    bool _pendingAssemblyCompleteFlip = false;
};

}  // namespace Hobnook::Gameplay::Kitchen
