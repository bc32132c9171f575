/*
 * Works out a preview object's pose from its rest pose, its index and the elapsed time alone, so
 * moments can be asked for in any order. PoseAt blends from StartPose to the rest pose. Position
 * follows a cubic ease-out, and scale follows the same curve plus a sine bump that fades out at
 * landing.
 */
#include "ui/screens/maps/editor/PreviewBuildAnimationMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace HN::UI::Screens {

float PreviewBuildAnimationMath::TotalSeconds(int objectCount) {
    if (objectCount <= 0) {
        return 0.0f;
    }
    return static_cast<float>(objectCount - 1) * StaggerSeconds + ObjectSeconds;
}

PreviewBuildAnimationMath::Pose PreviewBuildAnimationMath::StartPose(const Vector3& restPosition,
                                                                     const Vector3& restScale, const Vector3& up) {
    return {restPosition + up * DropHeight, restScale * StartScaleFactor};
}

PreviewBuildAnimationMath::Pose PreviewBuildAnimationMath::PoseAt(const Vector3& restPosition,
                                                                  const Vector3& restScale, const Vector3& up,
                                                                  int index, float elapsedSeconds) {
    const Pose start = StartPose(restPosition, restScale, up);
    const float p = (elapsedSeconds - StaggerSeconds * static_cast<float>(index)) / ObjectSeconds;
    // Written as a negation so that a NaN time also gives the start pose.
    if (!(p > 0.0f)) {
        return start;
    }
    const float t = std::min(p, 1.0f);
    const float rest = 1.0f - t;
    const float eased = 1.0f - rest * rest * rest;
    // Halfway (t = 0.5) eased is 0.875 and bounce 0.955; at t = 0.75 bounce is about 1.013, the
    // overshoot. At t = 1 rest is 0, so it ends on exactly 1.
    const float bounce = eased + rest * std::sin(std::numbers::pi_v<float> * t) * BounceAmplitude;
    return {start.position + (restPosition - start.position) * eased,
            start.scale + (restScale - start.scale) * bounce};
}

}  // namespace HN::UI::Screens
