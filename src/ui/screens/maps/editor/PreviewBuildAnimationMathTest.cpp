/*
 * Checks the length of the build animation and its poses before, during and after an object's
 * drop. The sample object rests at height 0 with a y scale of 2, so its start pose reads as height
 * 3.5 and y scale 0.1.
 */
#include "ui/screens/maps/editor/PreviewBuildAnimationMath.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Math = PreviewBuildAnimationMath;
using Platform::Engine::Vector3;

const Vector3 Up{0.0f, 1.0f, 0.0f};
const Vector3 Rest{2.0f, 0.0f, -1.0f};
const Vector3 Size{1.0f, 2.0f, 1.0f};

TEST(PreviewBuildAnimationMath, TwentyObjectsTakeTheirStaggeredTime) {
    EXPECT_FLOAT_EQ(Math::TotalSeconds(20), 19 * 0.035f + 0.42f);
    // 19 gaps of 0.035 s make 0.665 s, and the last object's own 0.42 s brings it to 1.085 s.
    EXPECT_NEAR(Math::TotalSeconds(20), 1.085f, 1e-5f);
    EXPECT_FLOAT_EQ(Math::TotalSeconds(1), 0.42f);
    EXPECT_FLOAT_EQ(Math::TotalSeconds(0), 0.0f);
}

TEST(PreviewBuildAnimationMath, ObjectsWaitRaisedAndSmallThenLandAtRest) {
    const Math::Pose waiting = Math::PoseAt(Rest, Size, Up, 3, 0.1f);  // starts at 0.105 s
    EXPECT_FLOAT_EQ(waiting.position.y, 3.5f);
    EXPECT_FLOAT_EQ(waiting.scale.y, 0.1f);

    const Math::Pose landed = Math::PoseAt(Rest, Size, Up, 0, 0.42f);
    EXPECT_FLOAT_EQ(landed.position.x, Rest.x);
    EXPECT_FLOAT_EQ(landed.position.y, Rest.y);
    EXPECT_FLOAT_EQ(landed.scale.y, Size.y);

    // On the way the scale overshoots its rest size a little.
    float largest = 0.0f;
    // Steps of 0.01 s are fine enough to meet the peak, which is near 2.02 for this size.
    for (float t = 0.0f; t <= 0.42f; t += 0.01f) {
        largest = std::max(largest, Math::PoseAt(Rest, Size, Up, 0, t).scale.y);
    }
    EXPECT_GT(largest, Size.y);
    EXPECT_LT(largest, Size.y * 1.2f);
}

}  // namespace
}  // namespace HN::UI::Screens
