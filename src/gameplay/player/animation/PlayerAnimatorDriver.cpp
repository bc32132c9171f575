/*
 * Feeds a player model's animator with its speed, tilts body and head into a run, and lays chop
 * and wash poses over the skeleton with a knife in the right hand. Tick measures speed from
 * position changes and picks the lean targets; LateTick eases the lean and then writes body, head,
 * bones and knife in that order. Play calls start a routine that counts time, and _action,
 * _actionElapsed and _rest carry the action to LateTick. Without the needed bones, fallback
 * routines tilt the whole body instead. Anchors such as the base pose and idle rest must be
 * captured before poses are written over them.
 */
#include "gameplay/player/animation/PlayerAnimatorDriver.h"

#include <algorithm>
#include <cmath>

#include "gameplay/player/animation/ActionPoseTiming.h"
#include "gameplay/player/animation/ActionPoses.h"
#include "gameplay/player/animation/HeadBoneSearch.h"
#include "gameplay/player/animation/IAnimatedPlayer.h"
#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/presentation/feel/FeelAnimationBridge.h"
#include "gameplay/presentation/feel/FeelMotionMath.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Bounds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/Renderer.h"

namespace Hobnook::Gameplay::Player {

using Feel::FeelAnimationBridge;
using Feel::FeelMotionMath;
using Feel::GameFeelService;
using Platform::Engine::GameObject;
using Platform::Engine::Mathf;
using Platform::Engine::Quaternion;
using Platform::Engine::Routine;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

namespace {

// Used both for pitch in degrees and for the head offset in local units.
constexpr float LeanEpsilon = 0.01f;
constexpr float TinySpeed = 1e-6f;
constexpr float BoardKnifeLift = 0.055f;
constexpr float BoardKnifePull = 0.2f;
// The knife is pulled towards the player by this share of the ingredient's smaller half-width, up
// to the maximum below, which is reached at a half-width of 0.5.
constexpr float IngredientPullFactor = 0.6f;
constexpr float IngredientPullMax = 0.3f;
constexpr float IngredientBottomLift = 0.005f;
constexpr float KnifeForwardOnBoard = 0.06f;
// Keeps the reciprocal finite: a parent scaled to zero gives 10000 instead of infinity.
constexpr float MinParentScale = 1e-4f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

Quaternion Pitch(float degrees) {
    return Quaternion::Euler(degrees, 0.0f, 0.0f);
}

// Keeps the sign, so a mirrored parent is cancelled as well: 2 gives 0.5 and -4 gives -0.25. Zero
// counts as positive.
float Reciprocal(float scale) {
    const float magnitude = std::max(std::fabs(scale), MinParentScale);
    return (scale < 0.0f ? -1.0f : 1.0f) / magnitude;
}

// The world box around the active renderers below an ingredient, if any.
bool IngredientBounds(const Transform& ingredient, Platform::Engine::Bounds& bounds) {
    bool found = false;
    for (Platform::Render::Renderer* renderer :
         ingredient.GetComponentsInChildren<Platform::Render::Renderer>(false)) {
        if (!renderer->IsActiveAndEnabled()) {
            continue;
        }
        if (!found) {
            // The first box replaces whatever the caller passed in; growing a default box would
            // pull the origin into the result. If no renderer qualifies, the caller's box stays
            // untouched.
            bounds = renderer->WorldBounds();
            found = true;
        } else {
            bounds.Encapsulate(renderer->WorldBounds());
        }
    }
    return found;
}

}  // namespace

// Hands the skin applier a way to attach this driver to an animator object.
void PlayerAnimatorDriver::InstallAsPoseDriver() {
    CharacterSkinApplier::SetPoseDriverFactory(
        [](GameObject& animatorObject) { animatorObject.AddComponent<PlayerAnimatorDriver>(); });
}

// Gives the feel bridge a lookup from a player's network object id to the driver that shows that
// player.
void PlayerAnimatorDriver::InstallDriverSearch() {
    FeelAnimationBridge::SetDriverSearch([](int playerNetworkObjectId) -> Feel::FeelAnimatorDriver* {
        return FindActiveDriverOfPlayer(playerNetworkObjectId);
    });
}

PlayerAnimatorDriver* PlayerAnimatorDriver::FindActiveDriverOfPlayer(int playerNetworkObjectId) {
    Platform::Engine::Runtime* runtime = Platform::Engine::Runtime::Current();
    // Drivers without a spawned player report -1 as their id, so a negative request has to stop
    // here or it would match one of them.
    if (runtime == nullptr || playerNetworkObjectId < 0) {
        return nullptr;
    }
    for (PlayerAnimatorDriver* driver : runtime->FindObjectsOfType<PlayerAnimatorDriver>(false)) {
        if (driver->IsActiveAndEnabled() && driver->SpawnedPlayerObjectId() == playerNetworkObjectId) {
            return driver;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------- lifecycle

void PlayerAnimatorDriver::Awake() {
    _anim = GetComponent<Platform::Anim::Animator>();
    _speedHash = Platform::Anim::Animator::StringToHash(speedParam);
    FindPlayer();
    // A starting value: EnsureBones or SetSearchRoot may later move it to the object that holds
    // the skeleton.
    _modelRoot = &GetTransform();
}

void PlayerAnimatorDriver::OnEnable() {
    // Distance covered while disabled must not show up as speed in the first Tick.
    _lastPos = ObservedPosition();
    _observedPlanarSpeed = 0.0f;
    // Bones are searched among active objects, so a result from before the driver was disabled may
    // no longer hold; the next Ensure call looks again.
    _bonesResolved = false;
    _headCaptured = false;
    _headMissing = false;
    EnsureRegistered();
}

void PlayerAnimatorDriver::Start() {
    // Covers an animator that was not yet there when Awake ran.
    if (!_anim) {
        _anim = GetComponent<Platform::Anim::Animator>();
    }
    _lastPos = ObservedPosition();
    // The order matters: the base pose is taken before any lean, the idle rest needs resolved
    // bones, and a wash that was waiting is flushed last, when it can use them.
    CaptureBasePoseIfNeeded();
    EnsureHeadBone();
    EnsureBones();
    CacheIdleRest(false);
    EnsureRegistered();
    FeelAnimationBridge::FlushPendingWashForDriver(this);
}

void PlayerAnimatorDriver::Update() {
    Tick(Platform::Engine::Time::DeltaTime());
}

void PlayerAnimatorDriver::LateUpdate() {
    LateTick(Platform::Engine::Time::DeltaTime());
}

void PlayerAnimatorDriver::OnDisable() {
    // A wash that is cut off by a model swap resumes on the next model's driver.
    if (_action == ActionKind::Wash) {
        FeelAnimationBridge::LatchPendingWashForDriver(this);
    }
    FeelAnimationBridge::UnregisterPlayerAnimator(this);
    // Falls back to an existing service through Instance and accepts null, since then there is no
    // dust to release.
    GameFeelService* feel = _feel ? _feel.Get() : GameFeelService::Instance();
    if (feel != nullptr) {
        feel->ReleaseRunDust(&GetTransform());
    }
    EndAction();
    ActionSkeletalPose::ApplyRestToBones(_bones, _idleRest);
    if (Transform* head = _headBone.Get()) {
        Vector3 local = head->LocalPosition();
        // Restores depth alone; x and y stay as they currently are.
        local.z = _originalHeadLocalZ;
        head->SetLocalPosition(local);
    }
    // Lean state and body go back together. A pitch left over here would be subtracted from an
    // upright body by the next capture.
    ResetLeanStateImmediate();
    if (_baseCaptured) {
        GetTransform().SetLocalRotation(_baseLocalRot);
        GetTransform().SetLocalPosition(_baseLocalPos);
    }
}

void PlayerAnimatorDriver::OnDestroy() {
    // The knife hangs below the player or the hierarchy root and not below this object, so it
    // would outlive the driver.
    ReleaseKnife();
}

// ---------------------------------------------------------------- player and registry

IAnimatedPlayer* PlayerAnimatorDriver::Player() {
    // The interface pointer cannot tell whether its object still exists. The component handle can,
    // so the pointer is used just while that handle is alive.
    if (!_playerComponent) {
        FindPlayer();
    }
    return _playerComponent ? _player : nullptr;
}

// Does not search again, unlike the other overload, so it gives null until a call to that one or
// FindPlayer has succeeded.
const IAnimatedPlayer* PlayerAnimatorDriver::Player() const {
    return _playerComponent ? _player : nullptr;
}

void PlayerAnimatorDriver::FindPlayer() {
    _player = GetComponentInParent<IAnimatedPlayer>(true);
    _playerComponent = dynamic_cast<Platform::Engine::Component*>(_player);
    // An implementation that is no component has no handle to watch its lifetime, so it is treated
    // as no player.
    if (!_playerComponent) {
        _player = nullptr;
    }
}

int PlayerAnimatorDriver::SpawnedPlayerObjectId() const {
    const IAnimatedPlayer* player = Player();
    return player != nullptr && player->IsSpawned() ? player->NetworkObjectId() : -1;
}

// Called from several entry points because the player may spawn after its model appears; until
// then it does nothing.
void PlayerAnimatorDriver::EnsureRegistered() {
    IAnimatedPlayer* player = Player();
    if (player == nullptr || !player->IsSpawned()) {
        return;
    }
    FeelAnimationBridge::RegisterPlayerAnimator(player->NetworkObjectId(), this);
}

void PlayerAnimatorDriver::FlushPendingWash() {
    FeelAnimationBridge::FlushPendingWashForDriver(this);
}

GameFeelService* PlayerAnimatorDriver::EnsureFeel() {
    if (!_feel) {
        _feel = GameFeelService::Ensure();
    }
    return _feel.Get();
}

bool PlayerAnimatorDriver::HasCancelAuthority() {
    const IAnimatedPlayer* player = Player();
    // With no player or outside a network session this peer decides. For a spawned player the
    // owner does, so movement seen on other peers does not cut off a chop.
    return player == nullptr || !player->IsSpawned() || player->IsOwner();
}

bool PlayerAnimatorDriver::AimedAtBoard() const {
    return _action == ActionKind::Chop && _cuttingSurface.IsAlive();
}

Vector3 PlayerAnimatorDriver::ObservedPosition() const {
    if (Player() != nullptr) {
        return _playerComponent->GetTransform().Position();
    }
    // The body's own chop movement must not count as walking.
    const Transform* parent = GetTransform().Parent();
    // Uses where the body would stand without the chop, still following its parent if that moves.
    if (AimedAtBoard() && _baseCaptured && parent != nullptr) {
        return parent->TransformPoint(_baseLocalPos);
    }
    return GetTransform().Position();
}

// ---------------------------------------------------------------- frame work

void PlayerAnimatorDriver::Tick(float deltaTime) {
    // Avoids dividing by zero and leaves _lastPos alone, so movement during a paused frame counts
    // in the next one.
    if (deltaTime <= 0.0f) {
        return;
    }
    const Vector3 position = ObservedPosition();
    // Height is ignored: moving 0.1 sideways and 1.0 up within 0.02 s reads as a speed of 5.
    _observedPlanarSpeed = Flat(position - _lastPos).Magnitude() / deltaTime;
    _lastPos = position;

    IAnimatedPlayer* player = Player();
    const bool locallyDriven = player != nullptr && player->IsLocallyDriven();
    const float moveSpeed = player != nullptr ? player->ConfigMoveSpeed() : NoPlayerMoveSpeed;
    const float inputSqr = player != nullptr ? player->MoveInputAxis().SqrMagnitude() : 0.0f;
    ApplyLocomotion(_observedPlanarSpeed, deltaTime, locallyDriven, inputSqr, moveSpeed);

    // Walking off ends a chop but not a wash. This comes before RetargetLean, which looks at
    // _action, so the run lean can begin in the same frame.
    if (_action == ActionKind::Chop && _observedPlanarSpeed > actionCancelSpeed && HasCancelAuthority()) {
        StopAction();
    }
    if (GameFeelService* feel = EnsureFeel()) {
        // The own transform is the key for this dust; OnDisable releases it with the same key.
        feel->SetRunDust(&GetTransform(),
                         FeelMotionMath::ShouldEmitRunDust(_observedPlanarSpeed, runDustSpeedThreshold),
                         runDustLocalY);
    }
    RetargetLean(_lastLocomoting, false);
}

void PlayerAnimatorDriver::ApplyLocomotion(float observedSpeed, float deltaTime, bool locallyDriven,
                                           float inputSqr, float moveSpeed) {
    // Both results are stored before the animator is checked, so the lean works on a model without
    // one.
    _lastLocomoting = FeelMotionMath::ResolveLocomoting(locallyDriven, inputSqr, observedSpeed,
                                                        localInputLocomotingSqr, runLeanSpeedThreshold);
    _lastAnimatorSpeed =
        FeelMotionMath::ResolveAnimatorSpeed(locallyDriven, _lastLocomoting, observedSpeed, moveSpeed);
    Platform::Anim::Animator* animator = _anim.Get();
    if (animator == nullptr) {
        return;
    }
    // Damping needs a real time step; otherwise the value is set at once.
    if (deltaTime > 0.0f && FeelMotionMath::ShouldDampAnimatorSpeed(locallyDriven, damp)) {
        animator->SetFloat(_speedHash, _lastAnimatorSpeed, damp, deltaTime);
    } else {
        animator->SetFloat(_speedHash, _lastAnimatorSpeed);
    }
}

void PlayerAnimatorDriver::LateTick(float deltaTime) {
    if (deltaTime < 0.0f) {
        return;
    }
    // A zero step still writes the poses below, it just does not move the lean on.
    if (deltaTime > 0.0f) {
        AdvanceLean(deltaTime);
    }
    ApplyLeanToBody();
    ApplyHeadOffset();
    ApplySkeletalActionPose();
    // Last, because the knife follows the hand that the action pose has just placed.
    UpdateKnifePose();
}

// ---------------------------------------------------------------- lean

void PlayerAnimatorDriver::RetargetLean(bool running, bool forceDashing) {
    const IAnimatedPlayer* player = Player();
    // Remote players never lean as dashing: their dash flag is not theirs to read here.
    const bool ownDash =
        player != nullptr && (!player->IsSpawned() || player->IsOwner()) && player->IsDashing();
    const bool dashing = forceDashing || ownDash;
    const bool actionActive = _action != ActionKind::None;
    const float pitch = FeelMotionMath::RunLeanTargetPitchDeg(running, actionActive, dashing, runLeanPitchDeg,
                                                              runLeanDashMultiplier);
    const float head = FeelMotionMath::RunLeanTargetHeadZOffset(running, actionActive, runLeanHeadZOffset);
    // An unchanged target must leave the running tween alone. Restarting it from every Tick would
    // keep its elapsed time near zero and the lean would not arrive.
    if (std::fabs(pitch - _runLeanTo) <= LeanEpsilon && std::fabs(head - _headZOffsetTo) <= LeanEpsilon) {
        return;
    }
    _runLeanElapsed = 0.0f;
    // Starts from the current lean and not from the old target, so a change of mind halfway does
    // not make the body jump.
    _runLeanFrom = _runLeanPitch;
    _runLeanTo = pitch;
    _headZOffsetFrom = _currentHeadZOffset;
    _headZOffsetTo = head;
}

void PlayerAnimatorDriver::AdvanceLean(float deltaTime) {
    // Finished tweens sit exactly on their target. This also covers a duration of zero without
    // dividing by it.
    if (_runLeanElapsed >= runLeanTweenDuration) {
        _runLeanPitch = _runLeanTo;
        _currentHeadZOffset = _headZOffsetTo;
        return;
    }
    _runLeanElapsed += deltaTime;
    _runLeanPitch =
        FeelMotionMath::EvaluateRunLeanPitch(_runLeanFrom, _runLeanTo, _runLeanElapsed, runLeanTweenDuration);
    // The base depth is passed as zero, so the result is a pure offset; ApplyHeadOffset adds the
    // head's original depth.
    _currentHeadZOffset = FeelMotionMath::EvaluateRunLeanHeadZ(0.0f, _headZOffsetFrom, _headZOffsetTo,
                                                               _runLeanElapsed, runLeanTweenDuration);
}

void PlayerAnimatorDriver::ApplyLeanToBody() {
    CaptureBasePoseIfNeeded();
    if (_action != ActionKind::None && !_useSkeletalAction) {
        return;  // the fallback routine owns the body
    }
    // Multiplied on the right, so the tilt turns about the body's own sideways axis whatever way
    // the base rotation faces.
    GetTransform().SetLocalRotation(_baseLocalRot * Pitch(_runLeanPitch));
    // During a skeletal action the position is left alone, since a chop at a board may have moved
    // the body.
    if (_action == ActionKind::None) {
        GetTransform().SetLocalPosition(_baseLocalPos);
    }
}

void PlayerAnimatorDriver::ApplyHeadOffset() {
    EnsureHeadBone();
    Transform* head = _headBone.Get();
    if (head == nullptr) {
        return;
    }
    Vector3 local = head->LocalPosition();
    // Computed from the captured depth and not from the current one, so the offset does not pile
    // up from frame to frame.
    local.z = _originalHeadLocalZ + _currentHeadZOffset;
    head->SetLocalPosition(local);
}

void PlayerAnimatorDriver::CaptureBasePoseIfNeeded() {
    const bool leaning = std::fabs(_runLeanPitch) > LeanEpsilon;
    // While idle and upright the base is taken anew, so a body moved from outside gets a new base.
    // During an action or a lean the transform holds a pose, and the earlier capture stays.
    if (_baseCaptured && (_action != ActionKind::None || leaning)) {
        return;
    }
    const Transform& own = GetTransform();
    _baseLocalPos = own.LocalPosition();
    // A leaning body equals base times pitch, so multiplying by the inverse pitch on the right
    // gives back the base.
    _baseLocalRot =
        leaning ? own.LocalRotation() * Quaternion::Inverse(Pitch(_runLeanPitch)) : own.LocalRotation();
    _baseCaptured = true;
}

void PlayerAnimatorDriver::ResetObservedPosition() {
    // Makes the next Tick measure from here, so a sudden relocation does not read as a burst of
    // speed.
    _lastPos = ObservedPosition();
    _observedPlanarSpeed = 0.0f;
}

void PlayerAnimatorDriver::ResetLeanStateImmediate() {
    _runLeanPitch = 0.0f;
    _runLeanFrom = 0.0f;
    _runLeanTo = 0.0f;
    // The largest value marks the tween as finished, so AdvanceLean stays on the zero targets.
    _runLeanElapsed = std::numeric_limits<float>::max();
    _headZOffsetFrom = 0.0f;
    _headZOffsetTo = 0.0f;
    _currentHeadZOffset = 0.0f;
}

// ---------------------------------------------------------------- bones

Transform* PlayerAnimatorDriver::SearchRoot() const {
    // An explicitly set root comes first, then the object where bones were last found, then the
    // driver's own object.
    if (Transform* root = _searchRootOverride.Get()) {
        return root;
    }
    if (Transform* root = _modelRoot.Get()) {
        return root;
    }
    return &GetTransform();
}

Transform* PlayerAnimatorDriver::ModelSpace() const {
    Transform* root = _modelRoot.Get();
    return root != nullptr ? root : &GetTransform();
}

Transform* PlayerAnimatorDriver::ActiveParent() const {
    Transform* parent = GetTransform().Parent();
    // An inactive parent counts as none, so the wider searches do not start from a hidden branch.
    return parent != nullptr && parent->GetGameObject().ActiveInHierarchy() ? parent : nullptr;
}

void PlayerAnimatorDriver::EnsureHeadBone() {
    // Failure is remembered as well as success; otherwise a model without a head would be searched
    // through in each LateTick.
    if (_headCaptured || _headMissing) {
        return;
    }
    Transform* found = HeadBoneSearch::FindHeadBone(SearchRoot());
    // The parent is tried just when no root was set, as an explicit root limits the search to that
    // model.
    if (found == nullptr && !_searchRootOverride) {
        found = HeadBoneSearch::FindHeadBone(ActiveParent());
    }
    if (found == nullptr) {
        _headMissing = true;
        return;
    }
    _headBone = found;
    // Taken as the depth without lean, so the head must not carry an offset at this moment.
    _originalHeadLocalZ = found->LocalPosition().z;
    _headCaptured = true;
}

void PlayerAnimatorDriver::EnsureBones() {
    if (_bonesResolved) {
        return;
    }
    // Set before searching, so a failed search is not repeated until something clears the flag.
    _bonesResolved = true;
    Transform* root = SearchRoot();
    BoneSet found = ActionSkeletalPose::ResolveBones(root, true);
    if (found.HasChopChain()) {
        _bones = found;
        // The model root moves along with the bones, because aim targets are given in the space of
        // the model that holds them.
        _modelRoot = root;
        return;
    }
    if (!_searchRootOverride) {
        if (Transform* parent = ActiveParent()) {
            BoneSet fromParent = ActionSkeletalPose::ResolveBones(parent, true);
            if (fromParent.HasChopChain()) {
                _bones = fromParent;
                _modelRoot = parent;
                return;
            }
        }
    }
    // Neither place has a full chop chain. The partial set is kept, and BeginAction tests the
    // chain it needs before using it.
    _bones = found;
}

void PlayerAnimatorDriver::CacheIdleRest(bool force) {
    if (_idleRest.Captured && !force) {
        return;
    }
    if (!_bones.HasChopChain() && !_bones.HasWashChain()) {
        return;
    }
    // The bones currently show an action pose. They are put back first, or that pose would be
    // stored as the idle one.
    if (_useSkeletalAction && _action != ActionKind::None && _idleRest.Captured) {
        ActionSkeletalPose::ApplyRestToBones(_bones, _idleRest);
    }
    RestPose captured = ActionSkeletalPose::CaptureRest(_bones);
    if (_bindRest.Captured) {
        // Takes the upper body from the current pose and the forearms from the bind pose, when one
        // was captured.
        captured = ActionSkeletalPose::MergeIdleUpperWithBindLimbs(captured, _bindRest);
    }
    _idleRest = captured;
}

void PlayerAnimatorDriver::CaptureBindLimbRests() {
    EnsureBones();
    if (!_bones.HasChopChain() && !_bones.HasWashChain()) {
        return;
    }
    // Stores whatever pose the bones have now, so the caller must run this while the skeleton is
    // still in its bind pose.
    _bindRest = ActionSkeletalPose::CaptureRest(_bones);
    _bindRest.LimbsFromBind = true;
}

void PlayerAnimatorDriver::SetSearchRoot(Transform* activeSkinRoot) {
    // The knife and the bones belong to the previous skin. This method just forgets them; the next
    // Ensure call searches below the new root.
    ReleaseKnife();
    _searchRootOverride = activeSkinRoot;
    // Null lifts the restriction but keeps the last model root, where SearchRoot then looks next.
    if (activeSkinRoot != nullptr) {
        _modelRoot = activeSkinRoot;
    }
    _headBone = nullptr;
    _headCaptured = false;
    _headMissing = false;
    _bones = {};
    _bonesResolved = false;
}

void PlayerAnimatorDriver::RecapturePoseAnchors() {
    Transform& own = GetTransform();
    // Lean and head offset are undone before anything is captured; otherwise they would become
    // part of the new anchors and be added a second time.
    if (_baseCaptured) {
        own.SetLocalRotation(_baseLocalRot);
        own.SetLocalPosition(_baseLocalPos);
    }
    if (Transform* head = _headBone.Get()) {
        Vector3 local = head->LocalPosition();
        local.z = _originalHeadLocalZ;
        head->SetLocalPosition(local);
    }
    ResetLeanStateImmediate();
    _baseCaptured = false;
    CaptureBasePoseIfNeeded();

    _headCaptured = false;
    _headMissing = false;
    EnsureHeadBone();
    _bonesResolved = false;
    EnsureBones();
    CacheIdleRest(true);
    // An action in progress continues from the new rest, so its end also restores the new
    // skeleton's pose.
    if (_useSkeletalAction && _action != ActionKind::None && _idleRest.Captured) {
        _rest = _idleRest;
        ActionSkeletalPose::ApplyRestToBones(_bones, _rest);
    }
}

// ---------------------------------------------------------------- actions

void PlayerAnimatorDriver::PlayChop(Transform* cuttingSurface, Transform* ingredient, bool finalSwing) {
    // Must be worked out before _cuttingSurface is overwritten below. A further swing at the same
    // board starts with full weight, while a new board starts at 0.
    const bool sameBoard =
        cuttingSurface != nullptr && _cuttingSurface.Get() == cuttingSurface && _action == ActionKind::Chop;
    _cuttingEntryWeight = sameBoard ? 1.0f : 0.0f;
    _cuttingFinalSwing = finalSwing;
    _cuttingSurface = cuttingSurface;

    if (cuttingSurface != nullptr) {
        // Without a visible ingredient the knife aims a little above the board's own position.
        Vector3 point = cuttingSurface->Position() + Vector3::Up() * BoardKnifeLift;
        float pull = BoardKnifePull;
        Platform::Engine::Bounds bounds;
        if (ingredient != nullptr && IngredientBounds(*ingredient, bounds)) {
            point = {bounds.center.x, bounds.Min().y + IngredientBottomLift, bounds.center.z};
            // Half-widths of 0.2 and 0.4 give a pull of 0.12; with 0.8 and 0.8 the product is 0.48
            // and the limit of 0.3 applies.
            pull = std::min(IngredientPullFactor * std::min(bounds.extents.x, bounds.extents.z),
                            IngredientPullMax);
        }
        const Vector3 towardsDriver = Flat(GetTransform().Position() - point);
        // A driver straight above the point has no sideways direction, so the point is left where
        // it is.
        if (towardsDriver.Magnitude() > 1e-5f) {
            point += towardsDriver.Normalized() * pull;
        }
        // Kept in the board's space, so the target follows the board if it moves during the swing.
        _cuttingLocalPoint = cuttingSurface->InverseTransformPoint(point);
    }
    EnsureRegistered();
    BeginAction(ActionKind::Chop);
}

void PlayerAnimatorDriver::PlayWash() {
    EnsureRegistered();
    // A chop has precedence: the wash request is dropped, not queued.
    if (_action == ActionKind::Chop) {
        return;
    }
    // Repeated requests must not restart the scrub, which would throw its time back to zero.
    if (_action == ActionKind::Wash && _actionRoutine) {
        return;
    }
    BeginAction(ActionKind::Wash);
}

void PlayerAnimatorDriver::StopAction() {
    if (_action != ActionKind::None || _actionRoutine) {
        EndAction();
    }
}

void PlayerAnimatorDriver::StopWash() {
    // A stop meant for the wash leaves a running chop alone.
    if (_action == ActionKind::Wash) {
        EndAction();
    }
}

void PlayerAnimatorDriver::StopActionImmediate() {
    EndAction();
}

void PlayerAnimatorDriver::EndAction() {
    // Comes first because it still needs _rest to put the bones back; the state is cleared after
    // that.
    AbortActionVisual();
    _action = ActionKind::None;
    _cuttingSurface = nullptr;
    _rest = {};
}

void PlayerAnimatorDriver::BeginAction(ActionKind kind) {
    // Runs while _action still holds the old value: coming from idle this takes a new base, and in
    // a chain of chops it keeps the first one.
    CaptureBasePoseIfNeeded();
    EnsureBones();
    // Undoes the previous action's pose but, unlike EndAction, keeps _cuttingSurface, which
    // PlayChop has just set.
    AbortActionVisual();

    _action = kind;
    _actionElapsed = 0.0f;
    SetKnifeVisible(kind == ActionKind::Chop);
    // Chosen once per action: a missing chain sends the entire action to the fallback routines.
    _useSkeletalAction = kind == ActionKind::Chop ? _bones.HasChopChain() : _bones.HasWashChain();

    // No run lean during actions.
    _runLeanElapsed = 0.0f;
    _runLeanFrom = _runLeanPitch;
    _runLeanTo = 0.0f;
    _headZOffsetFrom = _currentHeadZOffset;
    _headZOffsetTo = 0.0f;

    if (_useSkeletalAction) {
        if (!_idleRest.Captured) {
            CacheIdleRest(false);
            if (!_idleRest.Captured) {
                CacheIdleRest(true);
            }
        }
        _rest = _idleRest;
        ActionSkeletalPose::ApplyRestToBones(_bones, _rest);
        // Shows the pose for time zero at once, without waiting for the next LateTick.
        ApplySkeletalActionPose();
        _actionRoutine = StartRoutine(kind == ActionKind::Chop ? ChopActionRoutine() : WashActionRoutine());
    } else {
        _actionRoutine = StartRoutine(kind == ActionKind::Chop ? FallbackChopActionRoutine()
                                                               : FallbackWashActionRoutine());
    }
}

void PlayerAnimatorDriver::AbortActionVisual() {
    SetKnifeVisible(false);
    if (_actionRoutine) {
        // The member is emptied before the stop, so it does not name a routine that is being
        // ended.
        const Platform::Engine::RoutineHandle running = _actionRoutine;
        _actionRoutine = {};
        StopRoutine(running);
    }
    // Prefers the rest this action started from; the idle rest covers fallback actions and the
    // idle state.
    if (_useSkeletalAction && _rest.Captured) {
        ActionSkeletalPose::ApplyRestToBones(_bones, _rest);
    } else if (_idleRest.Captured) {
        ActionSkeletalPose::ApplyRestToBones(_bones, _idleRest);
    }
    RestoreBody();
    _useSkeletalAction = false;
    _actionElapsed = 0.0f;
}

void PlayerAnimatorDriver::RestoreBody() {
    if (!_baseCaptured) {
        return;
    }
    // Keeps the present lean, so ending an action does not make a tilted body jump upright.
    GetTransform().SetLocalRotation(_baseLocalRot * Pitch(_runLeanPitch));
    GetTransform().SetLocalPosition(_baseLocalPos);
}

void PlayerAnimatorDriver::ApplySkeletalActionPose() {
    if (_action == ActionKind::None || !_useSkeletalAction || !_rest.Captured) {
        return;
    }
    Transform* model = ModelSpace();
    if (_action == ActionKind::Wash) {
        ActionPoses::ApplyWash(_bones, _rest, _actionElapsed, model);
        return;
    }
    Transform* board = _cuttingSurface.Get();
    // A board destroyed in mid-swing reads as null, and the chop carries on as a free one.
    if (board == nullptr || !_bones.RightHand) {
        ActionPoses::ApplyFreeChop(_bones, _rest, _actionElapsed, model);
        return;
    }
    ActionPoses::CounterChop chop;
    chop.body = &GetTransform();
    // The base pose is handed over so the body's movement is worked out from its anchor and not
    // from the previous frame's result.
    chop.baseLocalRotation = _baseLocalRot;
    chop.baseLocalPosition = _baseLocalPos;
    chop.board = board;
    chop.boardLocalPoint = _cuttingLocalPoint;
    chop.entryWeight = _cuttingEntryWeight;
    chop.finalSwing = _cuttingFinalSwing;
    chop.elapsed = _actionElapsed;
    chop.model = model;
    // Stored for UpdateKnifePose, which uses it for as long as the board exists.
    _cuttingKnifeRotation = ActionPoses::ApplyCounterChop(_bones, _rest, chop);
}

void PlayerAnimatorDriver::DebugAdvanceAction(float deltaTime) {
    // Negative steps count as zero. This moves time and pose but does not end the action; the
    // routine checks the duration.
    _actionElapsed += std::max(deltaTime, 0.0f);
    ApplySkeletalActionPose();
}

// ---------------------------------------------------------------- knife

void PlayerAnimatorDriver::SetKnifeVisible(bool visible) {
    // Created the first time it is needed and then just switched on and off. Without a right hand
    // it is not created.
    if (visible && !_knife && _bones.RightHand) {
        const Platform::Engine::ObjectTemplate* knifeTemplate =
            Platform::Engine::ResourceStore::Shared().LoadTemplate(KnifeTemplatePath);
        if (knifeTemplate != nullptr) {
            // Placed outside the hand's hierarchy, so UpdateKnifePose copies the hand's position
            // instead of inheriting it.
            Transform* parent =
                Player() != nullptr ? &_playerComponent->GetTransform() : GetTransform().Root();
            if (GameObject* knife = GameObject::Instantiate(*knifeTemplate, parent, false)) {
                _knife = &knife->GetTransform();
            }
        }
    }
    Transform* knife = _knife.Get();
    if (knife == nullptr) {
        return;
    }
    knife->GetGameObject().SetActive(visible);
    if (visible) {
        // Placed as soon as it is switched on, so it does not appear where it was last left.
        UpdateKnifePose();
    }
}

void PlayerAnimatorDriver::UpdateKnifePose() {
    Transform* knife = _knife.Get();
    Transform* hand = _bones.RightHand.Get();
    if (knife == nullptr || hand == nullptr || !knife->GetGameObject().ActiveSelf()) {
        return;
    }
    Vector3 position = hand->Position();
    Quaternion rotation;
    const bool onBoard = _cuttingSurface.IsAlive();
    if (onBoard) {
        rotation = _cuttingKnifeRotation;
        // Moves the knife along its own forward axis, away from the hand's origin.
        position += (rotation * Vector3::Forward()) * KnifeForwardOnBoard;
    } else {
        const Transform* model = ModelSpace();
        // The pitch follows the arm direction at the same chop time, so knife and arm swing
        // together.
        const Vector3 armDir = ActionSkeletalPose::ChopArmDir(ActionPoseTiming::ChopPoseTime(_actionElapsed));
        rotation = Quaternion::LookRotation(model->Forward(), model->Up()) *
                   Pitch(ActionPoseTiming::FreeChopKnifePitchDeg(armDir));
    }
    knife->SetPositionAndRotation(position, rotation);
    if (const Transform* parent = knife->Parent()) {
        const Vector3 parentScale = parent->LossyScale();
        // Cancels the parent's scale: below a parent scaled by 2 the knife gets 0.5 and keeps its
        // own size in the world.
        knife->SetLocalScale(
            {Reciprocal(parentScale.x), Reciprocal(parentScale.y), Reciprocal(parentScale.z)});
    } else {
        knife->SetLocalScale(Vector3::One());
    }
}

void PlayerAnimatorDriver::ReleaseKnife() {
    if (Transform* knife = _knife.Get()) {
        Platform::Engine::Object::Destroy(&knife->GetGameObject());
    }
    _knife = nullptr;
}

// ---------------------------------------------------------------- fallback lean and routines

void PlayerAnimatorDriver::ApplyLean(float pitchDeg, float yawDeg, float yOffset) {
    CaptureBasePoseIfNeeded();
    // Starts from the base pose with each call, so the fallback poses do not add up over the
    // frames.
    GetTransform().SetLocalRotation(_baseLocalRot * Quaternion::Euler(pitchDeg, yawDeg, 0.0f));
    GetTransform().SetLocalPosition(_baseLocalPos + Vector3{0.0f, yOffset, 0.0f});
}

Routine PlayerAnimatorDriver::ChopActionRoutine() {
    // Fixed at the start: losing the board later changes the pose but not the length.
    const float duration = ActionPoseTiming::ChopDuration(_cuttingSurface.IsAlive(), _cuttingFinalSwing);
    bool running = _action == ActionKind::Chop;
    while (running) {
        co_await Platform::Engine::NextFrame{};
        _actionElapsed += Platform::Engine::Time::DeltaTime();
        if (_action != ActionKind::Chop) {
            running = false;
        } else if (_actionElapsed >= duration) {
            // Emptied first because StopActionImmediate stops the routine this handle names, which
            // would be the one now running.
            _actionRoutine = {};
            StopActionImmediate();
            running = false;
        }
    }
    _actionRoutine = {};
}

Routine PlayerAnimatorDriver::WashActionRoutine() {
    // Has no end of its own; the wash lasts until something changes _action.
    while (_action == ActionKind::Wash) {
        co_await Platform::Engine::NextFrame{};
        _actionElapsed += Platform::Engine::Time::DeltaTime();
    }
    _actionRoutine = {};
    _useSkeletalAction = false;
    _actionElapsed = 0.0f;
}

Routine PlayerAnimatorDriver::FallbackChopActionRoutine() {
    float t = 0.0f;
    ActionPoseTiming::Lean lean = ActionPoseTiming::FallbackChopLean(t);
    // Shows the first pose before any waiting, so the body reacts in the frame the chop begins.
    ApplyLean(lean.pitchDeg, 0.0f, lean.yOffset);
    while (t < ActionPoseTiming::FallbackChopDuration && _action == ActionKind::Chop) {
        co_await Platform::Engine::NextFrame{};
        t += Platform::Engine::Time::DeltaTime();
        lean = ActionPoseTiming::FallbackChopLean(t);
        ApplyLean(lean.pitchDeg, 0.0f, lean.yOffset);
    }
    _actionRoutine = {};
    // Ends the action just when it is still this chop, so a newer action is not cut off.
    if (_action == ActionKind::Chop) {
        StopActionImmediate();
    }
}

Routine PlayerAnimatorDriver::FallbackWashActionRoutine() {
    float t = 0.0f;
    while (_action == ActionKind::Wash) {
        if (t >= ActionPoseTiming::FallbackWashLoop) {
            // Restarts at exactly zero and drops the overshoot, so each round begins with the same
            // pose.
            t = 0.0f;
        }
        const ActionPoseTiming::Lean lean = ActionPoseTiming::FallbackWashLean(t);
        ApplyLean(lean.pitchDeg, lean.yawDeg, lean.yOffset);
        co_await Platform::Engine::NextFrame{};
        t += Platform::Engine::Time::DeltaTime();
    }
    RestoreBody();
    _actionRoutine = {};
}

// ---------------------------------------------------------------- diagnostics

void PlayerAnimatorDriver::DebugSetObservedSpeedAndAdvanceLean(float planarSpeed, float deltaTime,
                                                               bool forceDashing) {
    // Stands for a player moved from elsewhere: no local input, and the default speed used when
    // there is no player.
    DebugSetLocomotionAndAdvanceLean(planarSpeed, deltaTime, false, 0.0f, forceDashing, NoPlayerMoveSpeed);
}

void PlayerAnimatorDriver::DebugSetLocomotionAndAdvanceLean(float observedPlanarSpeed, float deltaTime,
                                                            bool useLocalInputIntent, float planarInputSqr,
                                                            bool forceDashing, float moveSpeed) {
    // Takes the speed as given instead of measuring it, then runs the lean steps of Tick and
    // LateTick in one call, without dust, action poses or knife.
    _observedPlanarSpeed = observedPlanarSpeed;
    ApplyLocomotion(observedPlanarSpeed, deltaTime, useLocalInputIntent, planarInputSqr, moveSpeed);
    RetargetLean(_lastLocomoting, forceDashing);
    if (deltaTime > 0.0f) {
        AdvanceLean(deltaTime);
    }
    ApplyLeanToBody();
    ApplyHeadOffset();
}

void PlayerAnimatorDriver::DebugInjectBones(const BoneSet& bones, Transform* modelRoot) {
    _bones = bones;
    // Marks the search as done, so EnsureBones does not replace the injected set.
    _bonesResolved = true;
    if (modelRoot != nullptr) {
        _modelRoot = modelRoot;
        _searchRootOverride = modelRoot;
    }
    // Both rests come from the pose the bones have now, so inject them while they are at rest.
    _bindRest = ActionSkeletalPose::CaptureRest(bones);
    _bindRest.LimbsFromBind = true;
    _idleRest =
        ActionSkeletalPose::MergeIdleUpperWithBindLimbs(ActionSkeletalPose::CaptureRest(bones), _bindRest);
}

}  // namespace Hobnook::Gameplay::Player
