/*
 * Tests the follow camera together with the policy and the ensure step that install, repair and
 * frame the match camera. Camera scenarios run in a CameraScene, which puts the preferences in
 * place before a camera is added, because the component reads them as it wakes. The tests then
 * call Follow with chosen time steps, so no result depends on real frame time. Expected values are
 * worked out from the camera's default fields: height 6, offset z -4, speed 5 and orthographic
 * size 6.5.
 */
#include "gameplay/player/FollowCamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "gameplay/player/MatchPlayCameraEnsure.h"
#include "gameplay/player/MatchPlayCameraPolicy.h"
#include "gameplay/player/PlayerFeelHooks.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Random.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::Cameras {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Engine::Vector3;
using Platform::Render::Camera;

// A scene of its own with the player's preferences in memory.
class CameraScene {
public:
    CameraScene(float zoom = 1.0f, const std::string& mode = "orthogonal") : runtime(clock) {
        preferences->SetFloat(FollowCamera::ZoomPrefKey, zoom);
        preferences->SetString(FollowCamera::ModePrefKey, mode);
        Platform::Engine::Preferences::SetStore(preferences);
        // A fixed seed makes the random shake offsets the same on each run.
        Platform::Engine::Random::SetSeed(7);
    }
    // The preference store is global, so an empty one replaces this scene's store and its zoom and
    // mode do not reach the next test.
    ~CameraScene() { Platform::Engine::Preferences::SetStore(std::make_shared<Platform::Engine::MemoryPreferenceStore>()); }

    Camera* AddCamera(const std::string& name = "Main Camera", bool tagged = true) {
        GameObject* object = GameObject::Create(name);
        if (tagged) {
            object->SetTag(Camera::MainCameraTag);
        }
        return object->AddComponent<Camera>();
    }
    // Both components share one object, since Bootstrap finds its lens with GetComponent on its
    // own object.
    FollowCamera* AddFollowCamera() { return AddCamera()->GetGameObject().AddComponent<FollowCamera>(); }
    Platform::Engine::Transform* AddTarget(const Vector3& position) {
        GameObject* object = GameObject::Create("Target");
        object->GetTransform().SetPosition(position);
        return &object->GetTransform();
    }

    std::shared_ptr<Platform::Engine::MemoryPreferenceStore> preferences =
        std::make_shared<Platform::Engine::MemoryPreferenceStore>();
    // Must stay declared above the runtime: members are initialised in declaration order, and the
    // runtime is constructed from this clock.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime;
};

TEST(FollowCamera, FollowsWithASmoothingRateThatSnapsAtLowFrameRates) {
    struct Case {
        float framesPerSecond;
        float covered;
    };
    // The covered share is 5 / framesPerSecond, clamped to 1: 5/60 is 1/12, 5/10 is 0.5, 5/5 is
    // exactly 1, and 5/2 = 2.5 is cut to 1.
    const Case cases[] = {{60.0f, 1.0f / 12.0f}, {10.0f, 0.5f}, {5.0f, 1.0f}, {2.0f, 1.0f}};
    for (const Case& c : cases) {
        CameraScene scene;
        FollowCamera* follow = scene.AddFollowCamera();
        Platform::Engine::Transform* target = scene.AddTarget(Vector3(1.0f, 0.0f, 2.0f));
        follow->SetTarget(target);
        // Target (1, 0, 2) plus height 6 plus offset z -4.
        EXPECT_EQ(follow->GetTransform().Position(), Vector3(1.0f, 6.0f, -2.0f)) << "jumps to the target at once";
        // The goal moves 12 units along x only, so at 10 frames per second one step should bring
        // the camera to x = 1 + 12 * 0.5 = 7.
        target->SetPosition(Vector3(13.0f, 0.0f, 2.0f));
        follow->Follow(1.0f / c.framesPerSecond);
        EXPECT_NEAR(follow->GetTransform().Position().x, 1.0f + 12.0f * c.covered, 1e-4f) << c.framesPerSecond;
        EXPECT_NEAR(follow->GetTransform().EulerAngles().x, 45.0f, 1e-3f);
    }
}

TEST(FollowCamera, ADestroyedTargetIsLetGoAndTheCameraStaysWhereItWas) {
    CameraScene scene;
    FollowCamera* follow = scene.AddFollowCamera();
    Platform::Engine::Transform* target = scene.AddTarget(Vector3(1.0f, 0.0f, 2.0f));
    follow->SetTarget(target);
    const Vector3 before = follow->GetTransform().Position();
    // A despawned player goes with its object while the camera still follows it.
    Platform::Engine::Object::DestroyImmediate(&target->GetGameObject());
    // The raw target pointer must not be used from here on; the camera's handle is what reports
    // the loss, as null.
    EXPECT_EQ(follow->FollowTarget(), nullptr);
    // With no target Follow returns before it writes a position, so the camera does not glide to
    // the world origin that DesiredPosition would fall back to.
    follow->Follow(1.0f / 60.0f);
    EXPECT_EQ(follow->GetTransform().Position(), before);
}

TEST(FollowCamera, ZoomAndModeComeFromThePreferences) {
    struct Case {
        float zoom;
        std::string mode;
        bool orthographic;
        float size;
        float fieldOfView;
        float nearClip;
        bool warned;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Sizes are 6.5 * zoom and fields of view 75 * zoom, so 1.5 gives 9.75 and 112.5. Zoom 0 is
    // raised to 0.01 and gives 0.065, and a zoom that is not a number counts as 1. The unknown
    // mode keeps the orthographic lens and logs a warning. A value of -1 marks the figure that is
    // not checked for that projection.
    const Case cases[] = {
        {1.5f, "orthogonal", true, 9.75f, -1.0f, -20.0f, false},
        {1.5f, "perspective", false, -1.0f, 112.5f, 0.3f, false},
        {0.0f, "orthogonal", true, 0.065f, -1.0f, -20.0f, false},
        {1.0f, "sideways", true, 6.5f, -1.0f, -20.0f, true},
        {nan, "orthogonal", true, 6.5f, -1.0f, -20.0f, false},
    };
    for (const Case& c : cases) {
        CameraScene scene(c.zoom, c.mode);
        // Capturing has to start before the camera is added, because the warning is logged while
        // the component wakes.
        LogCapture log;
        FollowCamera* follow = scene.AddFollowCamera();
        const Camera& camera = *follow->camera;
        const std::string label = std::to_string(c.zoom) + " " + c.mode;
        EXPECT_EQ(camera.Orthographic(), c.orthographic) << label;
        if (c.orthographic) {
            EXPECT_NEAR(camera.OrthographicSize(), c.size, 1e-4f) << label;
        } else {
            EXPECT_NEAR(camera.FieldOfView(), c.fieldOfView, 1e-4f) << label;
        }
        EXPECT_FLOAT_EQ(camera.NearClipPlane(), c.nearClip) << label;
        EXPECT_EQ(log.Contains("[FollowCamera] Unknown camera mode 'sideways', ignoring.", LogLevel::Warning),
                  c.warned)
            << label;
    }

    CameraScene scene;
    FollowCamera* follow = scene.AddFollowCamera();
    follow->ApplyZoomMultiplier(2.0f);
    EXPECT_FLOAT_EQ(follow->camera->OrthographicSize(), 13.0f);
    follow->ApplyCameraMode("perspective");
    // The zoom of 2 survives the change of projection: 75 * 2 = 150.
    EXPECT_FLOAT_EQ(follow->camera->FieldOfView(), 150.0f);
    EXPECT_EQ(scene.preferences->GetFloat(FollowCamera::ZoomPrefKey, 0.0f), 1.0f) << "the settings are not written";
}

TEST(FollowCamera, ASteppedShakeStaysWithinItsIntensityAndReturnsToRest) {
    struct Case {
        float duration;
        float total;
    };
    // Four steps of 0.05 s and one of the same length back to rest make 0.25 s. A duration of 0 is
    // raised to 0.01 s, and 0.01 * 5/4 = 0.0125 s.
    const Case cases[] = {{0.2f, 0.25f}, {0.0f, 0.0125f}};
    for (const Case& c : cases) {
        CameraScene scene;
        FollowCamera* follow = scene.AddFollowCamera();
        follow->SetTarget(scene.AddTarget(Vector3::Zero()));
        const Vector3 rest = follow->GetTransform().Position();
        const Vector3 right = follow->GetTransform().Right();
        const Vector3 up = follow->GetTransform().Up();
        follow->ApplyShake(0.3f, c.duration, false);
        const float dt = 0.001f;
        float elapsed = 0.0f;
        float largest = 0.0f;
        // The limit on elapsed time ends the loop even if a shake never finishes, and the duration
        // check below then fails.
        while (follow->IsShaking() && elapsed < 1.0f) {
            follow->Follow(dt);
            elapsed += dt;
            const Vector3 offset = follow->ShakeOffset();
            // Each axis is checked separately because the random extent applies per axis. Easing
            // between two points within the limits also stays within them.
            EXPECT_LE(std::abs(Vector3::Dot(offset, right)), 0.3f + 1e-5f);
            EXPECT_LE(std::abs(Vector3::Dot(offset, up)), 0.3f + 1e-5f);
            largest = std::max(largest, offset.Magnitude());
        }
        EXPECT_NEAR(elapsed, c.total, 2.0f * dt) << "duration " << c.duration;
        EXPECT_GT(largest, 0.0f);
        EXPECT_EQ(follow->ShakeOffset(), Vector3::Zero());
        // Each of these steps leaves 11/12 of the remaining distance, so after 120 of them only
        // about 0.00003 of it is left.
        for (int i = 0; i < 120; ++i) {
            follow->Follow(1.0f / 60.0f);
        }
        EXPECT_LT((follow->GetTransform().Position() - rest).Magnitude(), 1e-3f) << "back at rest";
    }

    CameraScene scene;
    FollowCamera* follow = scene.AddFollowCamera();
    const Vector3 start = follow->GetTransform().Position();
    follow->ApplyShake(0.5f, 1.0f, true);
    // Only 0.3 s of the 1 s shake passes, so it is still running and its offset should not be
    // zero.
    for (int i = 0; i < 30; ++i) {
        follow->Follow(0.01f);
    }
    EXPECT_GT(follow->ShakeOffset().Magnitude(), 0.0f);
    EXPECT_EQ(follow->GetTransform().Position(), start) << "a shake does not move an untargeted camera";
}

TEST(FollowCamera, ANewShakeTakesTheRunningOffsetOutFirst) {
    CameraScene scene;
    FollowCamera* follow = scene.AddFollowCamera();
    follow->SetTarget(scene.AddTarget(Vector3::Zero()));
    follow->ApplyShake(0.3f, 0.2f, false);
    // 30 steps of 0.003 s make 0.09 s. That is 0.04 s into the second 0.05 s segment, between two
    // random points, so there is an offset to take out.
    for (int i = 0; i < 30; ++i) {
        follow->Follow(0.003f);
    }
    const Vector3 offset = follow->ShakeOffset();
    ASSERT_GT(offset.Magnitude(), 0.0f);
    const Vector3 shaken = follow->GetTransform().Position();
    follow->ApplyShake(0.3f, 0.2f, false);
    // The new shake's first segment starts from zero, so no offset shows until the next Follow.
    EXPECT_EQ(follow->ShakeOffset(), Vector3::Zero());
    EXPECT_LT((follow->GetTransform().Position() - (shaken - offset)).Magnitude(), 1e-6f);
}

// Keeps the camera shake a follow camera offers through the player's feel port.
class ShakeTaker : public Player::PlayerFeelHooks {
public:
    CameraShake shake;
    int offers = 0;

    ShakeTaker() { Player::PlayerFeelHooks::Install(this); }
    // The installed hook is a raw pointer to this object, so it has to be removed before the
    // object goes.
    ~ShakeTaker() override { Player::PlayerFeelHooks::Install(nullptr); }

    void OfferCameraShake(CameraShake offered) override {
        shake = std::move(offered);
        ++offers;
    }
};

TEST(FollowCamera, TheEffectsLayerShakesTheLiveFollowCamera) {
    // Must exist before the camera is added, since Awake makes its offer as the component is
    // created.
    ShakeTaker feel;
    CameraScene scene;
    FollowCamera* follow = scene.AddFollowCamera();
    ASSERT_EQ(feel.offers, 1) << "a camera that wakes offers its shake through the port";
    ASSERT_TRUE(feel.shake);
    // Calls the stored callback as the effects layer would; it reaches the camera through
    // FollowCamera::Instance.
    feel.shake(0.3f, 0.2f, false);
    EXPECT_TRUE(follow->IsShaking());
}

TEST(MatchPlayCameraPolicy, StaticOverviewsAndRepairs) {
    struct Case {
        bool usable, orthographic;
        float y, z;
        bool overview, repair;
    };
    // A static overview here is a perspective camera that is both high and far back: height 12
    // with z -8 still counts, while height 11.9 or z -5 does not, nor does an orthographic lens.
    // The last case shows that a camera that is not usable needs repair even though it is no
    // overview.
    const Case cases[] = {
        {true, false, 14.0f, -10.0f, true, true}, {true, false, 14.0f, -5.0f, false, false},
        {true, true, 14.0f, -10.0f, false, false}, {true, false, 11.9f, -10.0f, false, false},
        {true, false, 12.0f, -8.0f, true, true},   {false, true, 0.0f, 0.0f, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchPlayCameraPolicy::LooksLikeStaticGymOverview(c.orthographic, c.y, c.z), c.overview)
            << c.y << " " << c.z;
        EXPECT_EQ(MatchPlayCameraPolicy::ShouldInstallOrRepair(c.usable, c.orthographic, c.y, c.z), c.repair)
            << c.usable << " " << c.y << " " << c.z;
    }
    EXPECT_TRUE(MatchPlayCameraPolicy::ShouldApplyGodotFraming(true, false));
    EXPECT_FALSE(MatchPlayCameraPolicy::ShouldApplyGodotFraming(false, false));
}

TEST(MatchPlayCameraEnsure, InstallsRepairsAndFramesTheMainCamera) {
    {
        CameraScene scene;
        LogCapture log;
        Camera* camera = scene.AddCamera();
        // Position and projection both start out wrong for a match, so the checks below can pass
        // only if Ensure changes them.
        camera->GetTransform().SetPosition(Vector3(3.0f, 20.0f, 7.0f));
        camera->SetOrthographic(false);
        FollowCamera* follow = MatchPlayCameraEnsure::Ensure();
        ASSERT_NE(follow, nullptr);
        EXPECT_EQ(follow->GetGameObject().GetComponent<Camera>(), camera);
        EXPECT_TRUE(camera->Orthographic());
        EXPECT_FLOAT_EQ(camera->OrthographicSize(), 6.5f);
        EXPECT_EQ(camera->GetTransform().Position(), Vector3(0.0f, 6.0f, -4.0f)) << "the rest pose of the match";
        EXPECT_TRUE(log.Contains("[MatchPlayCameraEnsure] Installed FollowCamera on 'Main Camera' (scene lacked "
                                 "match follow \xE2\x80\x94 was static overview)."));
        // Ensure can be called repeatedly: it returns the component already there and does not add
        // another.
        EXPECT_EQ(MatchPlayCameraEnsure::Ensure(), follow) << "the second call finds it";
    }
    struct Overview {
        float z;
        float heightAfter;
    };
    // At z -10 the camera passes for a static overview, so its height goes back to the policy's 6.
    // At z -5 it does not, and the custom height of 9 is kept.
    for (const Overview& c : {Overview{-10.0f, 6.0f}, Overview{-5.0f, 9.0f}}) {
        CameraScene scene;
        FollowCamera* follow = scene.AddFollowCamera();
        follow->height = 9.0f;
        // The overview check rejects an orthographic lens, so without this line neither case would
        // count as an overview.
        follow->camera->SetOrthographic(false);
        follow->GetTransform().SetPosition(Vector3(0.0f, 14.0f, c.z));
        LogCapture log;
        EXPECT_EQ(MatchPlayCameraEnsure::Ensure(), follow);
        EXPECT_FLOAT_EQ(follow->height, c.heightAfter) << "z " << c.z;
        EXPECT_FALSE(log.Contains("[MatchPlayCameraEnsure]")) << "z " << c.z;
    }
    {
        CameraScene scene;
        FollowCamera* follow = scene.AddFollowCamera();
        // The component and its object are switched off separately, and Ensure has to undo both.
        follow->camera->SetEnabled(false);
        follow->GetGameObject().SetActive(false);
        LogCapture log;
        EXPECT_EQ(MatchPlayCameraEnsure::Ensure(), follow);
        EXPECT_TRUE(follow->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(follow->camera->Enabled());
        EXPECT_TRUE(log.Contains("[MatchPlayCameraEnsure] Re-enabled FollowCamera on 'Main Camera'."));
        EXPECT_EQ(FollowCamera::Instance(), follow);
    }
    {
        CameraScene scene;
        LogCapture log;
        Camera* untagged = scene.AddCamera("Overview", false);
        EXPECT_EQ(MatchPlayCameraEnsure::ResolveMainCamera(true), untagged) << "the first camera found";
        // Leaves the scene without a camera, the case in which Ensure returns null and logs a
        // warning.
        Platform::Engine::Object::DestroyImmediate(&untagged->GetGameObject());
        EXPECT_EQ(MatchPlayCameraEnsure::Ensure(), nullptr);
        EXPECT_TRUE(log.Contains("[MatchPlayCameraEnsure] No Camera found \xE2\x80\x94 cannot install FollowCamera.",
                                 LogLevel::Warning));
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Cameras
