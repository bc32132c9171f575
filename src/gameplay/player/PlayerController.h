#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/player/animation/IAnimatedPlayer.h"
#include "gameplay/player/appearance/IPlayerModelBinding.h"
#include "gameplay/player/PlayerMotionMath.h"
#include "platform/engine/Vector2.h"
#include "platform/netcode/NetObjectRef.h"
#include "platform/netcode/ObserversRpc.h"
#include "platform/netcode/ServerRpc.h"
#include "platform/physics/LayerTable.h"

namespace Platform::Physics {
class CharacterController;
}
namespace Platform::Netcode {
class NetworkConnection;
}
namespace Hobnook::Gameplay::Kitchen {
class CounterBase;
class KitchenObject;
class MovingPlatform;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Player {

class IPlayerInput;
class LocalCharacterControl;
class PlayerController;

// The emote event: a subscriber that throws is logged as a warning and the
// others still run.
class EmotePlayedEvent {
public:
    using Handler = std::function<void(PlayerController* player, int emoteId)>;
    static constexpr const char* HandlerThrewText = "[PlayerController] EmotePlayed handler threw: ";

    std::uint64_t Subscribe(Handler handler);
    void Unsubscribe(std::uint64_t id);
    void Clear() { _handlers.clear(); }
    std::size_t Count() const { return _handlers.size(); }
    void Raise(PlayerController* player, int emoteId) const;

private:
    std::vector<std::pair<std::uint64_t, Handler>> _handlers;
    std::uint64_t _lastId = 0;
};

// The player character. Movement is owner-authoritative: only the owning
// client moves it (the transform replication carries the pose); every
// kitchen action is a request the server checks (rate, registration, reach,
// throw origin) before it calls a counter or the object manager. Refused
// requests are dropped silently; the client learns the outcome from the
// replicated kitchen state.
class PlayerController : public Kitchen::KitchenPlayer, public IAnimatedPlayer, public IPlayerModelBinding {
public:
    using Vector2 = Platform::Engine::Vector2;
    using Vector3 = Platform::Engine::Vector3;
    using Transform = Platform::Engine::Transform;
    using NetObjectRef = Platform::Netcode::NetObjectRef;

    static constexpr float EmoteSendMinInterval = 0.8f;
    static constexpr float EmoteServerMinInterval = 0.6f;
    static constexpr float DefaultTrailDuration = 0.2f;
    static constexpr float DefaultMoveSpeed = 8.0f;
    static constexpr float MinThrowBodyDistance = 4.0f;
    static constexpr float EmoteAnchorAboveCapsule = 0.25f;
    static constexpr float EmoteAnchorWithoutCapsule = 2.25f;
    static constexpr float PlatformNormalMinY = 0.5f;

    // Finds the join order (0..3) of the connection that owns a player.
    using JoinOrderResolver = std::function<std::optional<int>(const Platform::Netcode::NetworkConnection& owner)>;
    // Notes a player's action for the replay: kind, player id, counter id (-1 none).
    using ActionRecorder = std::function<void(std::string_view kind, int playerObjectId, int containerId)>;
    using EmoteValidator = std::function<bool(int emoteId)>;

    // ---- settings (on the template) ----
    Transform* model = nullptr;
    Platform::Physics::LayerMask interactMask = Platform::Physics::AllLayers;
    // The registry of this peer's own characters; the main one when unset.
    LocalCharacterControl* localControl = nullptr;

    // ---- installed by the session, replay and emote layers ----
    static void SetJoinOrderResolver(JoinOrderResolver resolver);
    static bool HasJoinOrderResolver();
    static void SetActionRecorder(ActionRecorder recorder);
    // Without a validator no emote id is valid.
    static void SetEmoteValidator(EmoteValidator validator);
    static bool HasEmoteValidator();
    // Raised on every peer that shows an emote.
    static EmotePlayedEvent& EmotePlayed();
    static void ResetEmoteStatics();

    // ---- remote calls, in wire order ----
    Platform::Netcode::ServerRpc<NetObjectRef> InteractServerRpc{
        this, "InteractServerRpc", [this](const NetObjectRef& target) { ServerInteract(target); }};
    Platform::Netcode::ServerRpc<Vector3, Vector3> ThrowServerRpc{
        this, "ThrowServerRpc",
        [this](const Vector3& origin, const Vector3& direction) { ServerThrow(origin, direction); }};
    Platform::Netcode::ServerRpc<std::int32_t> EmoteServerRpc{
        this, "EmoteServerRpc", [this](const std::int32_t& emoteId) { ServerEmote(emoteId); }};
    Platform::Netcode::ObserversRpc<std::int32_t> EmoteObserversRpc{
        this, "EmoteObserversRpc", [this](const std::int32_t& emoteId) { RaiseEmote(emoteId); },
        Platform::Netcode::ObserversOption::ExcludeOwner};
    Platform::Netcode::ServerRpc<std::int32_t> DebugSpawnServerRpc{
        this, "DebugSpawnServerRpc", [](const std::int32_t& typeIndex) { (void)typeIndex; }};
    Platform::Netcode::ServerRpc<NetObjectRef> ChopServerRpc{
        this, "ChopServerRpc", [this](const NetObjectRef& target) { ServerChopRequest(target); }};
    Platform::Netcode::ServerRpc<> DashCueServerRpc{this, "DashCueServerRpc", [this] { ServerDashCue(); }};
    Platform::Netcode::ObserversRpc<> DashCueObserversRpc{this, "DashCueObserversRpc", [this] { PlayDashEffect(); },
                                                          Platform::Netcode::ObserversOption::ExcludeOwner};

    // ---- queries ----
    int JoinOrder() const { return joinOrder; }
    void ServerSetJoinOrder(int value);
    Transform* HoldPoint() const { return holdPoint; }
    Transform* CurrentTarget() const { return _currentTarget; }
    Kitchen::CounterBase* OutlinedCounter() const { return _outlined.Get(); }
    bool NearCuttingCounter() const;
    bool HoldingThrowable() const { return FindHeldLocal() != nullptr; }
    Kitchen::KitchenObject* FindHeldLocal() const;
    float DashCooldownFraction() const;
    bool IsDashing() const override { return _dash.Dashing; }
    bool IsLocallyDriven() const override;
    Vector2 MoveInputAxis() const override;
    float ConfigMoveSpeed() const override;
    // What the animator driver reads of the networked player.
    bool IsSpawned() const override { return KitchenPlayer::IsSpawned(); }
    bool IsOwner() const override { return KitchenPlayer::IsOwner(); }
    int NetworkObjectId() const override { return ObjectId(); }
    Vector3 EmoteAnchorWorld() const;
    Vector3 HorizontalVelocity() const { return _horizontalVelocity; }
    float VerticalVelocity() const { return _verticalVelocity; }
    float FallTimer() const { return _fallTimer; }
    Vector3 RespawnPosition() const { return _respawnPosition; }
    IPlayerInput* Input() const { return _input.get(); }
    LocalCharacterControl& Registry() const;

    // ---- commands ----
    // The character model host binds each shown model's head-bone hold
    // point; none goes back to the template's point.
    void BindHoldPoint(Transform* point) override;
    // Outlines the shown model (or, without one, the model root with its
    // inactive parts).
    void RefreshModelOutline(Transform* activeRoot) override;
    Transform* ResolveHoldPoint(Transform& shownModel) const override;
    bool RequestEmote(int emoteId);
    void DebugSpawn(int typeIndex);
    void Respawn();
    void ClearPlatformContact();
    // Replaces the owner's keyboard input (bots and tests drive a character
    // through their own input).
    void UseInput(std::unique_ptr<IPlayerInput> input);

    // ---- engine and network hooks ----
    PlayerController();
    ~PlayerController() override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnStartClient() override;
    void OnStopClient() override;
    void OnStartServer() override;
    void OnStopServer() override;

    // The owner's frame with a given scaled frame time (Update's work).
    void OwnerFrame(float dt);

private:
    // owner side
    void Move(float dt, const Vector2& axis);
    void MoveCapsule(const Vector3& motion);
    void RotateToward(const Vector3& direction, float dt);
    void ApplyPlatformRide();
    void NotePlatformContacts();
    void HandleActions();
    void HandleFall(float dt);
    void ResetForRespawn();
    void UpdateInteractTarget();
    void UpdateCounterOutline();
    NetObjectRef ResolveCurrentInteractionTarget() const;
    Kitchen::CounterBase* TargetCounter() const;
    void TryDash();
    void TryThrow();
    void PlayDashEffect();
    void RaiseEmote(int emoteId);
    bool CapsuleGrounded() const;

    // server side
    bool PassesRateGate(double& lastAccepted) const;
    void ServerInteract(const NetObjectRef& target);
    void ServerChopRequest(const NetObjectRef& target);
    void ServerThrow(const Vector3& origin, const Vector3& direction);
    void ServerDashCue();
    void ServerEmote(int emoteId);
    void StampJoinOrder();
    void RecordAction(std::string_view kind, int containerId) const;

    static constexpr double Never = -std::numeric_limits<double>::infinity();

    Platform::Physics::CharacterController* _capsule = nullptr;
    std::unique_ptr<IPlayerInput> _input;
    Transform* _fallbackHoldPoint = nullptr;
    LocalCharacterControl* _registeredWith = nullptr;

    Vector3 _horizontalVelocity;
    float _verticalVelocity = 0.0f;
    PlayerMotionMath::DashTimers _dash;
    Vector3 _respawnPosition;
    float _fallTimer = 0.0f;

    Platform::Engine::Handle<Kitchen::MovingPlatform> _platform;
    Vector3 _platformLastPosition;
    int _platformContactFrame = -1;

    Transform* _currentTarget = nullptr;
    Platform::Engine::Handle<Kitchen::CounterBase> _outlined;

    double _lastInteract = Never;
    double _lastChop = Never;
    double _lastThrow = Never;
    double _lastDashCue = Never;
    double _lastServerEmote = -100.0;
    double _lastEmoteSent = -100.0;
};

}  // namespace Hobnook::Gameplay::Player
