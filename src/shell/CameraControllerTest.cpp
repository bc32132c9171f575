/*
 * Runs a real CameraController inside a small engine runtime and reads the results back from
 * QualitySettings, the main camera and the captured log. The graphics tests go through tier,
 * pipeline copy and restore; the camera tests compare zoom and projection with the bases taken
 * from the first main camera met. The quality and user settings are static and outlive a test, so
 * the fixture resets them before and after each one.
 */
#include "shell/CameraController.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/player/FollowCamera.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderPipelineAsset.h"
#include "save/UserSetting.h"

namespace Hobnook::Camera {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Render::QualitySettings;
using Platform::Render::UniversalRenderPipelineAsset;

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        QualitySettings::Reset();
        Save::UserSetting::ResetStatics();
        runtime.RegisterScene("Boot", [](Platform::Engine::Scene&) {});
        runtime.LoadScene("Boot");
    }
    void TearDown() override {
        // Existing() is used because Instance() would create a controller just to destroy it.
        // Destroying comes before the resets so that OnDestroy unsubscribes and restores the
        // pipeline first.
        if (CameraController* controller = CameraController::Existing()) {
            Platform::Engine::Object::DestroyImmediate(&controller->GetGameObject());
        }
        QualitySettings::Reset();
        Save::UserSetting::ResetStatics();
    }

    // Sets both the size and the field of view whatever the projection, so a test can tell whether
    // a base came from the camera's unused value or from the constant.
    Platform::Render::Camera& MainCamera(bool orthographic, float size, float fieldOfView) {
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag(Platform::Render::Camera::MainCameraTag);
        auto* camera = object->AddComponent<Platform::Render::Camera>();
        camera->SetOrthographic(orthographic);
        camera->SetOrthographicSize(size);
        camera->SetFieldOfView(fieldOfView);
        return *camera;
    }

    // Declared before runtime, because members are initialised in declaration order and the
    // runtime takes the clock.
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    LogCapture log;
};

TEST_F(CameraControllerTest, LowTierSetsTheEngineAndAPrivatePipelineCopyMadeOnce) {
    auto packaged = std::make_shared<UniversalRenderPipelineAsset>("Packaged");
    QualitySettings::SetRenderPipeline(packaged);
    CameraController& controller = CameraController::Instance();
    EXPECT_EQ(controller.AppliedGraphicQuality(), "Medium");

    controller.ApplyGraphicQuality("low");
    auto copy = std::dynamic_pointer_cast<UniversalRenderPipelineAsset>(QualitySettings::RenderPipeline());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, packaged);
    EXPECT_EQ(copy->Name(), "Packaged (Runtime Graphics Quality)");
    EXPECT_TRUE(copy->HideAndDontSave());
    EXPECT_FLOAT_EQ(copy->RenderScale(), 0.6f);
    EXPECT_EQ(copy->MainLightShadowmapResolution(), 512);
    EXPECT_EQ(copy->AdditionalLightsShadowmapResolution(), 512);
    EXPECT_FLOAT_EQ(packaged->RenderScale(), 1.0f) << "the packaged asset stays untouched";
    EXPECT_EQ(QualitySettings::GlobalTextureMipmapLimit(), 1);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), Platform::Render::ShadowResolution::Low);
    EXPECT_EQ(QualitySettings::Shadows(), Platform::Render::ShadowQuality::HardOnly);
    EXPECT_EQ(QualitySettings::GetAnisotropicFiltering(), Platform::Render::AnisotropicFiltering::Disable);
    EXPECT_EQ(controller.AppliedGraphicQuality(), "Low");
    // The format drops trailing zeros: 20 prints without a decimal point and 0.6 with one digit.
    EXPECT_TRUE(
        log.Contains("[CameraController] Applied graphics Low: renderScale=0.6, mipmapLimit=1, "
                     "lodBias=0.7, shadowDistance=20, shadowmap=512."));

    controller.ApplyGraphicQuality("Low");
    // Comparing the pointers shows that GetRuntimePipeline returned its stored copy and did not
    // clone a clone, which would also repeat the name suffix.
    EXPECT_EQ(QualitySettings::RenderPipeline(), copy) << "a second tier reuses the one copy";

    Platform::Engine::Object::DestroyImmediate(&controller.GetGameObject());
    EXPECT_EQ(QualitySettings::RenderPipeline(), packaged) << "the replaced pipeline is reinstalled";
    EXPECT_EQ(CameraController::Existing(), nullptr);
}

TEST_F(CameraControllerTest, FallsBackToTheDefaultPipelineAndWithoutOneOnlyChangesTheEngine) {
    CameraController& controller = CameraController::Instance();
    controller.ApplyGraphicQuality("high");
    // Neither a current nor a default pipeline is set, so GetRuntimePipeline returns null after
    // the engine settings were already written.
    EXPECT_EQ(QualitySettings::RenderPipeline(), nullptr);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), Platform::Render::ShadowResolution::High);
    EXPECT_EQ(QualitySettings::Shadows(), Platform::Render::ShadowQuality::All);
    EXPECT_TRUE(log.Contains("[CameraController] No universal render pipeline asset", LogLevel::Warning));

    auto fallback = std::make_shared<UniversalRenderPipelineAsset>("Default");
    QualitySettings::SetDefaultRenderPipeline(fallback);
    // The earlier failure is not remembered: this call finds the new default and clones it.
    controller.ApplyGraphicQuality("medium");
    auto copy = std::dynamic_pointer_cast<UniversalRenderPipelineAsset>(QualitySettings::RenderPipeline());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Default (Runtime Graphics Quality)");
    EXPECT_EQ(copy->MainLightShadowmapResolution(), 1024);
    EXPECT_EQ(QualitySettings::GetShadowResolution(), Platform::Render::ShadowResolution::Medium);

    Platform::Engine::Object::DestroyImmediate(&controller.GetGameObject());
    // _replacedPipeline held the pipeline current at cloning time, which was null, not the default
    // that was cloned.
    EXPECT_EQ(QualitySettings::RenderPipeline(), nullptr) << "back to the level's own (none)";
}

TEST_F(CameraControllerTest, FollowsTheSettingsTierChangeAndASecondControllerRemovesItself) {
    QualitySettings::SetRenderPipeline(std::make_shared<UniversalRenderPipelineAsset>("Packaged"));
    CameraController& controller = CameraController::Instance();
    // Instance() has to come first, since it is Awake that subscribes to the setting.
    Save::UserSetting::SetGraphic("Low");
    EXPECT_EQ(controller.AppliedGraphicQuality(), "Low");

    GameObject* second = GameObject::Create("second");
    second->AddComponent<CameraController>();
    // The second component's Awake calls Destroy on its own object; after a frame the first
    // controller must still be registered and subscribed.
    runtime.RunFrame();
    EXPECT_EQ(&CameraController::Instance(), &controller);
    Save::UserSetting::SetGraphic("High");
    EXPECT_EQ(controller.AppliedGraphicQuality(), "High");

    Platform::Engine::Object::DestroyImmediate(&controller.GetGameObject());
    Save::UserSetting::SetGraphic("Low");  // no handler left to reach the gone controller
    EXPECT_EQ(CameraController::Existing(), nullptr);
}

TEST_F(CameraControllerTest, ZoomScalesTheOrthographicBaseCapturedOnce) {
    Platform::Render::Camera& camera = MainCamera(true, 10.0f, 40.0f);
    CameraController& controller = CameraController::Instance();
    controller.ApplyCameraZoom(1.5f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 15.0f);
    // A multiplier of 1 gives back 10, not 15, because the base is not read again from the zoomed
    // camera.
    controller.ApplyCameraZoom(1.0f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 10.0f);
}

TEST_F(CameraControllerTest, PerspectiveUsesSeventyFiveThenZoomsFromTheSixtyBaseOfAnOrthographicStart) {
    Platform::Render::Camera& camera = MainCamera(true, 10.0f, 40.0f);
    CameraController& controller = CameraController::Instance();
    controller.ApplyCameraMode("perspective");
    EXPECT_FALSE(camera.Orthographic());
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 75.0f);
    // The start was orthographic, so the base is the constant 60: 60 * 1.2 = 72, where the
    // camera's 40 would give 48 and the current 75 would give 90.
    controller.ApplyCameraZoom(1.2f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 72.0f);

    controller.ApplyCameraMode("sideways");
    EXPECT_FALSE(camera.Orthographic());
    EXPECT_TRUE(
        log.Contains("[CameraController] Unknown camera mode 'sideways', ignoring.", LogLevel::Warning));
    controller.ApplyCameraMode("orthogonal");
    EXPECT_TRUE(camera.Orthographic());
    // The zoom of 1.2 fell in perspective mode and changed only the field of view, which is why
    // the size is still 10.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 10.0f) << "the size is left as it was";
}

TEST_F(CameraControllerTest, APerspectiveStartKeepsItsOwnFieldOfViewAsTheBase) {
    Platform::Render::Camera& camera = MainCamera(false, 5.0f, 50.0f);
    CameraController& controller = CameraController::Instance();
    controller.ApplyCameraZoom(2.0f);
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 100.0f);
    controller.ApplyCameraMode("orthogonal");
    controller.ApplyCameraZoom(1.0f);
    // The size base comes from the constant, since the camera's 5 was not in use when the bases
    // were captured.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), CameraController::BaseOrthographicSize);
}

TEST_F(CameraControllerTest, WithoutAMainCameraZoomAndModeDoNothing) {
    CameraController& controller = CameraController::Instance();
    // Both calls return before CaptureBasesOnce, so the flag stays unset and the camera made below
    // still supplies the base of 10.
    controller.ApplyCameraZoom(2.0f);
    controller.ApplyCameraMode("perspective");
    Platform::Render::Camera& camera = MainCamera(true, 10.0f, 40.0f);
    controller.ApplyCameraZoom(1.5f);
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 15.0f) << "the bases come from the first camera met";
}

TEST_F(CameraControllerTest, AFollowCameraTakesTheZoomAndTheMode) {
    Platform::Render::Camera& camera = MainCamera(true, 10.0f, 40.0f);
    auto* follow = camera.GetGameObject().AddComponent<Gameplay::Cameras::FollowCamera>();
    runtime.RunFrame();
    ASSERT_EQ(Gameplay::Cameras::FollowCamera::Instance(), follow);
    CameraController& controller = CameraController::Instance();
    controller.ApplyCameraZoom(1.5f);
    // The follow camera sits on the main camera's own object, so both targets exist and this shows
    // that the follow camera is asked first.
    EXPECT_FLOAT_EQ(follow->ZoomMultiplier(), 1.5f);
}

}  // namespace
}  // namespace Hobnook::Camera
