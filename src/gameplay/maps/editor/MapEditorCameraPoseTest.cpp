/*
 * Pins down the pose rules the map editor camera relies on: the field-of-view fallback, the pitch
 * limits, angle wrapping and rounding, and the ground hit of a ray. The camera test creates its
 * own runtime and one camera that all its cases reuse in turn; the other tests call static
 * functions on plain numbers and need no scene.
 */
#include "gameplay/maps/editor/MapEditorCameraPose.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Platform::Engine::Ray;
using Vector3 = MapEditorCameraPose::Vector3;

TEST(MapEditorCameraPose, AFieldOfViewBelowOneBecomesTheDefault) {
    Platform::Engine::Runtime runtime;
    auto* camera = Platform::Engine::GameObject::Create("Cam")->AddComponent<Platform::Render::Camera>();
    struct Case {
        float fov;
        float applied;
    };
    // A field of view of exactly 1 also falls back to 75; 40 is kept as given.
    for (const Case c : {Case{0.0f, 75.0f}, Case{0.5f, 75.0f}, Case{1.0f, 75.0f}, Case{40.0f, 40.0f}}) {
        MapEditorCameraPose::Pose pose = MapEditorCameraPose::CreateDefaultFreeMovePose(Vector3(3, 7, -2));
        pose.FieldOfView = c.fov;
        MapEditorCameraPose::ApplyToCamera(camera, pose);
        EXPECT_FLOAT_EQ(camera->FieldOfView(), c.applied) << c.fov;
        EXPECT_EQ(camera->GetTransform().Position(), Vector3(3, 10, -2)) << "height replaces y";
        EXPECT_NEAR(camera->GetTransform().EulerAngles().x, 50.0f, 1e-3f);
    }
    // Both settings are spoiled first, so the call has to repair projection and field of view
    // together while also setting the height.
    camera->SetFieldOfView(0.0f);
    camera->SetOrthographic(true);
    MapEditorCameraPose::EnsurePerspective(camera, 4.0f);
    EXPECT_FALSE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->FieldOfView(), 75.0f);
    EXPECT_FLOAT_EQ(camera->GetTransform().Position().y, 4.0f);
}

TEST(MapEditorCameraPose, RotationDragsStopAtThePitchLimits) {
    struct Case {
        float dy;
        float pitch;
    };
    // At the default sensitivity of 0.3 a drag of 10 turns by 3 degrees: pitch drops from 50 to 47
    // and yaw rises to 3. The huge drags stop at 89 and -10.
    for (const Case c : {Case{-10000.0f, 89.0f}, Case{10000.0f, -10.0f}, Case{10.0f, 47.0f}}) {
        float pitch = 50.0f;
        float yaw = 0.0f;
        MapEditorCameraPose::ApplyRotationDrag(10.0f, c.dy, pitch, yaw);
        EXPECT_FLOAT_EQ(pitch, c.pitch) << c.dy;
        EXPECT_FLOAT_EQ(yaw, 3.0f);
    }
    EXPECT_FLOAT_EQ(MapEditorCameraPose::ClampPitchForPlaceDelete(5.0f), 15.0f);
    EXPECT_FLOAT_EQ(MapEditorCameraPose::ClampPitchForPlaceDelete(60.0f), 60.0f);
    EXPECT_FLOAT_EQ(MapEditorCameraPose::ClampPitchForPlaceDelete(89.0f), 85.0f);
}

TEST(MapEditorCameraPose, AnglesAndHeadings) {
    struct Case {
        float in;
        float out;
    };
    // Angles move by a full turn: 350 - 360 = -10 and -200 + 360 = 160, while 180 itself stays.
    for (const Case c : {Case{350.0f, -10.0f}, Case{180.0f, 180.0f}, Case{-200.0f, 160.0f}, Case{45.0f, 45.0f}}) {
        EXPECT_FLOAT_EQ(MapEditorCameraPose::NormalizePitchEuler(c.in), c.out) << c.in;
    }
    for (const Case c : {Case{45.0f, 0.0f}, Case{135.0f, 180.0f}, Case{-100.0f, -90.0f}, Case{271.0f, 270.0f}}) {
        EXPECT_FLOAT_EQ(MapEditorCameraPose::QuantizeYaw(c.in), c.out) << c.in;
    }
}

TEST(MapEditorCameraPose, OnlyARayGoingDownMeetsTheGround) {
    // The ray falls 10 while it advances 10, hence z = 10.
    const auto hit = MapEditorCameraPose::RayHitsGround(Ray(Vector3(0, 10, 0), Vector3(0, -1, 1)));
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->z, 10.0f, 1e-4f);
    EXPECT_FALSE(MapEditorCameraPose::RayHitsGround(Ray(Vector3(0, 10, 0), Vector3(0, 0, 1))).has_value());
    EXPECT_FALSE(MapEditorCameraPose::RayHitsGround(Ray(Vector3(0, 10, 0), Vector3(0, 1, 1))).has_value());
    EXPECT_TRUE(MapEditorCameraPose::PitchHitsGroundFromHeight(15.0f, 10.0f, 0.0f));
    EXPECT_FALSE(MapEditorCameraPose::PitchHitsGroundFromHeight(-10.0f, 10.0f, 0.0f));
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
