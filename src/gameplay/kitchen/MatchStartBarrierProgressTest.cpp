/*
 * Tests for the start barrier: the stateless rules first, then the object that carries its state
 * from step to step. Times are plain numbers handed to each call, so nothing sleeps and the
 * results do not depend on the machine's speed. Calls on one progress object build on each other:
 * each expectation relies on the snapshots and readiness fed in before it, so the order of lines
 * within a test matters.
 */
#include "gameplay/kitchen/MatchStartBarrierProgress.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Ids = std::vector<std::string>;
using Transition = MatchStartBarrierTransition;
constexpr float Confirm = 1.0f;
constexpr float Settle = 0.5f;

TEST(MatchStartReadinessPolicy, EntryPlanAndStatus) {
    // The input is unsorted and holds a duplicate and an empty id, so the plan must come out as
    // two ids, not four.
    const MatchStartBarrierPlan live = MatchStartReadinessPolicy::ResolveEntry(true, false, {"c", "", "a", "c"});
    EXPECT_TRUE(live.MustWait);
    EXPECT_EQ(live.ExpectedMemberIds, (Ids{"a", "c"}));
    EXPECT_EQ(live.ExpectedPeers, 2);
    EXPECT_EQ(MatchStartReadinessPolicy::ResolveEntry(true, false, {}).ExpectedPeers, 0) << "waits, for nobody";
    for (const auto& [liveRoom, solo] : {std::pair{true, true}, std::pair{false, false}}) {
        const MatchStartBarrierPlan plan = MatchStartReadinessPolicy::ResolveEntry(liveRoom, solo, {"a"});
        EXPECT_FALSE(plan.MustWait);
        EXPECT_EQ(plan.ExpectedPeers, 1);
        EXPECT_TRUE(plan.ExpectedMemberIds.empty());
    }

    struct Case {
        int expected, connected, loaded;
        bool timedOut;
        MatchStartGateStatus status;
    };
    // The first row has a full quorum and still reads as timed out, because the timeout outranks
    // the counts. The last row has one connection more than expected, which does not hold the
    // start back.
    const Case cases[] = {
        {2, 2, 2, true, MatchStartGateStatus::BlockedTimedOut},
        {0, 0, 0, false, MatchStartGateStatus::WaitingForConnections},
        {2, 1, 1, false, MatchStartGateStatus::WaitingForConnections},
        {2, 2, 1, false, MatchStartGateStatus::WaitingForLoadedPeers},
        {2, 3, 2, false, MatchStartGateStatus::Ready},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchStartReadinessPolicy::WaitingStatus(c.expected, c.connected, c.loaded, c.timedOut), c.status)
            << c.expected << "/" << c.connected << "/" << c.loaded;
    }
    EXPECT_FALSE(MatchStartReadinessPolicy::IsReady(0, 0, 0));
    // The counts 1/1/1 are enough by themselves; only the unsettled quorum refuses the start.
    EXPECT_FALSE(MatchStartReadinessPolicy::CanActivate(1, 1, 1, false));
}

TEST(MatchStartBarrierProgress, QuorumMustHoldForTheSettleTime) {
    MatchStartBarrierProgress progress({"a", "b"});
    const Ids both = {"a", "b"};
    // The settle time runs from 1.0, has reached 0.4 at 1.4, and is lost at 1.45. It starts again
    // at 1.6, so 2.05 is 0.45 in and still waits, while 2.2 is 0.6 in and activates.
    EXPECT_EQ(progress.Advance(true, std::nullopt, both, both, 1.0f, Confirm, Settle), Transition::Waiting);
    EXPECT_EQ(progress.Advance(true, std::nullopt, both, both, 1.4f, Confirm, Settle), Transition::Waiting);
    // b drops out for a step: the settle time starts again.
    EXPECT_EQ(progress.Advance(true, std::nullopt, both, Ids{"a"}, 1.45f, Confirm, Settle), Transition::Waiting);
    EXPECT_EQ(progress.Advance(true, std::nullopt, both, both, 1.6f, Confirm, Settle), Transition::Waiting);
    EXPECT_EQ(progress.Advance(true, std::nullopt, both, both, 2.05f, Confirm, Settle), Transition::Waiting);
    EXPECT_EQ(progress.Advance(true, std::nullopt, both, both, 2.2f, Confirm, Settle), Transition::Activate);

    MatchStartBarrierProgress strangers({"a"});
    const Ids others = {"x", "y", ""};
    EXPECT_EQ(strangers.CountExpected(others), 0) << "connected ids that are not expected do not count";
    EXPECT_EQ(strangers.Advance(true, std::nullopt, others, others, 9.0f, Confirm, Settle), Transition::Waiting);
}

TEST(MatchStartBarrierProgress, AbortsWhenTheRoomGoesOrNobodyIsLeft) {
    MatchStartBarrierProgress empty(Ids{});
    EXPECT_EQ(empty.Advance(true, std::nullopt, {}, {}, 0.0f, Confirm, Settle), Transition::AbortNoParticipants);
    MatchStartBarrierProgress lost({"a"});
    // The quorum is complete here, so this also shows that losing the room wins over being ready.
    EXPECT_EQ(lost.Advance(false, std::nullopt, {"a"}, {"a"}, 0.0f, Confirm, Settle), Transition::AbortLobbyLost);
}

TEST(MatchStartBarrierProgress, ALeaverIsDroppedOnlyWhenTwoSnapshotsASecondApartAgree) {
    MatchStartBarrierProgress progress({"A", "B", "C"});
    // C is first missing at 3.0. The snapshot at 3.6 agrees but is only 0.6 later, and its
    // unexpected Z neither joins the set nor counts as a different roster. At 4.1 the gap is 1.1,
    // above Confirm, and C is dropped.
    EXPECT_FALSE(progress.ObserveAuthoritativeProductRoster(Ids{"A", "B"}, 3.0f, Confirm));
    EXPECT_FALSE(progress.ObserveAuthoritativeProductRoster(std::nullopt, 4.5f, Confirm))
        << "a step without a snapshot neither confirms nor cancels";
    EXPECT_TRUE(progress.HasPendingReducedRoster());
    EXPECT_FALSE(progress.ObserveAuthoritativeProductRoster(Ids{"B", "A", "Z"}, 3.6f, Confirm));
    EXPECT_EQ(progress.ExpectedPeers(), 3);
    EXPECT_TRUE(progress.ObserveAuthoritativeProductRoster(Ids{"A", "B"}, 4.1f, Confirm));
    EXPECT_EQ(progress.ExpectedMemberIds(), (std::set<std::string>{"A", "B"}));
    EXPECT_FALSE(progress.HasPendingReducedRoster());

    MatchStartBarrierProgress flapping({"A", "B", "C"});
    float now = 0.0f;
    // Snapshots come 1.5 apart, longer than Confirm, so time alone would allow a shrink. Each one
    // names a different leaver from the last, so the wait starts over every time.
    for (int i = 0; i < 6; ++i, now += 1.5f) {
        EXPECT_FALSE(flapping.ObserveAuthoritativeProductRoster(i % 2 == 0 ? Ids{"A", "B"} : Ids{"A", "C"}, now,
                                                               Confirm));
    }
    EXPECT_EQ(flapping.ExpectedPeers(), 3) << "alternating rosters never confirm";

    MatchStartBarrierProgress back({"A", "B"});
    back.ObserveAuthoritativeProductRoster(Ids{"A"}, 0.0f, Confirm);
    back.ObserveAuthoritativeProductRoster(Ids{"A", "B"}, 0.5f, Confirm);
    EXPECT_FALSE(back.HasPendingReducedRoster()) << "the full roster cancels a pending shrink";
    // Counted from the first sighting at 0.0, 1.2 would be long enough to confirm. It must not,
    // because the full roster at 0.5 wiped that sighting.
    EXPECT_FALSE(back.ObserveAuthoritativeProductRoster(Ids{"A"}, 1.2f, Confirm)) << "and the clock starts again";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
