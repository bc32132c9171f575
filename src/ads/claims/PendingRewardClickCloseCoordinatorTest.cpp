/*
 * Checks how clicks are dropped or kept around an ad's close and at the daily click cap. A real
 * store over a persistence in memory sits behind the coordinators, so each outcome is confirmed by
 * loading the record. The close tests replay the two orders of events by hand, with no timer
 * involved.
 */
#include "ads/claims/PendingRewardClickCloseCoordinator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ads/claims/ClickRecoveryCapCoordinator.h"
#include "ads/claims/MemoryPendingRewardClaimPersistence.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/PendingRewardClaimTestRecords.h"
#include "ads/claims/RewardClaimSources.h"

namespace Hobnook::Ads {
namespace {

using namespace Testing;

class ClickCoordinationTest : public ::testing::Test {
protected:
    // Shared with the coordinator, so the tests see its effect on the same record.
    std::shared_ptr<PendingRewardClaimStore> store =
        std::make_shared<PendingRewardClaimStore>(std::make_shared<MemoryPendingRewardClaimPersistence>());
    PendingRewardClickCloseCoordinator coordinator{store};
};

TEST_F(ClickCoordinationTest, NeedsItsStore) {
    EXPECT_THROW(PendingRewardClickCloseCoordinator(nullptr), std::invalid_argument);
}

TEST_F(ClickCoordinationTest, ACloseWithoutFocusLossDropsTheClick) {
    ASSERT_TRUE(store->TryCreateClicked(ClickCandidate(), DisplayedAt + 5));
    coordinator.OnAdClosed(ClaimA);
    // A window of another claim must not use up the remembered close, or the call for ClaimA below
    // would fail.
    EXPECT_FALSE(coordinator.OnCloseOrderingWindowElapsed(ClaimB));
    EXPECT_TRUE(coordinator.OnCloseOrderingWindowElapsed(ClaimA));
    EXPECT_FALSE(store->Load().has_value());
}

TEST_F(ClickCoordinationTest, AFocusLossAfterTheCloseKeepsTheClick) {
    ASSERT_TRUE(store->TryCreateClicked(ClickCandidate(), DisplayedAt + 5));
    coordinator.OnAdClosed(ClaimA);
    EXPECT_TRUE(coordinator.OnBackgrounded(ClaimA, DisplayedAt + 6));
    EXPECT_EQ(coordinator.ClosedClaimAwaitingFocusLoss(), "");
    // The focus loss has settled the close, so a late window finds nothing to drop and the click
    // can still qualify.
    EXPECT_FALSE(coordinator.OnCloseOrderingWindowElapsed(ClaimA));
    ASSERT_TRUE(store->Load().has_value());
    EXPECT_EQ(store->Load()->State, "backgrounded");
    EXPECT_FALSE(coordinator.OnBackgrounded(ClaimB, DisplayedAt + 7));
}

TEST_F(ClickCoordinationTest, TheDailyClickCapDropsClicksButKeepsRealRewards) {
    EXPECT_EQ(RewardClaimSources::ForPending(nullptr), "rewarded");
    const PendingRewardClaimRecord click = ClickCandidate();
    EXPECT_EQ(RewardClaimSources::ForPending(&click), "click_recovery");
    // The failure code is compared without regard to case and surrounding blanks.
    EXPECT_TRUE(RewardClaimSources::IsTerminalClickRecoveryFailure("click_recovery",
                                                                   " Click_Recovery_Daily_Limit_Reached "));
    EXPECT_FALSE(
        RewardClaimSources::IsTerminalClickRecoveryFailure("rewarded", "click_recovery_daily_limit_reached"));
    // The whole code has to match; sharing the ending with the click limit is not enough.
    EXPECT_FALSE(RewardClaimSources::IsTerminalClickRecoveryFailure("click_recovery", "daily_limit_reached"));

    const char* limit = "click_recovery_daily_limit_reached";
    ASSERT_TRUE(store->TryCreateClicked(click, DisplayedAt + 5));
    // Another failure leaves the click stored, which the next call relies on to have something to
    // clear.
    EXPECT_EQ(ClickRecoveryCapCoordinator::Apply(*store, ClaimA, "click_recovery", "cooldown_active"),
              ClickRecoveryCapDisposition::NotApplicable);
    EXPECT_EQ(ClickRecoveryCapCoordinator::Apply(*store, ClaimA, "click_recovery", limit),
              ClickRecoveryCapDisposition::ClearedClickPointer);
    EXPECT_FALSE(store->Load().has_value());

    ASSERT_TRUE(store->EnsureRewarded(RewardCandidate()));
    // The request still names click recovery, but the stored claim has since become a reward. What
    // is stored decides, so the cap does not take the reward away.
    EXPECT_EQ(ClickRecoveryCapCoordinator::Apply(*store, ClaimA, "click_recovery", limit),
              ClickRecoveryCapDisposition::PreservedRewardedPromotion);
    EXPECT_TRUE(store->Load().has_value());
    // ClaimB is not the stored claim, so the late answer for it must not touch ClaimA.
    EXPECT_EQ(ClickRecoveryCapCoordinator::Apply(*store, ClaimB, "click_recovery", limit),
              ClickRecoveryCapDisposition::PointerChangedOrMissing);
}

}  // namespace
}  // namespace Hobnook::Ads
