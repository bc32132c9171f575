/*
 * Holds the math behind the map editor's camera: a pose is created around a centre and then
 * applied to a camera, while other helpers turn drags into angles, keep pitch within limits and
 * find where a ray meets the ground. The functions keep no state between calls; results go back by
 * value, through reference parameters or into the camera passed in. The ground is the plane at
 * height zero throughout.
 */
#include "gameplay/maps/editor/MapEditorCameraPose.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Quaternion.h"
#include "platform/render/Camera.h"

namespace Hobnook::Gameplay::MapEditor {

using Platform::Engine::Mathf;
using Platform::Engine::Quaternion;

MapEditorCameraPose::Pose MapEditorCameraPose::CreateDefaultFreeMovePose(bool previewSession) {
    return CreateDefaultFreeMovePose(Vector3::Zero(), previewSession);
}

// The second parameter is unnamed and unused, so preview and normal sessions get the same pose.
// Apart from the centre, the values are the defaults of Pose.
MapEditorCameraPose::Pose MapEditorCameraPose::CreateDefaultFreeMovePose(const Vector3& center, bool) {
    Pose pose;
    pose.CenterXZ = center;
    return pose;
}

void MapEditorCameraPose::ApplyToCamera(Platform::Render::Camera* camera, const Pose& pose) {
    if (camera == nullptr) {
        return;
    }
    camera->SetOrthographic(pose.Orthographic);
    if (!pose.Orthographic) {
        // A field of view of 1 or less, including an unset 0, is replaced by the default.
        camera->SetFieldOfView(pose.FieldOfView > 1.0f ? pose.FieldOfView : DefaultFieldOfView);
    }
    camera->GetTransform().SetRotation(Quaternion::Euler(pose.PitchDegrees, pose.YawDegrees, 0.0f));
    // The height comes from the pose, so the y of CenterXZ has no effect.
    camera->GetTransform().SetPosition(Vector3(pose.CenterXZ.x, pose.Height, pose.CenterXZ.z));
}

// Leaves rotation alone, and position too unless a height is given; x and z are kept even then. A
// usable field of view is not overwritten.
void MapEditorCameraPose::EnsurePerspective(Platform::Render::Camera* camera, std::optional<float> height) {
    if (camera == nullptr) {
        return;
    }
    camera->SetOrthographic(false);
    if (camera->FieldOfView() < 1.0f) {
        camera->SetFieldOfView(DefaultFieldOfView);
    }
    if (height) {
        const Vector3 at = camera->GetTransform().Position();
        camera->GetTransform().SetPosition(Vector3(at.x, *height, at.z));
    }
}

// Returns the middle of the bounding box, not the average: nodes at x 0, 0 and 9 give 4.5, not 3.
// Null and destroyed nodes are passed over, and with none left the result is the origin.
MapEditorCameraPose::Vector3 MapEditorCameraPose::ComputePlacedCenterXZ(
    const std::vector<Platform::Engine::GameObject*>& nodes) {
    bool any = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    float minZ = 0.0f;
    float maxZ = 0.0f;
    for (const Platform::Engine::GameObject* node : nodes) {
        if (node == nullptr || !node->IsAlive()) {
            continue;
        }
        const Vector3 at = node->GetTransform().Position();
        // The first live node sets all four bounds. Starting from the zeros instead would pull the
        // origin into the box: nodes at x 6 and 10 would give 5 rather than 8.
        minX = any ? std::min(minX, at.x) : at.x;
        maxX = any ? std::max(maxX, at.x) : at.x;
        minZ = any ? std::min(minZ, at.z) : at.z;
        maxZ = any ? std::max(maxZ, at.z) : at.z;
        any = true;
    }
    return any ? Vector3((minX + maxX) * 0.5f, 0.0f, (minZ + maxZ) * 0.5f) : Vector3::Zero();
}

// Changes pitch and yaw in place. A positive deltaY lowers the pitch, which is clamped, while yaw
// is not wrapped and can grow past 360.
void MapEditorCameraPose::ApplyRotationDrag(float deltaX, float deltaY, float& pitch, float& yaw,
                                            float sensitivity) {
    yaw += deltaX * sensitivity;
    pitch = Mathf::Clamp(pitch - deltaY * sensitivity, MinPitchDegrees, MaxPitchDegrees);
}

// Brings an angle into the range -180 to 180, both ends included. fmod keeps the sign of its
// input, hence the two corrections: 350 becomes -10 and -190 becomes 170.
float MapEditorCameraPose::NormalizePitchEuler(float angle) {
    float normalized = std::fmod(angle, 360.0f);
    if (normalized > 180.0f) {
        normalized -= 360.0f;
    }
    if (normalized < -180.0f) {
        normalized += 360.0f;
    }
    return normalized;
}

float MapEditorCameraPose::ClampPitchForPlaceDelete(float pitch) {
    return Mathf::Clamp(pitch, PlaceDeleteMinPitchDegrees, PlaceDeleteMaxPitchDegrees);
}

// The range is 15 to 85 degrees with a slack of 0.001 at both ends, so rounding does not reject a
// pitch that sits on a limit.
bool MapEditorCameraPose::IsPitchSafeForGroundRay(float pitch) { return pitch >= 14.999f && pitch <= 85.001f; }

// Casts a ray from the given height along the view direction. Height 0 gives false, because the
// distance must be greater than zero.
bool MapEditorCameraPose::PitchHitsGroundFromHeight(float pitch, float height, float yaw) {
    const Vector3 forward = Quaternion::Euler(pitch, yaw, 0.0f) * Vector3::Forward();
    return RayHitsGround(Platform::Engine::Ray(Vector3(0.0f, height, 0.0f), forward)).has_value();
}

bool MapEditorCameraPose::IsPerspective(const Platform::Render::Camera* camera) {
    return camera != nullptr && !camera->Orthographic();
}

bool MapEditorCameraPose::IsGodotLikeDefaultPitch(float pitch, float tolerance) {
    return std::fabs(pitch - DefaultPitchDegrees) <= tolerance;
}

bool MapEditorCameraPose::IsGodotLikePreviewHeight(float height, float tolerance) {
    return std::fabs(height - FreeMoveHeight) <= tolerance;
}

bool MapEditorCameraPose::IsGodotLikeFreeMoveHeight(float height, float tolerance) {
    return std::fabs(height - FreeMoveHeight) <= tolerance;
}

// The distance is minus the origin's height over the direction's y: from height 10 with y -0.5 it
// is 20. Rays that point away from the plane give a negative distance and no hit.
std::optional<MapEditorCameraPose::Vector3> MapEditorCameraPose::RayHitsGround(const Platform::Engine::Ray& ray) {
    const float facing = Vector3::Dot(Vector3::Up(), ray.direction);
    // A ray almost parallel to the ground would divide by nearly zero.
    if (Mathf::Approximately(facing, 0.0f)) {
        return std::nullopt;
    }
    const float distance = -Vector3::Dot(Vector3::Up(), ray.origin) / facing;
    // Written as a negated comparison so that a NaN distance is rejected as well.
    if (!(distance > 0.0f)) {
        return std::nullopt;
    }
    return ray.origin + ray.direction * distance;
}

// Halves go to the even quarter turn: 45 gives 0, 135 gives 180 and 225 gives 180 too. The result
// is not wrapped, so 350 gives 360.
float MapEditorCameraPose::QuantizeYaw(float yawDegrees) { return Mathf::RoundHalfToEven(yawDegrees / 90.0f) * 90.0f; }

}  // namespace Hobnook::Gameplay::MapEditor
