/*
 * Drives the transport through real loopback sockets and checks its states, events, settings and
 * message delivery. Recorders subscribe to a transport and keep what it raises, while the tests
 * decide when incoming and outgoing passes run. Some tests pair a real server with real clients;
 * others put a raw socket in the server's place, to control exactly which handshakes and
 * acknowledgements the client gets. A start or a stop may need a later incoming pass before its
 * final state shows, so most checks sit behind a pass or a bounded pump.
 */
#include "net/transports/reliable_udp/Quorvel.h"

#include "net/transports/reliable_udp/PacketHeader.h"
#include "net/transports/reliable_udp/QuorvelManager.h"
#include "net/transports/reliable_udp/QuorvelTestSupport.h"
#include "net/transports/reliable_udp/SignatureValidatorBase.h"
#include "platform/engine/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace QuorvelSocket::Transport {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Platform::Netcode::Channel;
using Platform::Netcode::IpAddressType;
using Platform::Netcode::LocalConnectionState;
using Platform::Netcode::RemoteConnectionState;

// One delivered message, with the bytes copied out of the event's segment so that they outlive the
// handler. Client-side records use connection id 0, as there is only the server to hear from.
struct Received {
    std::vector<std::uint8_t> bytes;
    Channel channel = Channel::Reliable;
    int connectionId = 0;
};

// Everything one transport raises, with a check that it was raised on the test's thread.
struct Recorder {
    // The handlers capture this, so a recorder must stay at one address for as long as its
    // transport raises events. That is why the fixture keeps its client recorders behind
    // unique_ptr. Create it before starting the transport, or the Starting event is lost.
    explicit Recorder(Quorvel& transport) {
        transport.OnServerConnectionState.Subscribe([this](const auto& args) {
            CheckThread();
            serverStates.push_back(args.state);
        });
        transport.OnClientConnectionState.Subscribe([this](const auto& args) {
            CheckThread();
            clientStates.push_back(args.state);
        });
        transport.OnRemoteConnectionState.Subscribe([this](const auto& args) {
            CheckThread();
            remote.emplace_back(args.state, args.connectionId);
        });
        transport.OnServerReceivedData.Subscribe([this](const auto& args) {
            CheckThread();
            serverData.push_back({{args.segment.begin(), args.segment.end()}, args.channel, args.connectionId});
        });
        transport.OnClientReceivedData.Subscribe([this](const auto& args) {
            CheckThread();
            clientData.push_back({{args.segment.begin(), args.segment.end()}, args.channel, 0});
        });
    }

    // Counts instead of asserting, so a test can finish its steps and then compare the total with
    // zero.
    void CheckThread() {
        if (std::this_thread::get_id() != mainThread) {
            ++offThreadEvents;
        }
    }

    // Initialised before the constructor body subscribes, so it holds the id of the thread that
    // built the recorder.
    std::thread::id mainThread = std::this_thread::get_id();
    int offThreadEvents = 0;
    std::vector<LocalConnectionState> serverStates;
    std::vector<LocalConnectionState> clientStates;
    std::vector<std::pair<RemoteConnectionState, int>> remote;
    std::vector<Received> serverData;
    std::vector<Received> clientData;
};

// One server transport on loopback (port chosen by the system) and any number of client
// transports, pumped by passes with bounded waits on the sockets' activity.
class QuorvelLoopback : public ::testing::Test {
protected:
    // The start only begins the server; the pass after it brings the state to Started. The port
    // chosen by the system is read after that and handed to each client.
    void SetUp() override {
        server.SetPort(0);
        server.SetServerBindAddress("127.0.0.1", IpAddressType::IPv4);
        server.StartConnection(true);
        Pass();
        ASSERT_EQ(server.GetConnectionState(true), LocalConnectionState::Started);
        port = server.Server().BoundPort();
        ASSERT_NE(port, 0);
    }

    // Returns while the client is still connecting, so callers pump until Connected holds. The
    // reference stays valid when more clients are added, because the vector moves only the owning
    // pointers. The recorder at the same index belongs to the same client.
    Quorvel& AddClient() {
        clients.push_back(std::make_unique<Quorvel>());
        Quorvel& client = *clients.back();
        clientRecorders.push_back(std::make_unique<Recorder>(client));
        client.SetClientAddress("127.0.0.1");
        client.SetPort(port);
        client.StartConnection(false);
        return client;
    }

    // Transports are shut down here, while the recorders their handlers point at still exist.
    void TearDown() override {
        for (auto& client : clients) {
            client->Shutdown();
        }
        server.Shutdown();
    }

    // All incoming work comes before outgoing work, so anything a handler sends in reply can leave
    // in the same pass.
    void Pass() {
        server.IterateIncoming(true);
        for (auto& client : clients) {
            client->IterateIncoming(false);
        }
        server.IterateOutgoing(true);
        for (auto& client : clients) {
            client->IterateOutgoing(false);
        }
    }

    // Checks the condition right after each pass and waits only if it fails. Clients' sockets are
    // waited on only when the server's was quiet, so a round with two idle clients waits at most 5
    // + 1 + 1. Running out of rounds is no error by itself: the caller must assert the result.
    bool PumpUntil(const std::function<bool()>& done, int rounds = 500) {
        for (int round = 0; round < rounds; ++round) {
            Pass();
            if (done()) {
                return true;
            }
            if (!server.Server().WaitForActivity(5)) {
                for (auto& client : clients) {
                    client->Client().WaitForActivity(1);
                }
            }
        }
        return done();
    }

    // Counts Started events since the beginning, not peers connected now. After one of two peers
    // leaves, a newcomer makes this 3, although only two are connected.
    bool Connected(int count) {
        return static_cast<int>(std::count_if(serverEvents.remote.begin(), serverEvents.remote.end(), [](auto& e) {
                   return e.first == RemoteConnectionState::Started;
               })) >= count;
    }

    Quorvel server;
    // Declared after the server, because its constructor subscribes to the server's events.
    Recorder serverEvents{server};
    std::uint16_t port = 0;
    std::vector<std::unique_ptr<Quorvel>> clients;
    std::vector<std::unique_ptr<Recorder>> clientRecorders;
};

// The defaults are read without owning the real port 7770 (anything on the
// machine may hold it): the port a fresh transport reports, then a start on
// the port it was given shows the any-address bind and the peer limit.
TEST(QuorvelStart, DefaultServerBindsAnyIpv4On7770WithTheDefaultPeerLimit) {
    Quorvel transport;
    Recorder events(transport);
    EXPECT_EQ(Quorvel::DefaultPort, 7770);
    EXPECT_EQ(transport.GetPort(), 7770) << "a fresh transport serves on the default port";
    EXPECT_EQ(transport.GetMaximumClients(), 4095);

    transport.SetPort(0);
    transport.StartConnection(true);
    // Starting is raised inside StartConnection itself; Started has to wait for the incoming pass
    // below.
    EXPECT_EQ(events.serverStates, std::vector<LocalConnectionState>{LocalConnectionState::Starting});

    const Core::QuorvelConfig* config = transport.Server().RunningConfig();
    ASSERT_NE(config, nullptr);
    ASSERT_EQ(config->BindEndPoints.size(), 1u);
    // The running configuration keeps the requested port 0, while BoundPort further down gives the
    // real one.
    EXPECT_EQ(config->BindEndPoints[0], (Core::IPEndPoint{Core::IPAddress::Any(), 0}))
        << "the transport's port, on any IPv4 address";
    EXPECT_EQ(config->MaximumConcurrentConnections, 4095u);
    EXPECT_EQ(transport.GetMaximumClients(), 4095);

    transport.IterateIncoming(true);
    EXPECT_EQ(events.serverStates,
              (std::vector<LocalConnectionState>{LocalConnectionState::Starting, LocalConnectionState::Started}));
    EXPECT_NE(transport.Server().BoundPort(), 0) << "the port the system gave";

    EXPECT_TRUE(transport.StopConnection(true));
    // A second stop has nothing left to stop and says so by returning false.
    EXPECT_FALSE(transport.StopConnection(true));
    transport.IterateIncoming(true);
    EXPECT_EQ(events.serverStates.back(), LocalConnectionState::Stopped);
    EXPECT_EQ(events.offThreadEvents, 0);
}

TEST(QuorvelStart, BindAddressThatIsNotALiteralLogsAndStopsAtTheNextPass) {
    LogCapture log;
    Quorvel transport;
    Recorder events(transport);
    transport.SetPort(0);
    transport.SetServerBindAddress("localhost", IpAddressType::IPv4);
    // The call still returns true although the address cannot be parsed. The failure shows through
    // the log at once and through the Stopped state after the next pass, so the return value alone
    // does not prove a running server.
    EXPECT_TRUE(transport.StartConnection(true));
    EXPECT_TRUE(log.Contains("IPv4 bind address localhost failed to parse. Clear the bind address field to use any "
                             "bind address.",
                             LogLevel::Error));
    transport.IterateIncoming(true);
    EXPECT_EQ(events.serverStates,
              (std::vector<LocalConnectionState>{LocalConnectionState::Starting, LocalConnectionState::Stopped}));
    EXPECT_EQ(transport.GetConnectionState(true), LocalConnectionState::Stopped);
}

// Rejects whatever it is shown, so a client using it fails on the first handshake it receives.
class RefuseEveryHandshake : public SignatureValidatorBase {
public:
    bool Validate(const Core::IPEndPoint&, std::uint64_t, std::span<const std::uint8_t>) override { return false; }
};

// Pumps one client transport until its state is `state`, with bounded waits on its socket.
bool PumpClientUntil(Quorvel& transport, LocalConnectionState state) {
    for (int round = 0; round < 600; ++round) {
        transport.IterateIncoming(false);
        if (transport.GetConnectionState(false) == state) {
            return true;
        }
        transport.Client().WaitForActivity(10);
    }
    return false;
}

TEST(QuorvelStart, ClientResolvesLocalhostSendsItsHandshakeAndStopsWhenTheServerFails) {
    LogCapture log;
    Testing::RawPeer fakeServer;
    Quorvel transport;
    Recorder events(transport);
    // Only the validator is set; the first argument stays null, so the handshake the client sends
    // is unaffected by it.
    transport.SetSignatureAssets(nullptr, std::make_shared<RefuseEveryHandshake>());
    // No client address is set, so the default one has to resolve to the raw peer's endpoint.
    transport.SetPort(fakeServer.EndPoint().Port);
    transport.StartConnection(false);
    EXPECT_EQ(events.clientStates, std::vector<LocalConnectionState>{LocalConnectionState::Starting});
    ASSERT_TRUE(transport.Client().ResolvedServerEndPoint().has_value());
    EXPECT_EQ(*transport.Client().ResolvedServerEndPoint(), fakeServer.EndPoint());
    const std::uint16_t clientPort = transport.Client().BoundPort();
    EXPECT_NE(clientPort, 0);
    // The client binds a port of its own instead of reusing the server's number.
    EXPECT_NE(clientPort, fakeServer.EndPoint().Port);
    ASSERT_NE(transport.Client().RunningConfig(), nullptr);
    // A client needs room for one connection, the server.
    EXPECT_EQ(transport.Client().RunningConfig()->MaximumConcurrentConnections, 1u);

    // Started once the handshake is out, before any answer.
    ASSERT_TRUE(fakeServer.ReceiveOfType(Core::PacketType::Handshake).has_value());
    transport.IterateIncoming(false);
    EXPECT_EQ(events.clientStates.back(), LocalConnectionState::Started);

    // The server's handshake is refused by the client's validator: the connection failed.
    fakeServer.SendHandshake(Testing::Loopback(clientPort));
    ASSERT_TRUE(PumpClientUntil(transport, LocalConnectionState::Stopped));
    EXPECT_TRUE(log.Contains("Client connection failed: SignatureRejected - Validator returned false",
                             LogLevel::Warning));
    // The full list is compared because Stopping and Stopped can both be raised between two looks
    // at the state.
    EXPECT_EQ(events.clientStates,
              (std::vector<LocalConnectionState>{LocalConnectionState::Starting, LocalConnectionState::Started,
                                                 LocalConnectionState::Stopping, LocalConnectionState::Stopped}));
    EXPECT_FALSE(transport.Client().HasManager());
    EXPECT_EQ(events.offThreadEvents, 0);
}

TEST(QuorvelStart, StrangersRefusedHandshakeWarnsButKeepsTheClientRunning) {
    LogCapture log;
    Testing::RawPeer fakeServer;
    Testing::RawPeer stranger;
    Quorvel transport;
    transport.SetPort(fakeServer.EndPoint().Port);
    transport.SetClientAddress("127.0.0.1");
    transport.StartConnection(false);
    transport.IterateIncoming(false);
    ASSERT_EQ(transport.GetConnectionState(false), LocalConnectionState::Started);
    // The client has room for a single connection, and its attempt to reach the server already
    // takes it. A handshake from another endpoint is therefore refused as ServerFull, and that
    // refusal must not be mistaken for the end of the client's own connection.
    stranger.SendHandshake(Testing::Loopback(transport.Client().BoundPort()));
    bool warned = false;
    for (int round = 0; round < 300 && !warned; ++round) {
        transport.Client().WaitForActivity(10);
        transport.IterateIncoming(false);
        warned = log.Contains("Client connection failed: ServerFull", LogLevel::Warning);
    }
    ASSERT_TRUE(warned);
    // One more pass gives a stop caused by the refusal time to show before the state is checked.
    transport.IterateIncoming(false);
    EXPECT_EQ(transport.GetConnectionState(false), LocalConnectionState::Started);
}

TEST(QuorvelStart, UnansweredHandshakeTimesOutToStopped) {
    Testing::RawPeer silentServer;
    Quorvel transport;
    Recorder events(transport);
    transport.SetPort(silentServer.EndPoint().Port);
    // The value is in seconds: 0.3 is 300 milliseconds, short enough for the pump to see the
    // timeout.
    transport.SetTimeout(0.3f, false);
    transport.StartConnection(false);
    ASSERT_TRUE(PumpClientUntil(transport, LocalConnectionState::Stopped));
    EXPECT_EQ(events.clientStates.back(), LocalConnectionState::Stopped);
    EXPECT_EQ(events.offThreadEvents, 0);
}

// A client connected to a bare socket standing in for the server, which acknowledges only
// what the test tells it to.
class QuorvelHeldSends : public ::testing::Test {
protected:
    // Plays the server's part by hand: take the client's handshake, answer it, then run the pass
    // that handles the answer. The pending limit of 4 is set before the start and makes the fifth
    // unacknowledged message the first to be held back.
    void SetUp() override {
        transport.Config().Reliable->MaximumPending = 4;
        transport.SetPort(fakeServer.EndPoint().Port);
        transport.SetClientAddress("127.0.0.1");
        transport.StartConnection(false);
        ASSERT_TRUE(fakeServer.ReceiveOfType(Core::PacketType::Handshake).has_value());
        fakeServer.SendHandshake(Testing::Loopback(transport.Client().BoundPort()));
        transport.IterateIncoming(false);
        ASSERT_EQ(transport.GetConnectionState(false), LocalConnectionState::Started);
    }

    // The payload is a running number that continues across calls, so arrivals can be compared
    // with the order of sending. Ten messages carry 0 to 9, and two more carry 10 and 11. The
    // outgoing pass runs once, after all of them are queued.
    void SendReliable(int count) {
        for (int i = 0; i < count; ++i) {
            const std::uint8_t payload[] = {static_cast<std::uint8_t>(next++)};
            transport.SendToServer(Channel::Reliable, payload);
        }
        transport.IterateOutgoing(false);
    }

    // Reads what arrives for a while, acknowledging each reliable message when `acknowledge`;
    // the payloads in the order they first arrived.
    void Collect(bool acknowledge, std::size_t until) {
        // Ends when enough distinct messages have arrived or after 400 rounds, so callers must
        // check the arrivals themselves.
        for (int round = 0; round < 400 && arrivals.size() < until; ++round) {
            auto datagram =
                fakeServer.ReceiveOfType(Core::PacketType::Reliable, std::chrono::milliseconds(5));
            if (datagram) {
                const Core::PacketHeaderFields header = Core::PacketHeader::Read(*datagram);
                // A resent message carries the same sequence number, and only its first arrival is
                // recorded.
                if (seen.insert(header.Sequence).second) {
                    // The header's length is the offset of the first payload byte, which holds the
                    // running number.
                    arrivals.push_back((*datagram)[static_cast<std::size_t>(header.Length)]);
                }
                // Duplicates are acknowledged too. Messages first read without acknowledgement
                // come again as resends, and without an answer then they would block the pending
                // places for good.
                if (acknowledge) {
                    fakeServer.SendAck(Testing::Loopback(transport.Client().BoundPort()), header.Sequence);
                }
            }
            // The incoming pass takes in acknowledgements and the outgoing pass sends on, so held
            // messages move into the places that were freed.
            transport.IterateIncoming(false);
            transport.IterateOutgoing(false);
        }
    }

    LogCapture log;
    Testing::RawPeer fakeServer;
    Quorvel transport;
    Recorder events{transport};
    int next = 0;
    // Both lists last for the whole test, so a second Collect continues from the first and its
    // target is a total, not an addition.
    std::set<std::uint16_t> seen;
    std::vector<int> arrivals;
};

TEST_F(QuorvelHeldSends, MessagesRefusedForBackpressureAreHeldAndArriveInOrder) {
    // With 4 allowed to wait for acknowledgement, 10 - 4 = 6 are held.
    SendReliable(10);
    EXPECT_EQ(transport.Client().HeldMessageCount(0), 6u) << "four wait for acknowledgement, six are held";
    EXPECT_FALSE(log.Contains("backpressure"));
    // Nothing is acknowledged here, so only the first four can ever arrive.
    Collect(false, 4);
    ASSERT_EQ(arrivals, (std::vector<int>{0, 1, 2, 3}));

    // These two are sent while six are still held and must queue behind them. The next Collect
    // therefore waits for 10 + 2 = 12 in total.
    SendReliable(2);
    Collect(true, 12);
    EXPECT_EQ(arrivals, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}))
        << "none lost, none reordered";
    EXPECT_EQ(transport.Client().HeldMessageCount(0), 0u);
    EXPECT_EQ(transport.GetConnectionState(false), LocalConnectionState::Started);
}

TEST_F(QuorvelHeldSends, PastTheBoundTheConnectionStopsAndSaysWhy) {
    transport.Client().SetHeldMessageBound(3);
    // Four pending and three held fill the bound exactly, and the connection stays up. The eighth
    // message below is the one that ends it.
    SendReliable(7);
    EXPECT_EQ(transport.Client().HeldMessageCount(0), 3u);
    EXPECT_EQ(transport.GetConnectionState(false), LocalConnectionState::Started);
    SendReliable(1);
    EXPECT_TRUE(
        log.Contains("Quorvel client disconnects: 3 reliable messages wait for the server to acknowledge",
                     LogLevel::Error));
    // The stop is not asserted straight after the send; the pump gives it the incoming passes it
    // may need.
    ASSERT_TRUE(PumpClientUntil(transport, LocalConnectionState::Stopped));
    EXPECT_EQ(events.clientStates.back(), LocalConnectionState::Stopped);
}

TEST(QuorvelStart, UnresolvableClientAddressLogsAndStops) {
    LogCapture log;
    Quorvel transport;
    Recorder events(transport);
    // The .invalid top-level domain is reserved and never resolves, so the result does not depend
    // on the machine's network.
    transport.SetClientAddress("no-such-host.invalid");
    transport.StartConnection(false);
    EXPECT_TRUE(log.Contains("Could not resolve server address: no-such-host.invalid.", LogLevel::Error));
    transport.IterateIncoming(false);
    EXPECT_EQ(events.clientStates.back(), LocalConnectionState::Stopped);
}

TEST(QuorvelSettings, TimeoutStoresTheClampedValueAndZeroMeansTheLibraryDefaultAtStart) {
    Quorvel transport;
    // A negative timeout is stored as 0, and 0 is what the getter goes on reporting, even after
    // the start has put the library's default into the running configuration.
    transport.SetTimeout(-3.0f, true);
    EXPECT_EQ(transport.GetTimeout(true), 0.0f);
    EXPECT_EQ(transport.GetTimeout(false), 0.0f);
    transport.SetPort(0);
    transport.SetServerBindAddress("127.0.0.1", IpAddressType::IPv4);
    transport.StartConnection(true);
    ASSERT_NE(transport.Server().RunningConfig(), nullptr);
    EXPECT_EQ(transport.Server().RunningConfig()->Connection->TimeoutMilliseconds,
              Core::ConnectionConfig{}.TimeoutMilliseconds);
    EXPECT_EQ(transport.GetTimeout(true), 0.0f);

    transport.SetTimeout(2.75f, false);
    // Seconds become milliseconds: 2.75 * 1000 = 2750. This reads the transport's own settings,
    // not the configuration of the server that is already running.
    EXPECT_EQ(transport.Config().Connection->TimeoutMilliseconds, 2750u);
}

TEST(QuorvelSettings, PortIsTheConfiguredOneWhileStoppedElseTheRunningSidesServerFirst) {
    Quorvel transport;
    transport.SetPort(4321);
    EXPECT_EQ(transport.GetPort(), 4321);

    transport.SetPort(0);
    transport.SetServerBindAddress("127.0.0.1", IpAddressType::IPv4);
    transport.StartConnection(true);
    // Changing the port does not touch a side that has already started. The server keeps 0, the
    // client keeps 1234, and 555 shows only once both have stopped.
    transport.SetPort(1234);
    transport.SetClientAddress("127.0.0.1");
    transport.StartConnection(false);
    transport.SetPort(555);
    EXPECT_EQ(transport.GetPort(), 0);  // the server's, which started on 0

    transport.StopConnection(true);
    EXPECT_EQ(transport.GetPort(), 1234);  // the client's server port
    transport.StopConnection(false);
    EXPECT_EQ(transport.GetPort(), 555);
}

TEST(QuorvelSettings, MtuIsTheLibrarysUnsegmentedLimitOnBothChannels) {
    Quorvel transport;
    EXPECT_EQ(transport.GetMtu(Channel::Reliable), 1197);
    EXPECT_EQ(transport.GetMtu(Channel::Unreliable), 1197);
    // The reported size follows the configured unit less 3 bytes: 1400 - 3 = 1397. The limit is
    // worked out when asked for, so no restart is needed.
    transport.Config().MaximumTransmissionUnit = 1400;
    EXPECT_EQ(transport.GetMtu(Channel::Reliable), 1397);
}

TEST_F(QuorvelLoopback, PeersGetIdsInOrderNotReusedAndClosesArriveAsRemoteStops) {
    Quorvel& first = AddClient();
    // Waiting for each peer before adding the next fixes the order of arrival, and so which client
    // gets which id.
    ASSERT_TRUE(PumpUntil([&] { return Connected(1); }));
    AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(2); }));
    EXPECT_EQ(serverEvents.remote[0], std::make_pair(RemoteConnectionState::Started, 0));
    EXPECT_EQ(serverEvents.remote[1], std::make_pair(RemoteConnectionState::Started, 1));
    EXPECT_EQ(server.GetRemoteConnectionState(0), RemoteConnectionState::Started);
    // An id that was never given out reads as Stopped, the same as one that has left.
    EXPECT_EQ(server.GetRemoteConnectionState(7), RemoteConnectionState::Stopped);

    EXPECT_TRUE(first.StopConnection(false));
    ASSERT_TRUE(PumpUntil([&] { return serverEvents.remote.size() >= 3; }));
    EXPECT_EQ(serverEvents.remote[2], std::make_pair(RemoteConnectionState::Stopped, 0));
    EXPECT_EQ(clientRecorders[0]->clientStates.back(), LocalConnectionState::Stopped);

    AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(3); }));
    // Id 0 is free again by now, yet the newcomer gets 2. Code that stores ids can therefore tell
    // a new peer from one that left.
    EXPECT_EQ(serverEvents.remote.back(), std::make_pair(RemoteConnectionState::Started, 2));
    EXPECT_EQ(serverEvents.offThreadEvents, 0);
}

TEST_F(QuorvelLoopback, ServerStopIsSeenByTheClientAsItsOwnStop) {
    AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(1); }));
    EXPECT_TRUE(server.StopConnection(true));
    // Only the server's own pass is run here, so its Stopped event is checked before the client
    // has had a chance to react.
    server.IterateIncoming(true);
    EXPECT_EQ(serverEvents.serverStates.back(), LocalConnectionState::Stopped);
    // The library tells the client its connection closed; the client stops at its own pass.
    for (int round = 0; round < 600 && clients[0]->GetConnectionState(false) != LocalConnectionState::Stopped;
         ++round) {
        clients[0]->Client().WaitForActivity(10);
        clients[0]->IterateIncoming(false);
    }
    EXPECT_EQ(clients[0]->GetConnectionState(false), LocalConnectionState::Stopped);
    EXPECT_EQ(clientRecorders[0]->offThreadEvents, 0);
}

TEST_F(QuorvelLoopback, OutOfRangeChannelWarnsAndTravelsReliably) {
    LogCapture log;
    Quorvel& client = AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(1); }));
    const std::vector<std::uint8_t> payload{1, 2, 3};
    // The warning comes from the send call itself, before any pass has run.
    client.SendToServer(5, payload);
    EXPECT_TRUE(log.Contains("Channel 5 is out of range. Defaulting to reliable.", LogLevel::Warning));
    ASSERT_TRUE(PumpUntil([&] { return !serverEvents.serverData.empty(); }));
    EXPECT_EQ(serverEvents.serverData[0].bytes, payload);
    EXPECT_EQ(serverEvents.serverData[0].channel, Channel::Reliable);
    EXPECT_EQ(serverEvents.serverData[0].connectionId, 0);
}

TEST_F(QuorvelLoopback, BroadcastReachesEveryPeerAndAnUnknownIdIsDropped) {
    AddClient();
    AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(2); }));
    // The unknown id goes first and -1, which addresses all peers, goes second. If {9, 9} reached
    // anyone, the check for exactly one message holding {7} would fail.
    server.SendToClient(Channel::Reliable, std::vector<std::uint8_t>{9, 9}, 42);
    server.SendToClient(Channel::Reliable, std::vector<std::uint8_t>{7}, -1);
    ASSERT_TRUE(PumpUntil([&] {
        return !clientRecorders[0]->clientData.empty() && !clientRecorders[1]->clientData.empty();
    }));
    for (auto& recorder : clientRecorders) {
        ASSERT_EQ(recorder->clientData.size(), 1u);
        EXPECT_EQ(recorder->clientData[0].bytes, std::vector<std::uint8_t>{7});
        EXPECT_EQ(recorder->offThreadEvents, 0);
    }
}

TEST_F(QuorvelLoopback, PayloadOfExactlyTheReportedMtuArrivesOnBothChannels) {
    Quorvel& client = AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(1); }));
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(client.GetMtu(Channel::Reliable)));
    for (std::size_t i = 0; i < payload.size(); ++i) {
        // The product wraps at 256, so index 37 gives 259 - 256 = 3. Neighbouring bytes differ,
        // which makes a shifted or truncated payload show up in the comparison.
        payload[i] = static_cast<std::uint8_t>(i * 7);
    }
    client.SendToServer(Channel::Reliable, payload);
    client.SendToServer(Channel::Unreliable, payload);
    // Both messages carry the same bytes, so the test does not depend on which channel delivers
    // first.
    ASSERT_TRUE(PumpUntil([&] { return serverEvents.serverData.size() >= 2; }));
    EXPECT_EQ(serverEvents.serverData[0].bytes, payload);
    EXPECT_EQ(serverEvents.serverData[1].bytes, payload);
}

TEST_F(QuorvelLoopback, OversizedPayloadIsLoggedAsAFailedSend) {
    LogCapture log;
    Quorvel& client = AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(1); }));
    // 1300 bytes is above the default limit of 1197. The transport does not split it; the larger
    // recipe in the network test gets through because the layer above does the splitting.
    client.SendToServer(Channel::Reliable, std::vector<std::uint8_t>(1300, 1));
    client.IterateOutgoing(false);
    EXPECT_TRUE(log.Contains("Quorvel client send of 1300 bytes failed", LogLevel::Warning));
}

TEST_F(QuorvelLoopback, DataAndEventsWaitForTheIncomingPass) {
    Quorvel& client = AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(1); }));
    client.SendToServer(Channel::Reliable, std::vector<std::uint8_t>{4});
    client.IterateOutgoing(false);
    // Wait for the library to queue it without running the server's passes.
    bool queued = false;
    // Waits on the server's socket without running any of its passes, so the message is queued but
    // not yet handed out. The empty check that follows would mean little if nothing had arrived.
    for (int round = 0; round < 500 && !queued; ++round) {
        queued = server.Server().WaitForActivity(10);
    }
    ASSERT_TRUE(queued);
    EXPECT_TRUE(serverEvents.serverData.empty());
    server.IterateIncoming(true);
    EXPECT_EQ(serverEvents.serverData.size(), 1u);
    EXPECT_EQ(serverEvents.offThreadEvents, 0);
}

TEST_F(QuorvelLoopback, ConnectionAddressIsThePeersEndpointTextOrEmptyWithAWarning) {
    LogCapture log;
    Quorvel& client = AddClient();
    ASSERT_TRUE(PumpUntil([&] { return Connected(1); }));
    // The server sees the client's own bound port, so the text is the loopback address, a colon
    // and that number.
    EXPECT_EQ(server.GetConnectionAddress(0), "127.0.0.1:" + std::to_string(client.Client().BoundPort()));
    EXPECT_EQ(server.GetConnectionAddress(42), "");
    EXPECT_TRUE(log.Contains("Connection Id 42 was not found.", LogLevel::Warning));
    EXPECT_TRUE(server.StopRemoteConnection(0, true));
    EXPECT_FALSE(server.StopRemoteConnection(42, true));
    // Id 0 has been stopped and now the whole server stops as well. The lookup still returns an
    // empty text, but the warning names the stopped server instead of an unknown id.
    server.StopConnection(true);
    server.IterateIncoming(true);
    EXPECT_EQ(server.GetConnectionAddress(0), "");
    EXPECT_TRUE(log.Contains("Server socket is not started.", LogLevel::Warning));
}

}  // namespace
}  // namespace QuorvelSocket::Transport
