/*
 * Checks the elastic curves at points worked out by hand, then the tween helpers by stepping the
 * shared driver manually, so that no test waits for real time.
 */
#include "ui/toolkit/HNEase.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/TweenManager.h"
#include "ui/toolkit/HNTween.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

TEST(HNEaseTest, ElasticCurvesAtTheirKnownPoints) {
    // 2^-5 is 0.03125 and the sine of 510 degrees is 0.5, which puts the curve 0.015625 above 1.
    EXPECT_NEAR(HNEase::OutElastic(0.5f), 1.015625f, 1e-6f);
    EXPECT_NEAR(HNEase::InOutElastic(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(HNEase::InOutElastic(0.4999f), 0.5f, 1e-3f);  // the lower branch meets the upper one
    for (float edge : {-1.0f, 0.0f}) {
        EXPECT_EQ(HNEase::OutElastic(edge), 0.0f);
        EXPECT_EQ(HNEase::InOutElastic(edge), 0.0f);
    }
    for (float edge : {1.0f, 2.0f}) {
        EXPECT_EQ(HNEase::OutElastic(edge), 1.0f);
        EXPECT_EQ(HNEase::InOutElastic(edge), 1.0f);
    }
}

using TweenTest = ToolkitTestScene;

TEST_F(TweenTest, CountUpDeliversEachWholeValueOnceEndingAtTheTarget) {
    std::vector<int> seen;
    HNTween::CountUp(0, 3, 1.0f, [&seen](int value) { seen.push_back(value); });
    // Fifty steps of 0.03 add up to 1.5, past the duration of 1, so the count has ended.
    for (int i = 0; i < 50; ++i) {
        Platform::Tween::TweenDriver::Shared().Step(0.03f, 0.03f);
    }
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), 0);
    EXPECT_EQ(seen.back(), 3);
    for (std::size_t i = 1; i < seen.size(); ++i) {
        EXPECT_GT(seen[i], seen[i - 1]);
    }
}

TEST_F(TweenTest, RestartKillsTheHeldSequenceWithoutCompletingIt) {
    Platform::Engine::GameObject* owner = Platform::Engine::GameObject::Create("Owner");
    HNTween::SequencePtr held;
    bool completed = false;
    HNTween::Restart(held, *owner)->AppendInterval(1.0f).AppendCallback([&completed] { completed = true; });
    // This copy keeps the first sequence alive after Restart replaces the held pointer, so its
    // state can still be read.
    HNTween::SequencePtr first = held;
    HNTween::Restart(held, *owner);
    EXPECT_NE(held, first);
    EXPECT_FALSE(first->IsActive());
    // Stepping past the interval of 1 would run the callback if the first sequence were still
    // playing.
    Platform::Tween::TweenDriver::Shared().Step(2.0f, 2.0f);
    EXPECT_FALSE(completed);
    EXPECT_EQ(HNTween::EnsureCanvasGroup(*owner), HNTween::EnsureCanvasGroup(*owner));
}

}  // namespace
}  // namespace HN::UI
