#include "gameplay/kitchen/KitchenObject.h"

#include <algorithm>
#include <cmath>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/IKitchenPhysics.h"
#include "platform/physics/BoxCollider.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/kitchen/KitchenMotionMath.h"
#include "gameplay/kitchen/KitchenObjectCatalog.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

constexpr float PlateLocalY = -0.02f;
constexpr Vector3 PlateFallbackScale{0.95f, 0.05f, 0.95f};
constexpr const char* PartsChildName = "Visual";
constexpr const char* PlateChildName = "plate";
constexpr float PlateFoodHopHeight = 0.35f;
constexpr float PlateFoodHopHalfSeconds = 0.13f;
constexpr float NewEntranceScale = 0.4f;
constexpr float NewEntranceDrop = 0.18f;
constexpr float ExtraEntranceScale = 0.5f;
constexpr float ExtraEntranceDrop = 0.48f;

bool IsArrivalState(KitchenObjectState state) {
    return state == KitchenObjectState::Carried || state == KitchenObjectState::Thrown ||
           state == KitchenObjectState::Free;
}

}  // namespace

KitchenObject::KitchenObject() {
    // Presentation reacts on the client side only (a host's client included),
    // so a host plays each reaction once.
    State.OnChange.Subscribe([this](const KitchenObjectState& previous, const KitchenObjectState& next, bool asServer) {
        if (!asServer && _networkStarted) {
            OnStateChanged(previous, next);
        }
    });
    HolderId.OnChange.Subscribe([this](const std::int32_t&, const std::int32_t& next, bool asServer) {
        if (!asServer && _networkStarted) {
            OnHolderChanged(next);
        }
    });
    RestPosition.OnChange.Subscribe([this](const Vector3&, const Vector3&, bool asServer) {
        if (!asServer && _networkStarted) {
            OnRestPositionChanged();
        }
    });
    ObjectType.OnChange.Subscribe([this](const std::string& previous, const std::string& next, bool asServer) {
        if (!asServer && _networkStarted) {
            OnObjectTypeChanged(previous, next);
        }
    });
    Ingredients.OnChange.Subscribe([this](Platform::Netcode::SyncListOperation operation, int, const std::string&,
                                          const std::string&, bool asServer) {
        if (!asServer && _networkStarted && operation == Platform::Netcode::SyncListOperation::Complete) {
            RefreshPlateVisual();
            RefreshIngredientVisual();
        }
    });
}

// ---------------------------------------------------------------- lifecycle

void KitchenObject::Awake() {
    const BalanceConfig& tuning = BalanceConfig::OrDefaults(config);
    _body.mass = tuning.objectMass;
    _boxSize = tuning.hitDetectorBox;
    _body.kinematic = true;
    EnsureFoodOutline();
}

void KitchenObject::EnsureFoodOutline() {
    KitchenFeelHooks::Current().EnsureFoodOutline(VisualRoot());
}

void KitchenObject::OnStartNetwork() {
    _networkStarted = true;
    ResetForSpawn();
    RebuildVisual(ObjectType.Value());
    RefreshPlateVisual();
    ApplyState(State.Value());
    _holder = nullptr;
    ResolveHolder();
    if (!IsServerInitialized() &&
        (State.Value() == KitchenObjectState::OnCounter || State.Value() == KitchenObjectState::Free)) {
        GetTransform().SetPositionAndRotation(RestPosition.Value(), RestRotation.Value());
    }
}

// Items come from a pool: a reused one starts with none of its last life.
void KitchenObject::ResetForSpawn() {
    _isDestroying = false;
    FreeElapsed = -1.0f;
    ThrownElapsed = -1.0f;
    ThrownById = -1;
    AttachCooldown = 0.0f;
    ThrowAttachLockout = 0.0f;
    ReplayId = -1;
    _body.velocity = Vector3();
    _body.angularVelocity = Vector3();
    _body.kinematic = true;
    _localFlight = false;
    _reconcileT = -1.0f;
    _attachAnimating = false;
    _pendingHolderAttachHop = false;
    _dustRings = 0;
    VisualRoot().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
}

void KitchenObject::OnStopNetwork() {
    _networkStarted = false;
    CancelAttachMotion(true);
    KitchenFeelHooks::Current().CancelMotion(VisualRoot());
    KitchenFeelHooks::Current().CancelMotion(GetTransform());
    CancelAssemblyRevealMotion(true);
}

// ---------------------------------------------------------------- server operations

bool KitchenObject::GuardServer(const char* operation) const {
    if (IsServerInitialized()) {
        return true;
    }
    WarnServerNotActive(std::string("KitchenObject.") + operation);
    return false;
}

void KitchenObject::ServerInitialize(const ItemTypeId& objectType, const TokenList& ingredients) {
    if (!GuardServer("ServerInitialize")) {
        return;
    }
    ObjectType.Set(objectType);
    ServerSetIngredientsForReplay(ingredients);
}

void KitchenObject::ServerSetIngredientsForReplay(const TokenList& ingredients) {
    if (!GuardServer("ServerSetIngredientsForReplay")) {
        return;
    }
    Ingredients.Clear();
    for (const std::string& token : ingredients) {
        Ingredients.Add(token);
    }
    if (Ingredients.Count() == 0) {
        Ingredients.Add(ObjectType.Value());
    }
}

void KitchenObject::ServerAddPlate() {
    if (!GuardServer("ServerAddPlate") || HasPlate()) {
        return;
    }
    Ingredients.Add(std::string(PlateItemType));
    KitchenReplayHooks::Current().OnPlateAdded(*this);
}

void KitchenObject::ZeroVelocitiesWhenDynamic() {
    if (!_body.kinematic) {
        _body.velocity = Vector3();
        _body.angularVelocity = Vector3();
    }
}

void KitchenObject::ServerSetHeldOrPlaced() {
    if (!GuardServer("ServerSetHeldOrPlaced")) {
        return;
    }
    ZeroVelocitiesWhenDynamic();
    _body.kinematic = true;
    FreeElapsed = -1.0f;
    ThrownById = -1;
}

void KitchenObject::ServerPublishRestPose() {
    ServerPublishRestPose(GetTransform().Position(), GetTransform().Rotation());
}

void KitchenObject::ServerPublishRestPose(const Vector3& position, const Quaternion& rotation) {
    if (!GuardServer("ServerPublishRestPose")) {
        return;
    }
    RestPosition.Set(position);
    RestRotation.Set(rotation);
}

Vector3 KitchenObject::ThrowDirection(const Vector3& direction) const {
    if (KitchenGameplayMath::IsFiniteVector(direction) && direction.SqrMagnitude() > 1e-4f) {
        return direction.Normalized();
    }
    return GetTransform().Forward();
}

Vector3 KitchenObject::ThrowImpulse(const Vector3& direction) const {
    // An item template without its tuning record throws with the defaults.
    const BalanceConfig& tuning = BalanceConfig::OrDefaults(config);
    return ThrowDirection(direction) * tuning.throwSpeed + Vector3::Up() * tuning.throwArcHeight;
}

void KitchenObject::ServerStartThrow(const Vector3& origin, const Vector3& direction) {
    if (!GuardServer("ServerStartThrow")) {
        return;
    }
    HolderId.Set(-1);
    State.Set(KitchenObjectState::Thrown);
    GetTransform().SetPosition(origin);
    _body.kinematic = false;
    _body.velocity = Vector3();
    _body.angularVelocity = Vector3();
    const Vector3 impulse = ThrowImpulse(direction);
    const float mass = _body.mass > 0.0f ? _body.mass : BalanceConfig::Defaults().objectMass;
    _body.velocity = impulse * (1.0f / mass);
    ThrownElapsed = 0.0f;
    FreeElapsed = -1.0f;
    ThrowAttachLockout = 0.0f;
    AttachCooldown = BalanceConfig::OrDefaults(config).selfRecatchGrace;
    ApplyState(KitchenObjectState::Thrown);
    ThrowObserversRpc.Send(origin, _body.velocity);
}

void KitchenObject::ServerBecomeFree() {
    if (!GuardServer("ServerBecomeFree")) {
        return;
    }
    ZeroVelocitiesWhenDynamic();
    _body.kinematic = true;
    BumpPrevPosition = GetTransform().Position();
    ServerPublishRestPose();
    FreeElapsed = 0.0f;
    ThrownElapsed = -1.0f;
    ThrownById = -1;
}

void KitchenObject::ServerPrepareDestroyVisual() {
    if (!GuardServer("ServerPrepareDestroyVisual")) {
        return;
    }
    _isDestroying = true;
    ApplyDestroyingPresentation();
    ZeroVelocitiesWhenDynamic();
    HolderId.Set(-1);
    FreeElapsed = -1.0f;
    ThrownElapsed = -1.0f;
    ThrownById = -1;
}

void KitchenObject::ServerBeginCarryDispenseHop(const Vector3& hopStartWorld) {
    if (!GuardServer("ServerBeginCarryDispenseHop")) {
        return;
    }
    PresentationBeginCarryAttachHop(hopStartWorld);
    CarryDispenseHopObserversRpc.Send(hopStartWorld);
}

bool KitchenObject::ServerIsResting() const {
    if (_body.kinematic || _body.velocity.SqrMagnitude() >= RestingSpeedSq) {
        return false;
    }
    const float length = _boxSize.y * 0.5f + 0.1f;
    return IKitchenPhysics::ProbeDown(GetTransform().Position(), length).has_value();
}

void KitchenObject::ServerOnContact(CounterBase* contactCounter) {
    if (!IsServerInitialized() || _body.kinematic || State.Value() != KitchenObjectState::Thrown) {
        return;
    }
    if (KitchenObjectManager* manager = KitchenObjectManager::ForNetwork(Manager())) {
        manager->ServerResolveThrowContact(this, contactCounter);
    }
    const bool stillThrown = State.Value() == KitchenObjectState::Thrown && !_body.kinematic && !_isDestroying;
    if (KitchenGameplayMath::ShouldPlopThrownContact(stillThrown, contactCounter != nullptr)) {
        _body.velocity = Vector3(0.0f, std::min(_body.velocity.y, 0.0f), 0.0f);
        _body.angularVelocity = Vector3();
    }
}

// ---------------------------------------------------------------- queries

bool KitchenObject::HasPlate() const {
    for (int i = 0; i < Ingredients.Count(); ++i) {
        if (Ingredients.At(i) == PlateItemType) {
            return true;
        }
    }
    return false;
}

Transform& KitchenObject::VisualRoot() const {
    if (visual != nullptr) {
        return *visual;
    }
    return placeholderMesh != nullptr ? *placeholderMesh : GetTransform();
}

KitchenPlayer* KitchenObject::ResolveHolder() {
    const std::int32_t id = HolderId.Value();
    if (id < 0) {
        _holder = nullptr;
        return nullptr;
    }
    if (KitchenPlayer* known = _holder.Get(); known != nullptr && known->ObjectId() == id) {
        return known;
    }
    const Platform::Netcode::NetworkManager* manager = Manager();
    if (manager == nullptr) {
        return nullptr;
    }
    Platform::Netcode::NetworkObject* found =
        IsServerInitialized() ? manager->FindServerObject(id) : manager->FindClientObject(id);
    _holder = found != nullptr ? found->GetComponent<KitchenPlayer>() : nullptr;
    return _holder.Get();
}

// ---------------------------------------------------------------- state on every peer

void KitchenObject::ApplyState(KitchenObjectState state) {
    if (_isDestroying) {
        _body.colliderEnabled = false;
        _body.detectCollisions = false;
        _body.kinematic = true;
        return;
    }
    const bool loose = state == KitchenObjectState::Thrown || state == KitchenObjectState::Free;
    _body.colliderEnabled = loose;
    _body.detectCollisions = loose;
    if (!IsServerInitialized()) {
        _body.kinematic = true;
    }
}

void KitchenObject::OnStateChanged(KitchenObjectState previous, KitchenObjectState next) {
    ApplyState(next);
    switch (next) {
        case KitchenObjectState::Carried:
            EndLocalFlight();
            _reconcileT = -1.0f;
            if (previous != KitchenObjectState::Carried) {
                BeginAttachMotion(true, false);
            }
            break;
        case KitchenObjectState::OnCounter:
            _pendingHolderAttachHop = false;
            EndLocalFlight();
            _reconcileT = -1.0f;
            if (IsArrivalState(previous)) {
                BeginAttachMotion(false, true);
            }
            break;
        case KitchenObjectState::Thrown:
            _pendingHolderAttachHop = false;
            CancelAttachMotion(true);
            _reconcileT = -1.0f;
            break;
        case KitchenObjectState::Free:
            _pendingHolderAttachHop = false;
            CancelAttachMotion(true);
            EndLocalFlight();
            if (!IsServerInitialized() &&
                (GetTransform().Position() - RestPosition.Value()).SqrMagnitude() > GlideMinDistanceSq) {
                StartGlide();
            }
            break;
    }
}

void KitchenObject::OnHolderChanged(std::int32_t next) {
    KitchenPlayer* holder = ResolveHolder();
    if (_pendingHolderAttachHop && State.Value() == KitchenObjectState::Carried && holder != nullptr &&
        holder->holdPoint != nullptr) {
        BeginAttachMotion(true, false);
    }
    if (next < 0) {
        _pendingHolderAttachHop = false;
    }
}

void KitchenObject::OnRestPositionChanged() {
    if (IsServerInitialized() || _attachAnimating) {
        return;
    }
    if (State.Value() == KitchenObjectState::OnCounter) {
        StartGlide();
    } else if (State.Value() == KitchenObjectState::Free &&
               (GetTransform().Position() - RestPosition.Value()).SqrMagnitude() > GlideMinDistanceSq) {
        StartGlide();
    }
}

void KitchenObject::OnObjectTypeChanged(const std::string& previous, const std::string& next) {
    if (next == previous && _realModel.Get() != nullptr && !next.empty()) {
        return;
    }
    RebuildVisual(next);
}

void KitchenObject::OnCarryDispenseHop(const Vector3& hopStart) {
    if (IsServerInitialized()) {
        return;
    }
    PresentationBeginCarryAttachHop(hopStart);
}

void KitchenObject::OnObservedThrow(const Vector3& origin, const Vector3& initialVelocity) {
    if (IsServerInitialized() || _localFlight) {
        return;
    }
    _pendingHolderAttachHop = false;
    CancelAttachMotion(true);
    _reconcileT = -1.0f;
    StartLocalFlight(origin, initialVelocity);
}

// ---------------------------------------------------------------- frames

void KitchenObject::Update() {
    if (!_networkStarted || IsServerInitialized() || _isDestroying || _attachAnimating) {
        return;
    }
    const float dt = Platform::Engine::Time::DeltaTime();
    if (_reconcileT >= 0.0f) {
        StepGlide(dt);
        return;
    }
    if (_localFlight) {
        StepLocalFlight(dt);
    }
}

void KitchenObject::LateUpdate() {
    if (!_networkStarted || _isDestroying) {
        return;
    }
    if (_pendingHolderAttachHop && !_localFlight && State.Value() == KitchenObjectState::Carried) {
        KitchenPlayer* holder = ResolveHolder();
        if (holder != nullptr && holder->holdPoint != nullptr) {
            BeginAttachMotion(true, false);
        }
    }
    if (_attachAnimating) {
        AdvanceAttachMotion(Platform::Engine::Time::UnscaledDeltaTime());
        return;
    }
    if (State.Value() == KitchenObjectState::Carried && !_localFlight) {
        KitchenPlayer* holder = ResolveHolder();
        if (holder != nullptr && holder->holdPoint != nullptr) {
            GetTransform().SetPositionAndRotation(holder->holdPoint->Position(), holder->holdPoint->Rotation());
        }
    }
}

// ---------------------------------------------------------------- hops

void KitchenObject::PresentationBeginCarryAttachHop(const Vector3& hopStartWorld) {
    if (_isDestroying) {
        return;
    }
    GetTransform().SetPosition(hopStartWorld);
    BeginAttachMotion(true, false);
}

void KitchenObject::PresentationBeginPlaceAttachHop(bool dustRing) {
    if (_isDestroying) {
        return;
    }
    BeginAttachMotion(false, dustRing);
}

Vector3 KitchenObject::AttachEndPosition() {
    if (!_attachToHolder) {
        return RestPosition.Value();
    }
    KitchenPlayer* holder = ResolveHolder();
    return holder != nullptr && holder->holdPoint != nullptr ? holder->holdPoint->Position()
                                                             : GetTransform().Position();
}

Quaternion KitchenObject::AttachEndRotation() {
    if (!_attachToHolder) {
        return RestRotation.Value();
    }
    KitchenPlayer* holder = ResolveHolder();
    return holder != nullptr && holder->holdPoint != nullptr ? holder->holdPoint->Rotation()
                                                             : GetTransform().Rotation();
}

void KitchenObject::BeginAttachMotion(bool toHolder, bool dustRing) {
    if (!toHolder && dustRing && !_attachToHolder) {
        const bool ringRunning = _attachAnimating && _attachDustRing;
        const bool ringThisFrame = _placeDustLandFrame == Platform::Engine::Time::FrameCount() &&
                                   (_placeDustLandRest - RestPosition.Value()).SqrMagnitude() < 1e-6f;
        if (ringRunning || ringThisFrame) {
            return;
        }
    }
    CancelAttachMotion(true);
    if (toHolder) {
        KitchenPlayer* holder = ResolveHolder();
        if (holder == nullptr || holder->holdPoint == nullptr) {
            _pendingHolderAttachHop = true;
            return;
        }
    }
    _pendingHolderAttachHop = false;
    const BalanceConfig& tuning = BalanceConfig::OrDefaults(config);
    _attachDuration = tuning.attachAnimDuration;
    _attachPeak = tuning.attachJumpPeak;
    _attachDustRing = dustRing;
    _attachToHolder = toHolder;
    if (_attachDuration <= 0.001f) {
        _attachFlipTurns = 0.0f;
        const Vector3 end = AttachEndPosition();
        GetTransform().SetPositionAndRotation(end, AttachEndRotation());
        SpawnArmedDustRing(end);
        return;
    }
    _attachAnimating = true;
    _attachT = 0.0f;
    _attachStart = GetTransform().Position();
    _attachStartRot = GetTransform().Rotation();
    _attachFlipTurns = KitchenMotionMath::ResolveAttachFlipTurns(tuning.attachFlipTurns, _attachStart,
                                                                 AttachEndPosition());
}

void KitchenObject::AdvanceAttachMotion(float dt) {
    _attachT += dt / std::max(_attachDuration, 0.01f);
    const float t = std::min(_attachT, 1.0f);
    const Vector3 end = AttachEndPosition();
    const Quaternion endRotation = AttachEndRotation();
    GetTransform().SetPositionAndRotation(
        KitchenMotionMath::AttachParabola(_attachStart, end, t, _attachPeak),
        KitchenMotionMath::AttachFlipRotation(_attachStartRot, endRotation, _attachStart, end, t, _attachFlipTurns));
    if (_attachT >= 1.0f) {
        FinishAttachMotion();
    }
}

void KitchenObject::FinishAttachMotion() {
    _attachAnimating = false;
    const Vector3 end = AttachEndPosition();
    GetTransform().SetPositionAndRotation(end, AttachEndRotation());
    SpawnArmedDustRing(end);
    KitchenFeelHooks::Current().PlayPostAttachBounce(VisualRoot(), _attachDuration);
}

void KitchenObject::SpawnArmedDustRing(const Vector3& position) {
    if (!_attachDustRing) {
        return;
    }
    _attachDustRing = false;
    _placeDustLandFrame = Platform::Engine::Time::FrameCount();
    _placeDustLandRest = position;
    ++_dustRings;
    KitchenFeelHooks::Current().SpawnDustRing(position);
}

void KitchenObject::CancelAttachMotion(bool resetScale) {
    _attachAnimating = false;
    _attachT = 0.0f;
    _attachDustRing = false;
    if (resetScale && !_isDestroying) {
        VisualRoot().SetLocalScale(Vector3(1.0f, 1.0f, 1.0f));
    }
    KitchenFeelHooks::Current().CancelMotion(VisualRoot());
    KitchenFeelHooks::Current().CancelMotion(GetTransform());
}

// ---------------------------------------------------------------- glide and local flight

void KitchenObject::StartGlide() {
    _reconcileFrom = GetTransform().Position();
    _reconcileT = 0.0f;
}

void KitchenObject::StepGlide(float dt) {
    _reconcileT += dt / ReconcileSeconds;
    if (_reconcileT >= 1.0f) {
        GetTransform().SetPositionAndRotation(RestPosition.Value(), RestRotation.Value());
        _reconcileT = -1.0f;
        return;
    }
    GetTransform().SetPositionAndRotation(
        Vector3::Lerp(_reconcileFrom, RestPosition.Value(), _reconcileT),
        Quaternion::Slerp(GetTransform().Rotation(), RestRotation.Value(), _reconcileT));
}

void KitchenObject::StartLocalFlight(const Vector3& origin, const Vector3& velocity) {
    GetTransform().SetPosition(origin);
    _flightVelocity = velocity;
    _flightTime = 0.0f;
    _localFlight = true;
}

void KitchenObject::OwnerPredictThrow(const Vector3& origin, const Vector3& direction) {
    if (IsServerInitialized() || _isDestroying) {
        return;
    }
    _pendingHolderAttachHop = false;
    CancelAttachMotion(true);
    _reconcileT = -1.0f;
    const float mass = _body.mass > 0.0f ? _body.mass : BalanceConfig::Defaults().objectMass;
    StartLocalFlight(origin, ThrowImpulse(direction) * (1.0f / mass));
}

std::optional<KitchenSweepHit> KitchenObject::SweepOwnBox(const Vector3& step, float travel) const {
    // The item's own collider must not stop its own sweep.
    Platform::Physics::BoxCollider* own = GetComponent<Platform::Physics::BoxCollider>();
    const bool ownEnabled = own != nullptr && own->Enabled();
    if (ownEnabled) {
        own->SetEnabled(false);
    }
    const std::optional<KitchenSweepHit> hit =
        IKitchenPhysics::SweepFlight(GetTransform().Position(), _boxSize * 0.5f, step, travel);
    if (ownEnabled) {
        own->SetEnabled(true);
    }
    return hit;
}

void KitchenObject::StepLocalFlight(float dt) {
    _flightTime += dt;
    if (State.Value() == KitchenObjectState::Carried && _flightTime > UnconfirmedThrowSeconds) {
        EndLocalFlight();
        return;
    }
    _flightVelocity += IKitchenPhysics::CurrentGravity() * dt;
    const Vector3 step = _flightVelocity * dt;
    const Vector3 position = GetTransform().Position();
    const float travel = step.Magnitude();
    if (travel > 1e-4f) {
        if (const std::optional<KitchenSweepHit> hit = SweepOwnBox(step, travel)) {
            GetTransform().SetPosition(position + step * (hit->distance / travel));
            // Against a counter the item waits for the server's verdict; anything else stops it.
            if (!hit->counter) {
                _flightVelocity = Vector3();
                EndLocalFlight();
            }
            return;
        }
    }
    const float halfHeight = _boxSize.y * 0.5f;
    float nextY = position.y + step.y;
    if (nextY < halfHeight) {
        nextY = halfHeight;
        _flightVelocity = Vector3();
        EndLocalFlight();
    }
    GetTransform().SetPosition(Vector3(position.x + step.x, nextY, position.z + step.z));
}

// ---------------------------------------------------------------- destroying

void KitchenObject::MarkDestroyingLocal() {
    _isDestroying = true;
    ApplyDestroyingPresentation();
}

void KitchenObject::ApplyDestroyingPresentation() {
    CancelAttachMotion(false);
    CancelAssemblyRevealMotion(true);
    if (Transform* plate = PlateVisual()) {
        KitchenFeelHooks::Current().CancelMotion(*plate);
    }
    EndLocalFlight();
    _reconcileT = -1.0f;
    _holder = nullptr;
    _body.kinematic = true;
    _body.detectCollisions = false;
    _body.colliderEnabled = false;
}

// ---------------------------------------------------------------- the item's look

Transform* KitchenObject::PlateVisual() const {
    GameObject* plate = _plateVisual.Get();
    return plate != nullptr ? &plate->GetTransform() : nullptr;
}

Transform* KitchenObject::VisualPartsRoot() const {
    GameObject* model = _realModel.Get();
    return model != nullptr ? model->GetTransform().Find(PartsChildName) : nullptr;
}

void KitchenObject::RebuildVisual(const ItemTypeId& objectType) {
    if (visual == nullptr || placeholderMesh == nullptr || objectType.empty()) {
        return;
    }
    const BalanceConfig& tuning = BalanceConfig::OrDefaults(config);
    const Platform::Engine::ObjectTemplate* modelTemplate =
        catalog != nullptr ? catalog->GetVisualPrefab(objectType) : nullptr;
    if (GameObject* previous = _realModel.Get()) {
        KitchenFeelHooks::Current().CancelMotion(previous->GetTransform());
    }
    KitchenFeelHooks::Current().CancelMotion(*placeholderMesh);
    // A reveal running on the old model is replayed on the new one.
    if (_assemblyRevealActive) {
        _assemblyJuicePending = true;
        _pendingAssemblyNewTokens = _assemblyNewTokens;
        _pendingAssemblyCompleteFlip = _assemblyCompleteFlip;
    }
    CancelAssemblyRevealMotion(false);
    if (GameObject* previous = _realModel.Get()) {
        previous->GetTransform().SetParent(nullptr);
        Platform::Engine::Object::Destroy(previous);
        _realModel = nullptr;
    }
    if (modelTemplate != nullptr) {
        GameObject* model = GameObject::Instantiate(*modelTemplate, visual, false);
        model->GetTransform().SetLocalPosition(Vector3());
        model->GetTransform().SetLocalRotation(Quaternion::Identity());
        _realModel = model;
        placeholderMesh->GetGameObject().SetActive(false);
        visual->SetLocalPosition(Vector3(0.0f, tuning.visualLiftY, 0.0f));
        RefreshIngredientVisual();
        if (_assemblyJuicePending) {
            const TokenList tokens = _pendingAssemblyNewTokens;
            PresentationPlayAssemblyJuice(tokens, _pendingAssemblyCompleteFlip);
        }
        return;
    }
    placeholderMesh->GetGameObject().SetActive(true);
    const Vector3 size =
        catalog != nullptr ? catalog->GetRenderedSize(objectType) : KitchenObjectCatalog::DefaultRenderedSize;
    placeholderMesh->SetLocalScale(size);
    visual->SetLocalPosition(Vector3(0.0f, tuning.visualLiftY + size.y * 0.5f, 0.0f));
}

void KitchenObject::RefreshPlateVisual() {
    const bool wantPlate = HasPlate() && ObjectType.Value() != PlateItemType;
    GameObject* existing = _plateVisual.Get();
    const bool wasActive = existing != nullptr && existing->ActiveSelf();
    bool created = false;
    if (wantPlate && existing == nullptr) {
        Transform* parent = visual != nullptr ? visual : &GetTransform();
        const Platform::Engine::ObjectTemplate* plateTemplate =
            catalog != nullptr ? catalog->GetVisualPrefab(PlateItemType) : nullptr;
        GameObject* plate = plateTemplate != nullptr ? GameObject::Instantiate(*plateTemplate, parent, false)
                                                     : GameObject::Create(PlateChildName, parent);
        plate->SetName(PlateChildName);
        if (plateTemplate == nullptr) {
            const Vector3 size = catalog != nullptr ? catalog->GetRenderedSize(PlateItemType) : PlateFallbackScale;
            plate->GetTransform().SetLocalScale(catalog != nullptr ? Vector3(size.x, size.y * 0.5f, size.z) : size);
        }
        plate->GetTransform().SetLocalPosition(Vector3(0.0f, PlateLocalY, 0.0f));
        plate->GetTransform().SetLocalRotation(Quaternion::Identity());
        _plateVisual = plate;
        created = true;
    }
    if (GameObject* plate = _plateVisual.Get()) {
        plate->SetActive(wantPlate);
    }
    const bool reactivated = wantPlate && !created && !wasActive;
    if (wantPlate && (created || reactivated)) {
        PlayPlateAddJuice();
    }
}

// The food hops up off the plate as the plate scales in under it.
void KitchenObject::PlayPlateAddJuice() {
    KitchenFeelHooks& feel = KitchenFeelHooks::Current();
    if (GameObject* model = _realModel.Get()) {
        feel.PlayPlateFoodHop(model->GetTransform(), PlateFoodHopHeight, PlateFoodHopHalfSeconds);
    } else if (placeholderMesh != nullptr && placeholderMesh->GetGameObject().ActiveSelf()) {
        feel.PlayPlateFoodHop(*placeholderMesh, PlateFoodHopHeight, PlateFoodHopHalfSeconds);
    }
    if (Transform* plate = PlateVisual()) {
        feel.PlayPlateScaleIn(*plate, BalanceConfig::OrDefaults(config).plateTweenDuration);
    }
}

void KitchenObject::RefreshIngredientVisual() {
    Transform* parts = VisualPartsRoot();
    const KitchenObjectManager* manager = KitchenObjectManager::ForNetwork(Manager());
    const RecipeBook* book = manager != nullptr ? manager->Recipes() : nullptr;
    if (parts == nullptr || book == nullptr) {
        return;
    }
    const RecipeEntry* recipe = book->FindByOutput(ObjectType.Value());
    if (recipe == nullptr || recipe->ingredients.size() <= 1) {
        return;
    }
    const TokenList tokens = Ingredients.ToVector();
    const std::vector<std::string> names = KitchenMotionMath::BuildMatchedPartNames(tokens);
    if (_assemblyRevealActive) {
        ApplyAssemblyRevealIntent(*parts, names);
        return;
    }
    const bool complete = book->HaveEnoughIngredientsForVisual(ObjectType.Value(), tokens);
    bool anyMatched = false;
    for (const std::string& name : names) {
        anyMatched = anyMatched || parts->Find(name) != nullptr;
    }
    if (!complete && !anyMatched) {
        return;
    }
    for (int i = 0; i < parts->ChildCount(); ++i) {
        GameObject& child = parts->GetChild(i)->GetGameObject();
        const bool matched = std::find(names.begin(), names.end(), child.Name()) != names.end();
        child.SetActive(complete || matched);
    }
}

// ---------------------------------------------------------------- assembly reveal

void KitchenObject::PresentationPlayAssemblyJuice(const TokenList& newTokens, bool completeFlip) {
    Transform* parts = VisualPartsRoot();
    if (parts == nullptr) {
        // The merged dish's model has not been built yet: the next build plays it.
        _assemblyJuicePending = true;
        _pendingAssemblyNewTokens = newTokens;
        _pendingAssemblyCompleteFlip = completeFlip;
        return;
    }
    CancelAssemblyRevealMotion(true);
    BeginAssemblyReveal(newTokens, completeFlip);
    CaptureAssemblyRests(*parts);
    RefreshIngredientVisual();
    if (KitchenFeelHooks::Current().ReduceMotion()) {
        for (int i = 0; i < parts->ChildCount(); ++i) {
            SnapPartToRest(*parts->GetChild(i));
        }
        EndAssemblyReveal();
        RefreshIngredientVisual();
        return;
    }
    if (!TryStartAssemblyInsert(*parts)) {
        EndAssemblyReveal();
        RefreshIngredientVisual();
    }
}

void KitchenObject::BeginAssemblyReveal(const TokenList& newTokens, bool completeFlip) {
    _assemblyRevealActive = true;
    _assemblyNewTokens = newTokens;
    _assemblyCompleteFlip = completeFlip;
    TokenList merged;
    for (const std::string& token : Ingredients.ToVector()) {
        if (!token.empty()) {
            merged.push_back(token);
        }
    }
    const std::vector<std::string> added = KitchenMotionMath::NewPartNamesFromNewTokens(merged, newTokens);
    _assemblyNewPartNames = std::set<std::string>(added.begin(), added.end());
}

void KitchenObject::CaptureAssemblyRests(Transform& parts) {
    _assemblyPartRestScale.clear();
    _assemblyPartRestLocalY.clear();
    for (int i = 0; i < parts.ChildCount(); ++i) {
        Transform& part = *parts.GetChild(i);
        const Vector3 scale = part.LocalScale();
        _assemblyPartRestScale[part.GetGameObject().Name()] =
            scale.SqrMagnitude() < 1e-8f ? Vector3(1.0f, 1.0f, 1.0f) : scale;
        _assemblyPartRestLocalY[part.GetGameObject().Name()] = part.LocalPosition().y;
    }
}

std::vector<std::string> KitchenObject::RevealExtras(Transform& parts,
                                                     const std::vector<std::string>& matchedNames) const {
    if (!_assemblyCompleteFlip) {
        return {};
    }
    std::vector<std::string> childNames;
    for (int i = 0; i < parts.ChildCount(); ++i) {
        childNames.push_back(parts.GetChild(i)->GetGameObject().Name());
    }
    return KitchenMotionMath::SelectCompleteExtras(childNames, matchedNames);
}

bool KitchenObject::IsDrivenByReveal(Transform& part) const {
    KitchenFeelHooks& feel = KitchenFeelHooks::Current();
    if (feel.HasActiveMotion(part)) {
        return true;
    }
    return _assemblyDriver != nullptr && feel.HasActiveMotion(*_assemblyDriver) &&
           _assemblySequenceOwnedParts.count(&part) != 0;
}

void KitchenObject::SnapPartToRest(Transform& part) const {
    const std::string& name = part.GetGameObject().Name();
    if (const auto scale = _assemblyPartRestScale.find(name); scale != _assemblyPartRestScale.end()) {
        part.SetLocalScale(scale->second);
    }
    if (const auto y = _assemblyPartRestLocalY.find(name); y != _assemblyPartRestLocalY.end()) {
        Vector3 position = part.LocalPosition();
        position.y = y->second;
        part.SetLocalPosition(position);
    }
}

void KitchenObject::SetEntrancePose(Transform& part, bool extra) const {
    const std::string& name = part.GetGameObject().Name();
    const auto captured = _assemblyPartRestScale.find(name);
    Vector3 rest = captured != _assemblyPartRestScale.end() ? captured->second : part.LocalScale();
    if (rest.SqrMagnitude() < 1e-8f) {
        rest = Vector3(1.0f, 1.0f, 1.0f);
    }
    part.SetLocalScale(rest * (extra ? ExtraEntranceScale : NewEntranceScale));
    if (const auto y = _assemblyPartRestLocalY.find(name); y != _assemblyPartRestLocalY.end()) {
        Vector3 position = part.LocalPosition();
        position.y = y->second + (extra ? ExtraEntranceDrop : NewEntranceDrop);
        part.SetLocalPosition(position);
    }
}

void KitchenObject::ApplyAssemblyRevealIntent(Transform& parts, const std::vector<std::string>& matchedNames) {
    const std::vector<std::string> extras = RevealExtras(parts, matchedNames);
    for (int i = 0; i < parts.ChildCount(); ++i) {
        Transform& part = *parts.GetChild(i);
        const std::string& name = part.GetGameObject().Name();
        const bool matched = std::find(matchedNames.begin(), matchedNames.end(), name) != matchedNames.end();
        const bool extra = !matched && std::find(extras.begin(), extras.end(), name) != extras.end();
        part.GetGameObject().SetActive(matched || extra);
        if ((!matched && !extra) || IsDrivenByReveal(part)) {
            continue;
        }
        if (extra) {
            SetEntrancePose(part, true);
        } else if (_assemblyNewPartNames.count(name) != 0) {
            SetEntrancePose(part, false);
        } else {
            SnapPartToRest(part);
        }
    }
}

bool KitchenObject::TryStartAssemblyInsert(Transform& parts) {
    AssemblyInsertMotion motion;
    motion.driver = &parts;
    const std::vector<std::string> matchedNames = KitchenMotionMath::BuildMatchedPartNames(Ingredients.ToVector());
    auto restY = [this](const std::string& name) {
        const auto found = _assemblyPartRestLocalY.find(name);
        return found != _assemblyPartRestLocalY.end() ? found->second : 0.0f;
    };
    auto restScale = [this](const std::string& name) {
        const auto found = _assemblyPartRestScale.find(name);
        return found != _assemblyPartRestScale.end() ? found->second : Vector3(1.0f, 1.0f, 1.0f);
    };
    for (const std::string& name : matchedNames) {
        if (_assemblyNewPartNames.count(name) == 0) {
            continue;
        }
        if (Transform* part = parts.Find(name)) {
            motion.newParts.push_back(part);
            motion.newRestScales.push_back(restScale(name));
            motion.newRestY.push_back(restY(name));
        }
    }
    for (const std::string& name : RevealExtras(parts, matchedNames)) {
        if (Transform* part = parts.Find(name)) {
            motion.extraParts.push_back(part);
            motion.extraRestScales.push_back(restScale(name));
            motion.extraRestY.push_back(restY(name));
        }
    }
    if (motion.newParts.empty() && motion.extraParts.empty()) {
        return false;
    }
    const std::vector<float>& entering = motion.newParts.empty() ? motion.extraRestY : motion.newRestY;
    const float insertY = *std::min_element(entering.begin(), entering.end());

    std::vector<std::pair<Transform*, float>> candidates;
    for (const std::string& name : matchedNames) {
        Transform* part = _assemblyNewPartNames.count(name) == 0 ? parts.Find(name) : nullptr;
        if (part != nullptr) {
            candidates.emplace_back(part, restY(name));
        }
    }
    if (candidates.size() >= 2) {
        for (std::size_t i = 0; i < motion.extraParts.size(); ++i) {
            candidates.emplace_back(motion.extraParts[i], motion.extraRestY[i]);
        }
    }
    for (const auto& [part, y] : candidates) {
        if (y <= insertY) {
            continue;
        }
        motion.liftParts.push_back(part);
        motion.liftRestY.push_back(y);
        // An extra part that lifts does not also enter.
        const auto extra = std::find(motion.extraParts.begin(), motion.extraParts.end(), part);
        if (extra != motion.extraParts.end()) {
            const auto index = extra - motion.extraParts.begin();
            motion.extraParts.erase(extra);
            motion.extraRestScales.erase(motion.extraRestScales.begin() + index);
            motion.extraRestY.erase(motion.extraRestY.begin() + index);
        }
    }
    _assemblyDriver = &parts;
    _assemblySequenceOwnedParts.clear();
    for (const auto* list : {&motion.liftParts, &motion.newParts, &motion.extraParts}) {
        _assemblySequenceOwnedParts.insert(list->begin(), list->end());
    }
    const int serial = ++_assemblyRevealSerial;
    const Platform::Engine::Handle<KitchenObject> self(this);
    return KitchenFeelHooks::Current().PlayAssemblyInsert(motion, [self, serial]() {
        KitchenObject* item = self.Get();
        if (item != nullptr && item->_assemblyRevealSerial == serial) {
            item->OnAssemblyInsertComplete();
        }
    });
}

void KitchenObject::OnAssemblyInsertComplete() {
    // The motion ends on the rests; make sure of it for parts it left short.
    for (Transform* part : _assemblySequenceOwnedParts) {
        SnapPartToRest(*part);
    }
    EndAssemblyReveal();
    if (_realModel.Get() != nullptr) {
        RefreshIngredientVisual();
    }
}

void KitchenObject::EndAssemblyReveal() {
    _assemblyRevealActive = false;
    _assemblyNewTokens.clear();
    _assemblyCompleteFlip = false;
    _assemblyNewPartNames.clear();
    _assemblyDriver = nullptr;
    _assemblySequenceOwnedParts.clear();
    ++_assemblyRevealSerial;
}

void KitchenObject::CancelAssemblyRevealMotion(bool clearPending) {
    if (Transform* parts = VisualPartsRoot()) {
        KitchenFeelHooks& feel = KitchenFeelHooks::Current();
        if (_assemblyDriver != nullptr) {
            feel.CancelMotion(*_assemblyDriver);
        }
        for (int i = 0; i < parts->ChildCount(); ++i) {
            SnapPartToRest(*parts->GetChild(i));
            feel.CancelMotion(*parts->GetChild(i));
        }
    }
    EndAssemblyReveal();
    _assemblyPartRestScale.clear();
    _assemblyPartRestLocalY.clear();
    if (clearPending) {
        _assemblyJuicePending = false;
        _pendingAssemblyNewTokens.clear();
        _pendingAssemblyCompleteFlip = false;
    }
}

}  // namespace Hobnook::Gameplay::Kitchen
