/*
 * Finds bones by name, records their rest rotations and converts directions and angles into local
 * bone rotations. The functions keep no state: ResolveBones gives the handles, CaptureRest reads
 * the pose of that moment, and ApplyRestToBones writes it back. The key samplers turn a time into
 * a direction or an angle, which ComputeAimLocal and ComputeSpineSwingLocal convert into a
 * rotation built on the rest; those two only return it, and the caller has to write it to the
 * bone. An all-zero quaternion marks a missing bone throughout and has to pass through Usable
 * before it is used as a rotation.
 */
#include "gameplay/player/animation/ActionSkeletalPose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Mathf;

namespace {

// Compared with squared lengths, so it stands for a length of 1e-5.
constexpr float TinySqr = 1e-10f;
// Sine of the angle between two unit vectors below which they count as parallel or opposite,
// roughly 0.0006 degrees.
constexpr float ParallelSine = 1e-5f;

// Exact comparison is enough, because the marker is written as literal zeros and not computed.
bool IsZero(const Platform::Engine::Quaternion& q) {
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f;
}

// A rest rotation of a bone that was missing when the rest was taken is all
// zero; rotating with it would give no rotation at all, so it counts as none.
Platform::Engine::Quaternion Usable(const Platform::Engine::Quaternion& q) {
    return IsZero(q) ? Platform::Engine::Quaternion::Identity() : q;
}

// The rest rotation followed by a turn about a parent-space axis.
Platform::Engine::Quaternion TurnAbout(const Platform::Engine::Quaternion& restLocal,
                                       const Platform::Engine::Vector3& axis, float angleDegrees) {
    using Platform::Engine::Quaternion;
    const Quaternion rest = Usable(restLocal);
    // Taking the axis into the bone's own space lets the turn be multiplied on the right: rest *
    // turn(inverse(rest) * axis) equals turn(axis) * rest. The axis must not be near zero, which
    // the callers check before they get here.
    const Platform::Engine::Vector3 localAxis = (Quaternion::Inverse(rest) * axis.Normalized()).Normalized();
    return rest * Quaternion::AngleAxis(angleDegrees, localAxis);
}

void SetLocal(const ActionSkeletalPose::BoneHandle& bone, const Platform::Engine::Quaternion& rotation) {
    // A handle that is empty or whose bone is gone gives null, and the write is skipped.
    if (Platform::Engine::Transform* transform = bone.Get()) {
        transform->SetLocalRotation(rotation);
    }
}

Platform::Engine::Quaternion LocalOf(const ActionSkeletalPose::BoneHandle& bone) {
    const Platform::Engine::Transform* transform = bone.Get();
    return transform != nullptr ? transform->LocalRotation()
                                : Platform::Engine::Quaternion{0.0f, 0.0f, 0.0f, 0.0f};
}

// The key index pair and fraction for t, when t lies strictly inside the times.
struct KeySpan {
    // Outside the times both indices name the same end key, so the fraction has no effect.
    size_t from = 0;
    size_t to = 0;
    float fraction = 0.0f;
};

// Needs at least one time, since size() - 1 would wrap around on an empty table, and times in
// ascending order. With ChopTimes and t = 0.18 the search stops at index 2 (0.26), giving {1, 2,
// 0.5} because 0.08 / 0.16 is one half.
KeySpan FindSpan(std::span<const float> times, float t) {
    const size_t last = times.size() - 1;
    if (t <= times[0]) {
        return {0, 0, 0.0f};
    }
    if (t >= times[last]) {
        return {last, last, 0.0f};
    }
    size_t i = 1;
    // The comparison is strict, so a t exactly on an inner key ends the span there, with a
    // fraction of 1.
    while (i < last && times[i] < t) {
        ++i;
    }
    const float span = times[i] - times[i - 1];
    // Two keys at nearly the same time would divide by almost zero; the later key is taken
    // instead.
    const float fraction = std::fabs(span) <= 1e-6f ? 1.0f : Mathf::Clamp01((t - times[i - 1]) / span);
    return {i - 1, i, fraction};
}

}  // namespace

// The hand is not required, so a rig without a hand bone still qualifies.
bool ActionSkeletalPose::BoneSet::HasChopChain() const {
    return RightArm.IsAlive() && RightForeArm.IsAlive() && Spine1.IsAlive();
}

bool ActionSkeletalPose::BoneSet::HasWashChain() const {
    return HasChopChain() && LeftArm.IsAlive() && LeftForeArm.IsAlive();
}

Platform::Engine::Transform* ActionSkeletalPose::FindByExactName(Transform* root, std::string_view name,
                                                                 bool activeOnly) {
    if (root == nullptr || name.empty()) {
        return nullptr;
    }
    // Tested before the name, so a switched-off node is not returned even when its name matches.
    if (activeOnly && !root->GetGameObject().ActiveSelf()) {
        return nullptr;
    }
    if (root->GetGameObject().Name() == name) {
        return root;
    }
    for (Transform* child : root->Children()) {
        if (Transform* found = FindByExactName(child, name, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

Platform::Engine::Transform* ActionSkeletalPose::FindBone(Transform* root,
                                                          std::span<const std::string_view> names,
                                                          bool activeOnly) {
    // The whole tree is searched for one name before the next is tried, so a deep
    // "mixamorig_RightArm" wins over a "RightArm" close to the root.
    for (std::string_view name : names) {
        if (Transform* found = FindByExactName(root, name, activeOnly)) {
            return found;
        }
    }
    return nullptr;
}

ActionSkeletalPose::BoneSet ActionSkeletalPose::ResolveBones(Transform* searchRoot, bool activeOnly) {
    BoneSet bones;
    if (searchRoot == nullptr) {
        return bones;
    }
    const Platform::Engine::GameObject& rootObject = searchRoot->GetGameObject();
    // Gives up only when both flags are off. A root that is switched on itself but sits below an
    // inactive parent is still searched.
    if (activeOnly && !rootObject.ActiveInHierarchy() && !rootObject.ActiveSelf()) {
        return bones;
    }
    // Each bone is looked up on its own, so a partly matching skeleton gives a partly filled set.
    bones.RightArm = FindBone(searchRoot, RightArmNames, activeOnly);
    bones.RightForeArm = FindBone(searchRoot, RightForeArmNames, activeOnly);
    bones.RightHand = FindBone(searchRoot, RightHandNames, activeOnly);
    bones.LeftArm = FindBone(searchRoot, LeftArmNames, activeOnly);
    bones.LeftForeArm = FindBone(searchRoot, LeftForeArmNames, activeOnly);
    bones.LeftHand = FindBone(searchRoot, LeftHandNames, activeOnly);
    bones.Spine1 = FindBone(searchRoot, Spine1Names, activeOnly);
    return bones;
}

// Reads whatever rotations the bones have at the call, so it must run before a pose is written to
// them; otherwise that pose becomes the rest.
ActionSkeletalPose::RestPose ActionSkeletalPose::CaptureRest(const BoneSet& bones) {
    RestPose rest;
    rest.RightArmLocal = LocalOf(bones.RightArm);
    rest.RightForeArmLocal = LocalOf(bones.RightForeArm);
    rest.RightHandLocal = LocalOf(bones.RightHand);
    rest.LeftArmLocal = LocalOf(bones.LeftArm);
    rest.LeftForeArmLocal = LocalOf(bones.LeftForeArm);
    rest.LeftHandLocal = LocalOf(bones.LeftHand);
    rest.Spine1Local = LocalOf(bones.Spine1);
    // A missing upper arm stores a zero direction, while a missing forearm stores up.
    // MergeIdleUpperWithBindLimbs relies on the zero to tell that there is no direction to take
    // over.
    rest.RightArmRestDirLocal =
        bones.RightArm ? RestChildDirLocal(bones.RightArm.Get(), bones.RightForeArm.Get()) : Vector3::Zero();
    rest.LeftArmRestDirLocal =
        bones.LeftArm ? RestChildDirLocal(bones.LeftArm.Get(), bones.LeftForeArm.Get()) : Vector3::Zero();
    // The right arm or the spine is enough. A set holding only left arm bones counts as no pose,
    // and ApplyRestToBones then leaves it alone.
    rest.Captured = bones.RightArm.IsAlive() || bones.Spine1.IsAlive();
    rest.LimbsFromBind = false;
    return rest;
}

Platform::Engine::Vector3 ActionSkeletalPose::RestChildDirLocal(const Transform* bone,
                                                                const Transform* child) {
    if (bone == nullptr || child == nullptr || !child->IsChildOf(bone)) {
        return Vector3::Up();
    }
    // Measured in the bone's own space, so turning the bone itself does not change the result for
    // a direct child.
    const Vector3 local = bone->InverseTransformPoint(child->Position());
    if (local.SqrMagnitude() <= 1e-8f) {
        return Vector3::Up();
    }
    return local.Normalized();
}

ActionSkeletalPose::RestPose ActionSkeletalPose::MergeIdleUpperWithBindLimbs(const RestPose& idle,
                                                                             const RestPose& bind) {
    if (!idle.Captured || !bind.Captured) {
        // With only one pose captured, that one is returned whole; with neither, the uncaptured
        // idle pose is returned.
        return bind.Captured && !idle.Captured ? bind : idle;
    }
    RestPose merged = idle;
    merged.RightForeArmLocal = bind.RightForeArmLocal;
    merged.RightHandLocal = bind.RightHandLocal;
    merged.LeftForeArmLocal = bind.LeftForeArmLocal;
    merged.LeftHandLocal = bind.LeftHandLocal;
    // Without a usable bind direction the idle one stays. The limit on the squared length
    // corresponds to a length of 1e-4.
    if (bind.RightArmRestDirLocal.SqrMagnitude() > 1e-8f) {
        merged.RightArmRestDirLocal = bind.RightArmRestDirLocal;
    }
    if (bind.LeftArmRestDirLocal.SqrMagnitude() > 1e-8f) {
        merged.LeftArmRestDirLocal = bind.LeftArmRestDirLocal;
    }
    merged.Captured = true;
    merged.LimbsFromBind = true;
    return merged;
}

void ActionSkeletalPose::ApplyRestToBones(const BoneSet& bones, const RestPose& rest) {
    // A default RestPose holds only zero quaternions, which Usable would turn into identity;
    // without this check every bone found would be reset to no rotation.
    if (!rest.Captured) {
        return;
    }
    // Only local rotations are written, so the order of the bones does not matter and their
    // positions stay untouched.
    SetLocal(bones.RightArm, Usable(rest.RightArmLocal));
    SetLocal(bones.RightForeArm, Usable(rest.RightForeArmLocal));
    SetLocal(bones.RightHand, Usable(rest.RightHandLocal));
    SetLocal(bones.LeftArm, Usable(rest.LeftArmLocal));
    SetLocal(bones.LeftForeArm, Usable(rest.LeftForeArmLocal));
    SetLocal(bones.LeftHand, Usable(rest.LeftHandLocal));
    SetLocal(bones.Spine1, Usable(rest.Spine1Local));
}

Platform::Engine::Quaternion ActionSkeletalPose::ComputeAimLocal(const Quaternion& restLocal,
                                                                 const Vector3& restDirLocal,
                                                                 const Vector3& targetDirModel,
                                                                 const Transform* boneParent,
                                                                 const Transform* modelRoot) {
    const Quaternion rest = Usable(restLocal);
    const Vector3 restDir = restDirLocal.SqrMagnitude() < TinySqr ? Vector3::Up() : restDirLocal.Normalized();
    if (targetDirModel.SqrMagnitude() < TinySqr) {
        return rest;
    }
    // Where the bone points at rest, in its parent's space. The target is brought into the same
    // space below so that the two can be compared.
    const Vector3 current = (rest * restDir).Normalized();

    Vector3 target = targetDirModel.Normalized();
    if (modelRoot != nullptr) {
        // Goes from model space to world space and then into the parent's space. The parent's
        // present rotation is used, so bending the spine before or after aiming an arm below it
        // gives different results. Without a model root the target is taken as a world direction.
        target = modelRoot->TransformDirection(target);
    }
    if (boneParent != nullptr) {
        target = boneParent->InverseTransformDirection(target);
    }
    if (target.SqrMagnitude() < TinySqr) {
        return rest;
    }
    target = target.Normalized();

    // The cross product gives both the turn's axis and its sine. For a bone pointing up (0, 1, 0)
    // and a target of (0, 0, 1), the axis is (1, 0, 0) with s = 1 and c = 0, a turn of 90 degrees.
    const float c = Mathf::Clamp(Vector3::Dot(current, target), -1.0f, 1.0f);
    const Vector3 axis = Vector3::Cross(current, target);
    const float s = axis.Magnitude();
    if (s < ParallelSine) {
        if (c > 0.0f) {
            return rest;
        }
        // Opposite directions have no cross product to turn about, so a perpendicular axis is made
        // from a helper that is not close to parallel. A bone pointing down (0, -1, 0) takes right
        // as its helper and gets the axis (0, 0, 1).
        const Vector3 auxiliary = std::fabs(current.y) < 0.9f ? Vector3::Up() : Vector3::Right();
        const Vector3 halfTurnAxis = Vector3::Cross(current, auxiliary);
        if (halfTurnAxis.SqrMagnitude() < 1e-8f) {
            return rest;
        }
        return TurnAbout(rest, halfTurnAxis, 180.0f);
    }
    // The arctangent of sine and cosine stays accurate near 0 and 180 degrees, where an arccosine
    // would lose precision.
    return TurnAbout(rest, axis, std::atan2(s, c) * Mathf::Rad2Deg);
}

Platform::Engine::Quaternion ActionSkeletalPose::ComputeSpineSwingLocal(const Quaternion& restLocal,
                                                                        float angleRad,
                                                                        const Transform* spineBone,
                                                                        const Transform* modelRoot) {
    const Quaternion rest = Usable(restLocal);
    if (spineBone == nullptr) {
        return rest;
    }
    // The axis comes from the model, not from the bone, so the bend goes the same way however the
    // spine bone's own axes lie. A spine without a parent uses the world axis directly.
    Vector3 axis = modelRoot != nullptr ? modelRoot->Right() : Vector3::Right();
    if (const Transform* parent = spineBone->Parent()) {
        axis = parent->InverseTransformDirection(axis);
    }
    if (axis.SqrMagnitude() < TinySqr) {
        return rest;
    }
    return TurnAbout(rest, axis, angleRad * Mathf::Rad2Deg);
}

Platform::Engine::Vector3 ActionSkeletalPose::SampleVec3Keys(std::span<const float> times,
                                                             std::span<const Vector3> values, float t) {
    if (times.empty() || times.size() != values.size()) {
        return Vector3::Zero();
    }
    const KeySpan span = FindSpan(times, t);
    // Directions are blended without being normalized. Halfway between the second and third chop
    // keys the result is (-0.25, -0.035, 0.76), only about 0.8 long; ComputeAimLocal normalizes
    // its target, so the length does not affect the aim.
    return Vector3::LerpUnclamped(values[span.from], values[span.to], span.fraction);
}

float ActionSkeletalPose::SampleFloatKeys(std::span<const float> times, std::span<const float> values,
                                          float t) {
    if (times.empty() || times.size() != values.size()) {
        return 0.0f;
    }
    const KeySpan span = FindSpan(times, t);
    // For the chop spine at t = 0.13 the fraction is 0.5, giving 0.06 radians.
    return values[span.from] + (values[span.to] - values[span.from]) * span.fraction;
}

Platform::Engine::Vector3 ActionSkeletalPose::ChopArmDir(float t) {
    // The last key repeats the first, so after 0.45 seconds the arm holds its starting direction.
    return SampleVec3Keys(ChopTimes, ChopRightArmDirs, Mathf::Clamp(t, 0.0f, ChopTimes.back()));
}

float ActionSkeletalPose::ChopSpineAngle(float t) {
    // The spine has its own, shorter time table; it ends at the same 0.45 as the arm's, so both
    // finish together.
    return SampleFloatKeys(ChopSpineTimes, ChopSpineAngles, Mathf::Clamp(t, 0.0f, ChopSpineTimes.back()));
}

Platform::Engine::Vector3 ActionSkeletalPose::WashRightArmDir(float tLoop) {
    // The time is not wrapped here: beyond 0.6 the last key simply holds. Callers that want a loop
    // pass the time through WrapWashTime first, and since the first and last keys are equal there
    // is no jump at the seam.
    return SampleVec3Keys(WashTimes, WashRightArmDirs, tLoop);
}

Platform::Engine::Vector3 ActionSkeletalPose::WashLeftArmDir(float tLoop) {
    return SampleVec3Keys(WashTimes, WashLeftArmDirs, tLoop);
}

float ActionSkeletalPose::WashSpineAngle(float tLoop) {
    return SampleFloatKeys(WashSpineTimes, WashSpineAngles, tLoop);
}

float ActionSkeletalPose::WrapWashTime(float t, float loopDuration) {
    // Also keeps a zero duration away from fmod, which would return NaN.
    if (loopDuration <= 1e-6f) {
        return 0.0f;
    }
    // fmod keeps the sign of t, so a negative time needs one loop added: with a loop of 0.6, t =
    // 1.5 gives 0.3, and t = -0.1 gives -0.1 and then 0.5.
    float wrapped = std::fmod(t, loopDuration);
    if (wrapped < 0.0f) {
        wrapped += loopDuration;
    }
    return wrapped;
}

}  // namespace Hobnook::Gameplay::Player
