/*
 * Runs a host and a client in one process and checks that the orders the client shows follow the
 * host's. The tests cover ordinary replication, recovery after a lost batch, the refusal of bad
 * snapshots and the limits on the host's answers. A change on the host reaches the client only
 * through Sync or Frames, so the client is read after one of them. Log messages show which
 * recovery steps were taken and when.
 */
#include <gtest/gtest.h>

#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/OrderSyncPolicy.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Testing::MatchRig;

std::vector<std::int32_t> Ids(const std::vector<OrderState>& orders) {
    std::vector<std::int32_t> ids;
    for (const OrderState& order : orders) {
        ids.push_back(order.orderId);
    }
    return ids;
}

class OrderReplicationTest : public ::testing::Test {
protected:
    OrderReplicationTest() {
        // With one recipe in the pool GenerateOrder has nothing else to pick, so the tests don't
        // depend on the roll.
        rig.level->orderPool = {{"burger", 1.0f}};
    }

    OrderService& host() { return *rig.Server().orders; }
    OrderService& client() { return *rig.OnClient(0).orders; }

    // What the host sends the client in the next network step is lost.
    void LoseNextBatchToClient() {
        // The hold comes before the step so that the batch stays in flight, where it can be
        // dropped; the release lets later traffic through.
        rig.Harness().HoldClient(0, true);
        rig.Harness().Step();
        Platform::Netcode::InMemoryNetwork& network = rig.Harness().Network();
        const int endpoint = rig.Harness().ClientTransport(0).ClientEndpoint();
        while (network.InFlightCount(endpoint) > 0) {
            // Dropping index 0 moves the next message up, so the loop runs until the queue is
            // empty.
            network.DropAt(0, endpoint);
        }
        rig.Harness().HoldClient(0, false);
    }

    MatchRig rig;
    LogCapture log;
};

TEST_F(OrderReplicationTest, APureClientShowsItsMirrorAndTheHostItsList) {
    host().GenerateOrder();
    host().GenerateOrder();
    rig.Sync();
    EXPECT_TRUE(client().UsesClientPresentationMirror());
    EXPECT_FALSE(host().UsesClientPresentationMirror());
    EXPECT_EQ(Ids(client().AuthoritativeOrders()), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(client().OrderRevision(), host().OrderRevision());
    EXPECT_EQ(OrderSyncPolicy::ComputeIntegrity(client().AuthoritativeOrders()), host().OrderIntegrity());

    host().RemoveOrder(1);
    rig.Sync();
    EXPECT_EQ(Ids(client().AuthoritativeOrders()), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(client().PendingCount(), 1);
}

TEST_F(OrderReplicationTest, AClientThatMissesABatchRecoversThroughAFullSnapshot) {
    host().GenerateOrder();
    rig.Sync();
    host().GenerateOrder();
    LoseNextBatchToClient();
    host().GenerateOrder();
    rig.Sync();
    EXPECT_EQ(Ids(host().Orders.ToVector()), (std::vector<std::int32_t>{1, 2, 3}));
    // The lost batch held order 2, so the replicated list lacks it, its hash differs from the
    // host's and the mirror isn't replaced.
    EXPECT_EQ(Ids(client().Orders.ToVector()), (std::vector<std::int32_t>{1, 3})) << "the replicated copy diverged";
    EXPECT_EQ(Ids(client().AuthoritativeOrders()), (std::vector<std::int32_t>{1}))
        << "an inconsistent list is not shown; the last good mirror stays";
    const int appliedBefore = client().SnapshotApplyVersion();

    rig.Frames(20);  // 0.67 s: not settled yet
    EXPECT_FALSE(log.Contains("[OrderSync] divergence detected"));
    rig.Frames(10);
    // Starting the server stamps revision 1 and the three orders bring it to 4; the client last
    // adopted revision 2, after the first order.
    EXPECT_TRUE(log.Contains("[OrderSync] divergence detected localRev=2 serverRev=4", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("[OrderSync] sending targeted snapshot to client=", LogLevel::Warning));
    rig.Sync();
    EXPECT_TRUE(log.Contains("[OrderSync] applied authoritative snapshot rev=4 count=3"));
    EXPECT_EQ(Ids(client().AuthoritativeOrders()), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(client().SnapshotApplyVersion(), appliedBefore + 1);

    // Recovered: no further requests, and later changes are followed again
    // once the replicated copy agrees with the host.
    log.Clear();
    // 90 frames are 3 s. The mirror now matches the host's hash, so the client stays quiet even
    // though its replicated list still lacks order 2.
    rig.Frames(90);
    EXPECT_FALSE(log.Contains("divergence detected"));
    // Clearing brings the replicated list back in line, as an empty list has no gap left.
    host().StopAndClear();
    rig.Sync();
    EXPECT_TRUE(client().AuthoritativeOrders().empty());
}

TEST_F(OrderReplicationTest, SnapshotsThatAreStaleOrInvalidAreRejected) {
    const OrderState order(5, "burger", 40.0f, 100.0f, TeamType::Blue);
    const OrderStateArray one{true, {order}};
    const std::uint32_t hash = OrderSyncPolicy::ComputeIntegrity(one.items);
    const std::uint32_t current = client().OrderRevision();

    EXPECT_TRUE(client().ApplyFullOrderSnapshot(one, current + 5, hash));
    EXPECT_FALSE(client().ApplyFullOrderSnapshot(one, current + 4, hash)) << "older than the one applied";
    const OrderStateArray twice{true, {order, order}};
    // The hash is computed from the doubled list itself, so the refusal comes from the repeated
    // order and not from a mismatch.
    EXPECT_FALSE(client().ApplyFullOrderSnapshot(twice, current + 6, OrderSyncPolicy::ComputeIntegrity(twice.items)));
    EXPECT_TRUE(log.Contains("[OrderSync] rejected invalid snapshot rev=" + std::to_string(current + 6) + " count=2",
                             LogLevel::Error));
    EXPECT_FALSE(client().ApplyFullOrderSnapshot(OrderStateArray{false, {}}, current + 7, hash));
    EXPECT_TRUE(log.Contains("count=-1", LogLevel::Error));
    EXPECT_EQ(Ids(client().AuthoritativeOrders()), (std::vector<std::int32_t>{5}));

    client().ResetClientRecoveryState();
    EXPECT_TRUE(client().AuthoritativeOrders().empty());
    // The reset set the applied revision back to 0, so only the comparison with the replicated
    // revision can refuse this one.
    EXPECT_FALSE(client().ApplyFullOrderSnapshot(one, 0, hash)) << "older than the replicated revision";
}

TEST_F(OrderReplicationTest, TheHostAnswersAClientAtMostTwiceASecondAndNotWhenItAgrees) {
    host().GenerateOrder();
    rig.Sync();
    const auto revision = host().OrderRevision();
    const auto integrity = host().OrderIntegrity();

    client().RequestFullOrderSyncServerRpc.Send(revision, integrity, 1);
    rig.Sync();
    EXPECT_FALSE(log.Contains("sending targeted snapshot")) << "the client already agrees";
    client().RequestFullOrderSyncServerRpc.Send(revision, integrity + 1, 1);
    rig.Sync();
    EXPECT_FALSE(log.Contains("sending targeted snapshot")) << "the unanswered request started the cooldown";
    // 16 frames are about 0.53 s, just past the half second between answers.
    rig.Frames(16);
    client().RequestFullOrderSyncServerRpc.Send(revision, integrity + 1, 1);
    rig.Sync();
    EXPECT_TRUE(log.Contains("sending targeted snapshot to client=" +
                             std::to_string(rig.Client(0).LocalClientId()) + " serverRev=" +
                             std::to_string(revision) + " count=1 clientRev=" + std::to_string(revision) +
                             " clientCount=1"));

    log.Clear();
    // These values don't match the host's one order, so it is the local client check that stops
    // the answer.
    host().RequestFullOrderSyncServerRpc.Send(0u, 0u, 0);
    rig.Sync();
    EXPECT_FALSE(log.Contains("sending targeted snapshot")) << "the host's own client is never answered";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
