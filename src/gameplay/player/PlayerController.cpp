/*
 * A networked kitchen player: the owning client moves the character and sends its action requests,
 * and the server checks each request before the kitchen acts on it. Each frame the owner reads
 * input, advances the dash timers, moves, looks for a target, handles the buttons and checks for a
 * fall. On the server, a request passes a rate gate first, then target, range and state checks as
 * needed, and only then reaches the KitchenObjectManager or a counter. The capsule, the config and
 * the input may each be null, so most steps have a fallback or do nothing.
 */
#include "gameplay/player/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenReplayHooks.h"
#include "gameplay/kitchen/MovingPlatform.h"
#include "gameplay/kitchen/MovingPlatformMotion.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/player/PlayerHoldPointResolve.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/IPlayerInput.h"
#include "gameplay/player/KeyboardPlayerInput.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerFeelHooks.h"
#include "gameplay/player/PlayerMoveSyncRules.h"
#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/NetworkTransform.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "telemetry/AnalyticsEvents.h"

namespace Hobnook::Gameplay::Player {

using Kitchen::CounterBase;
using Kitchen::KitchenGameplayMath;
using Kitchen::KitchenObject;
using Kitchen::KitchenObjectManager;
using Kitchen::KitchenObjectState;
using Platform::Engine::Quaternion;
using Platform::Engine::Time;

namespace {

// Callbacks shared by all players in the process. Each may be empty, and users must test it before
// the call.
struct Links {
    PlayerController::JoinOrderResolver joinOrder;
    PlayerController::ActionRecorder recorder;
    PlayerController::EmoteValidator emotes;
};

// Built at first use, so a callback can be set during static start-up without depending on the
// order of initialisation.
Links& StaticLinks() {
    static Links links;
    return links;
}

double RealNow() {
    return Time::RealtimeSinceStartup();
}

bool IsPlayback() {
    return Kitchen::KitchenReplayHooks::Current().IsPlayback();
}

// The kitchen of the player's own peer (a process may run several peers).
KitchenObjectManager* KitchenOf(const Platform::Netcode::NetworkBehaviour& player) {
    KitchenObjectManager* own = KitchenObjectManager::ForNetwork(player.Manager());
    return own != nullptr ? own : KitchenObjectManager::Instance();
}

// The player's own network comes first and the shared instance is only the fallback; with several
// peers in one process the shared one could belong to another peer.
const Kitchen::RoundController* RoundOf(const Platform::Netcode::NetworkBehaviour& player) {
    const Kitchen::RoundController* own = Kitchen::RoundController::ForNetwork(player.Manager());
    return own != nullptr ? own : Kitchen::RoundController::Instance();
}

template <typename T>
T* FirstInSelfOrParents(Platform::Engine::Transform* start) {
    return start != nullptr ? start->GetGameObject().GetComponentInParent<T>(true) : nullptr;
}

}  // namespace

// ------------------------------------------------------------------ statics

void PlayerController::SetJoinOrderResolver(JoinOrderResolver resolver) {
    // Setting an empty function removes the resolver, after which StampJoinOrder leaves the join
    // order alone.
    StaticLinks().joinOrder = std::move(resolver);
}

bool PlayerController::HasJoinOrderResolver() {
    return static_cast<bool>(StaticLinks().joinOrder);
}

void PlayerController::SetActionRecorder(ActionRecorder recorder) {
    StaticLinks().recorder = std::move(recorder);
}

void PlayerController::SetEmoteValidator(EmoteValidator validator) {
    StaticLinks().emotes = std::move(validator);
}

bool PlayerController::HasEmoteValidator() {
    return static_cast<bool>(StaticLinks().emotes);
}

std::uint64_t EmotePlayedEvent::Subscribe(Handler handler) {
    // Ids only count up, so an old id can never remove a later subscriber.
    const std::uint64_t id = ++_lastId;
    _handlers.emplace_back(id, std::move(handler));
    return id;
}

void EmotePlayedEvent::Unsubscribe(std::uint64_t id) {
    std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

void EmotePlayedEvent::Raise(PlayerController* player, int emoteId) const {
    // Looping over a copy lets a handler subscribe or unsubscribe during the raise. A handler
    // removed midway is still called for this event, and a new one waits for the next.
    const auto snapshot = _handlers;
    for (const auto& entry : snapshot) {
        // An exception is logged and the loop goes on, so one failing handler does not keep the
        // event from the others.
        try {
            entry.second(player, emoteId);
        } catch (const std::exception& error) {
            Platform::Engine::Log::Warning(std::string(HandlerThrewText) + error.what());
        } catch (...) {
            Platform::Engine::Log::Warning(std::string(HandlerThrewText) + "unknown exception");
        }
    }
}

EmotePlayedEvent& PlayerController::EmotePlayed() {
    static EmotePlayedEvent event;
    return event;
}

void PlayerController::ResetEmoteStatics() {
    EmotePlayed().Clear();
}

// ------------------------------------------------------------------ life

PlayerController::PlayerController() = default;

PlayerController::~PlayerController() {
    // Covers a player destroyed while still registered, which would leave a dangling pointer in
    // the registry. OnStopClient clears the field, so the normal path does not unregister twice.
    if (_registeredWith != nullptr) {
        _registeredWith->Unregister(this);
    }
}

void PlayerController::Awake() {
    _capsule = GetComponent<Platform::Physics::CharacterController>();
    if (_capsule != nullptr && config != nullptr) {
        _capsule->SetRadius(config->capsuleRadius);
        _capsule->SetHeight(config->capsuleHeight);
        _capsule->SetCenter(config->capsuleOffset);
    }
    // Remembers the hold point set up before any other is bound; BindHoldPoint(nullptr) goes back
    // to it.
    _fallbackHoldPoint = holdPoint;
    RefreshModelOutline(nullptr);
}

LocalCharacterControl& PlayerController::Registry() const {
    return localControl != nullptr ? *localControl : LocalCharacterControl::Main();
}

void PlayerController::OnStartClient() {
    // Stored on owners and others alike, but only the owner's frame ever uses it, through
    // HandleFall.
    _respawnPosition = GetTransform().Position();
    if (!IsOwner()) {
        if (_capsule != nullptr) {
            // Copies of other peers' players are not moved by this controller, so their capsule is
            // off. Its centre and height are still read for the emote anchor.
            _capsule->SetEnabled(false);
        }
        return;
    }
    // An input given earlier through UseInput is kept; the keyboard is only the default.
    if (_input == nullptr) {
        _input = std::make_unique<KeyboardPlayerInput>();
    }
    // The registry is remembered, so the player leaves the one it joined even if localControl is
    // changed in between.
    _registeredWith = &Registry();
    _registeredWith->Register(this);
}

void PlayerController::OnStopClient() {
    ClearPlatformContact();
    if (_registeredWith != nullptr) {
        _registeredWith->Unregister(this);
        _registeredWith = nullptr;
    }
}

void PlayerController::OnStartServer() {
    // Movement stays the owner's, but no further per tick than the character
    // can go; where it spawns is where it respawns, always open to it.
    if (auto* sync = GetComponent<Platform::Netcode::NetworkTransform>()) {
        sync->SetOwnerMoveLimit(PlayerMoveSyncRules::LimitFor(Kitchen::BalanceConfig::OrDefaults(config)));
        sync->SetOwnerSafePoint(GetTransform().Position());
    }
    // The join order is stamped before the manager hears of the player, so it is already set when
    // the manager handles the spawn.
    StampJoinOrder();
    if (KitchenObjectManager* manager = KitchenOf(*this)) {
        manager->ServerOnPlayerSpawned(this);
    }
}

void PlayerController::OnStopServer() {
    KitchenObjectManager* manager = KitchenOf(*this);
    // When the whole server stops the manager may have stopped first.
    if (manager != nullptr && manager->IsServerInitialized()) {
        manager->ServerOnPlayerDespawned(this);
    }
}

void PlayerController::OnDisable() {
    ClearPlatformContact();
}

void PlayerController::StampJoinOrder() {
    const JoinOrderResolver& resolve = StaticLinks().joinOrder;
    const Platform::Netcode::NetworkConnection& owner = Owner();
    if (!resolve || !owner.IsValid()) {
        return;
    }
    const std::optional<int> order = resolve(owner);
    // Only 0 to 3 are accepted. A missing answer, -1 or 4 leaves the join order as it was.
    if (order.has_value() && *order >= 0 && *order <= 3) {
        ServerSetJoinOrder(*order);
    }
}

void PlayerController::ServerSetJoinOrder(int value) {
    if (IsServerInitialized()) {
        joinOrder = value;
    }
}

void PlayerController::UseInput(std::unique_ptr<IPlayerInput> input) {
    _input = std::move(input);
}

void PlayerController::BindHoldPoint(Transform* point) {
    holdPoint = point != nullptr ? point : _fallbackHoldPoint;
}

void PlayerController::RefreshModelOutline(Transform* activeRoot) {
    if (activeRoot != nullptr) {
        CharacterSkinApplier::EnsureCharacterOutline(activeRoot, false);
        return;
    }
    CharacterSkinApplier::EnsureCharacterOutline(model != nullptr ? model : &GetTransform(), true);
}

PlayerController::Transform* PlayerController::ResolveHoldPoint(Transform& shownModel) const {
    return PlayerHoldPointResolve::ResolveHoldPoint(&shownModel);
}

// ------------------------------------------------------------------ queries

KitchenObject* PlayerController::FindHeldLocal() const {
    // The search goes through the replicated State and HolderId of the items, so it also works on
    // a client. A negative object id is refused first, so it cannot match an item whose holder id
    // is negative too.
    const Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    const int id = ObjectId();
    if (runtime == nullptr || id < 0) {
        return nullptr;
    }
    // Only this peer's copies: a process may run several peers.
    const Platform::Netcode::NetworkManager* network = Manager();
    for (KitchenObject* item : runtime->FindObjectsOfType<KitchenObject>()) {
        if (item->Manager() != network || item->IsDestroying()) {
            continue;
        }
        if (item->State.Value() == KitchenObjectState::Carried && item->HolderId.Value() == id) {
            return item;
        }
    }
    return nullptr;
}

// Reads the counter outlined by the last UpdateInteractTarget, so the answer is as old as that
// probe.
bool PlayerController::NearCuttingCounter() const {
    return dynamic_cast<const Kitchen::CuttingCounter*>(_outlined.Get()) != nullptr;
}

float PlayerController::DashCooldownFraction() const {
    if (config == nullptr) {
        return 0.0f;
    }
    return PlayerMotionMath::DashCooldownFraction(_dash.Cooldown, config->dashCooldown);
}

bool PlayerController::IsLocallyDriven() const {
    if (IsPlayback()) {
        return false;
    }
    const Kitchen::RoundController* round = RoundOf(*this);
    // The countdown counts as running only while its seconds are above zero; with no round there
    // is no countdown.
    const bool countdown = round != nullptr && round->CountdownSecondsLeft.Value() > 0.0f;
    const LocalCharacterControl& registry = Registry();
    return Feel::FeelMotionMath::ResolveIsLocallyDriven(IsSpawned(), IsOwner(), countdown, registry.Count(),
                                                       registry.IsActive(this));
}

PlayerController::Vector2 PlayerController::MoveInputAxis() const {
    return _input != nullptr ? _input->MoveAxis() : Vector2::Zero();
}

float PlayerController::ConfigMoveSpeed() const {
    return config != nullptr ? config->moveSpeed : DefaultMoveSpeed;
}

PlayerController::Vector3 PlayerController::EmoteAnchorWorld() const {
    // The top of the capsule is its centre height plus half its height: a centre at 1 and a height
    // of 2 give 2, and the margin goes on top of that.
    const float above = _capsule != nullptr
                            ? _capsule->Center().y + _capsule->Height() / 2.0f + EmoteAnchorAboveCapsule
                            : EmoteAnchorWithoutCapsule;
    return PlayerPosition() + Vector3::Up() * above;
}

// ------------------------------------------------------------------ owner frame

void PlayerController::Update() {
    OwnerFrame(Time::DeltaTime());
}

void PlayerController::OwnerFrame(float dt) {
    if (!IsOwner() || config == nullptr || IsPlayback()) {
        return;
    }
    const bool driven = IsLocallyDriven();
    // Only the driven character ticks its input. A tick consumes the shared touch latches, so an
    // idle character that ticked would take the tap from the active one.
    if (driven && _input != nullptr) {
        _input->Tick();
    }
    _dash = PlayerMotionMath::TickDashTimers(_dash, dt);
    if (driven && _input != nullptr) {
        Move(dt, _input->MoveAxis());
        // Actions come after the move, so a dash started here speeds up the next frame's move, not
        // this one.
        HandleActions();
    } else {
        // A character without control still moves with a zero axis, so gravity, damping and a
        // platform ride go on while another one is active or a countdown runs.
        Move(dt, Vector2::Zero());
    }
    HandleFall(dt);
}

bool PlayerController::CapsuleGrounded() const {
    return _capsule != nullptr && _capsule->IsActiveAndEnabled() && _capsule->IsGrounded();
}

void PlayerController::Move(float dt, const Vector2& axis) {
    // The ride comes first and uses the contact noted by an earlier move, so the platform's step
    // is made up before the character's own.
    ApplyPlatformRide();
    const float multiplier = _dash.Dashing ? config->dashSpeedMultiplier : 1.0f;
    if (PlayerMotionMath::HasMoveInput(axis)) {
        _horizontalVelocity = PlayerMotionMath::SmoothTowardInput(_horizontalVelocity, axis, config->moveSpeed,
                                                                  multiplier, config->acceleration, dt);
        // The input's x stays x and its y becomes world z, so an axis of (0, 1) faces along
        // positive z.
        RotateToward(Vector3(axis.x, 0.0f, axis.y), dt);
    } else {
        _horizontalVelocity = PlayerMotionMath::DampWithoutInput(_horizontalVelocity, config->stopDampening,
                                                                 config->physicsTicksPerSecond, dt);
    }
    _verticalVelocity = PlayerMotionMath::StepVertical(_verticalVelocity, CapsuleGrounded(), config->gravity, dt);
    // Horizontal and vertical motion go into a single capsule move, so the hits read next belong
    // to the whole step. A speed of 6 over 1/60 of a second moves 0.1.
    MoveCapsule((_horizontalVelocity + Vector3::Up() * _verticalVelocity) * dt);
    NotePlatformContacts();
}

void PlayerController::MoveCapsule(const Vector3& motion) {
    if (_capsule != nullptr && _capsule->IsActiveAndEnabled()) {
        _capsule->Move(motion);
        return;
    }
    // Without a working capsule the transform is shifted directly, with no collision.
    GetTransform().SetPosition(GetTransform().Position() + motion);
}

void PlayerController::RotateToward(const Vector3& direction, float dt) {
    Transform& own = GetTransform();
    const Quaternion look = Quaternion::LookRotation(direction, Vector3::Up());
    // The turn covers a share of the remaining angle: a rotation speed of 12 at 1/60 of a second
    // closes a fifth of it per frame, so it slows down near the goal.
    own.SetRotation(Quaternion::Slerp(own.Rotation(), look, config->rotationSpeed * dt));
}

void PlayerController::NotePlatformContacts() {
    if (_capsule == nullptr) {
        return;
    }
    for (const Platform::Physics::ControllerColliderHit& hit : _capsule->LastHits()) {
        // Only surfaces that face upwards enough count, so brushing the side of a platform does
        // not start a ride.
        if (hit.collider == nullptr || hit.normal.y <= PlatformNormalMinY) {
            continue;
        }
        Kitchen::MovingPlatform* platform = hit.collider->GetGameObject().GetComponentInParent<Kitchen::MovingPlatform>();
        if (platform == nullptr) {
            continue;
        }
        // The starting position is taken only when the platform changes, so the first ride step
        // measures from the moment of contact. After that ApplyPlatformRide moves it along.
        if (_platform.Get() != platform) {
            _platform = platform;
            _platformLastPosition = platform->GetTransform().Position();
        }
        _platformContactFrame = Time::FrameCount();
    }
}

void PlayerController::ApplyPlatformRide() {
    Kitchen::MovingPlatform* platform = _platform.Get();
    // One frame of grace: a contact noted in frame 10 still rides in frame 11, but without a new
    // hit the difference is 2 in frame 12 and the ride ends.
    if (platform == nullptr || Time::FrameCount() - _platformContactFrame >= 2) {
        ClearPlatformContact();
        return;
    }
    const Vector3 current = platform->GetTransform().Position();
    const Vector3 displacement = Kitchen::MovingPlatformMotion::RideDisplacement(_platformLastPosition, current);
    // Stored even when the character is not moved, so the next step measures only the platform's
    // movement since this frame.
    _platformLastPosition = current;
    if (displacement.SqrMagnitude() > 0.0f) {
        MoveCapsule(displacement);
    }
}

void PlayerController::ClearPlatformContact() {
    _platform = nullptr;
    _platformLastPosition = Vector3::Zero();
    _platformContactFrame = -1;
}

void PlayerController::HandleFall(float dt) {
    // Standing exactly at the threshold is not a fall, and coming back above it starts the timer
    // from zero again.
    if (PlayerPosition().y >= config->fallThresholdY) {
        _fallTimer = 0.0f;
        return;
    }
    // A timer at zero marks the start of a fall, so the event is sent then and not again while the
    // timer runs.
    if (_fallTimer <= 0.0f) {
        Telemetry::AnalyticsEvents::TrackPlayerFellOffMap(ObjectId());
    }
    _fallTimer += dt;
    // With a respawn time of 1 and steps of 0.25, the fourth frame below the threshold respawns
    // the player.
    if (_fallTimer >= config->fallRespawnTime) {
        Respawn();
    }
}

void PlayerController::Respawn() {
    ResetForRespawn();
    Telemetry::AnalyticsEvents::TrackPlayerRespawned(ObjectId());
}

// Speeds and the platform contact are cleared with the position; otherwise the character would
// arrive with its falling speed, or be shifted by a platform it has left.
void PlayerController::ResetForRespawn() {
    _fallTimer = 0.0f;
    _verticalVelocity = 0.0f;
    _horizontalVelocity = Vector3::Zero();
    ClearPlatformContact();
    // The capsule is off while the transform is placed and comes back on only if it was on before,
    // so a capsule disabled elsewhere stays disabled.
    const bool capsuleOn = _capsule != nullptr && _capsule->Enabled();
    if (capsuleOn) {
        _capsule->SetEnabled(false);
    }
    GetTransform().SetPosition(_respawnPosition);
    if (capsuleOn) {
        _capsule->SetEnabled(true);
    }
}

// ------------------------------------------------------------------ probe and actions

void PlayerController::UpdateInteractTarget() {
    // Cleared before the probe, so a miss or an absent physics world leaves no old target, and the
    // outline update below then removes the highlight.
    _currentTarget = nullptr;
    const Platform::Physics::PhysicsWorld* world = Platform::Physics::PhysicsWorld::Current();
    if (world != nullptr) {
        const Vector3 position = PlayerPosition();
        const float centreY = _capsule != nullptr ? _capsule->Center().y : 0.0f;
        const float capsuleHeight = _capsule != nullptr ? _capsule->Height() : 0.0f;
        // The cast starts at the foot of the capsule plus the configured offset: at height 0, with
        // a centre of 1 and a height of 2, that is 0 + 1 - 1 + offset.
        const Vector3 origin(position.x, position.y + centreY - capsuleHeight / 2.0f + config->interactRayHeightOffset,
                             position.z);
        const Vector3 forward = GetTransform().Forward();
        const float length = forward.Magnitude();
        // A forward vector of almost no length becomes zero instead of being divided by a tiny
        // number.
        const Vector3 direction = length > 1e-5f ? forward / length : Vector3::Zero();
        const std::optional<Platform::Physics::RaycastHit> hit = world->SphereCast(
            origin, config->interactCastRadius, direction, config->interactRayReach, interactMask);
        if (hit.has_value()) {
            _currentTarget = hit->HitTransform();
        }
    }
    UpdateCounterOutline();
}

void PlayerController::UpdateCounterOutline() {
    CounterBase* counter = TargetCounter();
    // An unchanged target returns early, so SetOutline is called only on a change, with the old
    // counter switched off before the new one goes on.
    if (counter == _outlined.Get()) {
        return;
    }
    if (CounterBase* previous = _outlined.Get()) {
        previous->SetOutline(false);
    }
    _outlined = counter;
    if (counter != nullptr) {
        counter->SetOutline(true);
    }
}

CounterBase* PlayerController::TargetCounter() const {
    return FirstInSelfOrParents<CounterBase>(_currentTarget);
}

PlayerController::NetObjectRef PlayerController::ResolveCurrentInteractionTarget() const {
    // The counter is tried first, so an item whose parents include a counter resolves to that
    // counter. The item is used only when there is no networked counter, and an empty reference
    // means there is nothing to send.
    if (CounterBase* counter = TargetCounter()) {
        if (counter->GetNetworkObject() != nullptr) {
            return NetObjectRef{counter->ObjectId()};
        }
    }
    if (KitchenObject* item = FirstInSelfOrParents<KitchenObject>(_currentTarget)) {
        if (item->GetNetworkObject() != nullptr) {
            return NetObjectRef{item->ObjectId()};
        }
    }
    return NetObjectRef{};
}

void PlayerController::HandleActions() {
    // The target is refreshed before the buttons are read, since both interact and chop use it.
    UpdateInteractTarget();
    if (_input->InteractPressed()) {
        const NetObjectRef target = ResolveCurrentInteractionTarget();
        if (!target.IsNone()) {
            InteractServerRpc.Send(target);
        } else {
            // A press without a target is only counted, with whether a throwable is held, and the
            // server is not asked.
            Telemetry::AnalyticsEvents::TrackInteractNoTarget(ObjectId(), HoldingThrowable());
        }
    }
    if (_input->ChopPressed()) {
        CounterBase* counter = TargetCounter();
        if (counter != nullptr && counter->GetNetworkObject() != nullptr) {
            ChopServerRpc.Send(NetObjectRef{counter->ObjectId()});
        }
    }
    if (_input->DashPressed()) {
        TryDash();
    }
    if (_input->ThrowPressed()) {
        TryThrow();
    }
    // Swapping comes last, so this character's other presses in the same frame are handled before
    // control moves on.
    if (_input->SwapPressed() && Registry().Count() > 1) {
        Registry().Swap();
    }
}

void PlayerController::TryDash() {
    if (!PlayerMotionMath::CanDash(_dash)) {
        // A refused dash is reported only when the cooldown is the cause.
        if (_dash.Cooldown > 0.0f) {
            Telemetry::AnalyticsEvents::TrackDashBlockedCooldown(ObjectId());
        }
        return;
    }
    _dash = PlayerMotionMath::StartDash(config->dashDuration, config->dashCooldown);
    // The owner sees its effect at once, without waiting for the server; the cue sent below is for
    // the observers.
    PlayDashEffect();
    Telemetry::AnalyticsEvents::TrackDashUsed(ObjectId());
    DashCueServerRpc.Send();
}

void PlayerController::PlayDashEffect() {
    const float trail = config != nullptr ? config->dashDuration : DefaultTrailDuration;
    PlayerFeelHooks::Current().PlayDash(PlayerPosition(), &GetTransform(), trail);
}

void PlayerController::TryThrow() {
    const Vector3 origin = HoldPosition();
    const Vector3 direction = GetTransform().Forward();
    // If the item is found locally, its flight is predicted before the server answers. The request
    // is sent either way, because the server decides whether anything is held.
    if (KitchenObject* held = FindHeldLocal()) {
        held->OwnerPredictThrow(origin, direction);
    }
    ThrowServerRpc.Send(origin, direction);
}

void PlayerController::DebugSpawn(int typeIndex) {
    if (IsOwner()) {
        DebugSpawnServerRpc.Send(typeIndex);
    }
}

// ------------------------------------------------------------------ emotes

bool PlayerController::RequestEmote(int emoteId) {
    const EmoteValidator& valid = StaticLinks().emotes;
    // Without a validator no emote is accepted.
    if (!valid || !valid(emoteId)) {
        return false;
    }
    // A player that is not spawned may still emote: the event is raised locally and nothing is
    // sent. A spawned player must be the owner's.
    if (IsSpawned() && !IsOwner()) {
        return false;
    }
    const double now = RealNow();
    // Only an accepted emote moves the stamp, so repeated presses inside the interval do not
    // extend the wait.
    if (now - _lastEmoteSent < EmoteSendMinInterval) {
        return false;
    }
    _lastEmoteSent = now;
    RaiseEmote(emoteId);
    if (IsSpawned()) {
        EmoteServerRpc.Send(emoteId);
    }
    return true;
}

// The server checks the id and the interval again with a timer of its own, and only then passes
// the emote to the observers.
void PlayerController::ServerEmote(int emoteId) {
    const EmoteValidator& valid = StaticLinks().emotes;
    if (!valid || !valid(emoteId)) {
        return;
    }
    const double now = RealNow();
    if (now - _lastServerEmote < EmoteServerMinInterval) {
        return;
    }
    _lastServerEmote = now;
    EmoteObserversRpc.Send(emoteId);
}

void PlayerController::RaiseEmote(int emoteId) {
    EmotePlayed().Raise(this, emoteId);
}

// ------------------------------------------------------------------ server requests

bool PlayerController::PassesRateGate(double& lastAccepted) const {
    const double now = RealNow();
    // The times are subtracted as doubles and only the small difference becomes a float. At 100000
    // seconds a float moves in steps of about 0.008, which would blur a short interval.
    if (!KitchenGameplayMath::AcceptsActionRpc(static_cast<float>(now - lastAccepted), 0.0f,
                                               KitchenGameplayMath::ActionRpcMinInterval)) {
        return false;
    }
    // Stamped as soon as the gate passes, even when a later check refuses.
    lastAccepted = now;
    return true;
}

// Called after the checks and before the action runs, so the record does not show whether the
// action succeeded. A containerId of -1 means no counter took part.
void PlayerController::RecordAction(std::string_view kind, int containerId) const {
    const ActionRecorder& recorder = StaticLinks().recorder;
    if (recorder) {
        recorder(kind, ObjectId(), containerId);
    }
}

void PlayerController::ServerInteract(const NetObjectRef& target) {
    // The gate comes before the lookups, so a request sent too soon costs little. Each action has
    // its own stamp, so an interact does not hold back a chop.
    if (config == nullptr || !PassesRateGate(_lastInteract)) {
        return;
    }
    KitchenObjectManager* manager = KitchenOf(*this);
    Platform::Netcode::NetworkObject* object = ResolveObject(target);
    if (manager == nullptr || object == nullptr) {
        return;
    }
    const float reach = config->interactServerMaxDistance;
    // An object with a counter is handled as a counter and never falls through to the item rules,
    // even when it is refused.
    if (CounterBase* counter = object->GetComponent<CounterBase>()) {
        if (!KitchenGameplayMath::AcceptsRegisteredInteractTarget(manager->IsContainerRegistered(counter))) {
            return;
        }
        // The distance uses the server's positions of player and counter; the request itself names
        // only the target.
        if (!KitchenGameplayMath::IsWithinInteractionRange(PlayerPosition(), counter->GetTransform().Position(),
                                                           reach)) {
            return;
        }
        RecordAction("interact", counter->containerId);
        counter->ServerInteract(this);
        return;
    }
    KitchenObject* item = object->GetComponent<KitchenObject>();
    if (item == nullptr) {
        return;
    }
    const KitchenObjectState state = item->State.Value();
    // A thrown item may be caught in flight, but one in another state, such as carried, is
    // refused, so it cannot be taken from another player's hands.
    if (state != KitchenObjectState::Free && state != KitchenObjectState::Thrown) {
        return;
    }
    // A player whose hands are full picks up nothing, and the item has to be within the same reach
    // as a counter.
    if (manager->HasHeld(this) ||
        !KitchenGameplayMath::IsWithinInteractionRange(PlayerPosition(), item->GetTransform().Position(), reach)) {
        return;
    }
    RecordAction("interact", -1);
    manager->TryPickUp(this, item);
}

void PlayerController::ServerChopRequest(const NetObjectRef& target) {
    if (config == nullptr || !PassesRateGate(_lastChop)) {
        return;
    }
    KitchenObjectManager* manager = KitchenOf(*this);
    Platform::Netcode::NetworkObject* object = ResolveObject(target);
    if (manager == nullptr || object == nullptr) {
        return;
    }
    CounterBase* counter = object->GetComponent<CounterBase>();
    // Only a counter registered with this kitchen can be chopped at; loose items are refused here.
    if (counter == nullptr || !manager->IsContainerRegistered(counter)) {
        return;
    }
    if (!KitchenGameplayMath::IsWithinInteractionRange(PlayerPosition(), counter->GetTransform().Position(),
                                                       config->chopServerMaxDistance)) {
        return;
    }
    RecordAction("chop", counter->containerId);
    counter->ServerChop(this);
}

void PlayerController::ServerThrow(const Vector3& origin, const Vector3& direction) {
    // A modified client could otherwise flood throws; the same gate as the other actions.
    if (!PassesRateGate(_lastThrow)) {
        return;
    }
    const Vector3 hand = HoldPosition();
    const Vector3 body = PlayerPosition();
    // A configured distance below MinThrowBodyDistance is raised to it, and a missing config gives
    // the minimum itself, so the clamp has a limit in both cases.
    const float maxBody =
        config != nullptr ? std::max(config->throwMaxDistance, MinThrowBodyDistance) : MinThrowBodyDistance;
    // The start point the client sent is limited by the server's own hand and body positions, so a
    // throw cannot begin far from the character.
    const Vector3 start = KitchenGameplayMath::ClampThrowOrigin(
        origin, hand, body, KitchenGameplayMath::ThrowOriginMaxLeadMetres, maxBody);
    const Vector3 heading = KitchenGameplayMath::NormalizeThrowDirection(direction, GetTransform().Forward());
    if (KitchenObjectManager* manager = KitchenOf(*this)) {
        manager->TryThrow(this, start, heading);
    }
}

void PlayerController::ServerDashCue() {
    // Each cue is broadcast to every observer: gated like the other actions.
    if (!PassesRateGate(_lastDashCue)) {
        return;
    }
    // A dash has no container, and only the cue passes through here: the dash movement was already
    // made by the owner.
    RecordAction("dash", -1);
    DashCueObserversRpc.Send();
}

}  // namespace Hobnook::Gameplay::Player
