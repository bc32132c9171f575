/*
 * Runs servers and clients as separate transports over one shared InMemoryNetwork and checks the
 * states, events and data that come out. Nothing moves until a side calls IterateIncoming, so the
 * tests drive each handshake step by hand. The server iterates first to read Connect, then the
 * client to read the answer. Subscriptions are made before the action they record, because events
 * are raised during the calls themselves.
 */
#include "platform/netcode/InMemoryTransport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Netcode {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(InMemoryTransport, ConnectionLifecycleRaisesEveryState) {
    auto network = std::make_shared<InMemoryNetwork>();
    InMemoryTransport server(network);
    InMemoryTransport client(network);
    std::vector<LocalConnectionState> serverStates;
    std::vector<LocalConnectionState> clientStates;
    std::vector<RemoteConnectionStateArgs> remotes;
    server.OnServerConnectionState.Subscribe(
        [&](const ServerConnectionStateArgs& a) { serverStates.push_back(a.state); });
    client.OnClientConnectionState.Subscribe(
        [&](const ClientConnectionStateArgs& a) { clientStates.push_back(a.state); });
    server.OnRemoteConnectionState.Subscribe(
        [&](const RemoteConnectionStateArgs& a) { remotes.push_back(a); });

    ASSERT_TRUE(server.StartConnection(true));
    ASSERT_TRUE(client.StartConnection(false));
    server.IterateIncoming(true);
    client.IterateIncoming(false);
    ASSERT_EQ(remotes.size(), 1u);
    EXPECT_EQ(remotes[0].state, RemoteConnectionState::Started);
    EXPECT_EQ(remotes[0].connectionId, 1);

    // The client is Stopped as soon as this returns, but the server hears of it only when it reads
    // the Disconnect in its next iteration.
    client.StopConnection(false);
    server.IterateIncoming(true);
    ASSERT_EQ(remotes.size(), 2u);
    EXPECT_EQ(remotes[1].state, RemoteConnectionState::Stopped);
    // No connection is left by now, so stopping the server raises only its own two states.
    server.StopConnection(true);

    using S = LocalConnectionState;
    EXPECT_EQ(serverStates, (std::vector<S>{S::Starting, S::Started, S::Stopping, S::Stopped}));
    EXPECT_EQ(clientStates, (std::vector<S>{S::Starting, S::Started, S::Stopping, S::Stopped}));
}

TEST(InMemoryTransport, RefusesClientsBeyondTheLimitAndSegmentsBeyondTheMtu) {
    Engine::LogCapture log;
    auto network = std::make_shared<InMemoryNetwork>();
    InMemoryTransport server(network);
    server.SetMaximumClients(1);
    // The limit belongs to the sender: it is set on the server alone and governs what the server
    // sends.
    server.SetMtu(8);
    ASSERT_TRUE(server.StartConnection(true));
    InMemoryTransport first(network);
    InMemoryTransport second(network);
    first.StartConnection(false);
    second.StartConnection(false);
    // One pass reads both Connect packets in the order they were posted, so the first client takes
    // the only place, as connection 1, and the second is sent a Reject.
    server.IterateIncoming(true);
    first.IterateIncoming(false);
    second.IterateIncoming(false);
    EXPECT_EQ(first.GetConnectionState(false), LocalConnectionState::Started);
    EXPECT_EQ(second.GetConnectionState(false), LocalConnectionState::Stopped);
    EXPECT_TRUE(
        log.Contains("refused a connection: the server is full (1 clients)", Engine::LogLevel::Warning));

    std::vector<Bytes> received;
    // Each segment is copied into a vector of its own, so the comparison does not depend on how
    // long the event's bytes stay valid.
    first.OnClientReceivedData.Subscribe(
        [&](const ClientReceivedDataArgs& a) { received.emplace_back(a.segment.begin(), a.segment.end()); });
    // One byte over the limit and then exactly at it: only the 8-byte segment arrives, and the
    // refused one does not end the connection.
    server.SendToClient(Channel::Reliable, Bytes(9, 1), 1);
    server.SendToClient(Channel::Reliable, Bytes(8, 2), 1);
    first.IterateIncoming(false);
    EXPECT_EQ(received, std::vector<Bytes>{Bytes(8, 2)});
    EXPECT_TRUE(log.Contains("exceeds the MTU", Engine::LogLevel::Error));

    // Shares the network with a running server but looks for another port, so the start fails at
    // the listener lookup, before any packet is posted.
    InMemoryTransport lonely(network);
    lonely.SetPort(1234);
    EXPECT_FALSE(lonely.StartConnection(false)) << "nobody listens on that port";
}

}  // namespace
}  // namespace Platform::Netcode
