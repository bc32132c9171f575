/*
 * Drives a PlayerAnimatorDriver on a generated humanoid rig under a fake player and checks what
 * the animator, the bones, the knife and the dust emitter show. Time comes from a manual clock, so
 * a test moves the player or waits in fixed steps and can predict how far a tween or an action has
 * got. A test first calls Build, then sends requests straight to the driver or, in the last test,
 * through the effects layer by player id, and reads the result back after some frames. The effects
 * layer keeps static state, so the fixture clears it before and after each test.
 */
#include "gameplay/player/animation/PlayerAnimatorDriver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "gameplay/player/animation/HumanoidTestRig.h"
#include "gameplay/player/animation/IAnimatedPlayer.h"
#include "gameplay/presentation/feel/FeelAnimationBridge.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Primitives.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Feel::FeelAnimationBridge;
using Feel::GameFeelService;
using ActionKind = PlayerAnimatorDriver::ActionKind;
using Platform::Engine::GameObject;
using Platform::Engine::Quaternion;
using Platform::Engine::Transform;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Testing::HumanoidTestRig;

// Frame length in seconds. At 0.05 a 0.35 s lean tween spans seven frames, and an action's end can
// be placed to within one frame.
constexpr float Step = 0.05f;

// Stands in for the player controller: how it is driven and where it stands.
class FakePlayer : public Platform::Engine::Component, public IAnimatedPlayer {
public:
    bool IsLocallyDriven() const override { return locallyDriven; }
    Vector2 MoveInputAxis() const override { return input; }
    float ConfigMoveSpeed() const override { return moveSpeed; }
    bool IsDashing() const override { return dashing; }
    bool IsSpawned() const override { return spawned; }
    bool IsOwner() const override { return owner; }
    int NetworkObjectId() const override { return objectId; }

    // The defaults describe a spawned, owned player that is not locally driven: the animator then
    // follows the measured movement, and moving may cancel an action. Tests change these fields
    // directly between frames.
    bool locallyDriven = false;
    Vector2 input;
    // Full speed for the animator: a measured speed of 4 gives 4 / 8 = 0.5.
    float moveSpeed = 8.0f;
    bool dashing = false;
    bool spawned = true;
    bool owner = true;
    // The last test looks the driver up by this number, so a change here must be made there too.
    int objectId = 7;
};

class PlayerAnimatorDriverTest : public ::testing::Test {
protected:
    // The body runs after the runtime member is built, so the board is created in a live runtime.
    // The statics are cleared first, because a cached driver or service from an earlier test would
    // point at objects of a runtime that is gone.
    PlayerAnimatorDriverTest() : clock(std::make_shared<Platform::Engine::ManualClock>()), runtime(clock) {
        GameFeelService::ResetStatics();
        FeelAnimationBridge::ClearPlayerAnimatorCache();
        // The knife is loaded by path from the shared store. The template adds nothing to the
        // object, which is enough here because the tests look only at its transform and active
        // state.
        Platform::Engine::ResourceStore::Shared().RegisterTemplate(PlayerAnimatorDriver::KnifeTemplatePath,
                                                                   {"ChefKnife", [](GameObject&) {}});
        // The board stays for the whole test, while the player may be built and destroyed several
        // times around it.
        board = &GameObject::Create("Board")->GetTransform();
        board->SetPosition({0.2f, 0.9f, 0.7f});
    }

    // Runs before the members are destroyed, so the cached pointers are dropped while the runtime
    // still exists.
    ~PlayerAnimatorDriverTest() override {
        FeelAnimationBridge::ClearPlayerAnimatorCache();
        GameFeelService::ResetStatics();
    }

    // Makes the player with the model as its child, since the driver looks for its player among
    // its parents. The animator and its controller, with the Speed parameter the driver writes,
    // are in place before the driver is added. skipBones names a bone to leave out, which decides
    // whether the driver can use skeletal poses. A second call overwrites the pointers, so loops
    // destroy the old player first.
    void Build(bool owner = true, bool locallyDriven = false, float damp = 0.0f,
               const std::string& skipBones = "") {
        playerObject = GameObject::Create("Player");
        player = playerObject->AddComponent<FakePlayer>();
        player->owner = owner;
        player->locallyDriven = locallyDriven;
        GameObject* model = GameObject::Create("Model", &playerObject->GetTransform());
        rig = HumanoidTestRig::Build(model->GetTransform(), "mixamorig:", skipBones);
        animator = model->AddComponent<Platform::Anim::Animator>();
        auto controller = std::make_shared<Platform::Anim::AnimatorController>("CharacterLocomotion");
        controller->AddParameter("Speed");
        animator->SetController(controller);
        driver = model->AddComponent<PlayerAnimatorDriver>();
        driver->damp = damp;
        Frame();  // the driver starts
    }

    void Frame(float dt = Step) {
        // The clock must move before the frame runs, or the frame would see no elapsed time and no
        // speed could be measured from the movement.
        clock->Advance(dt);
        runtime.RunFrame();
    }

    // Moves the player along +Z at speed for the given time.
    void Walk(float speed, float seconds) {
        // The position changes before each frame, so the driver measures speed * Step over Step,
        // which is the speed asked for. The small margin keeps rounding in the summed t from
        // adding a frame: 0.1 s gives exactly two.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Step) {
            playerObject->GetTransform().SetPosition(playerObject->GetTransform().Position() +
                                                     Vector3{0.0f, 0.0f, speed * Step});
            Frame();
        }
    }

    void Wait(float seconds) {
        // The player stays put, so the measured speed is zero and an owner's action is not
        // cancelled by movement.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Step) {
            Frame();
        }
    }

    // Samples the right arm and the spine, which a skeletal chop moves away from rest. The left
    // arm is not compared.
    bool BonesAtIdleRest() const {
        const ActionSkeletalPose::RestPose& idle = driver->CachedIdleRest();
        return Quaternion::Approximately(rig.rightArm->LocalRotation(), idle.RightArmLocal) &&
               Quaternion::Approximately(rig.rightForeArm->LocalRotation(), idle.RightForeArmLocal) &&
               Quaternion::Approximately(rig.spine->LocalRotation(), idle.Spine1Local);
    }

    // Must stay declared before runtime: members are built in declaration order, and runtime is
    // constructed from this clock.
    std::shared_ptr<Platform::Engine::ManualClock> clock;
    Platform::Engine::Runtime runtime;
    Transform* board = nullptr;
    GameObject* playerObject = nullptr;
    FakePlayer* player = nullptr;
    HumanoidTestRig rig;
    Platform::Anim::Animator* animator = nullptr;
    PlayerAnimatorDriver* driver = nullptr;
};

// Locally driven players switch between 0 and 1 on the stick, whatever their measured speed;
// remote ones get measured speed over move speed.
TEST_F(PlayerAnimatorDriverTest, AnimatorSpeedFollowsInputLocallyAndObservedSpeedRemotely) {
    struct Case {
        const char* what;
        bool local;
        Vector2 input;
        float walkSpeed;
        float damp;
        float low;
        float high;
        bool running;
    };
    // The stick cases sit on both sides of the squared input threshold of 0.1: 0.33 squared is
    // 0.109 and runs, 0.3 squared is 0.09 and does not, even while the body moves at 4. The remote
    // case at 12 is 1.5 times the move speed and has to be clamped to 1. The damped case allows a
    // range, as two frames bring it only part of the way to 0.5.
    const Case cases[] = {
        {"remote at half speed", false, {}, 4.0f, 0.0f, 0.499f, 0.501f, true},
        {"remote at full speed", false, {}, 12.0f, 0.0f, 0.999f, 1.0f, true},
        {"remote standing", false, {}, 0.0f, 0.0f, 0.0f, 0.0f, false},
        {"remote damped", false, {}, 4.0f, 0.5f, 0.01f, 0.3f, true},
        {"local pushing the stick", true, {0.0f, 0.33f}, 0.0f, 0.0f, 1.0f, 1.0f, true},
        {"local stick at rest", true, {0.0f, 0.3f}, 4.0f, 0.0f, 0.0f, 0.0f, false},
        {"local ignores damping", true, {0.4f, 0.0f}, 0.0f, 0.5f, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        Build(true, c.local, c.damp);
        player->input = c.input;
        Walk(c.walkSpeed, 0.1f);
        EXPECT_EQ(driver->LastLocomoting(), c.running) << c.what;
        const float speed = animator->GetFloat("Speed");
        EXPECT_GE(speed, c.low) << c.what;
        EXPECT_LE(speed, c.high) << c.what;
        // With damping the animator's value can lag behind what the driver last asked for, so the
        // two are compared only where no damping applies.
        if (c.damp == 0.0f || c.local) {
            EXPECT_FLOAT_EQ(speed, driver->LastAnimatorSpeed()) << c.what;
        }
        // Every round uses the same player id, so the old driver has to be gone before the next
        // one is built.
        GameObject::DestroyImmediate(playerObject);
    }
}

TEST_F(PlayerAnimatorDriverTest, OnlyThePeerWithAuthorityCancelsAChopByMoving) {
    struct Case {
        bool spawned;
        bool owner;
        bool cancelled;
    };
    // An unspawned player has no network owner to defer to, so it may cancel even with owner
    // false. Only a spawned player owned by another peer keeps chopping.
    const Case cases[] = {{true, true, true}, {true, false, false}, {false, false, true}};
    for (const Case& c : cases) {
        Build(c.owner);
        player->spawned = c.spawned;
        driver->PlayChop();
        // A speed of 2 is well above the cancel speed of 0.5.
        Walk(2.0f, 0.1f);
        EXPECT_EQ(driver->CurrentAction(), c.cancelled ? ActionKind::None : ActionKind::Chop)
            << "spawned " << c.spawned << " owner " << c.owner;
        GameObject::DestroyImmediate(playerObject);
    }
}

TEST_F(PlayerAnimatorDriverTest, RunningLeansTheBodyAndOnlyTheOwnersDashLeansFurther) {
    struct Case {
        bool owner;
        bool dashing;
        float pitch;
    };
    // The dash multiplier gives -25 * 1.5 = -37.5, but only for the owner; a dashing remote player
    // keeps the plain -25.
    const Case cases[] = {{true, false, -25.0f}, {true, true, -37.5f}, {false, true, -25.0f}};
    for (const Case& c : cases) {
        Build(c.owner);
        player->dashing = c.dashing;
        const float headZ = rig.head->LocalPosition().z;
        // Half a second outlasts the 0.35 s tween, so the lean has reached its target and can be
        // compared exactly.
        Walk(4.0f, 0.5f);
        EXPECT_NEAR(driver->CurrentRunLeanPitch(), c.pitch, 1e-3f)
            << "owner " << c.owner << " dash " << c.dashing;
        // The head offset is the same 0.08 in all the cases: a dash scales the pitch, not the
        // head.
        EXPECT_NEAR(rig.head->LocalPosition().z, headZ + 0.08f, 1e-4f);
        const Vector3 bodyForward = driver->GetTransform().LocalRotation() * Vector3::Forward();
        EXPECT_NEAR(std::asin(bodyForward.y) * 180.0f / 3.14159265f, -c.pitch, 1e-2f)
            << "a negative pitch tips forward";
        Wait(0.5f);
        EXPECT_NEAR(driver->CurrentRunLeanPitch(), 0.0f, 1e-3f) << "standing again";
        GameObject::DestroyImmediate(playerObject);
    }
}

TEST_F(PlayerAnimatorDriverTest, ChopsLastAsLongAsTheirAimAndEndAtRest) {
    struct Case {
        const char* what;
        bool aimed;
        bool finalSwing;
        float duration;
    };
    const Case cases[] = {
        {"free chop", false, false, 0.45f},
        {"aimed chop", true, false, 0.55f},
        {"aimed final swing", true, true, 0.45f},
    };
    // Each chop is sampled 0.1 s before its end and again 0.05 s after it. The free chop is still
    // posed at 0.35 s and over at 0.5 s; the aimed one is posed at 0.45 s and over at 0.6 s. The
    // final swing is as short as a free chop although it is aimed.
    for (const Case& c : cases) {
        Build();
        driver->PlayChop(c.aimed ? board : nullptr, nullptr, c.finalSwing);
        EXPECT_TRUE(driver->UsingSkeletalAction()) << c.what;
        Wait(c.duration - 0.1f);
        EXPECT_EQ(driver->CurrentAction(), ActionKind::Chop) << c.what;
        EXPECT_FALSE(BonesAtIdleRest()) << c.what << " poses the arm";
        Wait(0.15f);
        EXPECT_EQ(driver->CurrentAction(), ActionKind::None) << c.what;
        EXPECT_TRUE(BonesAtIdleRest()) << c.what;
        EXPECT_FALSE(driver->UsingSkeletalAction());
        GameObject::DestroyImmediate(playerObject);
    }
}

// The two stop calls differ: StopWash ends only a wash, while StopAction ends whatever is running.
// A wash request during a chop is dropped, not queued, as nothing plays once the chop is stopped.
TEST_F(PlayerAnimatorDriverTest, ActionRequestsThatDoNotApply) {
    Build();
    driver->PlayChop();
    driver->PlayWash();
    EXPECT_EQ(driver->CurrentAction(), ActionKind::Chop) << "a wash does not interrupt a chop";
    driver->StopWash();
    EXPECT_EQ(driver->CurrentAction(), ActionKind::Chop) << "stopping the wash leaves a chop";
    driver->StopAction();
    EXPECT_EQ(driver->CurrentAction(), ActionKind::None);

    driver->PlayWash();
    Wait(0.2f);
    const float elapsed = driver->ActionElapsed();
    driver->PlayWash();
    EXPECT_FLOAT_EQ(driver->ActionElapsed(), elapsed) << "a second wash does not restart the loop";
    Wait(2.0f);
    EXPECT_EQ(driver->CurrentAction(), ActionKind::Wash) << "the wash never ends by itself";
    driver->StopWash();
    EXPECT_EQ(driver->CurrentAction(), ActionKind::None);
    // The action is None as soon as the stop call returns, but the bones are checked only after
    // another frame has run.
    Frame();
    EXPECT_TRUE(BonesAtIdleRest());
}

TEST_F(PlayerAnimatorDriverTest, AnActionTweensTheLeanBackAndKeepsItAway) {
    // The player is not the owner, so the walking below does not cancel the chop and both effects
    // can be watched together.
    Build(false);
    Walk(4.0f, 0.5f);
    ASSERT_NEAR(driver->CurrentRunLeanPitch(), -25.0f, 1e-3f);
    driver->PlayChop(board, nullptr, false);
    // After 0.15 s the 0.35 s tween is under way; the next 0.25 s brings it to 0.4 s, past its end
    // but before the aimed chop ends at 0.55 s. The player keeps running throughout, so it is the
    // action that holds the lean at zero.
    Walk(4.0f, 0.15f);
    EXPECT_LT(driver->CurrentRunLeanPitch(), -1.0f) << "still relaxing";
    Walk(4.0f, 0.25f);
    EXPECT_NEAR(driver->CurrentRunLeanPitch(), 0.0f, 1e-3f);
    EXPECT_EQ(driver->CurrentAction(), ActionKind::Chop) << "a remote chop is not cancelled by moving";
}

TEST_F(PlayerAnimatorDriverTest, ChopOnTheSameBoardContinuesAtFullWeight) {
    Build();
    driver->PlayChop(board, nullptr, false);
    // A chop on a new board starts at weight 0, so the arm eases in from rest.
    EXPECT_FLOAT_EQ(driver->CuttingEntryWeight(), 0.0f);
    // The knife point sits just above the board, pulled 0.2 towards the cook.
    const Vector3 point = board->TransformPoint(driver->CuttingLocalPoint());
    const Vector3 cook = driver->GetTransform().Position();
    // With the cook at the origin and the board at (0.2, 0.9, 0.7), the raised point is (0.2,
    // 0.955, 0.7), and the pull brings it to about (0.145, 0.955, 0.508). The pull is level: y is
    // left out of the direction.
    Vector3 expected = board->Position() + Vector3{0.0f, 0.055f, 0.0f};
    Vector3 towards{cook.x - expected.x, 0.0f, cook.z - expected.z};
    expected += towards.Normalized() * 0.2f;
    EXPECT_LT(Vector3::Distance(point, expected), 1e-4f);

    Wait(0.2f);
    driver->PlayChop(board, nullptr, false);
    // The knife is already at this board, so the next stroke skips the easing; starting at 0 would
    // drop the arm back between strokes. The elapsed time restarts all the same. A different board
    // resets the weight.
    EXPECT_FLOAT_EQ(driver->CuttingEntryWeight(), 1.0f);
    EXPECT_FLOAT_EQ(driver->ActionElapsed(), 0.0f) << "the timing restarts";

    Transform* other = &GameObject::Create("Other board")->GetTransform();
    driver->PlayChop(other, nullptr, false);
    EXPECT_FLOAT_EQ(driver->CuttingEntryWeight(), 0.0f);
}

TEST_F(PlayerAnimatorDriverTest, TheKnifeAimsAtTheIngredientOnTheBoard) {
    Build();
    board->SetPosition({0.0f, 0.9f, 0.8f});
    GameObject* ingredient = Platform::Render::Primitives::Create(Platform::Render::PrimitiveType::Cube);
    ingredient->GetTransform().SetPosition({0.1f, 1.0f, 0.9f});
    // The footprint is 0.2 by 0.4, so the narrower half-width is 0.1 and the pull is 0.6 * 0.1 =
    // 0.06. The bottom face lies at 1.0 - 0.05 = 0.95.
    ingredient->GetTransform().SetLocalScale({0.2f, 0.1f, 0.4f});
    struct Case {
        const char* what;
        bool shown;
        Vector3 point;
    };
    const Vector3 cook = driver->GetTransform().Position();
    auto pulled = [&cook](Vector3 point, float pull) {
        const Vector3 towards{cook.x - point.x, 0.0f, cook.z - point.z};
        return point + towards.Normalized() * pull;
    };
    const Case cases[] = {
        // The bottom of the ingredient, pulled by 0.6 of its narrower half-width.
        {"on the ingredient", true, pulled({0.1f, 0.955f, 0.9f}, 0.06f)},
        {"hidden ingredient", false, pulled({0.0f, 0.955f, 0.8f}, 0.2f)},
    };
    // Both rounds use one driver and one board with no frame between them, so the second request
    // continues the first chop. The aim point must still be worked out afresh: with the ingredient
    // hidden it falls back to the board's centre and the 0.2 pull.
    for (const Case& c : cases) {
        ingredient->SetActive(c.shown);
        driver->PlayChop(board, &ingredient->GetTransform(), false);
        const Vector3 point = board->TransformPoint(driver->CuttingLocalPoint());
        EXPECT_LT(Vector3::Distance(point, c.point), 1e-4f) << c.what;
    }
}

TEST_F(PlayerAnimatorDriverTest, WithoutTheLeftForearmTheChopIsSkeletalAndTheWashLeansTheBody) {
    // The chop needs no left forearm but the wash does, so the choice between bone poses and
    // leaning the body is made for each action, not once for the model.
    Build(true, false, 0.0f, "LeftForeArm");
    EXPECT_TRUE(driver->HasSkeletalChopBones());
    EXPECT_FALSE(driver->HasSkeletalWashBones());
    driver->PlayChop();
    EXPECT_TRUE(driver->UsingSkeletalAction());
    driver->StopAction();

    const Quaternion upright = driver->GetTransform().LocalRotation();
    driver->PlayWash();
    EXPECT_FALSE(driver->UsingSkeletalAction());
    Wait(0.15f);
    EXPECT_GT(Quaternion::Angle(driver->GetTransform().LocalRotation(), upright), 10.0f) << "the body leans";
    driver->StopWash();
    Frame();
    EXPECT_LT(Quaternion::Angle(driver->GetTransform().LocalRotation(), upright), 0.01f)
        << "and stands up again";
}

TEST_F(PlayerAnimatorDriverTest, AModelWithoutArmBonesLeansThroughTheFallbackChop) {
    // Leaving out this one bone breaks the chop chain and, as the knife check below shows, leaves
    // no right hand to hold a knife either.
    Build(true, false, 0.0f, "Spine1");
    const Quaternion upright = driver->GetTransform().LocalRotation();
    driver->PlayChop(board, nullptr, false);
    EXPECT_FALSE(driver->UsingSkeletalAction());
    EXPECT_EQ(driver->Knife(), nullptr) << "no right hand, no knife";
    Wait(0.25f);
    EXPECT_GT(Quaternion::Angle(driver->GetTransform().LocalRotation(), upright), 5.0f);
    // Half a second in all is enough here, although an aimed skeletal chop would still be running
    // until 0.55 s.
    Wait(0.25f);
    EXPECT_EQ(driver->CurrentAction(), ActionKind::None);
    EXPECT_LT(Quaternion::Angle(driver->GetTransform().LocalRotation(), upright), 0.01f);
}

TEST_F(PlayerAnimatorDriverTest, TheKnifeShowsForAChopKeepsItsSizeAndHidesAfter) {
    Build();
    // The knife hangs under the scaled player, so it needs a local scale of 0.5 to keep a world
    // size of 1. The 0.06 offset from the hand is in world units too and must not double.
    playerObject->GetTransform().SetLocalScale({2.0f, 2.0f, 2.0f});
    driver->PlayChop(board, nullptr, false);
    Transform* knife = driver->Knife();
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->Parent(), &playerObject->GetTransform());
    Frame();
    EXPECT_TRUE(knife->GetGameObject().ActiveSelf());
    EXPECT_NEAR(knife->LossyScale().x, 1.0f, 1e-4f);
    const Vector3 fromHand = knife->Position() - rig.rightHand->Position();
    EXPECT_NEAR(fromHand.Magnitude(), 0.06f, 1e-4f) << "pushed along its blade on a board";

    driver->StopAction();
    EXPECT_FALSE(knife->GetGameObject().ActiveSelf());
    driver->PlayWash();
    EXPECT_FALSE(knife->GetGameObject().ActiveSelf()) << "no knife for washing";
    // Another transform of the same rig serves as the new root. The change of root alone has to
    // release the knife, even though it is hidden at this point.
    driver->SetSearchRoot(rig.spine->Parent());  // a new model: the knife goes with the old one
    Frame();
    EXPECT_EQ(driver->Knife(), nullptr);
}

TEST_F(PlayerAnimatorDriverTest, RunDustFollowsTheFeetAndDiesWithTheModel) {
    Build();
    // Counted while standing, before any dust exists. The emitter is added as the last child, so
    // this count is also its index.
    const int bones = driver->GetTransform().ChildCount();
    Walk(4.0f, 0.1f);
    ASSERT_EQ(driver->GetTransform().ChildCount(), bones + 1) << "an emitter under the feet";
    Transform* emitter = driver->GetTransform().GetChild(bones);
    EXPECT_FLOAT_EQ(emitter->LocalPosition().y, driver->runDustLocalY);

    // Destroying the model while it runs must not leave a dead emitter in the pool.
    GameObject::DestroyImmediate(playerObject);
    GameObject* pool = GameObject::FindIncludingInactive(GameFeelService::PoolRootName);
    ASSERT_NE(pool, nullptr);
    for (Transform* child : pool->GetTransform().Children()) {
        EXPECT_TRUE(child->GetGameObject().IsAlive());
    }
    Build();
    Walk(4.0f, 0.1f);
    EXPECT_EQ(driver->GetTransform().ChildCount(), bones + 1) << "a new model gets its own dust";
}

TEST_F(PlayerAnimatorDriverTest, AWashCutOffByDisablingResumesWhenTheDriverReturns) {
    Build();
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(7), driver);
    driver->PlayWash();
    // Disabling stops the wash but leaves a note under the player's id, and the lookup by id stops
    // returning the driver. Enabling it again picks the wash up and uses up the note, so it cannot
    // start a second time.
    driver->SetEnabled(false);
    EXPECT_EQ(driver->CurrentAction(), ActionKind::None);
    EXPECT_TRUE(FeelAnimationBridge::HasPendingWash(7));
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(7), nullptr);
    driver->SetEnabled(true);
    EXPECT_EQ(driver->CurrentAction(), ActionKind::Wash);
    EXPECT_FALSE(FeelAnimationBridge::HasPendingWash(7));

    // The effects layer reaches the driver by its player's id.
    GameFeelService* feel = GameFeelService::Ensure();
    feel->SetWashPlayerAnim(7, false);
    EXPECT_EQ(driver->CurrentAction(), ActionKind::None);
    feel->PlayChopPlayerAnim(7, board, nullptr, true);
    EXPECT_EQ(driver->CurrentAction(), ActionKind::Chop);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
