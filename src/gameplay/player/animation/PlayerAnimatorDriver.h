#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "gameplay/player/animation/ActionSkeletalPose.h"
#include "gameplay/player/appearance/ICharacterPoseDriver.h"
#include "gameplay/presentation/feel/FeelAnimatorDriver.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace Platform::Anim {
class Animator;
}
namespace Platform::Engine {
class GameObject;
}
namespace Hobnook::Gameplay::Feel {
class GameFeelService;
}

namespace Hobnook::Gameplay::Player {

class IAnimatedPlayer;

// Sits beside the animator of a shown character model. Each frame it measures
// how fast the player really moves and feeds the animator's speed, leans the
// body and pushes the head forward while running, and keeps the run dust
// under the feet. On request it shows the kitchen's two action visuals: a
// chop with a knife in the right hand, aimed at the cutting board when one is
// given, and a looping wash. Models with arm and spine bones get skeletal arm
// poses; others lean as a whole. Nothing here is networked: every peer runs
// its own drivers for all players.
class PlayerAnimatorDriver : public Feel::FeelAnimatorDriver, public ICharacterPoseDriver {
public:
    using Transform = Platform::Engine::Transform;
    using Vector3 = Platform::Engine::Vector3;
    using Quaternion = Platform::Engine::Quaternion;
    using ActionKind = Feel::FeelActionKind;
    using BoneSet = ActionSkeletalPose::BoneSet;
    using RestPose = ActionSkeletalPose::RestPose;

    static constexpr const char* KnifeTemplatePath = "Gameplay/Tools/ChefKnife";
    static constexpr float NoPlayerMoveSpeed = 8.0f;

    // ---- tuning (an object template may set others) ----
    std::string speedParam = "Speed";
    // Damping time of the speed parameter for remote players; below 1e-6 none.
    float damp = 0.0f;
    float actionCancelSpeed = 0.5f;
    float runDustSpeedThreshold = 0.5f;
    float runDustLocalY = -0.05f;
    float runLeanSpeedThreshold = 0.15f;
    float localInputLocomotingSqr = 0.1f;
    float runLeanPitchDeg = -25.0f;
    float runLeanTweenDuration = 0.35f;
    float runLeanHeadZOffset = 0.08f;
    float runLeanDashMultiplier = 1.5f;

    // Makes the model host give every model it shows a driver.
    static void InstallAsPoseDriver();
    // Lets the effects layer find a player's driver that it has not cached:
    // the first active driver whose spawned player has the id.
    static void InstallDriverSearch();
    static PlayerAnimatorDriver* FindActiveDriverOfPlayer(int playerNetworkObjectId);

    // ---- requests ----
    void PlayChop(Transform* cuttingSurface, Transform* ingredient, bool finalSwing) override;
    void PlayChop() { PlayChop(nullptr, nullptr, false); }
    void PlayWash() override;
    void StopAction() override;
    void StopWash() override;
    void StopActionImmediate();

    // ---- model hand-over ----
    void SetSearchRoot(Transform* activeSkinRoot) override;
    void CaptureBindLimbRests() override;
    void RecapturePoseAnchors() override;
    void FlushPendingWash() override;

    // ---- frame work ----
    void Tick(float deltaTime);
    void LateTick(float deltaTime);

    // ---- read-outs ----
    ActionKind CurrentAction() const override { return _action; }
    int SpawnedPlayerObjectId() const override;
    float ObservedPlanarSpeed() const { return _observedPlanarSpeed; }
    bool LastLocomoting() const { return _lastLocomoting; }
    float LastAnimatorSpeed() const { return _lastAnimatorSpeed; }
    float CurrentRunLeanPitch() const { return _runLeanPitch; }
    float CurrentHeadZOffset() const { return _currentHeadZOffset; }
    bool HasSkeletalChopBones() const { return _bones.HasChopChain(); }
    bool HasSkeletalWashBones() const { return _bones.HasWashChain(); }
    bool UsingSkeletalAction() const { return _useSkeletalAction && _action != ActionKind::None; }
    Transform* RightArmBone() const { return _bones.RightArm.Get(); }
    const RestPose& CachedIdleRest() const { return _idleRest; }
    const RestPose& ActiveRest() const { return _rest; }
    Vector3 ObservedPosition() const;
    float ActionElapsed() const { return _actionElapsed; }
    float CuttingEntryWeight() const { return _cuttingEntryWeight; }
    Vector3 CuttingLocalPoint() const { return _cuttingLocalPoint; }
    Transform* Knife() const { return _knife.Get(); }

    // ---- resets ----
    void ResetObservedPosition();
    void ResetLeanStateImmediate();

    // ---- driving without the frame loop ----
    void DebugSetObservedSpeedAndAdvanceLean(float planarSpeed, float deltaTime, bool forceDashing);
    void DebugSetLocomotionAndAdvanceLean(float observedPlanarSpeed, float deltaTime,
                                          bool useLocalInputIntent, float planarInputSqr, bool forceDashing,
                                          float moveSpeed);
    void DebugSetDamp(float value) { damp = value; }
    float DebugDamp() const { return damp; }
    void DebugAdvanceAction(float deltaTime);
    void DebugInjectBones(const BoneSet& bones, Transform* modelRoot);
    void DebugSetIdleRest(const RestPose& rest) { _idleRest = rest; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    IAnimatedPlayer* Player();
    const IAnimatedPlayer* Player() const;
    void FindPlayer();
    void EnsureRegistered();
    Feel::GameFeelService* EnsureFeel();
    bool HasCancelAuthority();
    bool AimedAtBoard() const;

    void ApplyLocomotion(float observedSpeed, float deltaTime, bool locallyDriven, float inputSqr,
                         float moveSpeed);
    void RetargetLean(bool running, bool forceDashing);
    void AdvanceLean(float deltaTime);
    void ApplyLeanToBody();
    void ApplyHeadOffset();
    void CaptureBasePoseIfNeeded();
    void EnsureHeadBone();
    void EnsureBones();
    void CacheIdleRest(bool force);
    Transform* SearchRoot() const;
    Transform* ModelSpace() const;
    Transform* ActiveParent() const;

    void BeginAction(ActionKind kind);
    void AbortActionVisual();
    void EndAction();
    void ApplySkeletalActionPose();
    void RestoreBody();

    void SetKnifeVisible(bool visible);
    void UpdateKnifePose();
    void ReleaseKnife();

    void ApplyLean(float pitchDeg, float yawDeg, float yOffset);
    Platform::Engine::Routine ChopActionRoutine();
    Platform::Engine::Routine WashActionRoutine();
    Platform::Engine::Routine FallbackChopActionRoutine();
    Platform::Engine::Routine FallbackWashActionRoutine();

    Platform::Engine::Handle<Platform::Anim::Animator> _anim;
    std::int32_t _speedHash = 0;
    Vector3 _lastPos;
    float _observedPlanarSpeed = 0.0f;
    bool _lastLocomoting = false;
    float _lastAnimatorSpeed = 0.0f;

    // The player is a component of a parent; the handle tells when it is gone.
    Platform::Engine::Handle<Platform::Engine::Component> _playerComponent;
    IAnimatedPlayer* _player = nullptr;

    ActionKind _action = ActionKind::None;
    Platform::Engine::RoutineHandle _actionRoutine;
    Quaternion _baseLocalRot = Quaternion::Identity();
    Vector3 _baseLocalPos;
    bool _baseCaptured = false;
    Platform::Engine::Handle<Feel::GameFeelService> _feel;

    float _runLeanPitch = 0.0f;
    float _runLeanFrom = 0.0f;
    float _runLeanTo = 0.0f;
    float _runLeanElapsed = std::numeric_limits<float>::max();
    float _headZOffsetFrom = 0.0f;
    float _headZOffsetTo = 0.0f;
    float _currentHeadZOffset = 0.0f;

    Platform::Engine::Handle<Transform> _headBone;
    float _originalHeadLocalZ = 0.0f;
    bool _headCaptured = false;
    bool _headMissing = false;

    BoneSet _bones;
    RestPose _rest;
    RestPose _idleRest;
    RestPose _bindRest;
    bool _bonesResolved = false;
    bool _useSkeletalAction = false;
    float _actionElapsed = 0.0f;

    Platform::Engine::Handle<Transform> _cuttingSurface;
    float _cuttingEntryWeight = 0.0f;
    bool _cuttingFinalSwing = false;
    Vector3 _cuttingLocalPoint;
    Quaternion _cuttingKnifeRotation = Quaternion::Identity();
    Platform::Engine::Handle<Transform> _knife;

    Platform::Engine::Handle<Transform> _modelRoot;
    Platform::Engine::Handle<Transform> _searchRootOverride;
};

}  // namespace Hobnook::Gameplay::Player
