#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "gameplay/kitchen/TeamType.h"
#include "gameplay/presentation/cues/AudioCueId.h"
#include "gameplay/presentation/feel/FeelParticlePool.h"
#include "gameplay/presentation/feel/FeelSettings.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineEvent.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Feel {

class FeelMotionRunner;

// The client-side effects of a match: camera shake, hit-stop, squash and
// motion on kitchen items, pooled particle bursts and the delivery events the
// HUD listens to. Nothing here is networked; every client plays its own.
// Only the hit-stop lowers the game-time scale; every effect runs on real
// time, so a hit-stop never slows one.
class GameFeelService : public Platform::Engine::Component {
public:
    using Vector3 = Platform::Engine::Vector3;
    using Color = Platform::Engine::Color;
    using Transform = Platform::Engine::Transform;
    using TeamType = Kitchen::TeamType;
    using Kind = FeelParticlePool::Kind;
    using SystemHandle = FeelParticlePool::SystemHandle;

    static constexpr const char* ObjectName = "[GameFeelService]";
    static constexpr const char* PoolRootName = "[FeelParticlePool]";
    static constexpr float SquashStretchDuration = 0.15f;
    static constexpr float HitStopDuration = 0.03f;
    static constexpr float HitStopMinInterval = 0.08f;
    static constexpr float CompletionBounceDuration = 0.3f;
    static constexpr float DefaultShakeIntensity = 0.05f;
    static constexpr float DefaultShakeDuration = 0.1f;
    static constexpr float OrderFailMinInterval = 0.12f;
    static constexpr int JuiceLogCapacity = 8;

    // Tunable values; a scene that places the service may set others.
    float hitStopDuration = HitStopDuration;
    float hitStopMinInterval = HitStopMinInterval;
    float hitStopTimeScale = 0.01f;
    const FeelSettings* feelSettings = nullptr;
    int chopSparkCount = 30;
    int deliverCoinCount = 16;
    int deliverMoneyCount = 16;
    int dashPuffCount = 8;
    int particleWarmPerKind = 4;

    GameFeelService();
    ~GameFeelService() override;

    // ---- access ----
    static GameFeelService* Instance();
    // The live service, created in the active scene when there is none; null without a running engine.
    static GameFeelService* Ensure();
    const FeelSettings& Settings();
    void SetFeelSettings(const FeelSettings* settings);
    float EffectiveShakeScale();
    float EffectiveParticleScale();
    bool HitStopAllowedBySettings();
    // 1 while no service lives.
    static float CurrentShakeScale();
    static float CurrentParticleScale();
    int ScaleParticleCountForFeel(int baseCount);

    // ---- particle pool ----
    void WarmParticlePool(int perKind);
    void EnsureParticlePoolWarmed(int perKind);
    FeelParticlePool* ParticlePool() { return _particlePool.get(); }
    // Gives a rented system back once its effect has played; a negative
    // override takes the hold from the system itself.
    Platform::Engine::Routine ReturnParticleAfter(SystemHandle system, Kind kind, float lifetimeOverride);

    // ---- shake and hit-stop ----
    void ShakeCamera(float intensity, float duration);
    bool ShouldApplyHitStop(int chopperNetworkObjectId);
    void HitStop();
    bool IsHitStopActive() const { return static_cast<bool>(_hitStopRoutine); }
    float LastHitStopRealtime() const { return _lastHitStopRealtime; }
    float LastHitStopUnscaledTime() const { return _lastHitStopRealtime; }
    static bool MatchesLocalChopper(int localPlayerObjectId, int chopperNetworkObjectId);

    // ---- station and delivery effects ----
    void PlayChopImpact(Transform* visual, bool completed, int chopperNetworkObjectId, bool playAnimation);
    void SpawnChopComplete(const Vector3& position);
    void PlayPlaceImpact(Transform* visual);
    void PlayDeliverySuccess(const Vector3& position, int scoreDelta, bool isPerfect, TeamType team);
    void SpawnDeliverCelebration(const Vector3& position);
    void PlayDeliveryReject(const Vector3& position);
    void PlayOrderFail();
    bool TryPlayOrderFailSfx();
    void SpawnBurst(const Vector3& position, int count, const Color& color, float lifetime, float speed);
    void PlayDash(const Vector3& position);
    void PlayDash(const Vector3& position, Transform* follow, float trailDuration);
    void SpawnDashSmokeTrail(const Vector3& position, Transform* follow, float duration);
    void SetRunDust(Transform* feet, bool emitting);
    void SetRunDust(Transform* feet, bool emitting, float localHeight);
    void ReleaseRunDust(Transform* feet);
    void SpawnDustRing(const Vector3& position);
    int SpawnDustRingCallCount() const { return _spawnDustRingCallCount; }
    void ResetSpawnDustRingCallCount() { _spawnDustRingCallCount = 0; }

    // ---- player action animation ----
    void PlayChopPlayerAnim(int playerNetworkObjectId, Transform* cuttingSurface, Transform* ingredient,
                            bool finalSwing);
    // Stops only a chop; a wash that shows is left alone.
    void StopChopPlayerAnim(int playerNetworkObjectId);
    // A wash with no driver to show it is latched until the driver is back.
    void SetWashPlayerAnim(int playerNetworkObjectId, bool active);

    // ---- object motion (squash-and-stretch and short motions) ----
    FeelMotionRunner& Motion() { return *_motion; }
    void SquashChopImpact(Transform* target);
    void SquashCompletion(Transform* target);
    void SquashPlace(Transform* target);
    void SquashPickupBody(Transform* target);
    void SquashPlaceBody(Transform* target);
    void CancelMotion(Transform* target);
    void CancelAllMotion();

    // ---- log and timing ----
    void LogJuice(const std::string& label);
    std::vector<std::string> RecentJuiceEvents() const;
    // The real-time step of every effect routine.
    static float JuiceDeltaTime(float& prevRealtime);
    static float EaseOutBack(float t);

    // ---- delivery events for the HUD ----
    static Platform::Engine::EngineEvent<int, Vector3, bool>& DeliveryScoreJuice();
    static Platform::Engine::EngineEvent<int, Vector3, bool, TeamType>& DeliveryTeamScoreJuice();
    static Platform::Engine::EngineEvent<>& DeliveryRejectJuice();
    static void ResetStatics();

    // ---- links to the players and networking layers ----
    // The follow camera's shake (intensity, duration, continuous); none drops shakes.
    using CameraShakeHandler = std::function<void(float, float, bool)>;
    static void SetCameraShakeHandler(CameraShakeHandler handler);
    // The network object id of the player this client owns, or -1.
    using LocalPlayerIdQuery = std::function<int()>;
    static void SetLocalPlayerIdQuery(LocalPlayerIdQuery query);
    // Whether this process runs the match server (the host).
    using ServerProcessQuery = std::function<bool()>;
    static void SetServerProcessQuery(ServerProcessQuery query);
    // Which of the three links above are set (start-up checks them).
    static bool HasCameraShakeHandler();
    static bool HasLocalPlayerIdQuery();
    static bool HasServerProcessQuery();

    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct RunDustRecord {
        Platform::Engine::Handle<Transform> feet;
        SystemHandle emitter;
    };

    void EnsureParticlePool();
    bool CanSpawnParticles();
    void PlayAndReturn(const SystemHandle& system, Kind kind, float lifetimeOverride);
    void StartHitStopRoutine();
    Platform::Engine::Routine HitStopRoutine(float duration);
    void RestoreAfterHitStop();
    void EndHitStopAndRepairTimeScale();
    void CancelHitStopIfDisallowedBySettings();
    void ReclaimAllParticles();
    Platform::Engine::Routine DashTrailRoutine(SystemHandle system, Platform::Engine::Handle<Transform> follow,
                                               float duration);
    void GiveTrailBack(const SystemHandle& system);
    void PruneDeadRunDust();
    Vector3 OwnPosition() const;
    static void PlayCue(Audio::AudioCueId cue);
    static void PlayCueAt(Audio::AudioCueId cue, const Vector3& position);

    std::unique_ptr<FeelSettings> _runtimeDefaultSettings;
    Platform::Engine::RoutineHandle _hitStopRoutine;
    float _hitStopRestoreScale = 1.0f;
    float _lastHitStopRealtime = -std::numeric_limits<float>::infinity();
    float _lastOrderFailSfxRealtime = -std::numeric_limits<float>::infinity();
    std::unique_ptr<FeelParticlePool> _particlePool;
    Platform::Engine::Handle<Transform> _particlePoolRoot;
    bool _particlePoolWarmed = false;
    int _particleReturnGeneration = 0;
    std::unordered_map<int, RunDustRecord> _runDustByFeet;
    std::array<std::string, JuiceLogCapacity> _juiceLog;
    int _juiceLogCount = 0;
    int _juiceLogWrite = 0;
    int _spawnDustRingCallCount = 0;
    std::unique_ptr<FeelMotionRunner> _motion;
    // A second service removes itself at creation and must not touch the
    // time scale or the pool of the live one on its way out.
    bool _isDuplicate = false;
};

}  // namespace Hobnook::Gameplay::Feel
