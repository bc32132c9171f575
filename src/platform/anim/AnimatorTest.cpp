/*
 * Runs animators on a small bone hierarchy and reads the results back from the arm's rotation. The
 * fixture's clock is moved by hand, so each frame has a known length and the expected angles can
 * be worked out exactly. Some tests call Evaluate directly, others go through the runtime's frame
 * to cover Update, enabling and speed. The last test samples a clip without any animator.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Platform::Anim {
namespace {

using Platform::Engine::GameObject;

float AngleZ(const Platform::Engine::Transform& bone) {
    // The angle carries no sign, so a swing to -90 degrees reads the same as one to 90. Tests that
    // care about direction also look at the quaternion's z.
    return Quaternion::Angle(Quaternion::Identity(), bone.LocalRotation());
}

// Two keys one second apart make the angle proportional to time: with 90 end degrees, 0.5 seconds
// gives 45. No position is keyed, so only rotation is driven.
AnimationClipPtr ArmClip(const std::string& name, float endDegrees) {
    auto clip = std::make_shared<AnimationClip>(name);
    clip->AddKey("Body/Arm", {0.0f, Quaternion::Identity(), std::nullopt});
    clip->AddKey("Body/Arm", {1.0f, Quaternion::Euler(0.0f, 0.0f, endDegrees), std::nullopt});
    return clip;
}

// A small model: root > Body > Arm, and a controller blending an idle clip
// (arm still) and a run clip (arm swinging to 90 degrees) by "Speed".
class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() : runtime(clock) {
        model = GameObject::Create("Model");
        GameObject* body = GameObject::Create("Body", &model->GetTransform());
        arm = &GameObject::Create("Arm", &body->GetTransform())->GetTransform();
        idle = ArmClip("Cat_Idle", 0.0f);
        run = ArmClip("Cat_Run", 90.0f);
        base = std::make_shared<AnimatorController>("Character");
        // The thresholds 0 and 1 make the value of "Speed" equal to the run clip's weight.
        base->AddClip(idle, 0.0f);
        base->AddClip(run, 1.0f);
        base->SetBlendParameter("Speed");
        animator = model->AddComponent<Animator>();
        // Comes after the blend parameter is declared, because assigning the controller copies its
        // parameters into the animator.
        animator->SetController(base);
    }

    void RunFrame(double seconds) {
        // The clock moves first, so the frame that follows sees this step as its delta time.
        clock->Advance(seconds);
        runtime.RunFrame();
    }

    // Must stay declared above the runtime: members are initialised in declaration order and the
    // runtime's constructor takes the clock.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime;
    GameObject* model = nullptr;
    Platform::Engine::Transform* arm = nullptr;
    AnimationClipPtr idle;
    AnimationClipPtr run;
    std::shared_ptr<AnimatorController> base;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, SpeedBlendsIdleAndRunOntoTheBones) {
    animator->SetFloat("Speed", 1.0f);
    animator->Evaluate(0.5f);
    EXPECT_NEAR(AngleZ(*arm), 45.0f, 0.01f) << "run clip halfway";
    animator->SetFloat("Speed", 0.5f);
    // A zero step keeps the clock at 0.5 seconds and only mixes again, so the change from 45 to
    // 22.5 degrees comes from the weights alone.
    animator->Evaluate(0.0f);
    EXPECT_NEAR(AngleZ(*arm), 22.5f, 0.01f) << "half run, half idle";
    EXPECT_EQ(animator->LastWeights(), (std::vector<float>{0.5f, 0.5f}));
    animator->SetFloat("Speed", 0.0f);
    animator->Evaluate(0.0f);
    EXPECT_NEAR(AngleZ(*arm), 0.0f, 0.01f);
}

TEST_F(AnimatorTest, FramesAdvanceLoopingClipsAndDisabledAnimatorsHold) {
    // Raised so that the long frames used here are not cut short by the runtime's limit.
    runtime.SetMaximumDeltaTime(10.0f);
    animator->SetFloat("Speed", 1.0f);
    RunFrame(0.5);
    EXPECT_NEAR(animator->PlaybackTime(), 0.5f, 1e-4f);
    EXPECT_NEAR(AngleZ(*arm), 45.0f, 0.01f);
    animator->SetEnabled(false);
    const int evaluations = animator->EvaluateCount();
    // This quarter second must not reach the animator's clock, which the sum further down relies
    // on.
    RunFrame(0.25);
    EXPECT_EQ(animator->EvaluateCount(), evaluations) << "a disabled animator does not run";
    animator->SetEnabled(true);
    animator->SetSpeed(2.0f);
    // 0.5 + 0.375 * 2 = 1.25 seconds, which wraps to 0.25 in the one-second clip, and a quarter of
    // 90 degrees is 22.5.
    RunFrame(0.375);
    EXPECT_NEAR(animator->PlaybackTime(), 1.25f, 1e-4f) << "playback speed scales the step";
    EXPECT_NEAR(AngleZ(*arm), 22.5f, 0.01f) << "looping wraps to a quarter of the swing";
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->PlaybackTime(), 0.0f);
}

TEST_F(AnimatorTest, DampedParametersAndUnknownNames) {
    // Setting the unknown "Jump" below logs a warning on purpose, so the log is silenced for the
    // length of the test.
    Platform::Engine::Log::SetQuiet(true);
    animator->SetFloat("Speed", 1.0f, 0.1f, 1.0f / 60.0f);
    const float first = animator->GetFloat("Speed");
    EXPECT_GT(first, 0.0f);
    EXPECT_LT(first, 1.0f);
    // The hash overload must find the entry that the name overload just moved, including its
    // velocity.
    animator->SetFloat(Animator::StringToHash("Speed"), 1.0f, 0.1f, 1.0f / 60.0f);
    EXPECT_GT(animator->GetFloat(Animator::StringToHash("Speed")), first) << "the spring keeps its velocity";
    animator->SetFloat("Jump", 1.0f);
    // Setting an unknown name must not create the parameter, and reading it gives 0.
    EXPECT_FALSE(animator->HasParameter("Jump"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Jump"), 0.0f);
    animator->Rebind();
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0f) << "rebinding restores the default";
    Platform::Engine::Log::SetQuiet(false);
}

TEST_F(AnimatorTest, OverrideControllerReplacesClipsByTheBaseOrder) {
    // Swings opposite to the original run clip, so the pose shows which of the two was played.
    const AnimationClipPtr catRun = ArmClip("cat_run_fast", -90.0f);
    auto skinController = std::make_shared<AnimatorOverrideController>(base);
    skinController->SetOverride(run, catRun);
    // The clip built here is not one of the base's, so this call must leave the overrides as they
    // were.
    skinController->SetOverride(ArmClip("unused", 10.0f), catRun);
    EXPECT_EQ(skinController->AnimationClips(), (std::vector<AnimationClipPtr>{idle, catRun}));
    const auto overrides = skinController->GetOverrides();
    // Both base clips are listed, the idle one with a null replacement, since the pairs follow the
    // base and not the stored overrides.
    ASSERT_EQ(overrides.size(), 2u);
    EXPECT_EQ(overrides[0].second, nullptr);
    EXPECT_EQ(overrides[1].second, catRun);
    EXPECT_EQ(base->AnimationClips(), (std::vector<AnimationClipPtr>{idle, run})) << "the base is untouched";

    animator->SetController(skinController);
    EXPECT_TRUE(animator->HasParameter("Speed")) << "parameters come from the base";
    animator->SetFloat("Speed", 1.0f);
    animator->Evaluate(0.75f);
    // Three quarters of the way to -90 degrees is -67.5, measured here without its sign.
    EXPECT_NEAR(AngleZ(*arm), 67.5f, 0.01f);
    EXPECT_LT(arm->LocalRotation().z, 0.0f) << "the replacement swings the other way";

    // Passing null restores the base's own clip in the same slot.
    skinController->SetOverride(run, nullptr);
    EXPECT_EQ(skinController->AnimationClips()[1], run);
}

TEST(AnimationClip, SamplesKeysOntoBonesByPath) {
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    GameObject* root = GameObject::Create("Root");
    GameObject* hips = GameObject::Create("Hips", &root->GetTransform());
    AnimationClip clip("Idle");
    // The later key is added first, to show that the clip sorts by time and not by insertion.
    clip.AddKey("Hips", {1.0f, Quaternion::Euler(90.0f, 0.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f)});
    clip.AddKey("Hips", {0.0f, Quaternion::Identity(), Vector3(0.0f, 1.0f, 0.0f)});
    // No such bone exists under the root, so sampling must pass over this track and count only the
    // hips.
    clip.AddKey("Missing/Bone", {0.0f, Quaternion::Identity(), std::nullopt});
    EXPECT_FLOAT_EQ(clip.LengthSeconds(), 1.0f);
    ASSERT_EQ(clip.Tracks().at("Hips").front().time, 0.0f) << "keys kept in time order";

    struct Case {
        float time;
        float degrees;
        float height;
    };
    // Times before the first key and after the last hold the end poses, and 0.5 lies halfway in
    // both angle and height.
    const Case cases[] = {{-1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f}, {0.5f, 45.0f, 1.5f}, {1.0f, 90.0f, 2.0f},
                          {5.0f, 90.0f, 2.0f}};
    for (const Case& c : cases) {
        EXPECT_EQ(clip.SampleAnimation(root->GetTransform(), c.time), 1) << "the missing bone is skipped";
        EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), hips->GetTransform().LocalRotation()), c.degrees, 0.01f)
            << "time " << c.time;
        EXPECT_NEAR(hips->GetTransform().LocalPosition().y, c.height, 1e-5f) << "time " << c.time;
    }
}

}  // namespace
}  // namespace Platform::Anim
