#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class GameObject;
}
namespace Platform::Render {
class Camera;
}

namespace Hobnook::Gameplay::MapEditor {

// The map editor camera's defaults, limits and pose operations: a perspective
// camera pitched 50 degrees down from a height of 10, turned freely between
// -10 and 89 degrees of pitch, and kept between 15 and 85 while placing or
// deleting so that the pointer's ray always meets the ground.
class MapEditorCameraPose {
public:
    using Vector3 = Platform::Engine::Vector3;

    static constexpr float DefaultPitchDegrees = 50.0f;
    static constexpr float DefaultYawDegrees = 0.0f;
    static constexpr float FreeMoveHeight = 10.0f;
    static constexpr float MinPitchDegrees = -10.0f;
    static constexpr float MaxPitchDegrees = 89.0f;
    static constexpr float PlaceDeleteMinPitchDegrees = 15.0f;
    static constexpr float PlaceDeleteMaxPitchDegrees = 85.0f;
    static constexpr float RotationSensitivity = 0.3f;
    static constexpr float RotationSmoothing = 8.0f;
    static constexpr float DefaultFieldOfView = 75.0f;

    struct Pose {
        bool Orthographic = false;
        float PitchDegrees = DefaultPitchDegrees;
        float YawDegrees = DefaultYawDegrees;
        float Height = FreeMoveHeight;
        float FieldOfView = DefaultFieldOfView;
        Vector3 CenterXZ{0.0f, 0.0f, 0.0f};
    };

    static Pose CreateDefaultFreeMovePose(bool previewSession = false);
    static Pose CreateDefaultFreeMovePose(const Vector3& center, bool previewSession = false);
    static void ApplyToCamera(Platform::Render::Camera* camera, const Pose& pose);
    static void EnsurePerspective(Platform::Render::Camera* camera, std::optional<float> height = std::nullopt);
    // The middle of the horizontal rectangle around the live objects; zero without any.
    static Vector3 ComputePlacedCenterXZ(const std::vector<Platform::Engine::GameObject*>& nodes);
    static void ApplyRotationDrag(float deltaX, float deltaY, float& pitch, float& yaw,
                                  float sensitivity = RotationSensitivity);
    static float NormalizePitchEuler(float angle);
    static float ClampPitchForPlaceDelete(float pitch);
    static bool IsPitchSafeForGroundRay(float pitch);
    static bool PitchHitsGroundFromHeight(float pitch, float height, float yaw);
    static bool IsPerspective(const Platform::Render::Camera* camera);
    static bool IsGodotLikeDefaultPitch(float pitch, float tolerance);
    static bool IsGodotLikePreviewHeight(float height, float tolerance);
    static bool IsGodotLikeFreeMoveHeight(float height, float tolerance);

    // Where a ray meets the ground plane y = 0 in front of its origin.
    static std::optional<Vector3> RayHitsGround(const Platform::Engine::Ray& ray);
    // A heading rounded to the nearest quarter turn (ties to even): 45 gives 0, 135 gives 180.
    static float QuantizeYaw(float yawDegrees);
};

}  // namespace Hobnook::Gameplay::MapEditor
