/*
 * Checks both outcomes of leaving early and that the Discard flag of each decision then settles
 * whether a file is written.
 */
#include "gameplay/replay/ReplayFinalizePolicy.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Replay {
namespace {

TEST(ReplayFinalizePolicyTest, AnEarlyLeaveIsKeptOnlyWithTheShortRelay) {
    const ReplayFinalizePolicy::AbortDecision kept = ReplayFinalizePolicy::DecideEarlyLeave(true);
    EXPECT_FALSE(kept.Discard);
    EXPECT_EQ(kept.Reason, "scene_exit_short_relay");
    // DecideEarlyLeave sets no Result in either branch, so this is the default of the struct's
    // field.
    EXPECT_EQ(kept.Result, "aborted");
    const ReplayFinalizePolicy::AbortDecision dropped = ReplayFinalizePolicy::DecideEarlyLeave(false);
    EXPECT_TRUE(dropped.Discard);
    EXPECT_EQ(dropped.Reason, "scene_exit");
    EXPECT_EQ(dropped.Result, "aborted");
    EXPECT_TRUE(ReplayFinalizePolicy::ShouldWriteFile(kept.Discard));
    EXPECT_FALSE(ReplayFinalizePolicy::ShouldWriteFile(dropped.Discard));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
