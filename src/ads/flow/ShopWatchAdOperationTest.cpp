/*
 * Checks the watch-ad guard alone, with no screen or ad behind it: generations against phases,
 * what invalidation freezes, and who may release a loading overlay.
 */
#include "ads/flow/ShopWatchAdOperation.h"

#include <gtest/gtest.h>

namespace Hobnook::Config {
namespace {

TEST(ShopWatchAdOperationTest, AStaleGenerationIsNeverCurrentAndPhasesNeverGoBack) {
    ShopWatchAdOperation operation;
    const std::int32_t first = operation.Begin();
    EXPECT_TRUE(operation.TryEnter(first, ShopWatchAdPhase::Presentation));
    EXPECT_TRUE(operation.TryEnter(first, ShopWatchAdPhase::Reconciliation));
    EXPECT_FALSE(operation.TryEnter(first, ShopWatchAdPhase::Presentation)) << "no backward phase";
    // The second Begin makes generation 2 current, so 1 is refused even for Complete, a phase that
    // lies ahead of where it stood.
    const std::int32_t second = operation.Begin();
    EXPECT_FALSE(operation.IsCurrent(first));
    EXPECT_FALSE(operation.TryEnter(first, ShopWatchAdPhase::Complete));
    EXPECT_EQ(operation.Phase(), ShopWatchAdPhase::Preflight) << "a new attempt starts over";
    EXPECT_TRUE(operation.TryEnter(second, ShopWatchAdPhase::Presentation));
}

TEST(ShopWatchAdOperationTest, InvalidationStalesEveryAttemptCancelsTheTokenAndFreezesBegin) {
    ShopWatchAdOperation operation;
    const std::int32_t attempt = operation.Begin();
    const Platform::Async::CancellationToken token = operation.Token();
    operation.Invalidate();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_FALSE(operation.IsCurrent(attempt));
    // Begin still returns a number here, but one that is never current: the attempt was 1,
    // Invalidate moved the count to 2, and both later calls give back 2.
    const std::int32_t after = operation.Begin();
    EXPECT_FALSE(operation.IsCurrent(after));
    EXPECT_EQ(operation.Begin(), after);
    operation.Dispose();
    // The second Dispose must do nothing, as the destructor calls it once more.
    operation.Dispose();
}

TEST(ShopWatchAdOperationTest, AnAttemptOwnsOnlyTheOverlayItMadeAndReleasesItOnlyWhileCurrent) {
    // Only the addresses matter, since overlays are compared by identity; the three equal values
    // would expose a comparison by content.
    const int existing = 0;
    const int spawned = 0;
    const int other = 0;
    EXPECT_TRUE(ShopWatchAdOperation::DidCreateLoading<int>(nullptr, &spawned, &spawned));
    EXPECT_FALSE(ShopWatchAdOperation::DidCreateLoading<int>(&existing, &spawned, &spawned));
    EXPECT_FALSE(ShopWatchAdOperation::DidCreateLoading<int>(nullptr, &spawned, &other));
    EXPECT_TRUE(ShopWatchAdOperation::CanReleaseLoading<int>(&spawned, &spawned));
    EXPECT_FALSE(ShopWatchAdOperation::CanReleaseLoading<int>(&spawned, &other));
    EXPECT_FALSE(ShopWatchAdOperation::CanReleaseLoading<int>(nullptr, nullptr));
}

}  // namespace
}  // namespace Hobnook::Config
