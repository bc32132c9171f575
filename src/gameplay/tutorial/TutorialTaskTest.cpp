/*
 * Drives a tutorial task through its lifecycle in a stepped runtime and checks what it shows,
 * logs, raises and reports. Most fixture tests follow one path: MakeTask adds a task and its
 * counters, Frames(1) lets it start, and DriveTo or EvaluateWithSnapshot then moves the steps on
 * with hand-made snapshots instead of the real kitchen. The clock, runtime, log capture and
 * analytics recorder belong to the fixture, while the shader registry, resource cache and the two
 * static events are shared by the process and must be reset around each test. The plain tests at
 * the end need no runtime, because they call the static arrow and shader-text rules directly.
 */
#include "gameplay/tutorial/TutorialTask.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/tutorial/TutorialStepEvaluator.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourceStore.h"
#include "platform/engine/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/tween/Tween.h"
#include "telemetry/AnalyticsRecorder.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::ManualClock;
using Platform::Engine::Quaternion;
using Platform::Engine::Runtime;
using Platform::Engine::Vector3;
using Platform::Render::Shader;
using Step = TutorialStep;

// One frame of this length stays well below the 0.1 s check interval, so Frames(1) starts a task
// without running a timed check. Tests that want a check pass a longer frame time.
constexpr float Frame = 1.0f / 60.0f;

// Must run before the task's first frame, because the arrow's materials are built when the task
// starts. SetUp empties the registry, so a test that doesn't call this gets the fallback shader
// instead. The stock shader has to be registered, since its properties are copied without a null
// check.
void RegisterOverlayShader() {
    const std::shared_ptr<Shader> stock = Shader::Find("Universal Render Pipeline/Unlit");
    Shader::Register(TutorialTask::ArrowOverlayShaderName, stock->Properties(), 3000);
}

// Fills in the parts of a snapshot that these tests vary: the held item, what lies on the table
// and the number of deliveries. The other arguments stay fixed, so a step change can be traced to
// one of these three.
TutorialWorldSnapshot Snap(const std::string& held, std::vector<std::string> table = {}, int delivered = 0) {
    return TutorialWorldSnapshot(held, {}, std::move(table), false, delivered, 0);
}

// A task over eight plain worktops laid out in a row, in a runtime whose
// frames the test steps.
class TutorialTaskTest : public ::testing::Test {
protected:
    // The events are static and outlive a fixture, so listeners, shaders and cached resources from
    // earlier tests are cleared before this one begins.
    void SetUp() override {
        Shader::ResetRegistry();
        Platform::Engine::ResourceStore::Shared().ClearCache();
        TutorialTask::ResetStatics();
    }
    // Listeners here capture locals of the test body by reference, and those locals are gone by
    // now. Dropping the listeners keeps a task in a later test from calling into dead variables.
    void TearDown() override {
        TutorialTask::ResetStatics();
        Shader::ResetRegistry();
        Platform::Engine::ResourceStore::Shared().ClearCache();
    }

    // The height of 0.5 matters for the arrow's numbers: its target sits 2.0 above the counter, at
    // y = 2.5, and the bob then keeps it between 3.6 and 4.4.
    Kitchen::CounterBase* MakeCounter(const char* name, float x) {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(Vector3(x, 0.5f, -2.0f));
        return object->AddComponent<Kitchen::BaseCounter>();
    }

    // The task doesn't start here but in the next frame, so a test can still change or clear a
    // setting between this call and Frames(1). Neighbouring counters stand 1 unit apart, well over
    // the 0.1 that restarts the arrow's glide.
    TutorialTask* MakeTask(bool withBook = true) {
        GameObject* object = GameObject::Create("TutorialTask");
        TutorialTask* made = object->AddComponent<TutorialTask>();
        made->plateCounter = MakeCounter("Plate", 0.0f);
        made->tableCounter = MakeCounter("Table", 1.0f);
        made->meatCounter = MakeCounter("Meat", 2.0f);
        made->stoveCounter = MakeCounter("Stove", 3.0f);
        made->cheeseCounter = MakeCounter("Cheese", 4.0f);
        made->cuttingCounter = MakeCounter("Cutting", 5.0f);
        made->breadCounter = MakeCounter("Bread", 6.0f);
        made->deliverCounter = MakeCounter("Deliver", 7.0f);
        made->recipeBook = withBook ? &book : nullptr;
        return made;
    }

    // The clock moves before the frame runs, so that frame sees the given time as its delta.
    // Passing 0 seconds lets a new task start without adding to its check timer.
    void Frames(int count, float seconds = Frame) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds);
            runtime.RunFrame();
        }
    }

    // From the first step to the given one through outside snapshots.
    void DriveTo(TutorialTask& task, Step step) {
        const TutorialWorldSnapshot path[] = {
            Snap("plate", {"plate"}),                     // -> GetMeat
            Snap("meat_uncook", {"plate"}),               // -> CookMeat
            Snap("meat_cooked", {"plate", "meat_cooked"}),  // -> GetCheese
            Snap("cheese", {"plate", "meat_cooked"}),     // -> CutCheese
            Snap("cheese_slide", {"plate", "meat_cooked", "cheese_slide"}),  // -> GetBread
            Snap("bread", {"plate", "meat_cooked", "cheese_slide"}),        // -> Merge
        };
        // Stops as soon as the wanted step is reached, so the remaining snapshots can't push the
        // task past it. One snapshot can finish two steps, though: the cooked-meat one goes from
        // CookMeat straight to GetCheese, so asking for PlaceMeatOnPlate would overshoot.
        for (const TutorialWorldSnapshot& snap : path) {
            if (static_cast<int>(task.CurrentStep()) >= static_cast<int>(step)) {
                break;
            }
            task.EvaluateWithSnapshot(snap);
        }
        // Allows for that overshoot by testing for at least the wanted step. A failed ASSERT
        // leaves this helper but not the calling test, so a test that depends on the exact step
        // must check it again.
        ASSERT_GE(static_cast<int>(task.CurrentStep()), static_cast<int>(step));
    }

    // Has to stay above the runtime: members are initialised in declaration order, and the runtime
    // is built from this pointer.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    Kitchen::RecipeBook book;
};

TEST_F(TutorialTaskTest, StartBuildsTheArrowPointsAtThePlatesAndRaisesStarted) {
    RegisterOverlayShader();
    int started = 0;
    TutorialTask::Started().Subscribe([&started] { ++started; });
    TutorialTask* task = MakeTask();
    Frames(1);
    ASSERT_TRUE(task->HasStarted());
    EXPECT_EQ(started, 1);
    EXPECT_EQ(task->CurrentStep(), Step::PickPlate);
    EXPECT_TRUE(log.Contains("[TutorialTask] started at step pick_plate"));
    EXPECT_FALSE(log.Contains("[TutorialTask]", LogLevel::Error)) << "all settings given, the overlay shader found";

    // The handle was left unset by MakeTask, so a valid one here shows that the task built its own
    // arrow. The ASSERT also guards the dereference that follows.
    ASSERT_TRUE(task->arrow);
    GameObject& arrow = *task->arrow;
    EXPECT_EQ(arrow.Name(), "TutorialArrow");
    EXPECT_EQ(arrow.GetTransform().Parent(), &task->GetTransform());
    EXPECT_FLOAT_EQ(arrow.GetTransform().LocalScale().x, TutorialTask::ArrowWorldSize);
    // The arrow is flat, so its depth isn't scaled. That keeps the outline's local offset of 0.02
    // at 0.02 world units instead of multiplying it by 2.56.
    EXPECT_FLOAT_EQ(arrow.GetTransform().LocalScale().z, 1.0f);
    const Vector3 plate = task->plateCounter->GetTransform().Position();
    EXPECT_TRUE(Vector3::Approximately(task->ArrowTarget(), plate + Vector3(0.0f, 2.0f, 0.0f)));

    struct Layer {
        const char* name;
        int queue;
        float scale;
        float z;
    };
    // The order matches the order in which the renderers come back, outline first. The lower queue
    // draws the outline before the fill, which decides what is on top when depth isn't tested. At
    // 1.14 times the size, the outline quad is about 2.92 units wide against 2.56, leaving a rim
    // of roughly 0.18 on each side.
    const Layer layers[] = {{"Outline", 4000, 1.14f, 0.02f}, {"Fill", 4001, 1.0f, 0.0f}};
    const std::vector<Platform::Render::MeshRenderer*> renderers =
        arrow.GetComponentsInChildren<Platform::Render::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(layers[i].name);
        GameObject& layer = renderers[i]->GetGameObject();
        EXPECT_EQ(layer.Name(), layers[i].name);
        EXPECT_EQ(layer.GetComponent<Platform::Physics::Collider>(), nullptr) << "the collider is removed";
        EXPECT_FLOAT_EQ(layer.GetTransform().LocalScale().y, layers[i].scale);
        EXPECT_FLOAT_EQ(layer.GetTransform().LocalPosition().z, layers[i].z);
        const std::shared_ptr<Platform::Render::Material> material = renderers[i]->SharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetShader()->Name(), TutorialTask::ArrowOverlayShaderName);
        EXPECT_EQ(material->RenderQueue(), layers[i].queue);
        EXPECT_EQ(material->Name(), std::string("TutorialArrow ") + layers[i].name + " (runtime)");
        EXPECT_FLOAT_EQ(material->GetFloat("_ZWrite"), 0.0f);
        EXPECT_FLOAT_EQ(material->GetFloat("_Cull"), 0.0f);
        EXPECT_EQ(material->GetTag("RenderType"), "Transparent");
        EXPECT_EQ(material->GetColor("_BaseColor"), Platform::Engine::Color(1.0f, 1.0f, 1.0f, 1.0f))
            << "the overlay shader takes its tint from the colour alone";
        EXPECT_NE(material->MainTexture(), nullptr) << "the packaged arrow picture";
        EXPECT_EQ(renderers[i]->ShadowCasting(), Platform::Render::ShadowCastingMode::Off);
        EXPECT_FALSE(renderers[i]->ReceiveShadows());
    }
    EXPECT_EQ(renderers[1]->SharedMaterial()->GetColor("_Color"), TutorialTask::ArrowTint);
    EXPECT_EQ(renderers[0]->SharedMaterial()->GetColor("_Color"), TutorialTask::ArrowOutlineTint);
}

// The overlay shader is deliberately not registered here, so one start covers three reports: no
// recipe book, a missing counter and the fallback shader.
TEST_F(TutorialTaskTest, MissingSettingsAndShaderAreReportedAndTheTaskStillRuns) {
    TutorialTask* task = MakeTask(false);
    task->cheeseCounter = nullptr;
    Frames(1);
    EXPECT_TRUE(log.Contains("[TutorialTask] recipeBook is null \u2014 MERGE step will never advance.",
                             LogLevel::Error));
    EXPECT_TRUE(log.Contains("[TutorialTask] One or more station refs are null", LogLevel::Error));
    EXPECT_TRUE(log.Contains("uses shader 'Universal Render Pipeline/Unlit'", LogLevel::Error))
        << "without the overlay shader the layers fall back and say so";
    // The fill is the last renderer. Under the fallback shader the tint has to be in _BaseColor,
    // whereas under the overlay shader that colour stays white and _Color carries the tint.
    const auto* fill = task->arrow->GetComponentsInChildren<Platform::Render::MeshRenderer>(true).back();
    EXPECT_EQ(fill->SharedMaterial()->GetColor("_BaseColor"), TutorialTask::ArrowTint);

    DriveTo(*task, Step::GetCheese);
    const Vector3 before = task->ArrowTarget();
    // Forcing the update rules out the distance threshold as the reason the target stays put; what
    // stops it is the missing cheese counter.
    task->UpdateGuidanceTarget(true);
    EXPECT_EQ(task->ArrowTarget(), before) << "a missing counter leaves the arrow where it was";
    EXPECT_EQ(task->EvaluateWithSnapshot(Snap("cheese")), Step::CutCheese) << "the steps still advance";
}

// A single snapshot shows the meat both cooked and already on the plate, so it finishes two steps
// at once. Each must still get its own analytics event and log line, with indices running 3 to 4
// and then 4 to 5.
TEST_F(TutorialTaskTest, CookMeatToGetCheeseInOneCheckReportsBothStepsAndForcesTheArrow) {
    TutorialTask* task = MakeTask();
    Frames(1);
    DriveTo(*task, Step::CookMeat);
    ASSERT_EQ(task->CurrentStep(), Step::CookMeat);
    // Drops what the start and DriveTo produced, so the counts and log lines below come from the
    // one evaluation under test.
    analytics.Clear();
    log.Clear();

    EXPECT_EQ(task->EvaluateWithSnapshot(Snap("meat_cooked", {"plate", "meat_cooked"})), Step::GetCheese);

    const std::vector<Telemetry::AnalyticsRecorder::Event> events = analytics.Events();
    ASSERT_EQ(events.size(), 2u);
    const std::pair<int, std::string> expected[] = {{3, "cook_meat"}, {4, "place_meat_on_plate"}};
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(events[i].name, "tutorial_step_completed");
        EXPECT_EQ(events[i].IntegerOf("step_index"), expected[i].first);
        EXPECT_EQ(events[i].TextOf("step_name"), expected[i].second);
        EXPECT_EQ(events[i].IntegerOf("next_step_index"), expected[i].first + 1);
    }
    EXPECT_TRUE(log.Contains("[TutorialTask] -> next step: PlaceMeatOnPlate (place_meat_on_plate)"));
    EXPECT_TRUE(log.Contains("[TutorialTask] -> next step: GetCheese (get_cheese)"));
    const Vector3 cheese = task->cheeseCounter->GetTransform().Position() + Vector3(0.0f, 2.0f, 0.0f);
    EXPECT_TRUE(Vector3::Approximately(task->ArrowTarget(), cheese));
    ASSERT_NE(task->ArrowMoveTween(), nullptr);
    EXPECT_TRUE(task->ArrowMoveTween()->IsActive());

    // 120 frames of 1/60 s make 2 s, which is longer than the 1.5 s glide. The height is checked
    // as a range because the bob goes on after the glide has ended.
    Frames(120);
    const Vector3 at = task->arrow->GetTransform().Position();
    EXPECT_NEAR(at.x, cheese.x, 1e-3f) << "the glide ends over the cheese crate";
    EXPECT_NEAR(at.z, cheese.z, 1e-3f);
    EXPECT_GE(at.y, cheese.y + 1.5f - 0.4f - 1e-3f) << "and bobs 1.5 +- 0.4 above the target";
    EXPECT_LE(at.y, cheese.y + 1.5f + 0.4f + 1e-3f);
}

TEST_F(TutorialTaskTest, CompletionHidesTheArrowAndRaisesCompletedOnce) {
    int completed = 0;
    TutorialTask::Completed().Subscribe([&completed] { ++completed; });
    TutorialTask* task = MakeTask();
    Frames(1);
    DriveTo(*task, Step::Merge);
    analytics.Clear();
    // The delivery baseline is still 0, so one delivery satisfies both Merge and Deliver. That
    // gives two events, the last of which leads to index 11, the completed state.
    EXPECT_EQ(task->EvaluateWithSnapshot(Snap("", {}, 1)), Step::Completed) << "merge and deliver by one delivery";
    EXPECT_EQ(analytics.Count("tutorial_step_completed"), 2);
    EXPECT_EQ(analytics.Events().back().IntegerOf("next_step_index"), 11);
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(task->arrow->ActiveSelf());
    EXPECT_EQ(task->ArrowMoveTween(), nullptr);

    // Tries three ways to complete again: another snapshot, a direct advance, and frames of 0.2 s
    // that would each be long enough for a timed check. The check count stays 0 also because
    // snapshots passed in from outside aren't counted as timed checks.
    task->EvaluateWithSnapshot(Snap("", {}, 2));
    task->ApplyAdvance(Step::Deliver, Step::Completed);
    Frames(10, 0.2f);
    EXPECT_EQ(completed, 1) << "reaching Completed again raises nothing";
    EXPECT_EQ(task->StateChecks(), 0) << "no checks run once completed";
}

TEST_F(TutorialTaskTest, ALongFrameRunsOneCheckAndDropsTheExcess) {
    TutorialTask* task = MakeTask();
    // A zero-length frame gets the start out of the way with an empty timer, so the sums below are
    // exact.
    Frames(1, 0.0f);
    ASSERT_EQ(task->StateChecks(), 0);
    // 0.25 s would cover two intervals, but one check runs and the timer goes back to 0 instead of
    // keeping the remaining 0.15 s. The next check therefore needs a full 0.1 s again, reached
    // here by two frames of 0.05 s.
    Frames(1, 0.25f);
    EXPECT_EQ(task->StateChecks(), 1);
    EXPECT_FLOAT_EQ(task->StateCheckAccumulator(), 0.0f);
    Frames(1, 0.05f);
    EXPECT_EQ(task->StateChecks(), 1);
    EXPECT_NEAR(task->StateCheckAccumulator(), 0.05f, 1e-6f);
    Frames(1, 0.05f);
    EXPECT_EQ(task->StateChecks(), 2) << "0.1 s reached";
}

TEST_F(TutorialTaskTest, AQuietCheckMovesTheArrowOnlyWhenItsTargetMovedFarEnough) {
    TutorialTask* task = MakeTask();
    Frames(1);
    // Keeping this shared pointer holds the first glide alive, so a new glide can't be given the
    // same address and the pointer comparisons below are reliable.
    const std::shared_ptr<Platform::Tween::Tween> first = task->ArrowMoveTween();
    Platform::Engine::Transform& plate = task->plateCounter->GetTransform();
    plate.SetPosition(plate.Position() + Vector3(0.05f, 0.0f, 0.0f));
    Frames(1, 0.1f);
    EXPECT_EQ(task->StateChecks(), 1);
    EXPECT_EQ(task->ArrowMoveTween(), first) << "0.05 units: the running glide goes on";
    // The counter is now 0.55 from where it started. Whether measured from there or from the
    // previous position, the move is above the 0.1 threshold, so the glide is replaced.
    plate.SetPosition(plate.Position() + Vector3(0.5f, 0.0f, 0.0f));
    Frames(1, 0.1f);
    EXPECT_NE(task->ArrowMoveTween(), first);
    EXPECT_TRUE(Vector3::Approximately(task->ArrowTarget(), plate.Position() + Vector3(0.0f, 2.0f, 0.0f)));
}

TEST_F(TutorialTaskTest, ANonPositiveGlideTimeGlidesInTheDefaultTime) {
    // Each round adds another task to the same runtime, and the earlier ones keep running beside
    // it. Every task has its own arrow and glide, so the durations don't mix.
    for (float configured : {0.0f, -2.0f, 0.75f}) {
        TutorialTask* task = MakeTask();
        task->arrowMoveDuration = configured;
        Frames(1);
        ASSERT_NE(task->ArrowMoveTween(), nullptr);
        EXPECT_FLOAT_EQ(task->ArrowMoveTween()->Duration(), configured > 0.0f ? configured : 1.5f) << configured;
    }
}

TEST_F(TutorialTaskTest, TheArrowFacesTheCameraWithItsOutlineBehindTheFill) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Platform::Render::Camera::MainCameraTag);
    cameraObject->AddComponent<Platform::Render::Camera>();
    cameraObject->GetTransform().SetPosition(Vector3(3.0f, 12.0f, -10.0f));
    cameraObject->GetTransform().SetRotation(Quaternion::Euler(50.0f, 0.0f, 0.0f));
    TutorialTask* task = MakeTask();
    Frames(3);
    const Quaternion facing = task->arrow->GetTransform().Rotation();
    const Quaternion camera = cameraObject->GetTransform().Rotation();
    // A quaternion and its negative describe the same rotation, so the dot product may be near 1
    // or near -1; the absolute value accepts both.
    EXPECT_NEAR(std::abs(Quaternion::Dot(facing, camera)), 1.0f, 1e-4f);
    const auto renderers = task->arrow->GetComponentsInChildren<Platform::Render::MeshRenderer>(true);
    ASSERT_EQ(renderers.size(), 2u);
    EXPECT_TRUE(TutorialTask::IsOutlineFurtherFromCamera(renderers[0]->GetTransform().Position(),
                                                         renderers[1]->GetTransform().Position(),
                                                         cameraObject->GetTransform().Position()));
    // Swapping the two layers must turn the answer round, which shows that the rule really
    // compares distances.
    EXPECT_FALSE(TutorialTask::IsOutlineFurtherFromCamera(renderers[1]->GetTransform().Position(),
                                                          renderers[0]->GetTransform().Position(),
                                                          cameraObject->GetTransform().Position()));
}

TEST_F(TutorialTaskTest, TheStartUpResetDropsEveryListener) {
    int heard = 0;
    TutorialTask::Started().Subscribe([&heard] { ++heard; });
    TutorialTask::Completed().Subscribe([&heard] { ++heard; });
    TutorialTask::ResetStatics();
    // The counts can't be negative, so a sum of 0 means both events are empty.
    EXPECT_EQ(TutorialTask::Started().Count() + TutorialTask::Completed().Count(), 0u);
    MakeTask();
    Frames(1);
    EXPECT_EQ(heard, 0);
}

TEST(TutorialArrowRules, RestartHoverAndGlideRules) {
    const Vector3 origin(0.0f, 0.0f, 0.0f);
    // The limit itself doesn't count as far enough: a move of 0.1 keeps the glide and 0.11
    // restarts it. Forcing restarts it even when the target hasn't moved.
    EXPECT_FALSE(TutorialTask::ShouldRestartArrowMove(origin, Vector3(0.1f, 0.0f, 0.0f), false, 0.1f));
    EXPECT_TRUE(TutorialTask::ShouldRestartArrowMove(origin, Vector3(0.11f, 0.0f, 0.0f), false, 0.1f));
    EXPECT_TRUE(TutorialTask::ShouldRestartArrowMove(origin, origin, true, 0.1f));
    // The height is target plus base plus amplitude times the sine of the animation time: 2 + 1.5
    // gives 3.5 at rest, and the peaks lie 0.4 above and below.
    EXPECT_FLOAT_EQ(TutorialTask::ComputeArrowHoverY(2.0f, 1.5f, 0.4f, 0.0f), 3.5f);
    EXPECT_FLOAT_EQ(TutorialTask::ComputeArrowHoverY(2.0f, 1.5f, 0.4f, 3.14159265f / 2.0f), 3.9f);
    EXPECT_FLOAT_EQ(TutorialTask::ComputeArrowHoverY(2.0f, 1.5f, 0.4f, -3.14159265f / 2.0f), 3.1f);
    // The height of 7 survives, because the glide sets x and z while the bob owns y.
    const Vector3 moved = TutorialTask::ApplyArrowMoveXZ(Vector3(1.0f, 7.0f, 2.0f), 4.0f, 5.0f);
    EXPECT_EQ(moved, Vector3(4.0f, 7.0f, 5.0f));
    EXPECT_FLOAT_EQ(TutorialTask::QuarticEaseOut(0.0f), 0.0f);
    // 1 - (1 - 0.5)^4 = 1 - 0.0625 = 0.9375, so most of the way is covered in the first half of
    // the glide.
    EXPECT_FLOAT_EQ(TutorialTask::QuarticEaseOut(0.5f), 0.9375f);
    EXPECT_FLOAT_EQ(TutorialTask::QuarticEaseOut(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(TutorialTask::EffectiveMoveDuration(0.0f), 1.5f);
}

TEST(TutorialArrowRules, TheOverlayShaderCheckIgnoresComments) {
    const std::string twice = "ZTest Always ZWrite Off Cull Off\nZTest Always\nZWrite Off\nCull Off\n";
    const std::string onlyComments =
        "// ZTest Always ZWrite Off Cull Off\n/* ZTest Always\nZWrite Off\nCull Off */\nPass {}\n";
    // A plain text search would find each phrase twice here and in the unclosed sample. Once
    // comments are stripped one copy is left, which is below the two that the rule asks for.
    const std::string once = "ZTest Always ZWrite Off Cull Off\n// ZTest Always ZWrite Off Cull Off\n";
    const std::string unclosed = "ZTest Always ZWrite Off Cull Off\n/* ZTest Always ZWrite Off Cull Off";
    EXPECT_TRUE(TutorialTask::OverlayShaderSourceDeclaresNoDepthTest(twice));
    EXPECT_FALSE(TutorialTask::OverlayShaderSourceDeclaresNoDepthTest(onlyComments));
    EXPECT_FALSE(TutorialTask::OverlayShaderSourceDeclaresNoDepthTest(once));
    EXPECT_FALSE(TutorialTask::OverlayShaderSourceDeclaresNoDepthTest(unclosed));
    EXPECT_FALSE(TutorialTask::OverlayShaderSourceDeclaresNoDepthTest(""));

    EXPECT_EQ(TutorialTask::StripShaderComments("a // note\nb"), "a \nb") << "the line break stays";
    EXPECT_EQ(TutorialTask::StripShaderComments("a /* x\ny */b"), "a b");
    EXPECT_EQ(TutorialTask::StripShaderComments("a /* open"), "a ");
    EXPECT_EQ(TutorialTask::StripShaderComments("tail //"), "tail ");
    // Matches are taken at positions 0 and 2; the one at 1 overlaps the first and is skipped.
    EXPECT_EQ(TutorialTask::CountOccurrences("aaaa", "aa"), 2) << "non-overlapping";
    EXPECT_EQ(TutorialTask::CountOccurrences("", "a"), 0);
    EXPECT_EQ(TutorialTask::CountOccurrences("abc", ""), 0);
}

TEST(TutorialArrowRules, ThePackagedOverlayShaderDrawsWithoutDepthTest) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/Shaders/TutorialArrowOverlay.shader");
    // Stops here if the file can't be opened, so a wrong resource path isn't mistaken for a shader
    // with the wrong contents.
    ASSERT_TRUE(file.good());
    std::stringstream source;
    source << file.rdbuf();
    // The name in the source has to equal ArrowOverlayShaderName, the name the arrow's layers are
    // expected to use. Both checks read the text alone and don't compile the shader.
    EXPECT_NE(source.str().find("Shader \"HN/Unlit/TutorialArrowOverlay\""), std::string::npos);
    EXPECT_TRUE(TutorialTask::OverlayShaderSourceDeclaresNoDepthTest(source.str()));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Tutorial
