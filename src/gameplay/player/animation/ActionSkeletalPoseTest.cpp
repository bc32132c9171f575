/*
 * Exercises the pose mathematics behind the chop and wash actions: sampling of key tables, lookup
 * of bones by name, capture and restore of rest poses, and the rotations that aim an arm or swing
 * the spine. The table tests call static functions with plain numbers, while the fixture tests
 * build a small humanoid below a fresh model object. Those follow the order a caller needs:
 * resolve the bones, capture a rest from them, merge it with another, then apply it. Head bone
 * lookup is checked on the same rig.
 */
#include "gameplay/player/animation/ActionSkeletalPose.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gameplay/player/animation/HeadBoneSearch.h"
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

// Absolute, and applied to one component at a time, so it suits values around one such as unit
// directions and rotations in radians.
constexpr float Tolerance = 1e-4f;

// Uses EXPECT rather than ASSERT, so a wrong x still lets y and z be reported; the text tells
// apart calls made in a loop.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, Tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, Tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, Tolerance) << what;
}

class ActionSkeletalPoseTest : public ::testing::Test {
protected:
    // The runtime is built in the initializer list, so it already exists when the body creates the
    // model object.
    ActionSkeletalPoseTest() : runtime(std::make_shared<Platform::Engine::ManualClock>()) {
        model = &GameObject::Create("Model")->GetTransform();
    }

    Platform::Engine::Runtime runtime;
    Transform* model = nullptr;
};

TEST(ActionSkeletalPoseKeys, SamplingClampsInterpolatesAndRefusesMismatchedTables) {
    // Two keys share time 1, which makes a jump. At t = 1 the earlier key gives 10, while t = 1.5
    // lies halfway between the later key's 20 and the final 40, so 30. In the first span, 0.25 of
    // the way from 0 to 10 gives 2.5.
    const float times[] = {0.0f, 1.0f, 1.0f, 2.0f};
    const float values[] = {0.0f, 10.0f, 20.0f, 40.0f};
    struct Case {
        float t;
        float value;
    };
    const Case cases[] = {{-5.0f, 0.0f}, {0.0f, 0.0f},  {0.25f, 2.5f}, {1.0f, 10.0f},
                          {1.5f, 30.0f}, {2.0f, 40.0f}, {9.0f, 40.0f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(ActionSkeletalPose::SampleFloatKeys(times, values, c.t), c.value, Tolerance)
            << "t " << c.t;
    }
    // Two values for four times: the sampler must return 0 instead of blending the two it has,
    // which would give 1.5 at t = 0.5.
    const float shortValues[] = {1.0f, 2.0f};
    EXPECT_FLOAT_EQ(ActionSkeletalPose::SampleFloatKeys(times, shortValues, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(ActionSkeletalPose::SampleFloatKeys({}, {}, 0.5f), 0.0f);
    // The vector sampler refuses in the same way and returns zero, not the one direction it was
    // given.
    const Vector3 dirs[] = {Vector3::Up()};
    ExpectNear(ActionSkeletalPose::SampleVec3Keys(times, dirs, 0.5f), Vector3::Zero(), "mismatched vectors");
}

TEST(ActionSkeletalPoseKeys, ChopAndWashTables) {
    ExpectNear(ActionSkeletalPose::ChopArmDir(0.05f), {-0.29f, 0.125f, 0.715f}, "wind-up");
    // The arm curve has the same direction at both ends, so clamping before the start and after
    // the end gives one resting value.
    ExpectNear(ActionSkeletalPose::ChopArmDir(-1.0f), {-0.3f, -0.3f, 0.65f}, "before the chop");
    ExpectNear(ActionSkeletalPose::ChopArmDir(3.0f), {-0.3f, -0.3f, 0.65f}, "after the chop");
    EXPECT_NEAR(ActionSkeletalPose::ChopSpineAngle(0.26f), 0.12f, Tolerance);
    // Half the time of the line before gives half its angle, so this stretch is checked as a
    // straight rise from zero.
    EXPECT_NEAR(ActionSkeletalPose::ChopSpineAngle(0.13f), 0.06f, Tolerance);

    // The scrub repeats every 0.3 s; the left arm runs in counter-phase, mirrored in X.
    for (float t : {0.0f, 0.05f, 0.1f, 0.15f, 0.2f, 0.25f}) {
        ExpectNear(ActionSkeletalPose::WashRightArmDir(t), ActionSkeletalPose::WashRightArmDir(t + 0.3f),
                   "right arm repeats at " + std::to_string(t));
        // Half a period is 0.15 s. At t = 0.2 the left arm is compared with the right arm at 0.35,
        // which by the repeat above equals 0.05, with x negated.
        const Vector3 right = ActionSkeletalPose::WashRightArmDir(t + 0.15f);
        ExpectNear(ActionSkeletalPose::WashLeftArmDir(t), {-right.x, right.y, right.z},
                   "left arm opposite at " + std::to_string(t));
    }
    EXPECT_NEAR(ActionSkeletalPose::WashSpineAngle(0.3f), 0.2f, Tolerance);

    struct Wrap {
        float t;
        float loop;
        float wrapped;
    };
    // Whole loops are taken off, so 1.3 loses two of 0.6 and leaves 0.1, and a negative time wraps
    // up from the end, -0.1 to 0.5. A zero or almost zero loop length must give 0 instead of a
    // division by it.
    const Wrap wraps[] = {{0.0f, 0.6f, 0.0f},  {0.7f, 0.6f, 0.1f}, {1.3f, 0.6f, 0.1f},
                          {-0.1f, 0.6f, 0.5f}, {3.0f, 0.0f, 0.0f}, {3.0f, 1e-7f, 0.0f}};
    for (const Wrap& w : wraps) {
        EXPECT_NEAR(ActionSkeletalPose::WrapWashTime(w.t, w.loop), w.wrapped, Tolerance) << "t " << w.t;
    }
}

TEST_F(ActionSkeletalPoseTest, BonesAreFoundByTheirNamesInOrderAndInactiveBranchesAreSkipped) {
    struct Case {
        const char* prefix;
    };
    for (const Case& c : {Case{"mixamorig_"}, Case{"mixamorig:"}, Case{""}}) {
        // The three rigs share one model, so the search starts at the rig's own root; starting at
        // the model could return a bone of an earlier rig.
        Transform* root = &GameObject::Create(std::string("Rig ") + c.prefix, model)->GetTransform();
        const HumanoidTestRig rig = HumanoidTestRig::Build(*root, c.prefix);
        const ActionSkeletalPose::BoneSet bones = ActionSkeletalPose::ResolveBones(root, true);
        EXPECT_EQ(bones.RightArm.Get(), rig.rightArm) << c.prefix;
        EXPECT_EQ(bones.RightHand.Get(), rig.rightHand) << c.prefix;
        EXPECT_EQ(bones.LeftForeArm.Get(), rig.leftForeArm) << c.prefix;
        EXPECT_EQ(bones.Spine1.Get(), rig.spine) << c.prefix;
        EXPECT_TRUE(bones.HasWashChain()) << c.prefix;
    }

    // An earlier name in the list wins even when it lies deeper in the tree.
    Transform* mixed = &GameObject::Create("Mixed", model)->GetTransform();
    // A direct child with a plain name competes with a prefixed bone one level further down.
    GameObject::Create("RightArm", mixed);
    Transform* deep = &GameObject::Create("Deep", mixed)->GetTransform();
    Transform* preferred = &GameObject::Create("mixamorig_RightArm", deep)->GetTransform();
    EXPECT_EQ(ActionSkeletalPose::FindBone(mixed, ActionSkeletalPose::RightArmNames, true), preferred);

    // With the branch inactive, the active-only search (last argument true) must pass over the
    // preferred bone, while the full search still returns it.
    deep->GetGameObject().SetActive(false);
    EXPECT_NE(ActionSkeletalPose::FindBone(mixed, ActionSkeletalPose::RightArmNames, true), preferred);
    EXPECT_EQ(ActionSkeletalPose::FindBone(mixed, ActionSkeletalPose::RightArmNames, false), preferred);
    // An empty name matches nothing, and a null root is accepted and gives null.
    EXPECT_EQ(ActionSkeletalPose::FindByExactName(mixed, "", false), nullptr);
    EXPECT_EQ(ActionSkeletalPose::FindByExactName(nullptr, "RightArm", false), nullptr);
}

TEST_F(ActionSkeletalPoseTest, ChainsNeedTheirBones) {
    struct Case {
        const char* skip;
        bool chop;
        bool wash;
    };
    // The builder also drops a bone whose parent was dropped. Leaving out Spine1 therefore removes
    // the entire rig, and leaving out RightForeArm takes the right hand with it. The rows show
    // that the left forearm matters to the wash alone and that neither chain needs the hands.
    const Case cases[] = {
        {"", true, true},         {"LeftForeArm", true, false},   {"LeftHand RightHand", true, true},
        {"Spine1", false, false}, {"RightForeArm", false, false},
    };
    for (const Case& c : cases) {
        Transform* root = &GameObject::Create(std::string("Rig without ") + c.skip, model)->GetTransform();
        HumanoidTestRig::Build(*root, "mixamorig:", c.skip);
        const ActionSkeletalPose::BoneSet bones = ActionSkeletalPose::ResolveBones(root, true);
        EXPECT_EQ(bones.HasChopChain(), c.chop) << "without " << c.skip;
        EXPECT_EQ(bones.HasWashChain(), c.wash) << "without " << c.skip;
    }
    Transform* hidden = &GameObject::Create("Hidden", model)->GetTransform();
    HumanoidTestRig::Build(*hidden);
    // Deactivated after the rig is built: the bones exist, but an active-only resolve starting at
    // an inactive root must find none of them.
    hidden->GetGameObject().SetActive(false);
    EXPECT_FALSE(ActionSkeletalPose::ResolveBones(hidden, true).RightArm.IsAlive());
}

TEST_F(ActionSkeletalPoseTest, BonesOfADestroyedModelReadAsMissing) {
    Transform* root = &GameObject::Create("Doomed", model)->GetTransform();
    HumanoidTestRig::Build(*root);
    // Resolved while the model is alive, so the set holds handles to bones that the next line
    // destroys.
    const ActionSkeletalPose::BoneSet bones = ActionSkeletalPose::ResolveBones(root, true);
    GameObject::DestroyImmediate(&root->GetGameObject());
    EXPECT_FALSE(bones.HasChopChain());
    // Both calls must get through on dead handles: capturing reads no bone and applying writes
    // none.
    ActionSkeletalPose::ApplyRestToBones(bones, ActionSkeletalPose::CaptureRest(bones));  // touches nothing
}

TEST_F(ActionSkeletalPoseTest, RestCaptureMergeAndApply) {
    const HumanoidTestRig rig = HumanoidTestRig::Build(*model);
    const ActionSkeletalPose::BoneSet bones = ActionSkeletalPose::ResolveBones(model, true);
    const Quaternion bindForeArm = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    // A bind rotation unlike identity, so the merged forearm can be told apart from the idle one
    // set below.
    rig.rightForeArm->SetLocalRotation(bindForeArm);
    const ActionSkeletalPose::RestPose bind = ActionSkeletalPose::CaptureRest(bones);
    EXPECT_TRUE(bind.Captured);
    // Directions are in the arm's own space and point to its forearm, which the rig places along
    // +X on the right and -X on the left. Turning the arm itself would not change them.
    ExpectNear(bind.RightArmRestDirLocal, Vector3::Right(), "right arm direction");
    ExpectNear(bind.LeftArmRestDirLocal, Vector3::Left(), "left arm direction");

    const Quaternion idleArm = Quaternion::Euler(0.0f, 0.0f, -60.0f);
    rig.rightArm->SetLocalRotation(idleArm);
    // Idle now differs from bind in both upper arm and forearm, which shows from which pose the
    // merge takes each: the upper arm from idle, the forearm from bind.
    rig.rightForeArm->SetLocalRotation(Quaternion::Identity());
    const ActionSkeletalPose::RestPose idle = ActionSkeletalPose::CaptureRest(bones);
    const ActionSkeletalPose::RestPose merged = ActionSkeletalPose::MergeIdleUpperWithBindLimbs(idle, bind);
    EXPECT_TRUE(merged.LimbsFromBind);
    EXPECT_TRUE(Quaternion::Approximately(merged.RightArmLocal, idleArm));
    EXPECT_TRUE(Quaternion::Approximately(merged.RightForeArmLocal, bindForeArm));

    // A default pose counts as not captured. Merging two of these stays uncaptured, and when the
    // idle one is missing the bind pose stands in for it.
    const ActionSkeletalPose::RestPose none;
    EXPECT_FALSE(ActionSkeletalPose::MergeIdleUpperWithBindLimbs(none, none).Captured);
    EXPECT_TRUE(Quaternion::Approximately(
        ActionSkeletalPose::MergeIdleUpperWithBindLimbs(none, bind).RightForeArmLocal, bindForeArm));
    EXPECT_FALSE(ActionSkeletalPose::MergeIdleUpperWithBindLimbs(idle, none).LimbsFromBind);

    // Disturbs the upper arm and spine, while the forearm is still at the idle identity, so
    // applying the merged pose has to correct three bones.
    rig.rightArm->SetLocalRotation(Quaternion::Euler(40.0f, 10.0f, 0.0f));
    rig.spine->SetLocalRotation(Quaternion::Euler(10.0f, 0.0f, 0.0f));
    ActionSkeletalPose::ApplyRestToBones(bones, merged);
    EXPECT_TRUE(Quaternion::Approximately(rig.rightArm->LocalRotation(), idleArm));
    EXPECT_TRUE(Quaternion::Approximately(rig.rightForeArm->LocalRotation(), bindForeArm));
    EXPECT_TRUE(Quaternion::Approximately(rig.spine->LocalRotation(), Quaternion::Identity()));
    ActionSkeletalPose::ApplyRestToBones(bones, none);  // no pose: nothing moves
    EXPECT_TRUE(Quaternion::Approximately(rig.rightArm->LocalRotation(), idleArm));

    // When the second bone is no child of the first, or is null, the direction falls back to up
    // instead of zero, so callers still get a usable axis.
    ExpectNear(ActionSkeletalPose::RestChildDirLocal(rig.rightArm, rig.leftArm), Vector3::Up(),
               "not a child");
    ExpectNear(ActionSkeletalPose::RestChildDirLocal(rig.rightArm, nullptr), Vector3::Up(), "no child");
}

TEST_F(ActionSkeletalPoseTest, AimTurnsTheRestDirectionOntoTheModelSpaceTarget) {
    // The model faces +X; the arm's parent is turned too, so both spaces matter.
    model->SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    Transform* parent = &GameObject::Create("Shoulder", model)->GetTransform();
    parent->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, 35.0f));
    const Quaternion rest = Quaternion::Euler(10.0f, 20.0f, 0.0f);
    const Vector3 restDir = Vector3::Right();

    struct Case {
        Vector3 target;
        const char* what;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f}, "forward"},
        {{-0.37f, -0.62f, 0.99f}, "strike"},
        {{0.0f, 1.0f, 0.0f}, "up"},
    };
    for (const Case& c : cases) {
        const Quaternion local = ActionSkeletalPose::ComputeAimLocal(rest, restDir, c.target, parent, model);
        // The result is a local rotation, so the parent's rotation takes the turned rest direction
        // to world space. The target is in model space and need not have unit length: the strike
        // row is about 1.23 long, hence the Normalized call below.
        const Vector3 worldDir = parent->Rotation() * (local * restDir);
        ExpectNear(worldDir, model->TransformDirection(c.target.Normalized()), c.what);
    }

    // Already there, exactly opposite, or no target at all.
    const Vector3 currentModel = model->InverseTransformDirection(parent->Rotation() * (rest * restDir));
    EXPECT_TRUE(Quaternion::Approximately(
        ActionSkeletalPose::ComputeAimLocal(rest, restDir, currentModel, parent, model), rest));
    // Opposite directions do not define one turning axis, so the test checks where the arm ends up
    // and not how it got there.
    const Quaternion flipped =
        ActionSkeletalPose::ComputeAimLocal(rest, restDir, -currentModel, parent, model);
    ExpectNear(parent->Rotation() * (flipped * restDir), -(parent->Rotation() * (rest * restDir)),
               "opposite");
    EXPECT_TRUE(Quaternion::Approximately(
        ActionSkeletalPose::ComputeAimLocal(rest, restDir, Vector3::Zero(), parent, model), rest));
    // A rest direction too short to use counts as up.
    const Quaternion fromUp = ActionSkeletalPose::ComputeAimLocal(Quaternion::Identity(), Vector3::Zero(),
                                                                  Vector3::Forward(), nullptr, nullptr);
    ExpectNear(fromUp * Vector3::Up(), Vector3::Forward(), "zero rest direction");
}

TEST_F(ActionSkeletalPoseTest, APositiveSpineSwingBendsTheUpperBodyTowardsTheFacing) {
    model->SetRotation(Quaternion::Euler(0.0f, -90.0f, 0.0f));  // facing -X
    const HumanoidTestRig rig = HumanoidTestRig::Build(*model);
    const Quaternion rest = rig.spine->LocalRotation();
    // The angle is in radians and positive means forward: a swing of 0.5 leaves the spine's up
    // vector with sin 0.5, about 0.479, along the facing and cos 0.5, about 0.878, upwards.
    const Quaternion bent = ActionSkeletalPose::ComputeSpineSwingLocal(rest, 0.5f, rig.spine, model);
    rig.spine->SetLocalRotation(bent);
    const Vector3 spineUp = rig.spine->Up();
    EXPECT_NEAR(Vector3::Dot(spineUp, model->Forward()), std::sin(0.5f), Tolerance);
    EXPECT_NEAR(spineUp.y, std::cos(0.5f), Tolerance);
    // Without a spine bone there is nothing to measure against, and the given rest comes back
    // unchanged.
    EXPECT_TRUE(Quaternion::Approximately(
        ActionSkeletalPose::ComputeSpineSwingLocal(rest, 0.5f, nullptr, model), rest));
}

TEST_F(ActionSkeletalPoseTest, HeadBoneSearchPrefersTheHeadTop) {
    const HumanoidTestRig rig = HumanoidTestRig::Build(*model);
    EXPECT_EQ(HeadBoneSearch::FindHeadBone(model), rig.head);
    // Added below the head, so it is the deeper of the two; it must win because its name stands
    // earlier in the list.
    Transform* top = &GameObject::Create("mixamorig_HeadTop_End", rig.head)->GetTransform();
    EXPECT_EQ(HeadBoneSearch::FindHeadBone(model), top);
    EXPECT_EQ(HeadBoneSearch::FindHeadBone(nullptr), nullptr);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
