/*
 * Builds a small skinned rig in code, places a hand at a chosen world point as an animation would,
 * and checks how far the clearance component moves the arm. The rig's sizes are simple enough to
 * work out the expected push by hand: the head's half size of 0.3 plus the hand's radius of 0.0866
 * gives a grown half size of 0.3866. Most tests call ApplyClearance and Restore directly, while
 * one runs a real frame to check the update order and disabling. Others leave out the head, its
 * full weighting or an arm to reach the paths that must not push.
 */
#include "gameplay/player/cosmetics/GeneratedRunArmClearance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "gameplay/player/cosmetics/PlaceholderMeshes.h"
#include "gameplay/player/cosmetics/PlaceholderSkinModels.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Mesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::Matrix4x4;
using Platform::Engine::Transform;
using Platform::Engine::Vector3;
using Platform::Render::BoneWeight;

// The defaults give a complete rig. Turning off headBone names the bone Neck, so the search for
// the head fails; turning off headWeighted keeps the name but lowers the vertex weight to 0.9,
// under the 0.999 needed for measuring.
struct RigOptions {
    bool headBone = true;
    bool headWeighted = true;
    bool rightArm = true;
};

// A big-headed rig: a head box of half size 0.3 around the head bone at
// (0, 1.5, 0), the left arm at x = -0.35 and the right at +0.35, each hand a
// box of half size 0.05 around its bone. The hands hang from the upper arms.
class ArmRig {
public:
    explicit ArmRig(const RigOptions& options = {}) {
        root = GameObject::Create("Model");
        Transform& top = root->GetTransform();
        Transform* hips = &GameObject::Create("mixamorig:Hips", &top)->GetTransform();
        hips->SetLocalPosition({0.0f, 1.0f, 0.0f});
        head = &GameObject::Create(options.headBone ? "mixamorig:Head" : "mixamorig:Neck", hips)->GetTransform();
        head->SetLocalPosition({0.0f, 0.5f, 0.0f});
        std::vector<Transform*> bones = {hips, head};
        auto mesh = std::make_shared<Platform::Render::Mesh>("rig");
        std::vector<BoneWeight> weights;
        // Adds a box and binds its eight vertices to one bone. AddBox appends to the mesh, so the
        // new vertices are the last eight, and any weight short of 1 goes to bone 0, the hips.
        const auto addBox = [&](const Vector3& centre, float half, int bone, float weight) {
            PlaceholderMeshes::AddBox(*mesh, centre - Vector3(half, half, half), centre + Vector3(half, half, half));
            weights.resize(static_cast<size_t>(mesh->VertexCount()));
            for (size_t v = weights.size() - 8; v < weights.size(); ++v) {
                weights[v].boneIndex = {bone, 0, 0, 0};
                weights[v].weight = {weight, 1.0f - weight, 0.0f, 0.0f};
            }
        };
        addBox({0.0f, 1.5f, 0.0f}, 0.3f, 1, options.headWeighted ? 1.0f : 0.9f);
        for (int s = 0; s < (options.rightArm ? 2 : 1); ++s) {
            const float x = s == 0 ? -0.35f : 0.35f;
            const std::string side = s == 0 ? "Left" : "Right";
            Transform* upper = &GameObject::Create("mixamorig:" + side + "Arm", hips)->GetTransform();
            // Hips at height 1.0 plus 0.3 puts the upper arm at 1.3, and the hand 0.4 below it at
            // 0.9, which is where its box is added.
            upper->SetLocalPosition({x, 0.3f, 0.0f});
            Transform* hand = &GameObject::Create("mixamorig:" + side + "Hand", upper)->GetTransform();
            hand->SetLocalPosition({0.0f, -0.4f, 0.0f});
            uppers[s] = upper;
            hands[s] = hand;
            bones.push_back(upper);
            bones.push_back(hand);
            // The hand was pushed last, so the last index is its bone.
            addBox({x, 0.9f, 0.0f}, 0.05f, static_cast<int>(bones.size()) - 1, 1.0f);
        }
        mesh->SetBoneWeights(weights);
        // The model stands unmoved at the origin, so world space and mesh space agree and a bone's
        // world-to-local matrix serves as its bind pose. This has to happen before any arm is
        // posed.
        std::vector<Matrix4x4> bindPoses;
        for (Transform* bone : bones) {
            bindPoses.push_back(bone->WorldToLocalMatrix());
        }
        mesh->SetBindPoses(bindPoses);
        GameObject* body = GameObject::Create("Body", &top);
        auto* renderer = body->AddComponent<Platform::Render::SkinnedMeshRenderer>();
        renderer->SetSharedMesh(mesh);
        renderer->SetBones(bones);

        auto controller = std::make_shared<Platform::Anim::AnimatorController>("Locomotion");
        controller->AddParameter("Speed");
        animator = root->AddComponent<Platform::Anim::Animator>();
        animator->SetController(controller);
        // Added last because the component measures the model as it is created, and by then the
        // renderer, mesh, bones and animator must be in place.
        clearance = root->AddComponent<GeneratedRunArmClearance>();
    }

    // Poses an arm as an animation would: its hand centre at a world point.
    void PutHandAt(int arm, const Vector3& world) {
        // Raising the upper arm by 0.4 cancels the hand's offset below it. This holds as long as
        // the arm isn't rotated or scaled.
        uppers[arm]->SetPosition(world + Vector3(0.0f, 0.4f, 0.0f));
    }

    GameObject* root = nullptr;
    Transform* head = nullptr;
    Transform* uppers[2] = {nullptr, nullptr};
    Transform* hands[2] = {nullptr, nullptr};
    Platform::Anim::Animator* animator = nullptr;
    GeneratedRunArmClearance* clearance = nullptr;
};

class GeneratedRunArmClearanceTest : public ::testing::Test {
protected:
    // Being a fixture member, the runtime exists before a test body creates its rig and is
    // destroyed after the body ends.
    Platform::Engine::Runtime runtime{std::make_shared<Platform::Engine::ManualClock>()};
};

TEST_F(GeneratedRunArmClearanceTest, TheEnvelopeIsARoundedBox) {
    EXPECT_FLOAT_EQ(GeneratedRunArmClearance::Envelope({1.0f, 0.0f, 0.0f}), 1.0f);
    // At the corner of two axes the measure is about 1.19, where a sharp box would give 1 and a
    // sphere about 1.41.
    EXPECT_FLOAT_EQ(GeneratedRunArmClearance::Envelope({1.0f, 1.0f, 0.0f}), std::pow(2.0f, 0.25f));
    EXPECT_FLOAT_EQ(GeneratedRunArmClearance::Envelope({0.0f, -0.5f, 0.0f}), 0.5f);
    EXPECT_EQ(GeneratedRunArmClearance::Divide({1.0f, 4.0f, -9.0f}, {2.0f, 2.0f, 3.0f}), Vector3(0.5f, 2.0f, -3.0f));
    // From the centre along x out of a unit box: just past 1.03.
    const float out = GeneratedRunArmClearance::PushDistance(Vector3::Zero(), {1.0f, 0.0f, 0.0f}, 0.1f);
    EXPECT_NEAR(out, 1.03f, 1e-3f);
    // The search returns its outer end, so the result may be slightly too far but not short of the
    // limit.
    EXPECT_GE(GeneratedRunArmClearance::Envelope({out, 0.0f, 0.0f}), 1.03f);
}

TEST_F(GeneratedRunArmClearanceTest, CreationMeasuresTheHeadAndBothArmsFromTheBindPose) {
    ArmRig rig;
    GeneratedRunArmClearance& c = *rig.clearance;
    ASSERT_EQ(c.head.Get(), rig.head);
    EXPECT_NEAR(c.headBounds.extents.x, 0.3f, 1e-5f);
    EXPECT_NEAR(c.headBounds.center.Magnitude(), 0.0f, 1e-5f);
    ASSERT_TRUE(c.arms[0].has_value());
    ASSERT_TRUE(c.arms[1].has_value());
    // The side comes from the upper arm's origin in the bind pose, x = -0.35 for the left and
    // +0.35 for the right.
    EXPECT_EQ(c.arms[0]->side, -1.0f);
    EXPECT_EQ(c.arms[1]->side, 1.0f);
    EXPECT_NEAR(c.arms[0]->radius, std::sqrt(3.0f) * 0.05f, 1e-5f);
    EXPECT_NEAR(c.arms[0]->center.Magnitude(), 0.0f, 1e-5f);
    // No clearance pass has run yet, so these are still the starting values.
    EXPECT_FLOAT_EQ(c.MinimumClearance(), 1.0f);
    EXPECT_FLOAT_EQ(c.MaxAppliedOffset(), 0.0f);
}

TEST_F(GeneratedRunArmClearanceTest, ARunningHandInsideTheHeadIsPushedJustOutAndPutBackNextFrame) {
    ArmRig rig;
    rig.animator->SetFloat("Speed", 1.0f);
    // Puts the hand 0.1 left of the head's centre, where it measures about 0.26, well inside the
    // limit.
    rig.PutHandAt(0, {-0.1f, 1.5f, 0.0f});
    const Vector3 animated = rig.uppers[0]->LocalPosition();
    const Vector3 rightBefore = rig.uppers[1]->LocalPosition();
    rig.clearance->ApplyClearance();

    const float grown = 0.3f + std::sqrt(3.0f) * 0.05f;
    // 1.03 times 0.3866 is about 0.398, and the hand is already 0.1 of the way, which leaves a
    // push of about 0.298.
    const float expected = 1.03f * grown - 0.1f;  // to x = -1.03 x the grown half size
    EXPECT_NEAR(rig.clearance->MaxAppliedOffset(), expected, 1e-3f);
    EXPECT_NEAR(rig.hands[0]->Position().x, -1.03f * grown, 1e-3f) << "pushed out to the side of its arm";
    const float measured = rig.clearance->Clearance(*rig.clearance->arms[0]);
    EXPECT_GE(measured, 1.03f - 1e-4f);
    EXPECT_LT(measured, 1.032f) << "just out, not further";
    // The pushed hand measures about 1.03, above the minimum's starting value of 1. Measured
    // before the push, this would read about 0.26.
    EXPECT_FLOAT_EQ(rig.clearance->MinimumClearance(), 1.0f) << "measured after the push";
    EXPECT_EQ(rig.uppers[1]->LocalPosition(), rightBefore) << "the right hand was clear";

    rig.clearance->Restore();
    EXPECT_EQ(rig.uppers[0]->LocalPosition(), animated) << "the push lasts one frame";
    EXPECT_FALSE(rig.clearance->arms[0]->changed);
}

TEST_F(GeneratedRunArmClearanceTest, NoPushWhenNotRunningOrWhenTheHandIsAlreadyOut) {
    ArmRig rig;
    rig.PutHandAt(0, {-0.1f, 1.5f, 0.0f});
    const Vector3 inside = rig.uppers[0]->LocalPosition();
    // Standing still, and just under the running threshold of 0.15; the hand stays inside the head
    // in both cases.
    for (float speed : {0.0f, 0.149f}) {
        rig.animator->SetFloat("Speed", speed);
        rig.clearance->ApplyClearance();
        EXPECT_EQ(rig.clearance->MaxAppliedOffset(), 0.0f) << speed;
        EXPECT_EQ(rig.uppers[0]->LocalPosition(), inside) << speed;
    }

    // Exactly at the threshold counts as running, so from here on only the hand's position
    // prevents a push.
    rig.animator->SetFloat("Speed", 0.15f);
    rig.PutHandAt(0, {-0.6f, 1.5f, 0.0f});
    const Vector3 outside = rig.uppers[0]->LocalPosition();
    rig.clearance->ApplyClearance();
    EXPECT_EQ(rig.clearance->MaxAppliedOffset(), 0.0f);
    EXPECT_EQ(rig.uppers[0]->LocalPosition(), outside);
    // Measured for both arms, but a clear hand (1.55 here) cannot lower the measure below its start of 1.
    EXPECT_FLOAT_EQ(rig.clearance->MinimumClearance(), 1.0f);
    EXPECT_NEAR(rig.clearance->Clearance(*rig.clearance->arms[0]), 0.6f / (0.3f + std::sqrt(3.0f) * 0.05f), 1e-4f);
}

TEST_F(GeneratedRunArmClearanceTest, ModelsWithoutAHeadToAvoidNeverPush) {
    const RigOptions noHead{false, true, true};
    const RigOptions looselyWeighted{true, false, true};
    // One rig has no bone whose name ends in ":Head"; the other has one, but no vertex weighted
    // enough to measure. Both must leave the head handle null, which stops the push even at full
    // speed.
    for (const RigOptions& options : {noHead, looselyWeighted}) {
        ArmRig rig(options);
        EXPECT_EQ(rig.clearance->head.Get(), nullptr);
        rig.animator->SetFloat("Speed", 1.0f);
        rig.PutHandAt(0, {-0.1f, 1.5f, 0.0f});
        const Vector3 inside = rig.uppers[0]->LocalPosition();
        rig.clearance->ApplyClearance();
        EXPECT_EQ(rig.uppers[0]->LocalPosition(), inside);
        EXPECT_EQ(rig.clearance->MaxAppliedOffset(), 0.0f);
    }
}

TEST_F(GeneratedRunArmClearanceTest, AModelWithOneArmPushesOnlyThatArm) {
    ArmRig rig({true, true, false});
    ASSERT_TRUE(rig.clearance->arms[0].has_value());
    EXPECT_FALSE(rig.clearance->arms[1].has_value());
    rig.animator->SetFloat("Speed", 1.0f);
    // The hand is centred in x, so its position favours neither side; the direction comes from the
    // arm's side in the bind pose. Being 0.1 below the head's centre barely shortens the way out,
    // which ends near x = -0.398.
    rig.PutHandAt(0, {0.0f, 1.4f, 0.0f});
    rig.clearance->ApplyClearance();
    EXPECT_GT(rig.clearance->MaxAppliedOffset(), 0.0f);
    EXPECT_LT(rig.hands[0]->Position().x, -0.38f);
}

TEST_F(GeneratedRunArmClearanceTest, RestoreLeavesABoneSomeoneElseMovedAndFramesUndoThePush) {
    ArmRig rig;
    rig.animator->SetFloat("Speed", 1.0f);
    rig.PutHandAt(0, {-0.1f, 1.5f, 0.0f});
    rig.clearance->ApplyClearance();
    ASSERT_TRUE(rig.clearance->arms[0]->changed);
    // Moves the bone far from where the push left it, as a new animation pose would. Restore must
    // then keep this position and still drop the changed flag.
    rig.uppers[0]->SetLocalPosition({-2.0f, 0.0f, 0.0f});
    rig.clearance->Restore();
    EXPECT_EQ(rig.uppers[0]->LocalPosition(), Vector3(-2.0f, 0.0f, 0.0f));
    EXPECT_FALSE(rig.clearance->arms[0]->changed);

    // In frames: pushed after the updates, undone in the next update; disabling undoes it too.
    rig.PutHandAt(0, {-0.1f, 1.5f, 0.0f});
    const Vector3 animated = rig.uppers[0]->LocalPosition();
    // The flag is already clear, so this frame's Update restores nothing and its LateUpdate pushes
    // the newly posed hand.
    runtime.RunFrame();
    EXPECT_NE(rig.uppers[0]->LocalPosition(), animated);
    // Disabling must undo the push at once, since no frame runs before the check.
    rig.clearance->SetEnabled(false);
    EXPECT_EQ(rig.uppers[0]->LocalPosition(), animated);
}

TEST_F(GeneratedRunArmClearanceTest, PlaceholderModelsCarryTheComponent) {
    // The component is looked up on an instance, so this also checks that it finds its head in the
    // copied model.
    GameObject* model = GameObject::Instantiate(PlaceholderSkinModels::Template("duck.default"));
    auto* clearance = model->GetComponent<GeneratedRunArmClearance>();
    ASSERT_NE(clearance, nullptr);
    EXPECT_NE(clearance->head.Get(), nullptr) << "the placeholder head is fully weighted to its bone";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
