/*
 * Turns gameplay moments such as chops, deliveries and dashes into camera shake, a brief slowing
 * of time, particles, sounds, squash motion and score events. Shake strength and particle counts
 * are scaled by the current settings first, and a result of nothing starts nothing. Particle
 * systems are rented from a pool and go back through routines that wait in real time; a generation
 * number lets a bulk reclaim call off the timed returns still waiting. One live service is
 * reachable through static links, which also hold the handlers for camera shake, the local
 * player's id and the server check.
 */
#include "gameplay/presentation/feel/GameFeelService.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/presentation/feel/FeelAnimationBridge.h"
#include "gameplay/presentation/feel/FeelAnimatorDriver.h"
#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/feel/FeelMotionRunner.h"
#include "gameplay/presentation/feel/IFeelCuePlayer.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Feel {

namespace {

using Audio::AudioCueId;
using Platform::Engine::Application;
using Platform::Engine::Color;
using Platform::Engine::EngineEvent;
using Platform::Engine::GameObject;
using Platform::Engine::Handle;
using Platform::Engine::Object;
using Platform::Engine::Quaternion;
using Platform::Engine::Random;
using Platform::Engine::Routine;
using Platform::Engine::Runtime;
using Platform::Engine::Time;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Engine::WaitForSecondsRealtime;

constexpr int ChopSparkMax = 48;
constexpr int DeliverBurstMax = 24;
constexpr float ChopSparkLift = 0.5f;
constexpr float DeliverCelebrationLift = 0.4f;
constexpr float DeliverMoneyLift = 0.05f;
constexpr float PerfectBurstLift = 0.55f;
constexpr float RejectBurstLift = 0.35f;
constexpr float DashSmokeLift = 0.15f;
constexpr float DustRingLift = FeelParticlePool::DustRingWorldYLift;
constexpr float DefaultDashTrailSeconds = 0.2f;
constexpr float MinDashTrailSeconds = 0.06f;
constexpr float RunDustBaseRate = 14.0f;
constexpr float RunDustHeightTolerance = 1e-4f;
constexpr float RepairTimeScaleBelow = 0.5f;
constexpr float EditorJuiceStep = 1.0f / 60.0f;

// Process-wide links that outlive any one service. The raw pointer is used only while the handle
// beside it is alive, so the two must be set and cleared together.
struct Links {
    GameFeelService* instance = nullptr;
    Handle<GameFeelService> instanceHandle;
    GameFeelService::CameraShakeHandler shake;
    GameFeelService::LocalPlayerIdQuery localPlayerId;
    GameFeelService::ServerProcessQuery serverProcess;
};

Links& StaticLinks() {
    static Links links;
    return links;
}

float RealtimeNow() {
    return static_cast<float>(Time::RealtimeSinceStartup());
}

Quaternion YawBetween(float minDegrees, float maxDegrees) {
    return Quaternion::AngleAxis(Random::Range(minDegrees, maxDegrees), Vector3::Up());
}

// Only a positive score is appended: 25 on a perfect delivery gives "deliver_perfect+25", while
// zero or a loss leaves the bare label.
std::string DeliveryLabel(int scoreDelta, bool isPerfect) {
    std::string label = isPerfect ? "deliver_perfect" : "deliver";
    if (scoreDelta > 0) {
        label += "+" + std::to_string(scoreDelta);
    }
    return label;
}

}  // namespace

// The runner reports back through two sinks that capture this service. The service owns the
// runner, so the captured pointer stays valid for as long as the runner exists.
GameFeelService::GameFeelService() : _motion(std::make_unique<FeelMotionRunner>(*this)) {
    _motion->SetLogSink([this](const std::string& label) { LogJuice(label); });
    _motion->SetDustRingSink([this](const Vector3& position) { SpawnDustRing(position); });
}

GameFeelService::~GameFeelService() = default;

// ---- access ----

GameFeelService* GameFeelService::Instance() {
    Links& links = StaticLinks();
    return links.instanceHandle ? links.instance : nullptr;
}

// Tries the linked service, then one already in the scene, and creates one only if both fail;
// without a runtime it returns null. The links are written here as well, because a service found
// by search may not have registered itself. The -1 asks for the configured warm count, and the
// call returns at once when warming is already done.
GameFeelService* GameFeelService::Ensure() {
    GameFeelService* service = Instance();
    if (service == nullptr) {
        Runtime* runtime = Runtime::Current();
        if (runtime == nullptr) {
            return nullptr;
        }
        service = runtime->FindFirstObjectOfType<GameFeelService>();
        if (service == nullptr) {
            service = GameObject::Create(ObjectName)->AddComponent<GameFeelService>();
        }
        StaticLinks().instance = service;
        StaticLinks().instanceHandle = Handle<GameFeelService>(service);
    }
    service->EnsureParticlePoolWarmed(-1);
    return service;
}

// An assigned record wins. Otherwise the defaults are built on first use and kept, so the returned
// reference holds until the settings are replaced or the service is destroyed.
const FeelSettings& GameFeelService::Settings() {
    if (feelSettings != nullptr) {
        return *feelSettings;
    }
    if (!_runtimeDefaultSettings) {
        _runtimeDefaultSettings = std::make_unique<FeelSettings>(FeelSettings::CreateRuntimeDefaults());
    }
    return *_runtimeDefaultSettings;
}

// Keeps the caller's pointer without owning it, so the record must outlive its use here. The
// comparison covers a caller passing the service's own defaults back: freeing them would leave
// feelSettings dangling. A running hit-stop ends at once if the new settings forbid it.
void GameFeelService::SetFeelSettings(const FeelSettings* settings) {
    feelSettings = settings;
    if (settings != _runtimeDefaultSettings.get()) {
        _runtimeDefaultSettings.reset();
    }
    CancelHitStopIfDisallowedBySettings();
}

float GameFeelService::EffectiveShakeScale() {
    return Settings().EffectiveShakeScale();
}

float GameFeelService::EffectiveParticleScale() {
    return Settings().EffectiveParticleScale();
}

bool GameFeelService::HitStopAllowedBySettings() {
    return Settings().AllowsHitStop();
}

float GameFeelService::CurrentShakeScale() {
    GameFeelService* service = Instance();
    return service != nullptr ? service->EffectiveShakeScale() : 1.0f;
}

float GameFeelService::CurrentParticleScale() {
    GameFeelService* service = Instance();
    return service != nullptr ? service->EffectiveParticleScale() : 1.0f;
}

int GameFeelService::ScaleParticleCountForFeel(int baseCount) {
    return Settings().ScaleParticleCount(baseCount);
}

// ---- lifecycle ----

void GameFeelService::Awake() {
    // In play mode the newcomer gives way. It marks itself as a duplicate before asking to be
    // destroyed, so its own OnDisable and OnDestroy skip the time scale and the links, which
    // belong to the first service. Outside play mode the newcomer takes over and the older object
    // is destroyed at once.
    GameFeelService* other = Instance();
    if (other != nullptr && other != this) {
        if (Application::IsPlaying()) {
            _isDuplicate = true;
            Object::Destroy(&GetGameObject());
            return;
        }
        Object::DestroyImmediate(&other->GetGameObject());
    }
    StaticLinks().instance = this;
    StaticLinks().instanceHandle = Handle<GameFeelService>(this);
    EnsureParticlePool();
}

// A settings record can be edited in place, without a call to SetFeelSettings, so a running
// hit-stop is checked against it here as well.
void GameFeelService::LateUpdate() {
    if (_isDuplicate) {
        return;
    }
    CancelHitStopIfDisallowedBySettings();
}

void GameFeelService::OnDisable() {
    if (_isDuplicate) {
        return;
    }
    EndHitStopAndRepairTimeScale();
    CancelAllMotion();
    ReclaimAllParticles();
}

void GameFeelService::OnDestroy() {
    if (_isDuplicate) {
        return;
    }
    // The links are cleared only if they still name this service; another one may have taken them
    // over by now.
    if (StaticLinks().instance == this) {
        StaticLinks().instance = nullptr;
        StaticLinks().instanceHandle = {};
    }
    EndHitStopAndRepairTimeScale();
    _runDustByFeet.clear();
    // Raising the generation makes waiting ReturnParticleAfter routines finish without touching a
    // system. The pool is emptied before it is released.
    ++_particleReturnGeneration;
    if (_particlePool) {
        _particlePool->ClearAll();
    }
    _particlePool.reset();
    _particlePoolWarmed = false;
    _runtimeDefaultSettings.reset();
}

// ---- particle pool ----

void GameFeelService::EnsureParticlePool() {
    if (_particlePool) {
        return;
    }
    if (!_particlePoolRoot) {
        GameObject* root = GameObject::Create(PoolRootName, &GetTransform());
        _particlePoolRoot = Handle<Transform>(&root->GetTransform());
    }
    _particlePool = std::make_unique<FeelParticlePool>(_particlePoolRoot.Get());
    _particlePoolWarmed = false;
}

void GameFeelService::WarmParticlePool(int perKind) {
    EnsureParticlePool();
    if (!_particlePool) {
        return;
    }
    // With no shared material nothing could be drawn, so nothing is created. The flag stays false,
    // and a later call tries again.
    if (FeelParticlePool::SharedMaterial() == nullptr) {
        _particlePoolWarmed = false;
        return;
    }
    _particlePool->Warm(perKind < 0 ? particleWarmPerKind : perKind);
    _particlePoolWarmed = true;
}

void GameFeelService::EnsureParticlePoolWarmed(int perKind) {
    if (_particlePoolWarmed && _particlePool && FeelParticlePool::SharedMaterial() != nullptr) {
        return;
    }
    WarmParticlePool(perKind);
}

// A non-negative override is a particle lifetime, so 0.4 becomes a hold of 0.65 s; a negative one
// asks the system for its own hold. The wait is in real time, because hit-stop would stretch a
// scaled one.
Routine GameFeelService::ReturnParticleAfter(SystemHandle system, Kind kind, float lifetimeOverride) {
    const int generation = _particleReturnGeneration;
    const float hold = lifetimeOverride >= 0.0f ? FeelParticlePool::RecycleHoldSeconds(lifetimeOverride)
                                                : FeelParticlePool::HoldSecondsFromSystem(system.Get(), 0.0f);
    co_await WaitForSecondsRealtime{hold};
    // A changed generation means the pool has already taken this system back. It may be serving a
    // new rental, which this older timer must not end.
    if (generation != _particleReturnGeneration) {
        co_return;
    }
    if (_particlePool) {
        _particlePool->Return(system, kind);
    } else if (Platform::Fx::ParticleSystem* live = system.Get()) {
        FeelParticlePool::DestroyPooledObject(live);
    }
}

bool GameFeelService::CanSpawnParticles() {
    EnsureParticlePool();
    return _particlePool && FeelParticlePool::SharedMaterial() != nullptr;
}

void GameFeelService::PlayAndReturn(const SystemHandle& system, Kind kind, float lifetimeOverride) {
    system->Play();
    StartRoutine(ReturnParticleAfter(system, kind, lifetimeOverride));
}

// The generation goes up first, so the ReturnParticleAfter routines still waiting will quit. Run
// dust records are dropped as well, because their emitters are about to be free for other renters.
void GameFeelService::ReclaimAllParticles() {
    ++_particleReturnGeneration;
    _runDustByFeet.clear();
    if (_particlePool) {
        _particlePool->ReclaimAllInUse();
    }
}

// ---- shake and hit-stop ----

void GameFeelService::ShakeCamera(float intensity, float duration) {
    // Settings reduce the strength but leave the duration alone. A scaled strength of 0 sends
    // nothing, and a missing handler is allowed.
    const float scaled = Settings().ScaleShake(intensity);
    if (scaled <= 0.0f) {
        return;
    }
    const CameraShakeHandler& shake = StaticLinks().shake;
    if (shake) {
        shake(scaled, duration, false);
    }
}

// Negative ids stand for no player, so two of them are equal but do not match.
bool GameFeelService::MatchesLocalChopper(int localPlayerObjectId, int chopperNetworkObjectId) {
    return localPlayerObjectId >= 0 && chopperNetworkObjectId >= 0 && localPlayerObjectId == chopperNetworkObjectId;
}

// Without the queries the policy is asked with no local player (-1) and as a non-server process.
bool GameFeelService::ShouldApplyHitStop(int chopperNetworkObjectId) {
    const FeelSettings& settings = Settings();
    if (!settings.AllowsHitStop()) {
        return false;
    }
    const Links& links = StaticLinks();
    const int localId = links.localPlayerId ? links.localPlayerId() : -1;
    const bool isServer = links.serverProcess ? links.serverProcess() : false;
    return FeelMotionMath::ShouldApplyHitStopForPolicy(settings.hitStopPolicy, chopperNetworkObjectId, localId,
                                                       isServer);
}

void GameFeelService::HitStop() {
    if (!Settings().AllowsHitStop()) {
        return;
    }
    // Real time is used because hit-stop slows the scaled clock. A request inside the minimum
    // interval leaves the timestamp alone, so a steady stream of requests cannot hold off the next
    // hit-stop for ever.
    const float now = RealtimeNow();
    const float minInterval = hitStopMinInterval > 0.0f ? hitStopMinInterval : HitStopMinInterval;
    if (now - _lastHitStopRealtime < minInterval) {
        return;
    }
    _lastHitStopRealtime = now;
    if (_hitStopRoutine) {
        // A chained hit-stop keeps the scale captured by the first one.
        StopRoutine(_hitStopRoutine);
        _hitStopRoutine = {};
    } else {
        // A scale this low is taken as left over from a slowdown, not as the game's normal speed.
        // With hitStopTimeScale at 0.05, for example, anything up to 0.1 is replaced by 1;
        // otherwise time could stay slow after the hit-stop ends.
        const float scale = Time::TimeScale();
        _hitStopRestoreScale = (scale <= 2.0f * hitStopTimeScale || scale <= 0.001f) ? 1.0f : scale;
    }
    StartHitStopRoutine();
    LogJuice("hitstop");
}

void GameFeelService::StartHitStopRoutine() {
    const float duration = hitStopDuration > 0.0f ? hitStopDuration : HitStopDuration;
    Time::SetTimeScale(hitStopTimeScale);
    _hitStopRoutine = StartRoutine(HitStopRoutine(duration));
}

Routine GameFeelService::HitStopRoutine(float duration) {
    // Waits in real time, since scaled time is slowed. The handle is cleared before restoring, so
    // later checks see no hit-stop running.
    co_await WaitForSecondsRealtime{duration};
    _hitStopRoutine = {};
    RestoreAfterHitStop();
}

// hitStopTimeScale may have changed since the scale was captured, so the captured value is tested
// again against the current one.
void GameFeelService::RestoreAfterHitStop() {
    const float restore = _hitStopRestoreScale;
    const bool unusable = restore <= 0.001f || restore <= 2.0f * hitStopTimeScale;
    Time::SetTimeScale(unusable ? 1.0f : restore);
}

void GameFeelService::CancelHitStopIfDisallowedBySettings() {
    if (!_hitStopRoutine || Settings().AllowsHitStop()) {
        return;
    }
    StopRoutine(_hitStopRoutine);
    _hitStopRoutine = {};
    RestoreAfterHitStop();
}

// Used when the service is disabled or destroyed. It does not go back to the captured scale:
// anything below 0.5 becomes 1, even if no routine was running, and 0.5 or more is left as it is.
void GameFeelService::EndHitStopAndRepairTimeScale() {
    if (_hitStopRoutine) {
        StopRoutine(_hitStopRoutine);
        _hitStopRoutine = {};
    }
    if (Time::TimeScale() < RepairTimeScaleBelow) {
        Time::SetTimeScale(1.0f);
    }
}

// ---- station and delivery effects ----

Vector3 GameFeelService::OwnPosition() const {
    return GetTransform().Position();
}

void GameFeelService::PlayCue(AudioCueId cue) {
    if (IFeelCuePlayer* player = IFeelCuePlayer::Current()) {
        player->PlayCue(cue);
    }
}

void GameFeelService::PlayCueAt(AudioCueId cue, const Vector3& position) {
    if (IFeelCuePlayer* player = IFeelCuePlayer::Current()) {
        player->PlayCueAt(cue, position);
    }
}

// Shake, hit-stop and squash apply to each chop as far as the settings allow; particles come only
// with the completing one. The handle tells whether the visual is still alive. Without it there is
// no squash, and sound and particles start from the service's own position.
void GameFeelService::PlayChopImpact(Transform* visual, bool completed, int chopperNetworkObjectId,
                                     bool playAnimation) {
    LogJuice(completed ? "chop_complete" : "chop");
    ShakeCamera(DefaultShakeIntensity, DefaultShakeDuration);
    if (ShouldApplyHitStop(chopperNetworkObjectId)) {
        HitStop();
    }
    const Handle<Transform> target(visual);
    if (target) {
        if (completed) {
            SquashCompletion(visual);
        } else {
            SquashChopImpact(visual);
        }
    }
    const Vector3 position = target ? target->Position() : OwnPosition();
    if (completed) {
        SpawnChopComplete(position + Vector3(0.0f, ChopSparkLift, 0.0f));
    }
    PlayCueAt(AudioCueId::Chop, position);
    if (playAnimation) {
        PlayChopPlayerAnim(chopperNetworkObjectId, nullptr, nullptr, false);
    }
}

void GameFeelService::SpawnChopComplete(const Vector3& position) {
    if (!CanSpawnParticles()) {
        return;
    }
    // The count is scaled before a system is rented, so settings that bring it to 0 use up no
    // rental. A chopSparkCount of 0 or less falls back to 30.
    const int count = ScaleParticleCountForFeel(chopSparkCount > 0 ? chopSparkCount : 30);
    if (count < 1) {
        return;
    }
    const SystemHandle system = _particlePool->Rent(Kind::ChopComplete);
    if (!system) {
        return;
    }
    system->GetTransform().SetPositionAndRotation(position, YawBetween(0.0f, 360.0f));
    FeelParticlePool::ApplyEmissionBurstCount(system.Get(), count, ChopSparkMax);
    PlayAndReturn(system, Kind::ChopComplete, -1.0f);
}

void GameFeelService::PlayPlaceImpact(Transform* visual) {
    if (!Handle<Transform>(visual)) {
        return;
    }
    LogJuice("place");
    SquashPlace(visual);
}

void GameFeelService::PlayDeliverySuccess(const Vector3& position, int scoreDelta, bool isPerfect, TeamType team) {
    LogJuice(DeliveryLabel(scoreDelta, isPerfect));
    SpawnDeliverCelebration(position + Vector3(0.0f, DeliverCelebrationLift, 0.0f));
    if (isPerfect) {
        SpawnBurst(position + Vector3(0.0f, PerfectBurstLift, 0.0f), FeelMotionMath::PerfectDeliverExtraBurstCount,
                   FeelMotionMath::FlyingScorePerfectColor, 0.55f, 2.4f);
    }
    PlayCue(AudioCueId::Cash);
    // A delivery worth nothing still gets its particles and sound but no score event. Negative
    // scores are raised like positive ones.
    if (scoreDelta != 0) {
        DeliveryScoreJuice().Raise(scoreDelta, position, isPerfect);
        DeliveryTeamScoreJuice().Raise(scoreDelta, position, isPerfect, team);
    }
}

// Coins and bills are scaled and rented separately, so one kind at its cap does not hold back the
// other.
void GameFeelService::SpawnDeliverCelebration(const Vector3& position) {
    if (!CanSpawnParticles()) {
        return;
    }
    const int coins = ScaleParticleCountForFeel(deliverCoinCount > 0 ? deliverCoinCount : 16);
    const int bills = ScaleParticleCountForFeel(deliverMoneyCount > 0 ? deliverMoneyCount : 16);
    if (coins < 1 && bills < 1) {
        return;
    }
    if (coins > 0) {
        if (const SystemHandle system = _particlePool->Rent(Kind::DeliverCoin)) {
            system->GetTransform().SetPositionAndRotation(position, YawBetween(0.0f, 360.0f));
            FeelParticlePool::ApplyEmissionBurstCount(system.Get(), coins, DeliverBurstMax);
            PlayAndReturn(system, Kind::DeliverCoin, -1.0f);
        }
    }
    if (bills >= 1) {
        if (const SystemHandle system = _particlePool->Rent(Kind::DeliverMoney)) {
            system->GetTransform().SetPositionAndRotation(position + Vector3(0.0f, DeliverMoneyLift, 0.0f),
                                                          YawBetween(15.0f, 45.0f));
            FeelParticlePool::ApplyEmissionBurstCount(system.Get(), bills, DeliverBurstMax);
            PlayAndReturn(system, Kind::DeliverMoney, -1.0f);
        }
    }
}

void GameFeelService::PlayDeliveryReject(const Vector3& position) {
    LogJuice("deliver_reject");
    SpawnBurst(position + Vector3(0.0f, RejectBurstLift, 0.0f), 10, FeelMotionMath::OrderFailFlashColor, 0.35f, 1.4f);
    TryPlayOrderFailSfx();
    DeliveryRejectJuice().Raise();
}

void GameFeelService::PlayOrderFail() {
    LogJuice("order_fail");
    TryPlayOrderFailSfx();
}

// Rejected deliveries and failed orders share this timestamp, so a reject followed at once by a
// failed order sounds once. Only the sound is limited; the reject's particles and event still go
// out.
bool GameFeelService::TryPlayOrderFailSfx() {
    const float now = RealtimeNow();
    if (now - _lastOrderFailSfxRealtime < OrderFailMinInterval) {
        return false;
    }
    _lastOrderFailSfxRealtime = now;
    PlayCue(AudioCueId::OrderFail);
    return true;
}

// Scales the count itself, so callers pass the unscaled figure. The lifetime goes to PlayAndReturn
// as well, which ties the hold to this burst.
void GameFeelService::SpawnBurst(const Vector3& position, int count, const Color& color, float lifetime,
                                 float speed) {
    if (!CanSpawnParticles()) {
        return;
    }
    const int scaled = ScaleParticleCountForFeel(count);
    if (scaled < 1) {
        return;
    }
    const SystemHandle system = _particlePool->Rent(Kind::Burst);
    if (!system) {
        return;
    }
    system->GetTransform().SetPositionAndRotation(position, Quaternion::Identity());
    FeelParticlePool::ApplyBurstParams(system.Get(), scaled, color, lifetime, speed);
    PlayAndReturn(system, Kind::Burst, lifetime);
}

void GameFeelService::PlayDash(const Vector3& position) {
    PlayDash(position, nullptr, DefaultDashTrailSeconds);
}

void GameFeelService::PlayDash(const Vector3& position, Transform* follow, float trailDuration) {
    LogJuice("dash");
    SpawnDashSmokeTrail(position + Vector3(0.0f, DashSmokeLift, 0.0f), follow,
                        trailDuration > 0.0f ? trailDuration : DefaultDashTrailSeconds);
    PlayCueAt(AudioCueId::Dash, position);
}

void GameFeelService::SpawnDashSmokeTrail(const Vector3& position, Transform* follow, float duration) {
    // The configured count is held to 4..12 before scaling, so the settings can still bring it
    // below 4 or down to nothing.
    const int count = ScaleParticleCountForFeel(std::clamp(dashPuffCount, 4, 12));
    const float rateScale = EffectiveParticleScale();
    if (count < 1 || rateScale <= 0.0f || !CanSpawnParticles()) {
        return;
    }
    const SystemHandle system = _particlePool->Rent(Kind::DashSmoke);
    if (!system) {
        // At the DashSmoke cap a plain burst takes its place. It gets the unscaled dashPuffCount
        // because SpawnBurst scales it; scaling twice would thin it too much.
        SpawnBurst(position, dashPuffCount, Color(0.85f, 0.85f, 0.88f, 1.0f), 0.4f, 1.2f);
        return;
    }
    system->GetTransform().SetParent(_particlePoolRoot.Get(), true);
    system->GetTransform().SetPositionAndRotation(position, Quaternion::Identity());
    FeelParticlePool::ApplyDashSmokeParams(system.Get(), duration, count, rateScale);
    system->Play();
    StartRoutine(DashTrailRoutine(system, Handle<Transform>(follow), duration));
}

// Moves the emitter with the followed object for at least 0.06 s, counted in unscaled frame time
// so that hit-stop does not stretch the trail. The target is read through its handle each frame;
// once it is gone, or if none was given, the smoke stays where it is.
Routine GameFeelService::DashTrailRoutine(SystemHandle system, Handle<Transform> follow, float duration) {
    const int generation = _particleReturnGeneration;
    const float length = std::max(duration, MinDashTrailSeconds);
    float elapsed = 0.0f;
    bool abandoned = false;
    while (elapsed < length && !abandoned) {
        if (generation != _particleReturnGeneration) {
            break;
        }
        if (!system) {
            abandoned = true;
            break;
        }
        if (Transform* target = follow.Get()) {
            system->GetTransform().SetPosition(target->Position() + Vector3(0.0f, DashSmokeLift, 0.0f));
        }
        elapsed += Time::UnscaledDeltaTime();
        co_await Platform::Engine::NextFrame{};
    }
    if (abandoned) {
        if (_particlePool) {
            _particlePool->Abandon(system);
        }
    } else if (generation != _particleReturnGeneration) {
        GiveTrailBack(system);
    } else {
        // The emission window is over but puffs are still fading, so the system is held a little
        // longer before it goes back.
        co_await WaitForSecondsRealtime{FeelParticlePool::ResidualHoldAfterEmitWindow(system.Get())};
        GiveTrailBack(system);
    }
}

// A live system is returned and a destroyed one only struck from the pool's records. With the pool
// gone, a live system is destroyed here because there is nothing left to return it to.
void GameFeelService::GiveTrailBack(const SystemHandle& system) {
    if (_particlePool) {
        if (!system) {
            _particlePool->Abandon(system);
        } else {
            _particlePool->Return(system, Kind::DashSmoke);
        }
    } else if (Platform::Fx::ParticleSystem* live = system.Get()) {
        FeelParticlePool::DestroyPooledObject(live);
    }
}

void GameFeelService::SetRunDust(Transform* feet, bool emitting) {
    SetRunDust(feet, emitting, 0.0f);
}

// Can be called repeatedly with the current state. Emitters are keyed by the feet's instance id,
// one to each. Stopping keeps the emitter rented and recorded, so the next start reuses it;
// ReleaseRunDust or a full reclaim gives it back.
void GameFeelService::SetRunDust(Transform* feet, bool emitting, float localHeight) {
    const Handle<Transform> feetHandle(feet);
    if (!feetHandle) {
        return;
    }
    const float scale = EffectiveParticleScale();
    auto record = _runDustByFeet.find(feetHandle.InstanceId());
    if (!emitting || scale <= 0.0f) {
        if (record != _runDustByFeet.end()) {
            Platform::Fx::ParticleSystem* emitter = record->second.emitter.Get();
            if (emitter != nullptr && emitter->IsEmitting()) {
                // Particles already out fade on their own.
                emitter->Stop(true, Platform::Fx::StopBehavior::StopEmitting);
            }
        }
        return;
    }
    Platform::Fx::ParticleSystem* emitter = record != _runDustByFeet.end() ? record->second.emitter.Get() : nullptr;
    if (emitter == nullptr) {
        // Pruning can erase the entry that record points to, so record is not used after this and
        // the new entry is stored by key. It also clears dead emitters out of the pool's records
        // before Rent is asked.
        PruneDeadRunDust();
        if (!CanSpawnParticles()) {
            return;
        }
        const SystemHandle rented = _particlePool->Rent(Kind::RunDust);
        if (!rented) {
            return;
        }
        emitter = rented.Get();
        emitter->GetTransform().SetParent(feet, false);
        emitter->GetTransform().SetLocalPosition(Vector3(0.0f, localHeight, 0.0f));
        emitter->GetTransform().SetLocalRotation(Quaternion::Identity());
        _runDustByFeet[feetHandle.InstanceId()] = RunDustRecord{feetHandle, rented};
    }
    Transform& emitterTransform = emitter->GetTransform();
    // Covers an emitter that was moved under another parent. If only the height differs, y alone
    // is changed, and the small tolerance avoids rewriting the position for rounding differences.
    if (emitterTransform.Parent() != feet) {
        emitterTransform.SetParent(feet, false);
        emitterTransform.SetLocalPosition(Vector3(0.0f, localHeight, 0.0f));
        emitterTransform.SetLocalRotation(Quaternion::Identity());
    } else if (std::fabs(emitterTransform.LocalPosition().y - localHeight) > RunDustHeightTolerance) {
        Vector3 local = emitterTransform.LocalPosition();
        local.y = localHeight;
        emitterTransform.SetLocalPosition(local);
    }
    emitter->Emission().rateOverTime = FeelMotionMath::ScaleParticleRate(RunDustBaseRate, scale);
    // Play is called only if the emitter has stopped, so repeated calls leave a running one
    // undisturbed.
    if (!emitter->IsPlaying() || !emitter->IsEmitting()) {
        emitter->Play();
    }
}

// erase returns the next iterator, so the loop advances by hand only when it keeps an entry. The
// final sweep also covers destroyed rentals of other kinds, which have no record here.
void GameFeelService::PruneDeadRunDust() {
    for (auto it = _runDustByFeet.begin(); it != _runDustByFeet.end();) {
        if (!it->second.emitter) {
            if (_particlePool) {
                _particlePool->Abandon(it->second.emitter);
            }
            it = _runDustByFeet.erase(it);
        } else {
            ++it;
        }
    }
    if (_particlePool) {
        _particlePool->AbandonDestroyedInUse();
    }
}

void GameFeelService::ReleaseRunDust(Transform* feet) {
    const Handle<Transform> feetHandle(feet);
    if (!feetHandle) {
        return;
    }
    auto record = _runDustByFeet.find(feetHandle.InstanceId());
    if (record == _runDustByFeet.end()) {
        return;
    }
    // Copied out first, because erasing the record destroys the handle stored in it.
    const SystemHandle emitter = record->second.emitter;
    _runDustByFeet.erase(record);
    if (!_particlePool) {
        if (Platform::Fx::ParticleSystem* live = emitter.Get()) {
            FeelParticlePool::DestroyPooledObject(live);
        }
        return;
    }
    if (emitter) {
        _particlePool->Return(emitter, Kind::RunDust);
    } else {
        _particlePool->Abandon(emitter);
    }
}

void GameFeelService::SpawnDustRing(const Vector3& position) {
    // Counts requests, including those that end up drawing nothing.
    ++_spawnDustRingCallCount;
    if (!CanSpawnParticles()) {
        return;
    }
    const int count = ScaleParticleCountForFeel(FeelParticlePool::DustRingParticleCount);
    if (count < 1) {
        return;
    }
    const SystemHandle system = _particlePool->Rent(Kind::DustRing);
    if (!system) {
        return;
    }
    system->GetTransform().SetPositionAndRotation(position + Vector3(0.0f, DustRingLift, 0.0f),
                                                  Quaternion::Identity());
    // PlayOneShotEmit starts the system itself, so the return is scheduled directly and
    // PlayAndReturn, which would call Play again, is not used.
    FeelParticlePool::PlayOneShotEmit(system.Get(), count, FeelParticlePool::DustRingParticleCount);
    LogJuice("dust_ring");
    StartRoutine(ReturnParticleAfter(system, Kind::DustRing, -1.0f));
}

// ---- player action animation ----

void GameFeelService::PlayChopPlayerAnim(int playerNetworkObjectId, Transform* cuttingSurface, Transform* ingredient,
                                         bool finalSwing) {
    FeelAnimatorDriver* driver = FeelAnimationBridge::FindPlayerAnimator(playerNetworkObjectId);
    if (driver == nullptr) {
        return;
    }
    LogJuice("anim_chop");
    driver->PlayChop(cuttingSurface, ingredient, finalSwing);
}

void GameFeelService::StopChopPlayerAnim(int playerNetworkObjectId) {
    FeelAnimatorDriver* driver = FeelAnimationBridge::FindPlayerAnimator(playerNetworkObjectId);
    // Stops a chop only; any other action the driver has moved on to is left running.
    if (driver != nullptr && driver->CurrentAction() == FeelActionKind::Chop) {
        driver->StopAction();
    }
}

// If no animator is found, a wash request is latched under the player's id, and a stop clears it
// so that an animator turning up later does not begin a wash that has ended. With a driver at hand
// the latch is cleared first, since the state is applied directly.
void GameFeelService::SetWashPlayerAnim(int playerNetworkObjectId, bool active) {
    if (playerNetworkObjectId < 0) {
        return;
    }
    FeelAnimatorDriver* driver = FeelAnimationBridge::FindPlayerAnimator(playerNetworkObjectId);
    if (driver == nullptr) {
        if (active) {
            FeelAnimationBridge::LatchPendingWash(playerNetworkObjectId);
        } else {
            FeelAnimationBridge::ClearPendingWash(playerNetworkObjectId);
        }
        return;
    }
    FeelAnimationBridge::ClearPendingWash(playerNetworkObjectId);
    LogJuice(active ? "anim_wash" : "anim_wash_stop");
    if (active) {
        driver->PlayWash();
    } else {
        driver->StopWash();
    }
}

// ---- object motion ----

void GameFeelService::SquashChopImpact(Transform* target) {
    _motion->AnimateScale(target, FeelMotionMath::ChopImpactSquashKeys());
}

void GameFeelService::SquashCompletion(Transform* target) {
    _motion->AnimateScale(target, FeelMotionMath::CompletionSquashKeys(CompletionBounceDuration));
}

void GameFeelService::SquashPlace(Transform* target) {
    _motion->AnimateScale(target, FeelMotionMath::PlaceSquashKeys(SquashStretchDuration));
}

void GameFeelService::SquashPickupBody(Transform* target) {
    _motion->AnimateScale(target, FeelMotionMath::PickupBodyKeys());
}

void GameFeelService::SquashPlaceBody(Transform* target) {
    _motion->AnimateScale(target, FeelMotionMath::PlaceBodyKeys());
}

void GameFeelService::CancelMotion(Transform* target) {
    _motion->CancelMotion(target);
}

void GameFeelService::CancelAllMotion() {
    _motion->CancelAllMotion();
}

// ---- log and timing ----

void GameFeelService::LogJuice(const std::string& label) {
    if (label.empty()) {
        return;
    }
    char stamp[32];
    std::snprintf(stamp, sizeof(stamp), "%.2f", static_cast<double>(Time::UnscaledTime()));
    // A ring buffer: once full, the next line overwrites the oldest. The count stops at the
    // capacity while the write index wraps round.
    _juiceLog[static_cast<std::size_t>(_juiceLogWrite)] = std::string(stamp) + " " + label;
    _juiceLogWrite = (_juiceLogWrite + 1) % JuiceLogCapacity;
    _juiceLogCount = std::min(_juiceLogCount + 1, JuiceLogCapacity);
}

std::vector<std::string> GameFeelService::RecentJuiceEvents() const {
    std::vector<std::string> events;
    const int n = _juiceLogCount;
    for (int k = 0; k < n; ++k) {
        // Reads oldest first. With a capacity of 4, a full log and the write index at 2, the order
        // is 2, 3, 0, 1. Without the added capacity the index would start out negative once the
        // log is full.
        events.push_back(_juiceLog[static_cast<std::size_t>((_juiceLogWrite + JuiceLogCapacity - n + k) %
                                                            JuiceLogCapacity)]);
    }
    return events;
}

// The caller keeps prevRealtime, which is moved forward on each call, even outside play mode where
// the step is a fixed 1/60 s. Two calls at almost the same instant would give a step near 0, so
// the frame's unscaled delta is used then, and the final max rules out a negative result.
float GameFeelService::JuiceDeltaTime(float& prevRealtime) {
    const float now = RealtimeNow();
    float step = now - prevRealtime;
    prevRealtime = now;
    if (!Application::IsPlaying()) {
        return EditorJuiceStep;
    }
    if (step < 1e-6f) {
        step = Time::UnscaledDeltaTime();
    }
    return std::max(step, 0.0f);
}

float GameFeelService::EaseOutBack(float t) {
    return FeelMotionMath::EaseOutBack(t);
}

// ---- events and links ----

EngineEvent<int, Vector3, bool>& GameFeelService::DeliveryScoreJuice() {
    // Static, so subscribers stay attached when a service is destroyed and another created.
    static EngineEvent<int, Vector3, bool> event;
    return event;
}

EngineEvent<int, Vector3, bool, Kitchen::TeamType>& GameFeelService::DeliveryTeamScoreJuice() {
    static EngineEvent<int, Vector3, bool, Kitchen::TeamType> event;
    return event;
}

EngineEvent<>& GameFeelService::DeliveryRejectJuice() {
    static EngineEvent<> event;
    return event;
}

// Drops the event subscribers and the animator cache. The registered service and the handlers set
// through the three setters below stay as they are.
void GameFeelService::ResetStatics() {
    FeelAnimationBridge::ClearPlayerAnimatorCache();
    DeliveryScoreJuice().Clear();
    DeliveryTeamScoreJuice().Clear();
    DeliveryRejectJuice().Clear();
}

void GameFeelService::SetCameraShakeHandler(CameraShakeHandler handler) {
    // Replaces any earlier handler; an empty one turns camera shake off, since ShakeCamera tests
    // it before calling.
    StaticLinks().shake = std::move(handler);
}

void GameFeelService::SetLocalPlayerIdQuery(LocalPlayerIdQuery query) {
    StaticLinks().localPlayerId = std::move(query);
}

void GameFeelService::SetServerProcessQuery(ServerProcessQuery query) {
    StaticLinks().serverProcess = std::move(query);
}

bool GameFeelService::HasCameraShakeHandler() {
    return static_cast<bool>(StaticLinks().shake);
}

bool GameFeelService::HasLocalPlayerIdQuery() {
    return static_cast<bool>(StaticLinks().localPlayerId);
}

bool GameFeelService::HasServerProcessQuery() {
    return static_cast<bool>(StaticLinks().serverProcess);
}


}  // namespace Hobnook::Gameplay::Feel
