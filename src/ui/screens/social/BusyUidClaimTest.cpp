/*
 * Checks that a claim's scope decides how long a uid stays busy, using nested blocks so that the
 * destructors run at known points.
 */
#include "ui/screens/social/BusyUidClaim.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

TEST(BusyUidClaimTest, OneClaimPerUidAndOnlyTheHolderFreesIt) {
    BusyUidClaim::BusySet busy;
    {
        const BusyUidClaim first(&busy, "ann-1");
        EXPECT_TRUE(first.Held());
        {
            const BusyUidClaim second(&busy, "ann-1");
            EXPECT_FALSE(second.Held()) << "a second press on the same player sends nothing";
            const BusyUidClaim other(&busy, "bob-2");
            EXPECT_TRUE(other.Held()) << "another player's row is not held up";
        }
        // Both inner claims are gone by now: the refused one left ann-1 in the set, while the
        // granted one removed bob-2.
        EXPECT_EQ(busy.count("ann-1"), 1u) << "a refused claim must not free the running request's uid";
        EXPECT_EQ(busy.count("bob-2"), 0u);
    }
    EXPECT_TRUE(busy.empty()) << "the uid is free again once the request ends";
}

TEST(BusyUidClaimTest, AnEmptyUidIsNeverHeld) {
    BusyUidClaim::BusySet busy;
    // The empty uid is refused before the set is touched, so the set stays empty.
    const BusyUidClaim claim(&busy, "");
    EXPECT_FALSE(claim.Held());
    EXPECT_TRUE(busy.empty());
}

}  // namespace
}  // namespace HN::UI::Screens
