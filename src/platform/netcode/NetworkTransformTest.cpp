#include "platform/netcode/NetworkTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"

namespace Platform::Netcode {
namespace {

using Engine::Vector3;

void RegisterMover(NetworkManager& manager) {
    manager.RegisterTemplate({"Mover", [](Engine::GameObject& root) {
                                  root.AddComponent<NetworkObject>();
                                  root.AddComponent<NetworkTransform>();
                              }});
}

Vector3 AtX(float x) {
    return Vector3(x, 0.0f, 0.0f);
}

// A host and two clients; client 0 owns a mover, client 1 watches it.
struct MoverFixture {
    MoverFixture() : harness(2, RegisterMover) {
        harness.Step(4);
        NetworkManager& host = harness.Host();
        NetworkObject* mover =
            host.InstantiatePooled("Mover", Vector3::Zero(), Engine::Quaternion::Identity());
        host.Spawn(mover, host.FindConnection(Owner().LocalClientId()));
        id = mover->ObjectId();
        spawnTick = host.Clock().Tick();
        harness.Step(4);
    }

    NetworkManager& Owner() { return harness.Client(0); }
    NetworkManager& Watcher() { return harness.Client(1); }
    NetworkTransform& OwnerSync() { return *Owner().FindClientObject(id)->GetComponent<NetworkTransform>(); }
    Engine::Transform& OwnerCopy() { return Owner().FindClientObject(id)->GetTransform(); }
    Engine::Transform& WatcherCopy() { return Watcher().FindClientObject(id)->GetTransform(); }
    Engine::Transform& ServerCopy() { return harness.Host().FindServerObject(id)->GetTransform(); }
    NetworkTransform& ServerSync() {
        return *harness.Host().FindServerObject(id)->GetComponent<NetworkTransform>();
    }
    NetworkTransform& WatcherSync() {
        return *Watcher().FindClientObject(id)->GetComponent<NetworkTransform>();
    }

    // The owner moves and runs one network step.
    void OwnerMovesTo(const Vector3& position) {
        OwnerCopy().SetPosition(position);
        harness.Step();
    }

    // Delivers the datagrams held for an endpoint, unreliable ones newest
    // first (what reordering on a real network does), the rest in order, one
    // network step after each; then stops holding it.
    void DeliverUnreliableNewestFirst(int toEndpoint, const std::function<void(bool)>& hold) {
        InMemoryNetwork& network = harness.Network();
        const std::size_t held = network.InFlightCount(toEndpoint);
        for (std::size_t delivered = 0; delivered < held; ++delivered) {
            const std::vector<const InMemoryNetwork::Packet*> inFlight = network.InFlight(toEndpoint);
            std::size_t pick = 0;
            for (std::size_t i = 0; i < held - delivered && i < inFlight.size(); ++i) {
                if (inFlight[i]->channel == Channel::Unreliable) {
                    pick = i;  // the last of those held is the newest
                }
            }
            network.DeliverAt(pick, toEndpoint);
            harness.Step();
        }
        hold(false);
    }

    NetTestHarness harness;
    int id = -1;
    std::uint32_t spawnTick = 0;
};

TEST(NetworkTransform, ALatePoseDoesNotMoveTheObjectBackOnTheServerOrTheWatchers) {
    MoverFixture fixture;
    ASSERT_EQ(fixture.ServerCopy().Position(), AtX(0.0f));
    const int serverEndpoint = fixture.harness.HostTransport().ServerEndpoint();

    fixture.harness.HoldServer(true);
    fixture.OwnerMovesTo(AtX(0.1f));
    fixture.OwnerMovesTo(AtX(0.2f));
    fixture.OwnerMovesTo(AtX(0.3f));
    ASSERT_GE(fixture.harness.Network().InFlightCount(serverEndpoint), 3u);
    fixture.DeliverUnreliableNewestFirst(serverEndpoint,
                                         [&](bool held) { fixture.harness.HoldServer(held); });
    fixture.harness.Step(2);

    EXPECT_EQ(fixture.ServerCopy().Position(), AtX(0.3f));
    EXPECT_EQ(fixture.WatcherCopy().Position(), AtX(0.3f));
    EXPECT_EQ(fixture.ServerSync().StalePosesDropped(), 2u);

    // The server passes poses on in order; the watcher's network reorders them.
    const int watcherEndpoint = fixture.harness.ClientTransport(1).ClientEndpoint();
    fixture.harness.HoldClient(1, true);
    fixture.OwnerMovesTo(AtX(0.4f));
    fixture.OwnerMovesTo(AtX(0.5f));
    fixture.harness.Step();  // the server takes the last pose and passes it on
    fixture.DeliverUnreliableNewestFirst(watcherEndpoint,
                                         [&](bool held) { fixture.harness.HoldClient(1, held); });
    fixture.harness.Step(2);

    EXPECT_EQ(fixture.ServerCopy().Position(), AtX(0.5f));
    EXPECT_EQ(fixture.WatcherCopy().Position(), AtX(0.5f));
    EXPECT_EQ(fixture.WatcherSync().StalePosesDropped(), 1u);
}

TEST(NetworkTransform, TheServerRefusesAPoseBeyondTheOwnerMoveLimitAndKeepsTheLastGoodOne) {
    MoverFixture fixture;
    // 3 m/s at 30 ticks a second: 0.1 m a tick, and 0.05 m of slack a pose.
    fixture.ServerSync().SetOwnerMoveLimit(OwnerMoveLimit{3.0f, 0.05f});

    Vector3 walked;
    for (int step = 1; step <= 10; ++step) {
        walked = AtX(0.09f * static_cast<float>(step));
        fixture.OwnerMovesTo(walked);
    }
    fixture.harness.Step(2);
    ASSERT_EQ(fixture.ServerCopy().Position(), walked) << "walking pace is taken";
    ASSERT_EQ(fixture.WatcherCopy().Position(), walked);

    // A jump to the far counter.
    fixture.OwnerMovesTo(AtX(12.0f));
    fixture.harness.Step(3);
    EXPECT_EQ(fixture.ServerCopy().Position(), walked);
    EXPECT_EQ(fixture.WatcherCopy().Position(), walked) << "a refused pose is not passed on";
    EXPECT_EQ(fixture.ServerSync().RefusedOwnerPoses(), 1u);

    // Back in step, it is taken again.
    fixture.OwnerMovesTo(AtX(0.95f));
    fixture.harness.Step(2);
    EXPECT_EQ(fixture.ServerCopy().Position(), AtX(0.95f));

    // Its own clock is the owner's word: claiming a thousand ticks buys nothing.
    fixture.Owner().Clock().SetTick(fixture.Owner().Clock().Tick() + 1000);
    fixture.OwnerMovesTo(AtX(12.0f));
    fixture.harness.Step(3);
    EXPECT_EQ(fixture.ServerCopy().Position(), AtX(0.95f));
    EXPECT_EQ(fixture.WatcherCopy().Position(), AtX(0.95f));
    EXPECT_EQ(fixture.ServerSync().RefusedOwnerPoses(), 2u);

    // Its respawn point is always open to it.
    fixture.ServerSync().SetOwnerSafePoint(AtX(-20.0f));
    fixture.OwnerMovesTo(AtX(-20.0f));
    fixture.harness.Step(2);
    EXPECT_EQ(fixture.ServerCopy().Position(), AtX(-20.0f));
    EXPECT_EQ(fixture.WatcherCopy().Position(), AtX(-20.0f));
}

TEST(NetworkTransform, AFloodOfSmallPosesInOneServerTickMovesNoFurtherThanTheSpeedAllows) {
    MoverFixture fixture;
    // 3 m/s at 30 ticks a second: 0.1 m a tick, and 0.05 m of slack.
    fixture.ServerSync().SetOwnerMoveLimit(OwnerMoveLimit{3.0f, 0.05f});

    // A modified owner: two hundred poses 0.045 m apart, each one of its
    // ticks on, all sent before the server runs one step.
    NetworkTransform& hostile = fixture.OwnerSync();
    float x = 0.0f;
    for (int i = 0; i < 200; ++i) {
        x += 0.045f;
        fixture.Owner().Clock().SetTick(fixture.Owner().Clock().Tick() + 1);
        fixture.OwnerCopy().SetPosition(AtX(x));
        hostile.OnNetworkTick();
    }
    fixture.harness.Step(3);

    const std::uint32_t serverTicks = fixture.harness.Host().Clock().Tick() - fixture.spawnTick;
    const float reach = 0.1f * static_cast<float>(serverTicks) + 0.05f;
    EXPECT_LE(fixture.ServerCopy().Position().x, reach + 1e-3f) << "over " << serverTicks << " server ticks";
    EXPECT_LE(fixture.WatcherCopy().Position().x, reach + 1e-3f);
    EXPECT_GE(fixture.ServerSync().RefusedOwnerPoses(), 150u);
}

TEST(NetworkTransform, AnHonestOwnerWhosePosesBunchUpInTheNetworkIsFollowed) {
    MoverFixture fixture;
    fixture.ServerSync().SetOwnerMoveLimit(OwnerMoveLimit{3.0f, 0.05f});
    std::mt19937 random(11);
    std::uniform_real_distribution<float> sampling(-0.02f, 0.02f);  // its frames against its ticks
    std::uniform_int_distribution<int> heldFor(0, 3);               // steps the network holds its poses
    float walked = 0.0f;
    int step = 0;
    while (step < 300) {
        // Its poses are held for a few steps and then arrive together.
        const int held = heldFor(random);
        fixture.harness.HoldServer(held > 0);
        for (int i = 0; i <= held && step < 300; ++i, ++step) {
            walked += 0.08f;  // eight tenths of the limit
            fixture.OwnerMovesTo(AtX(walked + sampling(random)));
        }
        fixture.harness.HoldServer(false);
    }
    fixture.OwnerMovesTo(AtX(walked));
    fixture.harness.Step(3);
    EXPECT_EQ(fixture.ServerSync().RefusedOwnerPoses(), 0u);
    EXPECT_EQ(fixture.ServerCopy().Position(), AtX(walked));
    EXPECT_EQ(fixture.WatcherCopy().Position(), AtX(walked));
}

TEST(NetworkTransform, AnObjectWithoutALimitFollowsItsOwnerAnywhere) {
    MoverFixture fixture;
    EXPECT_FALSE(fixture.ServerSync().GetOwnerMoveLimit().has_value());
    fixture.OwnerMovesTo(AtX(40.0f));
    fixture.harness.Step(2);
    EXPECT_EQ(fixture.ServerCopy().Position(), AtX(40.0f));
    EXPECT_EQ(fixture.WatcherCopy().Position(), AtX(40.0f));
    EXPECT_EQ(fixture.ServerSync().RefusedOwnerPoses(), 0u);
}

}  // namespace
}  // namespace Platform::Netcode
