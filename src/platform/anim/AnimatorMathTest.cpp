/*
 * Checks the damping step and the blend weights on plain numbers, without an animator or an engine
 * runtime. Damping is run over many frames for its overall shape and then on single steps for its
 * edge cases. Blend weights are compared clip by clip over one list of three thresholds.
 */
#include "platform/anim/AnimatorMath.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Platform::Anim {
namespace {

TEST(AnimatorMath, DampTowardsApproachesWithoutOvershoot) {
    float velocity = 0.0f;
    float value = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 120; ++frame) {
        // The result and the velocity both feed the next step. 120 frames at 1/60 second make 2
        // seconds, ten times the damp time of 0.2.
        value = AnimatorMath::DampTowards(value, 1.0f, velocity, 0.2f, 1.0f / 60.0f);
        EXPECT_GE(value, previous) << "frame " << frame;
        EXPECT_LE(value, 1.0f) << "frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 1.0f, 1e-3f) << "settled after ten damp times";

    // Starts from rest again, so that what the loop left in the velocity does not affect the
    // single step, which comes to about 0.012.
    velocity = 0.0f;
    const float oneFrame = AnimatorMath::DampTowards(0.0f, 1.0f, velocity, 0.2f, 1.0f / 60.0f);
    EXPECT_GT(oneFrame, 0.0f);
    EXPECT_LT(oneFrame, 0.1f) << "one frame moves a little";
}

TEST(AnimatorMath, DampTowardsEdgeCases) {
    struct Case {
        float current;
        float target;
        float dampTime;
        float deltaTime;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f, 0.016f, 1.0f},   // no damping: jump
        {0.0f, 1.0f, -1.0f, 0.016f, 1.0f},  // negative damping: jump
        {0.3f, 1.0f, 0.2f, 0.0f, 0.3f},     // no time passes: hold
        {0.3f, std::numeric_limits<float>::quiet_NaN(), 0.2f, 0.016f, 0.3f},
    };
    for (const Case& c : cases) {
        // Each case gets its own velocity, so no case depends on the one before.
        float velocity = 0.0f;
        EXPECT_FLOAT_EQ(AnimatorMath::DampTowards(c.current, c.target, velocity, c.dampTime, c.deltaTime), c.expected)
            << c.current << " -> " << c.target << " damp " << c.dampTime << " dt " << c.deltaTime;
    }
}

TEST(AnimatorMath, BlendWeightsShareBetweenNeighbours) {
    const std::vector<float> thresholds{0.0f, 0.5f, 1.0f};
    struct Case {
        float value;
        std::vector<float> weights;
    };
    // Covers both ends, values exactly on a threshold, where one clip takes everything, and
    // midpoints, where two share. NaN is expected to act like a value below the first threshold.
    const Case cases[] = {
        {-1.0f, {1, 0, 0}}, {0.0f, {1, 0, 0}},         {0.25f, {0.5f, 0.5f, 0}},
        {0.5f, {0, 1, 0}},  {0.75f, {0, 0.5f, 0.5f}}, {2.0f, {0, 0, 1}},
        {std::numeric_limits<float>::quiet_NaN(), {1, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<float> weights = AnimatorMath::BlendWeights(thresholds, c.value);
        // Asserted rather than expected because the loop below indexes three entries.
        ASSERT_EQ(weights.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_NEAR(weights[i], c.weights[i], 1e-6f) << "value " << c.value << " clip " << i;
        }
    }
    EXPECT_TRUE(AnimatorMath::BlendWeights({}, 0.5f).empty());
}

}  // namespace
}  // namespace Platform::Anim
