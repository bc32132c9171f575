/*
 * Poses a small humanoid rig with ActionPoses and checks the resulting bone transforms against
 * hand-worked geometry. The fixture resolves the bones and captures their rest once, before a pose
 * has touched them. The arm solver, free chop and wash tests put that rest back before each pose
 * they compare, while the aimed chop tests call straight on from the previous result. Time is
 * passed in as a plain number, so no test has to advance the clock.
 */
#include "gameplay/player/animation/ActionPoses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gameplay/player/animation/HumanoidTestRig.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Testing::HumanoidTestRig;

class ActionPosesTest : public ::testing::Test {
protected:
    // The order matters: the rig must hang below the body before its bones can be found by name,
    // and the rest must be read while the bones are still unposed.
    ActionPosesTest() : runtime(std::make_shared<Platform::Engine::ManualClock>()) {
        world = &GameObject::Create("World")->GetTransform();
        body = &GameObject::Create("Body", world)->GetTransform();
        rig = HumanoidTestRig::Build(*body);
        bones = ActionSkeletalPose::ResolveBones(body, true);
        rest = ActionSkeletalPose::CaptureRest(bones);
        board = &GameObject::Create("Board", world)->GetTransform();
    }

    // Describes an aimed chop at full weight. The zero base position makes the body's local
    // position afterwards equal to the step and bob themselves, and the zero board point puts the
    // knife point at the board's own position.
    ActionPoses::CounterChop ChopAt(float elapsed) const {
        ActionPoses::CounterChop chop;
        chop.body = body;
        chop.baseLocalRotation = Quaternion::Identity();
        chop.baseLocalPosition = Vector3::Zero();
        chop.board = board;
        chop.boardLocalPoint = Vector3::Zero();
        chop.entryWeight = 1.0f;
        chop.elapsed = elapsed;
        chop.model = body;
        return chop;
    }

    // Declared ahead of the rig and the bone handles, so it is constructed before them and
    // destroyed after them.
    Platform::Engine::Runtime runtime;
    Transform* world = nullptr;
    Transform* body = nullptr;
    HumanoidTestRig rig;
    ActionSkeletalPose::BoneSet bones;
    ActionSkeletalPose::RestPose rest;
    Transform* board = nullptr;
};

TEST_F(ActionPosesTest, ArmSolverReachesAGoalWithinReachAndStretchesTowardsOneBeyond) {
    struct Case {
        Vector3 goal;
        bool reachable;
    };
    // The bones are 0.3 and 0.25 long, so the hand gets at most 0.55 from the shoulder. The last
    // goal lies far beyond that.
    const Case cases[] = {
        {{0.45f, 1.2f, 0.3f}, true},
        {{0.3f, 1.0f, 0.3f}, true},
        {{0.2f, 1.3f, 3.0f}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from rest, so its result does not depend on where the previous goal
        // left the arm.
        ActionSkeletalPose::ApplyRestToBones(bones, rest);
        ActionPoses::SolveArm(rig.rightArm, rig.rightForeArm, rig.rightHand, c.goal, {0.0f, -1.0f, 0.0f});
        const Vector3 shoulder = rig.rightArm->Position();
        // Bone lengths never change.
        EXPECT_NEAR(Vector3::Distance(shoulder, rig.rightForeArm->Position()), 0.3f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(rig.rightForeArm->Position(), rig.rightHand->Position()), 0.25f, 1e-4f);
        if (c.reachable) {
            EXPECT_LT(Vector3::Distance(rig.rightHand->Position(), c.goal), 1e-3f) << c.goal.z;
            EXPECT_LT(rig.rightForeArm->Position().y, shoulder.y + 1e-3f) << "elbow bends down";
        } else {
            // Out of reach, only the direction can match: a dot product above 0.999 keeps the arm
            // within about 2.6 degrees of the line to the goal.
            const Vector3 towardsGoal = (c.goal - shoulder).Normalized();
            const Vector3 alongArm = (rig.rightHand->Position() - shoulder).Normalized();
            EXPECT_GT(Vector3::Dot(towardsGoal, alongArm), 0.999f);
        }
    }
    // Bones of no length and a goal on the shoulder leave the arm alone.
    ActionSkeletalPose::ApplyRestToBones(bones, rest);
    const Vector3 handBefore = rig.rightHand->Position();
    ActionPoses::SolveArm(rig.rightArm, rig.rightForeArm, rig.rightHand, rig.rightArm->Position(),
                          Vector3::Up());
    EXPECT_LT(Vector3::Distance(rig.rightHand->Position(), handBefore), 1e-6f);
    // Nothing is checked after this call; it passes by returning despite the missing forearm.
    ActionPoses::SolveArm(rig.rightArm, nullptr, rig.rightHand, Vector3::Zero(), Vector3::Up());
}

TEST_F(ActionPosesTest, AimedChopStepsTowardsABoardOutOfReachButNoMoreThanSeventyCentimetres) {
    struct Case {
        float boardZ;
        float minStep;
        float maxStep;
    };
    // The bounds apply to the horizontal step at every sampled time, so the far board must give
    // the full 0.7 throughout the swing.
    const Case cases[] = {
        {0.6f, 0.0f, 0.001f},  // the arm reaches: no step
        {1.6f, 0.3f, 0.7f},
        {9.0f, 0.699f, 0.7001f},
    };
    for (const Case& c : cases) {
        board->SetPosition({0.2f, 0.9f, c.boardZ});
        for (float t : {0.05f, 0.16f, 0.27f, 0.4f}) {
            // Neither body nor bones are reset between calls. A step added to the previous one
            // instead of to the base position would show up here, as 0.7 + 0.7 = 1.4 for the far
            // board.
            const Quaternion knife = ActionPoses::ApplyCounterChop(bones, rest, ChopAt(t));
            const Vector3 offset = body->LocalPosition();
            const float step = std::sqrt(offset.x * offset.x + offset.z * offset.z);
            EXPECT_GE(step, c.minStep) << "board at " << c.boardZ << " t " << t;
            EXPECT_LE(step, c.maxStep) << "board at " << c.boardZ << " t " << t;
            EXPECT_GE(offset.z, -1e-4f) << "steps towards the board";
            // The square root of a quaternion's dot product with itself is its length, so this
            // asks for a proper unit rotation.
            EXPECT_NEAR(std::sqrt(Quaternion::Dot(knife, knife)), 1.0f, 1e-4f);
            EXPECT_LT(std::fabs(offset.y), 0.05f) << "only a small bob";
        }
    }
}

TEST_F(ActionPosesTest, AimedChopAtFullWeightBringsTheKnifeHandToTheBoardAtContact) {
    board->SetPosition({0.2f, 0.8f, 0.7f});
    const Quaternion knife = ActionPoses::ApplyCounterChop(bones, rest, ChopAt(0.27f));  // contact: no raise
    // The hand holds the knife's grip short of the knife point, just above it.
    const Vector3 point = board->Position();
    const Vector3 towardsPoint = Vector3{0.0f, 0.0f, 1.0f};
    const Vector3 knifeForward = knife * Vector3::Forward();
    // For the board at (0.2, 0.8, 0.7) the first three terms give (0.2, 0.885, 0.33); the hand
    // then sits another 0.06 back along the blade.
    const Vector3 grip = point - towardsPoint * 0.37f + Vector3::Up() * 0.085f - knifeForward * 0.06f;
    EXPECT_LT(Vector3::Distance(rig.rightHand->Position(), grip), 2e-3f);
    // The rig's hand points along its X axis, which is turned onto the blade.
    EXPECT_GT(Vector3::Dot(rig.rightHand->Rotation() * Vector3::Right(), knifeForward), 0.999f);

    // At no weight every bone keeps its rest and the body its base pose.
    ActionPoses::CounterChop start = ChopAt(0.0f);
    // This follows a full-weight chop without a reset, so the checks below also prove that the
    // earlier pose is undone rather than merely not added to.
    start.entryWeight = 0.0f;
    ActionPoses::ApplyCounterChop(bones, rest, start);
    EXPECT_TRUE(Quaternion::Approximately(rig.rightArm->LocalRotation(), rest.RightArmLocal));
    EXPECT_TRUE(Quaternion::Approximately(rig.leftForeArm->LocalRotation(), rest.LeftForeArmLocal));
    EXPECT_TRUE(Quaternion::Approximately(body->LocalRotation(), Quaternion::Identity()));
    EXPECT_LT(body->LocalPosition().Magnitude(), 1e-5f);
}

TEST_F(ActionPosesTest, FreeChopAndWashAreRebuiltFromRestEachFrame) {
    // The arm is aimed from the pose it has before the spine bends.
    ActionSkeletalPose::ApplyRestToBones(bones, rest);
    ActionPoses::ApplyFreeChop(bones, rest, 0.26f, body);
    const Quaternion strike = rig.rightArm->LocalRotation();
    const Vector3 armDir = strike * rest.RightArmRestDirLocal;
    // The expected direction is not the raw key at 0.26, which is (-0.22, -0.62, 0.74): the
    // applied pose has x lower by 0.15 and z higher by 0.25. Changing either the key or that
    // difference breaks this check.
    EXPECT_GT(Vector3::Dot(armDir, Vector3{-0.37f, -0.62f, 0.99f}.Normalized()), 0.9999f);
    // At 0.26 the spine key is at its peak of 0.12 radians, about 6.88 degrees around X.
    EXPECT_TRUE(Quaternion::Approximately(rig.spine->LocalRotation(),
                                          Quaternion::Euler(0.12f * 57.29578f, 0.0f, 0.0f)));
    ActionSkeletalPose::ApplyRestToBones(bones, rest);
    ActionPoses::ApplyFreeChop(bones, rest, 0.26f, body);
    EXPECT_TRUE(Quaternion::Approximately(rig.rightArm->LocalRotation(), strike)) << "nothing accumulates";

    ActionSkeletalPose::ApplyRestToBones(bones, rest);
    ActionPoses::ApplyWash(bones, rest, 0.0f, body);
    const Quaternion right0 = rig.rightArm->LocalRotation();
    const Quaternion left0 = rig.leftArm->LocalRotation();
    ActionSkeletalPose::ApplyRestToBones(bones, rest);
    // 0.6 is one full WashLoopDuration, so both arms must be back where they were at 0.
    ActionPoses::ApplyWash(bones, rest, 0.6f, body);
    EXPECT_TRUE(Quaternion::Approximately(rig.rightArm->LocalRotation(), right0)) << "the loop repeats";
    EXPECT_TRUE(Quaternion::Approximately(rig.leftArm->LocalRotation(), left0));
    ActionSkeletalPose::ApplyRestToBones(bones, rest);
    // At 0.15 the right arm has moved on to its second key, with y at -0.62 instead of -0.35. This
    // guards against the repeat check passing only because the arm never moves.
    ActionPoses::ApplyWash(bones, rest, 0.15f, body);
    EXPECT_FALSE(Quaternion::Approximately(rig.rightArm->LocalRotation(), right0));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
