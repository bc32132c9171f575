/*
 * Checks that one multiplexer can serve two in-memory networks at once, and that its client side
 * uses the single transport chosen for it. Each test gives the multiplexer one transport per
 * network and puts plain transports on the same networks as the other side. The tests pump by
 * hand: after a start or a send they call IterateIncoming on the receiving side before looking at
 * the result, so the order of those calls matters.
 */
#include "platform/netcode/TransportMultiplexer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/netcode/InMemoryTransport.h"

namespace Platform::Netcode {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(TransportMultiplexer, ServesOnEveryTransportWithItsOwnConnectionIds) {
    auto solo = std::make_shared<InMemoryNetwork>();
    auto online = std::make_shared<InMemoryNetwork>();
    TransportMultiplexer server;
    EXPECT_EQ(server.AddTransport(std::make_unique<InMemoryTransport>(solo)), 0);
    EXPECT_EQ(server.AddTransport(std::make_unique<InMemoryTransport>(online)), 1);
    EXPECT_EQ(server.GetTransport(1)->Name(), "InMemory");
    EXPECT_EQ(server.GetTransport(2), nullptr);

    std::vector<LocalConnectionState> serverStates;
    std::vector<RemoteConnectionStateArgs> remotes;
    std::vector<ServerReceivedDataArgs> received;
    std::vector<Bytes> payloads;
    server.OnServerConnectionState.Subscribe(
        [&](const ServerConnectionStateArgs& a) { serverStates.push_back(a.state); });
    server.OnRemoteConnectionState.Subscribe(
        [&](const RemoteConnectionStateArgs& a) { remotes.push_back(a); });
    // The bytes are copied while the handler runs, and the later checks read these copies rather
    // than the segment kept in received.
    server.OnServerReceivedData.Subscribe([&](const ServerReceivedDataArgs& a) {
        received.push_back(a);
        payloads.emplace_back(a.segment.begin(), a.segment.end());
    });
    ASSERT_TRUE(server.StartConnection(true));
    EXPECT_EQ(server.GetConnectionState(true), LocalConnectionState::Started);

    // Both clients use local id 1 on their own transports.
    InMemoryTransport onSolo(solo);
    InMemoryTransport onOnline(online);
    std::vector<Bytes> soloReceived;
    onSolo.OnClientReceivedData.Subscribe([&](const ClientReceivedDataArgs& a) {
        soloReceived.emplace_back(a.segment.begin(), a.segment.end());
    });
    onSolo.StartConnection(false);
    onOnline.StartConnection(false);
    // The server is pumped before the clients so that it takes in both connections first. The
    // checks below also expect the solo connection, index 0, to be reported before the online one.
    server.IterateIncoming(true);
    onSolo.IterateIncoming(false);
    onOnline.IterateIncoming(false);
    ASSERT_EQ(remotes.size(), 2u);
    EXPECT_NE(remotes[0].connectionId, remotes[1].connectionId);
    EXPECT_EQ(remotes[0].transportIndex, 0);
    EXPECT_EQ(remotes[1].transportIndex, 1);
    // Both clients have local id 1, so the pair (1, 1) shows that the lookup yields the online
    // transport and that transport's own id.
    EXPECT_EQ(server.TransportConnection(remotes[1].connectionId), std::make_pair(1, 1));

    onOnline.SendToServer(Channel::Unreliable, Bytes{7});
    server.IterateIncoming(true);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].connectionId, remotes[1].connectionId);
    EXPECT_EQ(received[0].transportIndex, 1);
    EXPECT_EQ(received[0].channel, Channel::Unreliable);
    EXPECT_EQ(payloads[0], Bytes{7});

    server.SendToClient(Channel::Reliable, Bytes{9}, remotes[0].connectionId);
    onSolo.IterateIncoming(false);
    EXPECT_EQ(soloReceived, std::vector<Bytes>{Bytes{9}});

    // Stopping the multiplexer must also end the connections behind it, so an id that was valid a
    // moment ago now reads as Stopped.
    server.StopConnection(true);
    EXPECT_EQ(serverStates.back(), LocalConnectionState::Stopped);
    EXPECT_EQ(server.GetRemoteConnectionState(remotes[0].connectionId), RemoteConnectionState::Stopped);
}

TEST(TransportMultiplexer, ClientUsesTheChosenTransportOnly) {
    auto solo = std::make_shared<InMemoryNetwork>();
    auto online = std::make_shared<InMemoryNetwork>();
    InMemoryTransport host(online);
    ASSERT_TRUE(host.StartConnection(true));

    TransportMultiplexer client;
    client.AddTransport(std::make_unique<InMemoryTransport>(solo));
    client.AddTransport(std::make_unique<InMemoryTransport>(online));
    std::vector<ClientConnectionStateArgs> states;
    client.OnClientConnectionState.Subscribe(
        [&](const ClientConnectionStateArgs& a) { states.push_back(a); });
    // No transport has been chosen yet, so index 0 applies; the only host serves the other network
    // and the start must fail.
    EXPECT_FALSE(client.StartConnection(false)) << "nobody serves the solo network";
    client.SetClientTransport(1);
    ASSERT_TRUE(client.StartConnection(false));
    // The host has to take in the connection before the client looks for the answer.
    host.IterateIncoming(true);
    client.IterateIncoming(false);
    EXPECT_EQ(client.GetConnectionState(false), LocalConnectionState::Started);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.back().state, LocalConnectionState::Started);
    EXPECT_EQ(states.back().transportIndex, 1);
}

}  // namespace
}  // namespace Platform::Netcode
