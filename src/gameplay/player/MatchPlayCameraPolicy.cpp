/*
 * These are pure rules on flags and coordinates, with no access to the scene, and the install rule
 * builds on the overview rule.
 */
#include "gameplay/player/MatchPlayCameraPolicy.h"

namespace Hobnook::Gameplay::Cameras {

bool MatchPlayCameraPolicy::LooksLikeStaticGymOverview(bool orthographic, float worldY, float worldZ) {
    // Both limits are inclusive: a perspective camera at height 12 and z -8 is an overview, while
    // one at height 6 and z -4 fails both.
    return worldZ <= -8.0f && worldY >= 12.0f && !orthographic;
}

bool MatchPlayCameraPolicy::ShouldInstallOrRepair(bool hasUsableFollowCameraComponent, bool orthographic,
                                                  float worldY, float worldZ) {
    if (!hasUsableFollowCameraComponent) {
        return true;
    }
    return LooksLikeStaticGymOverview(orthographic, worldY, worldZ);
}

bool MatchPlayCameraPolicy::ShouldApplyGodotFraming(bool installedNewComponent, bool staticGymOverview) {
    return installedNewComponent || staticGymOverview;
}

bool MatchPlayCameraPolicy::NeedsFollowCameraComponent(bool hasUsableFollowCameraComponent) {
    return !hasUsableFollowCameraComponent;
}

}  // namespace Hobnook::Gameplay::Cameras
