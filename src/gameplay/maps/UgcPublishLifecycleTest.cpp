/*
 * Walks the lifecycle through a successful attempt, an abandoned one and a restart, feeding it
 * both current and outdated generations. Each test keeps its own object, and its steps depend on
 * the state the earlier steps left, so the order of the calls is part of what is tested.
 */
#include "gameplay/maps/UgcPublishLifecycle.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

using Stage = UgcPublishLifecycle::Stage;

TEST(UgcPublishLifecycle, PresignedPathFinishesOnce) {
    UgcPublishLifecycle life;
    // The counter also starts at 0, so it is the missing in-progress flag that makes this false.
    EXPECT_FALSE(life.IsActive(0));
    const int g = life.Begin();
    EXPECT_EQ(g, 1);
    EXPECT_TRUE(life.IsActive(g));
    for (const Stage stage : {Stage::AcquireUploadUrls, Stage::UploadMapJson, Stage::UploadPreview, Stage::Finalize}) {
        EXPECT_TRUE(life.TryEnter(g, stage));
        EXPECT_EQ(life.CurrentStage(), stage);
    }
    for (const Stage stage : {Stage::Idle, Stage::Finished, Stage::Abandoned}) {
        EXPECT_FALSE(life.TryEnter(g, stage));
    }
    EXPECT_TRUE(life.TryMarkSucceeded(g));
    EXPECT_FALSE(life.TryMarkSucceeded(g));
    EXPECT_FALSE(life.IsActive(g));
    EXPECT_FALSE(life.TryEnter(g, Stage::Finalize));
    EXPECT_FALSE(life.TryAbandon()) << "a succeeded attempt is not abandoned";

    bool succeeded = false;
    EXPECT_TRUE(life.TryFinish(g, &succeeded));
    EXPECT_TRUE(succeeded);
    EXPECT_EQ(life.CurrentStage(), Stage::Finished);
    // Preset to true to show that a refused finish still writes false.
    succeeded = true;
    EXPECT_FALSE(life.TryFinish(g, &succeeded));
    EXPECT_FALSE(succeeded);
}

TEST(UgcPublishLifecycle, AbandonMakesTheAttemptsCallbacksStale) {
    UgcPublishLifecycle life;
    const int g = life.Begin();
    EXPECT_TRUE(life.TryEnter(g, Stage::DirectPublish));
    EXPECT_TRUE(life.TryAbandon());
    EXPECT_FALSE(life.TryAbandon());
    EXPECT_EQ(life.CurrentStage(), Stage::Abandoned);
    EXPECT_EQ(life.Generation(), g + 1);
    bool succeeded = true;
    EXPECT_FALSE(life.IsActive(g));
    EXPECT_FALSE(life.TryEnter(g, Stage::UploadMapJson));
    EXPECT_FALSE(life.TryMarkSucceeded(g));
    EXPECT_FALSE(life.TryFinish(g, &succeeded));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(life.TryFinish(life.Generation(), &succeeded)) << "nothing is in progress";

    // A new attempt starts clean, and an unsucceeded finish reports failure.
    const int next = life.Begin();
    // Abandoning used up g + 1 and Begin takes the next number: 1, 2, then 3.
    EXPECT_EQ(next, g + 2);
    EXPECT_EQ(life.CurrentStage(), Stage::Idle);
    EXPECT_FALSE(life.TryEnter(g, Stage::DirectPublish)) << "an older generation";
    EXPECT_TRUE(life.TryFinish(next, &succeeded));
    EXPECT_FALSE(succeeded);
    EXPECT_FALSE(life.TryAbandon()) << "its completion was claimed";
}

TEST(UgcPublishLifecycle, BeginReplacesARunningAttempt) {
    UgcPublishLifecycle life;
    const int first = life.Begin();
    EXPECT_TRUE(life.TryMarkSucceeded(first));
    const int second = life.Begin();
    // The first attempt's success must not carry over, or the second would refuse TryEnter from
    // the start.
    EXPECT_FALSE(life.Succeeded());
    EXPECT_FALSE(life.CompletionClaimed());
    EXPECT_TRUE(life.IsInProgress());
    bool succeeded = false;
    // The first attempt had succeeded but never finished; its late finish must not end the second.
    EXPECT_FALSE(life.TryFinish(first, &succeeded));
    EXPECT_TRUE(life.IsActive(second));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
