/*
 * Checks that the guard admits one leave at a time and that a stale End frees nothing. The guard's
 * state is static and outlives a single test, so both tests begin with Reset and compare
 * generations relative to one they read, not to fixed numbers.
 */
#include "ui/screens/results/ResultsLeaveGuard.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

TEST(ResultsLeaveGuardTest, OneLeaveAtATimeAndEndFreesOnlyForTheCurrentGeneration) {
    ResultsLeaveGuard::Reset();
    ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    const std::int32_t first = ResultsLeaveGuard::Generation();
    EXPECT_TRUE(ResultsLeaveGuard::IsInFlight());
    EXPECT_FALSE(ResultsLeaveGuard::TryBegin()) << "a second leave while one runs";
    EXPECT_EQ(ResultsLeaveGuard::Generation(), first) << "a refused begin changes nothing";

    // This is the generation Reset had set just before TryBegin advanced it.
    ResultsLeaveGuard::End(first - 1);
    EXPECT_TRUE(ResultsLeaveGuard::IsInFlight()) << "another generation's End frees nothing";
    ResultsLeaveGuard::End(first);
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    // Neither the refused begin nor End advances the counter, so the next success is exactly one
    // higher.
    EXPECT_EQ(ResultsLeaveGuard::Generation(), first + 1);
}

TEST(ResultsLeaveGuardTest, AStaleEndAfterAResetLeavesTheNewLeaveAlone) {
    ResultsLeaveGuard::Reset();
    ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    const std::int32_t old = ResultsLeaveGuard::Generation();
    ResultsLeaveGuard::Reset();  // a new results scene
    EXPECT_FALSE(ResultsLeaveGuard::IsInFlight());
    EXPECT_NE(ResultsLeaveGuard::Generation(), old);

    // The counter now stands two past old, one step from Reset and one from this begin.
    ASSERT_TRUE(ResultsLeaveGuard::TryBegin());
    ResultsLeaveGuard::End(old);
    EXPECT_TRUE(ResultsLeaveGuard::IsInFlight()) << "the old run's End must not free the new run's guard";
}

}  // namespace
}  // namespace HN::UI::Screens
