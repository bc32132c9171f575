#pragma once

#include "platform/engine/Vector3.h"

namespace HN::UI::Screens {

// The build animation of a read-only map preview: the objects drop into
// place one after another, growing from a twentieth of their size with a
// small bounce in scale. Pure.
class PreviewBuildAnimationMath {
public:
    using Vector3 = Platform::Engine::Vector3;

    static constexpr float DropHeight = 3.5f;
    static constexpr float StartScaleFactor = 0.05f;
    static constexpr float StaggerSeconds = 0.035f;
    static constexpr float ObjectSeconds = 0.42f;
    static constexpr float BounceAmplitude = 0.16f;

    struct Pose {
        Vector3 position;
        Vector3 scale;
    };

    // (n - 1) * stagger + one object's time; 0 for no object.
    static float TotalSeconds(int objectCount);
    // Where object index stands elapsed seconds into the animation; up is
    // the up direction in the object's parent space.
    static Pose PoseAt(const Vector3& restPosition, const Vector3& restScale, const Vector3& up, int index,
                       float elapsedSeconds);
    static Pose StartPose(const Vector3& restPosition, const Vector3& restScale, const Vector3& up);
};

}  // namespace HN::UI::Screens
