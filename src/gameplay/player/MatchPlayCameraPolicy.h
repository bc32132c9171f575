#pragma once

namespace Hobnook::Gameplay::Cameras {

// The match's camera framing and the rules that decide when a scene's
// camera must get (or be repaired into) a follow camera.
class MatchPlayCameraPolicy {
public:
    static constexpr float Height = 6.0f;
    static constexpr float SmoothSpeed = 5.0f;
    static constexpr float OffsetX = 0.0f;
    static constexpr float OffsetY = 0.0f;
    static constexpr float OffsetZ = -4.0f;
    static constexpr float PitchDegrees = 45.0f;
    static constexpr float YawDegrees = 0.0f;
    static constexpr float OrthographicSize = 6.5f;

    // A perspective camera standing far back and high up: a scene's static
    // overview, not a match camera.
    static bool LooksLikeStaticGymOverview(bool orthographic, float worldY, float worldZ);
    static bool ShouldInstallOrRepair(bool hasUsableFollowCameraComponent, bool orthographic, float worldY,
                                      float worldZ);
    static bool ShouldApplyGodotFraming(bool installedNewComponent, bool staticGymOverview);
    static bool NeedsFollowCameraComponent(bool hasUsableFollowCameraComponent);
};

}  // namespace Hobnook::Gameplay::Cameras
