/*
 * Runs the UDP transport over real loopback sockets, but with a clock the tests set themselves.
 * UdpPair joins a server and a client, records what each receives, and pumps both until a
 * condition holds. Losses come from a send filter, and time-outs from moving the clock forward.
 * The tests cover ordered delivery despite losses, the limit to loopback addresses, stray
 * datagrams and silent connections.
 */
#include "platform/netcode/UdpLoopbackTransport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace Platform::Netcode {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A server and a client transport on 127.0.0.1 with a settable clock, pumped
// with bounded waits on their sockets: a test never sleeps, and gives up
// after a fixed number of rounds.
class UdpPair {
public:
    // Both transports read the same member through this, so moving now forward moves time for both
    // ends. The lambdas hold the address of this object, so a UdpPair must not be copied or moved.
    UdpPair() : server([this] { return now; }), client([this] { return now; }) {
        server.SetServerBindAddress("127.0.0.1", IpAddressType::IPv4);
        // Port 0 lets the system choose a free port, so runs in parallel don't collide. Connect
        // passes the chosen one to the client, which is why the server must start first.
        server.SetPort(0);
        server.OnServerReceivedData.Subscribe([this](const ServerReceivedDataArgs& a) {
            atServer.emplace_back(a.segment.begin(), a.segment.end());
        });
        server.OnRemoteConnectionState.Subscribe([this](const RemoteConnectionStateArgs& a) {
            if (a.state == RemoteConnectionState::Started) {
                connectionId = a.connectionId;
            }
        });
        client.OnClientReceivedData.Subscribe([this](const ClientReceivedDataArgs& a) {
            atClient.emplace_back(a.segment.begin(), a.segment.end());
        });
    }

    bool Connect() {
        if (!server.StartConnection(true)) {
            return false;
        }
        client.SetPort(server.BoundServerPort());
        client.StartConnection(false);
        return PumpUntil(
            [this] { return client.GetConnectionState(false) == LocalConnectionState::Started; });
    }

    // Each round receives on both sides, tests the condition, advances the clock, sends, then
    // waits for traffic. 200 rounds cover 20 seconds on the test clock but spend at most about 2
    // seconds waiting, as a round waits 5 ms per socket at the most.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 200) {
        for (int i = 0; i < rounds; ++i) {
            server.IterateIncoming(true);
            client.IterateIncoming(false);
            if (done()) {
                return true;
            }
            now += UdpLoopbackTransport::ResendSeconds;  // lets lost datagrams be resent
            server.IterateOutgoing(true);
            client.IterateOutgoing(false);
            // The client's socket is waited on only if the server got nothing, so a round with
            // traffic for the server moves on at once.
            if (!server.WaitForIncoming(true, 5)) {
                client.WaitForIncoming(false, 5);
            }
        }
        return done();
    }

    double now = 100.0;
    UdpLoopbackTransport server;
    UdpLoopbackTransport client;
    int connectionId = -1;
    std::vector<Bytes> atServer;
    std::vector<Bytes> atClient;
};

TEST(UdpLoopbackTransport, ReliableDataArrivesOnceAndInOrderDespiteLosses) {
    UdpPair pair;
    ASSERT_TRUE(pair.Connect());
    // Lose the first send of every other reliable datagram; resends get through.
    std::vector<std::uint32_t> lostOnce;
    pair.client.SetSendFilter([&lostOnce](std::span<const std::uint8_t> datagram) {
        // Kind 6 is reliable data; connects, pings and acks pass untouched.
        if (datagram[0] != 6) {
            return true;
        }
        // Rebuilds the sequence from its three low bytes, least significant first. That is enough
        // for the numbers 0 to 9 used here.
        const std::uint32_t sequence = datagram[1] | datagram[2] << 8 | datagram[3] << 16;
        // Each even number is lost once and remembered, so its resend passes. The odd ones arrive
        // ahead of the gaps, which makes the server hold them back and put them in order.
        if (sequence % 2 == 0 && std::find(lostOnce.begin(), lostOnce.end(), sequence) == lostOnce.end()) {
            lostOnce.push_back(sequence);
            return false;
        }
        return true;
    });
    std::vector<Bytes> sent;
    for (std::uint8_t i = 0; i < 10; ++i) {
        sent.push_back(Bytes{i, static_cast<std::uint8_t>(i * 3)});
        pair.client.SendToServer(Channel::Reliable, sent.back());
    }
    ASSERT_TRUE(pair.PumpUntil([&] { return pair.atServer.size() >= sent.size(); }));
    // A few more rounds: late resends must not be delivered twice.
    pair.PumpUntil([] { return false; }, 5);
    EXPECT_EQ(pair.atServer, sent);
    // Of the sequences 0 to 9, the even ones 0, 2, 4, 6 and 8 were each lost once. This confirms
    // that the filter really caused losses.
    EXPECT_EQ(lostOnce.size(), 5u);

    pair.server.SendToClient(Channel::Unreliable, Bytes{42}, pair.connectionId);
    ASSERT_TRUE(pair.PumpUntil([&] { return !pair.atClient.empty(); }));
    EXPECT_EQ(pair.atClient.front(), Bytes{42});
    EXPECT_EQ(pair.server.GetConnectionAddress(pair.connectionId), "127.0.0.1");
}

TEST(UdpLoopbackTransport, BindsAndConnectsOnlyToLoopback) {
    Engine::LogCapture log;
    struct Case {
        const char* address;
        bool allowed;
    };
    // The whole 127.x.x.x range is allowed, not just 127.0.0.1. "::1" is refused although it is
    // the IPv6 loopback, because only IPv4 text is parsed, and "host" because names aren't looked
    // up.
    const Case cases[] = {
        {"127.0.0.1", true},    {"127.0.0.2", true}, {"0.0.0.0", false},
        {"192.168.1.5", false}, {"::1", false},      {"host", false},
    };
    for (const Case& c : cases) {
        UdpLoopbackTransport server;
        server.SetPort(0);
        server.SetServerBindAddress(c.address, IpAddressType::IPv4);
        EXPECT_EQ(server.StartConnection(true), c.allowed) << c.address;
        EXPECT_EQ(server.GetConnectionState(true) == LocalConnectionState::Started, c.allowed) << c.address;

        UdpLoopbackTransport client;
        client.SetClientAddress(c.address);
        client.SetPort(9);
        // No server is needed: the start succeeds once the address is accepted, the socket is open
        // and the connect has been attempted.
        EXPECT_EQ(client.StartConnection(false), c.allowed) << c.address;
    }
    EXPECT_TRUE(log.Contains("only IPv4 loopback addresses are allowed", Engine::LogLevel::Error));
}

TEST(UdpLoopbackTransport, IgnoresJunkAndStrangers) {
    UdpPair pair;
    ASSERT_TRUE(pair.Connect());
    const int stranger = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(stranger, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    target.sin_port = htons(pair.server.BoundServerPort());
    const Bytes junk[] = {
        {},                         // empty
        {6, 0},                     // shorter than a header
        {99, 0, 0, 0, 0, 1},        // unknown kind
        {6, 0, 0, 0, 0, 'h', 'i'},  // data from an address that never connected
        {8, 0, 0, 0, 0, 'h', 'i'},
    };
    for (const Bytes& datagram : junk) {
        ::sendto(stranger, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&target),
                 sizeof(target));
    }
    ::close(stranger);
    // The condition never holds, so all five rounds run and the server has time to read the junk.
    // The checks then show that none of it was delivered and that the real connection survived.
    pair.PumpUntil([] { return false; }, 5);
    EXPECT_TRUE(pair.atServer.empty());
    EXPECT_EQ(pair.server.GetRemoteConnectionState(pair.connectionId), RemoteConnectionState::Started);
}

TEST(UdpLoopbackTransport, SilentConnectionsTimeOut) {
    UdpPair pair;
    ASSERT_TRUE(pair.Connect());
    int stopped = -1;
    pair.server.OnRemoteConnectionState.Subscribe([&stopped](const RemoteConnectionStateArgs& a) {
        if (a.state == RemoteConnectionState::Stopped) {
            stopped = a.connectionId;
        }
    });
    pair.client.SetSendFilter([](std::span<const std::uint8_t>) { return false; });  // the client goes quiet
    // The limit must be exceeded, not just reached, so the clock goes one second past it. Only the
    // server is pumped afterwards, and a single IterateIncoming has to notice the silence and
    // raise the event.
    pair.now += pair.server.GetTimeout(true) + 1.0;
    pair.server.IterateIncoming(true);
    EXPECT_EQ(stopped, pair.connectionId);
}

}  // namespace
}  // namespace Platform::Netcode
