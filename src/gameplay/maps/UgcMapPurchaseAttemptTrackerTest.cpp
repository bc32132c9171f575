/*
 * Checks the record of bought map ids and the one-at-a-time flag a purchase holds, and that an
 * identity change resets both.
 */
#include "gameplay/maps/UgcMapPurchaseAttemptTracker.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

TEST(UgcMapPurchaseAttemptTrackerTest, PurchasesMatchIgnoringCaseAndGoWithTheUser) {
    UgcMapPurchaseAttemptTracker tracker;
    tracker.RecordPurchase("Map-A");
    // An empty id is dropped: the count stays at 1 and a lookup of "" finds nothing.
    tracker.RecordPurchase("");
    EXPECT_TRUE(tracker.WasPurchased("map-a"));
    EXPECT_FALSE(tracker.WasPurchased("map-b"));
    EXPECT_FALSE(tracker.WasPurchased(""));
    EXPECT_EQ(tracker.PurchaseCount(), 1);

    ASSERT_TRUE(tracker.TryBegin());
    EXPECT_FALSE(tracker.TryBegin()) << "one purchase at a time";
    tracker.ClearForIdentityChange();
    EXPECT_FALSE(tracker.WasPurchased("map-a"));
    EXPECT_FALSE(tracker.IsBusy());
    EXPECT_TRUE(tracker.TryBegin());
    tracker.End();
    EXPECT_FALSE(tracker.IsBusy());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
