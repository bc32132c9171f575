/*
 * Checks the camera's projections, rays, lookup and render events against values worked out by
 * hand. Each test gets a fresh runtime and one tagged camera at z = -10 with a 90 degree view on
 * an 800 by 400 screen, so half the view's height equals the distance and the aspect is 2.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Platform::Render {
namespace {

using Platform::Engine::GameObject;

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The runtime is a member, so it exists before the constructor body creates the object and is
// destroyed only after the destructor body has run.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() : runtime(std::make_shared<Platform::Engine::ManualClock>()) {
        Camera::SetScreenSize(800, 400);
        GameObject* object = GameObject::Create("Main Camera");
        object->SetTag(Camera::MainCameraTag);
        object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = object->AddComponent<Camera>();
        camera->SetFieldOfView(90.0f);
    }
    // The screen size is static and would leak into later tests, so the starting values from
    // Camera.cpp are put back.
    ~CameraTest() override { Camera::SetScreenSize(1500, 700); }

    Platform::Engine::Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToScreenOfAKnownPerspectiveCamera) {
    // 90 degrees vertical: at 10 units ahead the view is 20 high and 40 wide.
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, {400.0f, 200.0f, 10.0f}},
        {{20.0f, 10.0f, 0.0f}, {800.0f, 400.0f, 10.0f}},
        {{-10.0f, -5.0f, 0.0f}, {200.0f, 100.0f, 10.0f}},
        {{10.0f, 0.0f, 10.0f}, {500.0f, 200.0f, 20.0f}},
    };
    // Fourth case: the point is 20 ahead, so the half width is 40, viewport x is 0.5 + 0.5 * 10 /
    // 40 = 0.625, and 0.625 * 800 = 500. Going back needs the z of the screen point, since it
    // fixes the depth.
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "world to screen");
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "and back");
    }
    ExpectNear(camera->WorldToViewportPoint({20.0f, 10.0f, 0.0f}), {1.0f, 1.0f, 10.0f}, "viewport corner");
}

TEST_F(CameraTest, TurnedAndOrthographicCameras) {
    camera->GetTransform().SetRotation(Platform::Engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ExpectNear(camera->WorldToScreenPoint({5.0f, 0.0f, -10.0f}),
               {400.0f, 200.0f, 5.0f}, "looking along +x");

    camera->GetTransform().SetRotation(Platform::Engine::Quaternion::Identity());
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    // Half height 5 and aspect 2 give half width 10, so (10, 5) is the top right corner at any
    // depth; z is 30 + 10 = 40.
    ExpectNear(camera->WorldToScreenPoint({10.0f, 5.0f, 30.0f}), {800.0f, 400.0f, 40.0f}, "orthographic corner");
    const Ray ray = camera->ScreenPointToRay({800.0f, 400.0f, 0.0f});
    ExpectNear(ray.direction, {0.0f, 0.0f, 1.0f}, "orthographic rays run parallel");
    // The near distance of 0.3 is added to the camera's z: -10 + 0.3 = -9.7.
    ExpectNear(ray.origin, {10.0f, 5.0f, -9.7f}, "from the near plane");
}

TEST_F(CameraTest, ScreenPointRayPassesThroughThePoint) {
    const Vector3 world{3.0f, -2.0f, 5.0f};
    const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(world));
    const Vector3 toPoint = world - ray.origin;
    // A zero cross product also fits a ray pointing the opposite way, so the dot product below has
    // to be positive as well.
    ExpectNear(Vector3::Cross(ray.direction, toPoint.Normalized()), Vector3::Zero(), "on the ray");
    EXPECT_GT(Vector3::Dot(ray.direction, toPoint), 0.0f);
    // The origin lies on the near plane but off the axis, so its distance is slightly over 0.3,
    // about 0.309 here; the tolerance allows for that.
    EXPECT_NEAR(Vector3::Distance(ray.origin, camera->GetTransform().Position()), 0.3f, 0.2f);
}

TEST_F(CameraTest, MainCameraByTagAndTargetSize) {
    GameObject* other = GameObject::Create("Preview Camera");
    auto* preview = other->AddComponent<Camera>();
    preview->SetEnabled(false);
    // The second camera is both untagged and disabled, so it can't be the main one, and only the
    // search that includes disabled cameras counts it.
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_EQ(Camera::AllCameras(false).size(), 1u);
    EXPECT_EQ(Camera::AllCameras(true).size(), 2u);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);

    auto target = std::make_shared<RenderTexture>(512, 512, 0);
    preview->SetTargetTexture(target);
    EXPECT_EQ(preview->PixelWidth(), 512);
    // The square target replaces the 800 by 400 screen, whose aspect would be 2.
    EXPECT_FLOAT_EQ(preview->Aspect(), 1.0f);
}

TEST_F(CameraTest, RenderRaisesPipelineEventsAndClearsTheTarget) {
    int begun = 0;
    int ended = 0;
    const auto beginId = Camera::BeginCameraRendering.Subscribe([&](Camera& rendered) { begun += &rendered == camera; });
    const auto endId = Camera::EndCameraRendering.Subscribe([&](Camera& rendered) {
        // Counts only if the begin event came first, so the check on ended also proves the order.
        ended += &rendered == camera && begun == 1;
    });
    auto target = std::make_shared<RenderTexture>(4, 4, 24);
    camera->SetTargetTexture(target);
    camera->SetClearFlags(CameraClearFlags::SolidColor);
    camera->SetBackgroundColor({0.0f, 1.0f, 0.0f, 1.0f});
    camera->Render();
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(camera->RenderCount(), 1);
    EXPECT_EQ(target->GetPixel(2, 3), Color(0.0f, 1.0f, 0.0f, 1.0f));
    // The events are static and the handlers capture locals by reference, so they must be removed
    // before this test returns.
    Camera::BeginCameraRendering.Unsubscribe(beginId);
    Camera::EndCameraRendering.Unsubscribe(endId);
}

}  // namespace
}  // namespace Platform::Render
