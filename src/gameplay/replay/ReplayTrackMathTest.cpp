/*
 * Checks the yaw turn across the 0/360 seam and the pose before, between, on and after the samples
 * of a two-sample track.
 */
#include "gameplay/replay/ReplayTrackMath.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Replay {
namespace {

using Platform::Engine::Vector3;

TEST(ReplayTrackMathTest, TheTurnBetweenTwoYawsIsTheShortOne) {
    struct Case {
        float from;
        float to;
        float delta;
    };
    // 0 to 180 shows that the half turn stays positive. 720 to 1 covers more than one full turn:
    // -719 leaves -359 after fmod, and adding 360 gives 1.
    for (const Case& c : {Case{350.0f, 10.0f, 20.0f}, Case{10.0f, 350.0f, -20.0f}, Case{0.0f, 180.0f, 180.0f},
                          Case{90.0f, 90.0f, 0.0f}, Case{-30.0f, 30.0f, 60.0f}, Case{720.0f, 1.0f, 1.0f}}) {
        EXPECT_NEAR(ReplayTrackMath::ShortestYawDelta(c.from, c.to), c.delta, 1e-4f) << c.from << " -> " << c.to;
    }
}

TEST(ReplayTrackMathTest, APoseHoldsOutsideTheSamplesAndBlendsBetweenThem) {
    const std::vector<ReplayTrackSample> track = {{1000.0f, Vector3(0.0f, 0.0f, 0.0f), 350.0f},
                                                  {2000.0f, Vector3(2.0f, 0.0f, 4.0f), 10.0f}};
    const ReplayTrackMath::Pose before = ReplayTrackMath::PoseAt(track, 0.0f);
    EXPECT_EQ(before.Position, Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(before.Yaw, 350.0f);
    const ReplayTrackMath::Pose after = ReplayTrackMath::PoseAt(track, 9000.0f);
    EXPECT_EQ(after.Position, Vector3(2.0f, 0.0f, 4.0f));
    EXPECT_FLOAT_EQ(after.Yaw, 10.0f);
    const ReplayTrackMath::Pose half = ReplayTrackMath::PoseAt(track, 1500.0f);
    EXPECT_EQ(half.Position, Vector3(1.0f, 0.0f, 2.0f));
    // The blend is 0.5 and the turn from 350 to 10 is 20, so the yaw is 350 + 10 = 360; PoseAt
    // does not wrap it back to 0.
    EXPECT_NEAR(half.Yaw, 360.0f, 1e-3f) << "half way turns through 0, not through 180";
    const ReplayTrackMath::Pose exact = ReplayTrackMath::PoseAt(track, 2000.0f);
    EXPECT_EQ(exact.Position, Vector3(2.0f, 0.0f, 4.0f));
    EXPECT_EQ(ReplayTrackMath::PoseAt({}, 500.0f).Position, Vector3());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
