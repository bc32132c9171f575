/*
 * Feeds ReplayGhostPlan small hand-made recordings and checks the order of the ghosts, the source
 * of each pose and the choice of camera peer. Seeds are compared whole through their equality
 * operator, so a wrong character or host mark fails as surely as a wrong position. The camera test
 * builds its seeds directly and does not depend on Build.
 */
#include "gameplay/replay/ReplayGhostPlan.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Replay {
namespace {

using Seed = ReplayGhostPlan::GhostSeed;

// Sets just the four roster fields that Build reads; the others keep their defaults.
ReplayPlayerRosterEntry Member(int peer, int joinOrder, const char* skin, bool host) {
    ReplayPlayerRosterEntry entry;
    entry.PeerId = peer;
    entry.JoinOrder = joinOrder;
    entry.CharacterId = skin;
    entry.IsHost = host;
    return entry;
}

std::vector<int> PeersOf(const std::vector<Seed>& seeds) {
    std::vector<int> peers;
    for (const Seed& seed : seeds) {
        peers.push_back(seed.PeerId);
    }
    return peers;
}

TEST(ReplayGhostPlanTest, RosterPeersComeByJoinOrderThenSnapshotPeersThenSampleOnlyPeersAscending) {
    // Listed against the join order on purpose, so that keeping the roster's own order would fail.
    const std::vector<ReplayPlayerRosterEntry> roster = {Member(3, 1, "cat.red", false),
                                                         Member(0, 0, "duck.blue", true)};
    const std::vector<ReplayPlayerSnapshot> snapshots = {{3, ReplayVec3(1.0f, 0.0f, 2.0f), 90.0f},
                                                         {5, ReplayVec3(4.0f, 0.0f, 4.0f), 10.0f}};
    // Peer 0 is on the roster as well, so its sample may supply a pose but must not add a second
    // ghost.
    const std::map<int, ReplayGhostPlan::FirstSample> samples = {{9, {ReplayVec3(7.0f, 0.0f, 7.0f), 45.0f}},
                                                                 {6, {ReplayVec3(6.0f, 0.0f, 6.0f), 30.0f}},
                                                                 {0, {ReplayVec3(-1.0f, 0.0f, 0.0f), 180.0f}}};

    const std::vector<Seed> seeds = ReplayGhostPlan::Build(roster, snapshots, samples);

    // The roster gives 0 and 3, the snapshots add 5 because 3 is already taken, and the samples
    // add 6 and 9.
    EXPECT_EQ(PeersOf(seeds), (std::vector<int>{0, 3, 5, 6, 9}));
    EXPECT_EQ(seeds[0], Seed(0, ReplayVec3(-1.0f, 0.0f, 0.0f), 180.0f, "duck.blue", true))
        << "no snapshot: the first sample";
    EXPECT_EQ(seeds[1], Seed(3, ReplayVec3(1.0f, 0.0f, 2.0f), 90.0f, "cat.red", false)) << "the snapshot first";
    EXPECT_EQ(seeds[2], Seed(5, ReplayVec3(4.0f, 0.0f, 4.0f), 10.0f, "", false)) << "not on the roster";
    EXPECT_EQ(seeds[4], Seed(9, ReplayVec3(7.0f, 0.0f, 7.0f), 45.0f, "", false)) << "a sample-only peer, last";
}

TEST(ReplayGhostPlanTest, ALaterRosterEntryOfAPeerReplacesTheEarlierAndNothingGivesTheOrigin) {
    // Peer and join order are both equal, so only the stable sort decides which entry counts as
    // the later one.
    const std::vector<ReplayPlayerRosterEntry> roster = {Member(2, 0, "old.skin", false),
                                                         Member(2, 0, "new.skin", true)};
    const std::vector<Seed> seeds = ReplayGhostPlan::Build(roster, {}, {});
    ASSERT_EQ(seeds.size(), 1u);
    EXPECT_EQ(seeds[0], Seed(2, ReplayVec3(), 0.0f, "new.skin", true));
    EXPECT_TRUE(ReplayGhostPlan::Build({}, {}, {}).empty());
}

TEST(ReplayGhostPlanTest, TheCameraFollowsTheRecordedHostElseTheFirstMarkedHostElseTheFirstSeed) {
    const std::vector<Seed> marked = {Seed(1, {}, 0.0f, "", false), Seed(4, {}, 0.0f, "", true)};
    const std::vector<Seed> unmarked = {Seed(7, {}, 0.0f, "", false), Seed(8, {}, 0.0f, "", false)};
    // The lists are held by pointer, so the vectors have to outlive the loop.
    struct Case {
        int hostPeer;
        const std::vector<Seed>* seeds;
        int expected;
    };
    const std::vector<Seed> none;
    // Host 1 is found by id although peer 4 carries the mark. Host 99 is in neither list, so it
    // falls back to the marked peer 4 or, with no mark, to the first peer 7. An empty list gives
    // -1 even for host 0, which is a valid peer id.
    for (const Case& c : {Case{1, &marked, 1}, Case{99, &marked, 4}, Case{99, &unmarked, 7}, Case{8, &unmarked, 8},
                          Case{0, &none, -1}}) {
        EXPECT_EQ(ReplayGhostPlan::ResolveCameraPeer(c.hostPeer, *c.seeds), c.expected) << "host " << c.hostPeer;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
