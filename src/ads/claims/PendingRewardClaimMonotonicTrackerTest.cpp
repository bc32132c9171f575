/*
 * Feeds the tracker hand-picked millisecond times and checks the seconds it gives back. The first
 * test follows one claim through repeated and out-of-order reports; the second switches claims by
 * a click and then sends bad input, which must leave the followed claim in place.
 */
#include "ads/claims/PendingRewardClaimMonotonicTracker.h"

#include <gtest/gtest.h>

#include <limits>

#include "ads/claims/PendingRewardClaimTestRecords.h"

namespace Hobnook::Ads {
namespace {

using namespace Testing;

TEST(PendingRewardClaimMonotonicTracker, MeasuresAgeAndAwayTimeOfTheFollowedClaim) {
    PendingRewardClaimMonotonicTracker tracker;
    tracker.BeginPresentation(ClaimA, 1000.0);
    tracker.BeginPresentation(ClaimA, 1500.0);  // a later display report keeps the first
    EXPECT_FALSE(tracker.TryObserve(ClaimA, 2000.0)->awaySeconds.has_value());

    tracker.OnBackgrounded(ClaimA, 2000.0);  // no click yet: leaving does not count
    tracker.OnClicked(ClaimA, 3000.0);
    tracker.OnClicked(ClaimA, 4000.0);       // the first click stays
    // The start becomes max(2500, 3000) = 3000, the time of the first click.
    tracker.OnBackgrounded(ClaimA, 2500.0);  // a loss reported before the click starts at the click
    tracker.OnBackgrounded(ClaimA, 6000.0);  // a later loss does not move the away start
    const auto observed = tracker.TryObserve(ClaimA, 16000.0);
    ASSERT_TRUE(observed.has_value());
    // Age runs from the first display: (16000 - 1000) / 1000 = 15. Time away runs from the click:
    // (16000 - 3000) / 1000 = 13.
    EXPECT_DOUBLE_EQ(observed->claimAgeSeconds, 15.0);
    ASSERT_TRUE(observed->awaySeconds.has_value());
    EXPECT_DOUBLE_EQ(*observed->awaySeconds, 13.0);

    EXPECT_FALSE(tracker.TryObserve(ClaimB, 16000.0).has_value());
    EXPECT_FALSE(tracker.TryObserve(ClaimA, -1.0).has_value());
    EXPECT_FALSE(tracker.TryObserve(ClaimA, std::numeric_limits<double>::quiet_NaN()).has_value());
    // A now of 500 lies before the display at 1000, so the difference is clamped.
    EXPECT_DOUBLE_EQ(tracker.TryObserve(ClaimA, 500.0)->claimAgeSeconds, 0.0) << "never negative";
}

TEST(PendingRewardClaimMonotonicTracker, AClickOnAnotherClaimStartsOverAndBadTimesAreIgnored) {
    PendingRewardClaimMonotonicTracker tracker;
    tracker.BeginPresentation(ClaimA, 1000.0);
    tracker.OnClicked(ClaimA, 2000.0, 2500.0);
    tracker.OnClicked(ClaimB, 9000.0, 9500.0);
    EXPECT_EQ(tracker.ClaimId(), ClaimB);
    const auto observed = tracker.TryObserve(ClaimB, 19500.0);
    ASSERT_TRUE(observed.has_value());
    // ClaimB was never presented, so its age counts from its click: (19500 - 9000) / 1000. Time
    // away counts from the loss at 9500.
    EXPECT_DOUBLE_EQ(observed->claimAgeSeconds, 10.5);
    EXPECT_DOUBLE_EQ(*observed->awaySeconds, 10.0);

    // An empty id, an infinite time and a negative time: had either call for ClaimA been accepted,
    // the tracker would have switched claims.
    tracker.BeginPresentation("", 1.0);
    tracker.BeginPresentation(ClaimA, std::numeric_limits<double>::infinity());
    tracker.OnClicked(ClaimA, -5.0);
    EXPECT_EQ(tracker.ClaimId(), ClaimB);
    EXPECT_TRUE(PendingRewardClaimMonotonicTracker::IsValidTimestamp(0.0));
    EXPECT_FALSE(PendingRewardClaimMonotonicTracker::IsValidTimestamp(-0.5));
}

}  // namespace
}  // namespace Hobnook::Ads
