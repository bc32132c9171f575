/*
 * Poses a character's bones for the free chop, the wash and the chop aimed at a board. The first
 * two set local rotations computed from the rest pose, so calling them each frame adds nothing up.
 * The aimed chop resets the bones, moves the body, solves the arms in world space towards the
 * board and at last blends them back towards rest by the chop's weight. Timing curves come from
 * ActionPoseTiming, and key directions and rest handling from ActionSkeletalPose.
 */
#include "gameplay/player/animation/ActionPoses.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "gameplay/player/animation/ActionPoseTiming.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {

using Platform::Engine::Mathf;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;

namespace {

// Each pass measures the joints where the previous one left them and so corrects the remaining
// error.
constexpr int SolverPasses = 3;
constexpr float MinBoneLength = 1e-4f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

// Four zeros are no rotation and cannot be interpolated, so identity stands in.
Quaternion UsableRest(const Quaternion& q) {
    const bool zero = q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 0.0f;
    return zero ? Quaternion::Identity() : q;
}

void ResetBone(const ActionSkeletalPose::BoneHandle& bone, const Quaternion& rest) {
    if (Transform* transform = bone.Get()) {
        transform->SetLocalRotation(UsableRest(rest));
    }
}

// Weight 0 gives the rest pose and 1 keeps the current one. It reads the bone's present rotation,
// so it has to run after the solver.
void BlendFromRest(const ActionSkeletalPose::BoneHandle& bone, const Quaternion& rest, float weight) {
    if (Transform* transform = bone.Get()) {
        transform->SetLocalRotation(Quaternion::Slerp(UsableRest(rest), transform->LocalRotation(), weight));
    }
}

// Computed from rest rather than from the current rotation, so repeated calls do not wind the
// spine up.
void BendSpine(const ActionSkeletalPose::BoneSet& bones, const Quaternion& rest, float angleRad,
               const Transform* model) {
    if (Transform* spine = bones.Spine1.Get()) {
        spine->SetLocalRotation(ActionSkeletalPose::ComputeSpineSwingLocal(rest, angleRad, spine, model));
    }
}

// A world offset as a change of the body's local position.
Vector3 IntoParentSpace(const Transform& body, const Vector3& worldOffset) {
    const Transform* parent = body.Parent();
    return parent != nullptr ? parent->InverseTransformVector(worldOffset) : worldOffset;
}

}  // namespace

// Bends a two-bone arm so the hand reaches the goal, with the elbow pushed towards bend. The
// hand's own rotation is left to the caller, and a missing joint leaves the arm untouched.
void ActionPoses::SolveArm(Transform* upper, Transform* lower, Transform* hand, const Vector3& goal,
                           const Vector3& bend) {
    if (upper == nullptr || lower == nullptr || hand == nullptr) {
        return;
    }
    for (int pass = 0; pass < SolverPasses; ++pass) {
        const Vector3 a = upper->Position();
        const Vector3 b = lower->Position();
        const Vector3 c = hand->Position();
        const float l1 = Vector3::Distance(a, b);
        const float l2 = Vector3::Distance(b, c);
        const Vector3 g = goal - a;
        const float m = g.Magnitude();
        // A bone without length or a goal on the shoulder gives no direction to solve for.
        if (l1 < MinBoneLength || l2 < MinBoneLength || m * m < 1e-6f) {
            break;
        }
        // Keeps the triangle of both bones and the reach possible. Bones of 0.3 and 0.25 with a
        // goal 1.0 away give a reach of 0.5499, so the arm points at the goal almost straight.
        float reach = std::max(m, std::fabs(l1 - l2) + 1e-4f);
        reach = std::min(reach, l1 + l2 - 1e-4f);
        const Vector3 v = m > 1e-5f ? g / m : Vector3::Zero();

        Vector3 p = bend;
        if (v.SqrMagnitude() >= std::numeric_limits<float>::min()) {
            // Removing the part along the shoulder-goal line leaves the sideways direction in
            // which the elbow moves out.
            p = bend - v * Vector3::Dot(bend, v);
        }
        p = p.Normalized();
        // Bend ran along the arm's line and names no side, so a horizontal direction across the
        // line is used.
        if (p.SqrMagnitude() < 0.01f) {
            p = Vector3::Cross(v, Vector3::Up()).Normalized();
        }

        // Law of cosines: with both bones 0.3 and a reach of 0.48, the elbow sits 0.24 along the
        // line and 0.18 beside it.
        const float along = (l1 * l1 + reach * reach - l2 * l2) / (2.0f * reach);
        const float height = std::sqrt(std::max(l1 * l1 - along * along, 0.0f));
        const Vector3 elbow = a + v * along + p * height;
        upper->SetRotation(Quaternion::FromToRotation(b - a, elbow - a) * upper->Rotation());

        // Read again, because turning the upper bone has moved the elbow and the hand.
        const Vector3 lowerPosition = lower->Position();
        lower->SetRotation(
            Quaternion::FromToRotation(hand->Position() - lowerPosition, a + v * reach - lowerPosition) *
            lower->Rotation());
    }
}

// The target direction is in model space. The new local rotation is derived from the rest rotation
// and replaces the current one.
void ActionPoses::ApplyArmAim(Transform* arm, const Quaternion& restLocal, const Vector3& restDirLocal,
                              const Vector3& targetDirModel, const Transform* model) {
    if (arm == nullptr) {
        return;
    }
    arm->SetLocalRotation(
        ActionSkeletalPose::ComputeAimLocal(restLocal, restDirLocal, targetDirModel, arm->Parent(), model));
}

void ActionPoses::ApplyFreeChop(const BoneSet& bones, const RestPose& rest, float elapsed,
                                const Transform* model) {
    // The remapped time drives both arm and spine, so they strike together; past 0.45 s both hold.
    const float poseTime = ActionPoseTiming::ChopPoseTime(elapsed);
    const Vector3 keyDir = ActionSkeletalPose::ChopArmDir(poseTime);
    ApplyArmAim(bones.RightArm.Get(), rest.RightArmLocal, rest.RightArmRestDirLocal,
                ActionPoseTiming::FreeChopAimDir(keyDir), model);
    // Forearm and hand go back to rest, so the swing comes from the upper arm and the spine alone.
    ResetBone(bones.RightForeArm, rest.RightForeArmLocal);
    ResetBone(bones.RightHand, rest.RightHandLocal);
    BendSpine(bones, rest.Spine1Local, ActionSkeletalPose::ChopSpineAngle(poseTime), model);
}

void ActionPoses::ApplyWash(const BoneSet& bones, const RestPose& rest, float elapsed,
                            const Transform* model) {
    // Both arms and the spine share the one wrapped time, which keeps them in step however long
    // the wash runs.
    const float loopTime = ActionSkeletalPose::WrapWashTime(elapsed, ActionSkeletalPose::WashLoopDuration);
    ApplyArmAim(bones.RightArm.Get(), rest.RightArmLocal, rest.RightArmRestDirLocal,
                ActionSkeletalPose::WashRightArmDir(loopTime), model);
    ResetBone(bones.RightForeArm, rest.RightForeArmLocal);
    ApplyArmAim(bones.LeftArm.Get(), rest.LeftArmLocal, rest.LeftArmRestDirLocal,
                ActionSkeletalPose::WashLeftArmDir(loopTime), model);
    ResetBone(bones.LeftForeArm, rest.LeftForeArmLocal);
    BendSpine(bones, rest.Spine1Local, ActionSkeletalPose::WashSpineAngle(loopTime), model);
}

// Returns the knife's world rotation. The order matters: reset, move the body, solve, blend, since
// each step reads joint positions left by the one before. If the body, the board or a right arm
// joint is missing, nothing is posed and the knife lies level along the model's forward.
Quaternion ActionPoses::ApplyCounterChop(const BoneSet& bones, const RestPose& rest,
                                         const CounterChop& chop) {
    Transform* body = chop.body;
    Transform* board = chop.board;
    Transform* upperArm = bones.RightArm.Get();
    Transform* foreArm = bones.RightForeArm.Get();
    Transform* hand = bones.RightHand.Get();
    const Vector3 modelForward = chop.model != nullptr ? chop.model->Forward() : Vector3::Forward();
    if (body == nullptr || board == nullptr || upperArm == nullptr || foreArm == nullptr || hand == nullptr) {
        return Quaternion::LookRotation(modelForward, Vector3::Up());
    }
    const Vector3 up = Vector3::Up();
    // An aimed chop that is not final lasts 0.55 s, so its last 0.1 s holds the end pose.
    const float t = Mathf::Clamp(chop.elapsed, 0.0f, ActionPoseTiming::AimedChopPoseEnd);

    // The distances and the solver below have to start from the same pose each frame, not from the
    // previous frame's result.
    ActionSkeletalPose::ApplyRestToBones(bones, rest);

    const Vector3 toBoard = Flat(board->Position() - body->Position());
    // Within 0.01 horizontally the direction to the board means nothing, so the model's forward
    // replaces it.
    const Vector3 facing = toBoard.SqrMagnitude() > 1e-4f ? toBoard.Normalized() : modelForward;

    const float w = ActionPoseTiming::ChopWeight(t, chop.entryWeight, chop.finalSwing);
    const float swing = ActionPoseTiming::SwingAmount(t);
    const float bounce = ActionPoseTiming::ImpactBounce(t);

    // Body: a nod with the strike, a roll with the raise, and a bob.
    body->SetLocalRotation(
        chop.baseLocalRotation *
        Quaternion::Euler(w * (5.0f - 4.0f * swing + 7.0f * bounce), 0.0f, -2.5f * w * swing));
    // At the top of the raise, swing 1.08 and no bounce, full weight lifts the body by 0.0378; the
    // bounce after impact pushes it down.
    Vector3 offset = up * (w * (0.035f * swing - 0.065f * bounce));
    body->SetLocalPosition(chop.baseLocalPosition + IntoParentSpace(*body, offset));

    // Step towards the board when the arm cannot reach the knife point.
    {
        const Vector3 target = board->TransformPoint(chop.boardLocalPoint);
        const Vector3 shoulder = upperArm->Position();
        const Vector3 u = Flat(target - shoulder).Normalized();
        // The hand's place at the strike: with swing 0 and full weight the goal further down also
        // lies 0.43 before the target and 0.085 above it.
        const Vector3 handTarget = target - u * 0.43f + up * 0.085f;
        const Vector3 r = handTarget - shoulder;
        const float h = Flat(r).Magnitude();
        const float armLength = Vector3::Distance(upperArm->Position(), foreArm->Position()) +
                                Vector3::Distance(foreArm->Position(), hand->Position());
        const float step = ActionPoseTiming::ReachStep(h, r.y, armLength);
        const Vector3 stepDir = h > 1e-5f ? Flat(r) / h : Vector3::Zero();
        offset += stepDir * (w * step);
        // Sets base plus the whole offset anew, so the bob is not applied twice.
        body->SetLocalPosition(chop.baseLocalPosition + IntoParentSpace(*body, offset));
    }

    const Vector3 target = board->TransformPoint(chop.boardLocalPoint);
    // The step has moved the shoulder, so the direction to the target is measured again.
    const Vector3 shoulder = upperArm->Position();
    const Vector3 d = Flat(target - shoulder).Normalized();

    Vector3 side = Vector3::Cross(up, facing);
    // Makes side point to where the right shoulder really is, so the elbow and the raised knife
    // swing away from the body.
    if (Vector3::Dot(side, shoulder - body->Position()) < 0.0f) {
        side = -side;
    }

    // The sign turns the knife towards side. At swing 1.08 it is turned by 75.6 degrees and
    // pitched by as much; at 0 it points straight at the target.
    const float turnDeg = Vector3::Dot(side, Vector3::Cross(up, d)) >= 0.0f ? 70.0f * swing : -70.0f * swing;
    const Quaternion raised = Quaternion::AngleAxis(turnDeg, up) * Quaternion::LookRotation(d, up) *
                              Quaternion::Euler(-70.0f * swing, 0.0f, 0.0f);
    const Quaternion knife = Quaternion::Slerp(Quaternion::LookRotation(modelForward, up), raised, w);
    const Vector3 knifeForward = knife * Vector3::Forward();

    // At swing 1.08 the hand is drawn 0.64 back, 0.32 up and 0.32 to the side, and then set back
    // another 0.06 along the knife.
    const Vector3 goal = target - d * (0.37f + 0.25f * swing) + up * (0.085f + 0.22f * swing) +
                         side * (0.3f * swing) - knifeForward * 0.06f;
    SolveArm(upperArm, foreArm, hand, goal, side - up * 0.25f);
    // Done after the arm is solved, because it lines up the forearm-to-hand direction of the
    // finished arm with the knife.
    hand->SetRotation(Quaternion::FromToRotation(hand->Position() - foreArm->Position(), knifeForward) *
                      hand->Rotation());

    BlendFromRest(bones.RightArm, rest.RightArmLocal, w);
    BlendFromRest(bones.RightForeArm, rest.RightForeArmLocal, w);
    BlendFromRest(bones.RightHand, rest.RightHandLocal, w);

    Transform* leftUpper = bones.LeftArm.Get();
    Transform* leftFore = bones.LeftForeArm.Get();
    Transform* leftHand = bones.LeftHand.Get();
    // The left arm is optional. Its goal hangs off its own shoulder rather than the board, and its
    // hand is not turned, so just two bones need blending.
    if (leftUpper != nullptr && leftFore != nullptr && leftHand != nullptr) {
        const Vector3 leftGoal = leftUpper->Position() + facing * 0.28f + up * (0.04f - 0.035f * bounce);
        // The elbow goes to the opposite side of the right one and somewhat down.
        SolveArm(leftUpper, leftFore, leftHand, leftGoal, -side - up * 0.35f);
        BlendFromRest(bones.LeftArm, rest.LeftArmLocal, w);
        BlendFromRest(bones.LeftForeArm, rest.LeftForeArmLocal, w);
    }
    return knife;
}

}  // namespace Hobnook::Gameplay::Player
