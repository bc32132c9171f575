/*
 * Runs peer-to-peer links between two logged-in test devices, from the connection request through
 * packets and interruptions to the close. Ticking the devices is what moves requests, packets and
 * notices along, so a test acts, ticks until a condition holds, and then compares the packet queue
 * or the notices that a watcher wrote down. Connect brings both ends to an established link; tests
 * about requests, refusals and late listeners build that state by hand instead. Checks that
 * something does not happen have no condition to wait for, so they let a few ticks pass first.
 */
#include "platform/eos/P2PInterface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/eos/EosTestDevices.h"

namespace Platform::Eos {
namespace {

using Device = EosTestDevices::Device;

const SocketId Socket{"Quillnet"};

// Records one device's connection notices as short texts.
struct LinkWatcher {
    // The callbacks capture this and are not removed here, so a watcher must stay at the same
    // address for as long as its device may still tick. Notices that fired before it was built are
    // not in Seen.
    explicit LinkWatcher(Device& device) {
        P2PInterface& p2p = device.Platform->GetP2PInterface();
        const P2PNotifyOptions options{device.User, Socket};
        p2p.AddNotifyPeerConnectionRequest(options, [this](const OnIncomingConnectionRequestInfo& info) {
            Seen.push_back("request");
            // Only a request sets LastRemote; the other notices leave it as it was.
            LastRemote = info.RemoteUserId;
        });
        p2p.AddNotifyPeerConnectionEstablished(options, [this](const OnPeerConnectionEstablishedInfo& info) {
            // A link that comes back after an interruption does not arrive as NewConnection, so
            // the two texts tell a restored link from a fresh one.
            Seen.push_back(info.ConnectionType == ConnectionEstablishedType::NewConnection ? "established"
                                                                                           : "reestablished");
        });
        p2p.AddNotifyPeerConnectionInterrupted(
            options, [this](const OnPeerConnectionInterruptedInfo&) { Seen.push_back("interrupted"); });
        p2p.AddNotifyPeerConnectionClosed(options, [this](const OnRemoteConnectionClosedInfo& info) {
            // The reason goes in as its number; expected texts are built with the same cast, so a
            // comparison checks why the link closed and not just that it did.
            Seen.push_back("closed " + std::to_string(static_cast<int>(info.Reason)));
        });
    }

    std::vector<std::string> Seen;
    ProductUserId LastRemote;
};

class P2PInterfaceTest : public ::testing::Test {
protected:
    P2PInterfaceTest()
        : host(devices.AddLoggedInDevice("host-phone")), guest(devices.AddLoggedInDevice("guest-phone")) {}

    // Sends one byte, so in these tests the bytes in a queue equal its packet count. The result
    // tells only whether the send was taken, not whether the packet arrived.
    static Result Send(Device& from, const Device& to, std::uint8_t value,
                       PacketReliability reliability = PacketReliability::ReliableOrdered,
                       std::uint8_t channel = 0) {
        SendPacketOptions options;
        options.LocalUserId = from.User;
        options.RemoteUserId = to.User;
        options.Socket = Socket;
        options.Channel = channel;
        options.Data = {value};
        options.Reliability = reliability;
        return from.Platform->GetP2PInterface().SendPacket(options);
    }

    // Reads until ReceivePacket returns anything but Success. It does not tick, so it sees only
    // packets that have already arrived; wait for them first. Without a channel it reads across
    // channels.
    static std::vector<int> Drain(Device& device, std::optional<std::uint8_t> channel = std::nullopt) {
        std::vector<int> values;
        for (;;) {
            const ReceivedPacket packet =
                device.Platform->GetP2PInterface().ReceivePacket({device.User, 1170, channel});
            if (packet.ResultCode != Result::Success) {
                return values;
            }
            // A real byte lies in 0 to 255, so -1 marks an empty packet without clashing with a
            // value.
            values.push_back(packet.Data.empty() ? -1 : packet.Data[0]);
        }
    }

    // Guest asks, host accepts on the request, as a game's host does.
    void Connect() {
        // This handler stays registered after Connect returns, so the host also accepts later
        // requests on this socket. InterruptionRestoreAndClose depends on that when it sends again
        // after the close.
        host.Platform->GetP2PInterface().AddNotifyPeerConnectionRequest(
            {host.User, Socket}, [this](const OnIncomingConnectionRequestInfo& info) {
                host.Platform->GetP2PInterface().AcceptConnection(
                    {host.User, info.RemoteUserId, info.Socket});
            });
        ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
                  Result::Success);
        // Each platform answers for its own end, so both are asked before a test goes on. A failed
        // ASSERT leaves only Connect; the calling test continues.
        ASSERT_TRUE(devices.TickUntil([&] {
            return host.Platform->GetP2PInterface().IsEstablished(host.User, guest.User, Socket) &&
                   guest.Platform->GetP2PInterface().IsEstablished(guest.User, host.User, Socket);
        }));
    }

    // Must stay declared before host and guest: members are initialised in declaration order, and
    // both references are taken from it.
    EosTestDevices devices;
    Device& host;
    Device& guest;
};

TEST_F(P2PInterfaceTest, AcceptedPeersExchangeReliableOrderedPackets) {
    // Both watchers start before Connect so that they catch the whole handshake. The guest is the
    // one asking, so it sees "established" without a "request".
    LinkWatcher hostSees(host);
    LinkWatcher guestSees(guest);
    Connect();
    EXPECT_EQ(hostSees.Seen, (std::vector<std::string>{"request", "established"}));
    EXPECT_EQ(hostSees.LastRemote, guest.User);
    EXPECT_EQ(guestSees.Seen, std::vector<std::string>{"established"});

    // The host is due 1 to 20 and the guest 101 to 120, so a packet that ended up on the wrong
    // side would show in the values.
    for (std::uint8_t value = 1; value <= 20; ++value) {
        ASSERT_EQ(Send(guest, host, value), Result::Success);
        ASSERT_EQ(Send(host, guest, static_cast<std::uint8_t>(100 + value)), Result::Success);
    }
    // Only the host's queue is waited for; the guest's twenty packets are expected to be there by
    // the same tick.
    EXPECT_TRUE(devices.TickUntil([&] {
        return host.Platform->GetP2PInterface().GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount ==
               20;
    }));
    const PacketQueueInfo queue = guest.Platform->GetP2PInterface().GetPacketQueueInfo();
    EXPECT_EQ(queue.IncomingPacketQueueCurrentPacketCount, 20u);
    // Twenty packets of one byte give 20, so the size counts the data alone, with nothing added
    // per packet.
    EXPECT_EQ(queue.IncomingPacketQueueCurrentSizeBytes, 20u);

    std::vector<int> expectedAtHost;
    std::vector<int> expectedAtGuest;
    for (int value = 1; value <= 20; ++value) {
        expectedAtHost.push_back(value);
        expectedAtGuest.push_back(100 + value);
    }
    // Read by hand because Drain throws away the sender and the socket. Its value then goes to the
    // front of atHost, so the order check still covers all twenty.
    const ReceivedPacket first =
        host.Platform->GetP2PInterface().ReceivePacket({host.User, 1170, std::nullopt});
    EXPECT_EQ(first.RemoteUserId, guest.User);
    EXPECT_EQ(first.Socket, Socket);
    std::vector<int> atHost = {first.Data[0]};
    for (int value : Drain(host)) {
        atHost.push_back(value);
    }
    EXPECT_EQ(atHost, expectedAtHost);
    EXPECT_EQ(Drain(guest), expectedAtGuest);
}

TEST_F(P2PInterfaceTest, PacketFromAPeerWithoutAcceptedConnectionIsNotDelivered) {
    LinkWatcher hostSees(host);
    // The host never accepts: the guest's send only asks for a connection.
    ASSERT_EQ(Send(guest, host, 7), Result::Success);
    ASSERT_EQ(Send(guest, host, 8, PacketReliability::UnreliableUnordered), Result::Success);
    // Nothing is supposed to arrive, so there is no condition to wait for; five ticks give a wrong
    // delivery time to show up.
    for (int tick = 0; tick < 5; ++tick) {
        devices.TickAll();
    }
    // Two packets were sent but one request is heard: the second send joins the request already
    // open.
    EXPECT_EQ(hostSees.Seen, std::vector<std::string>{"request"});
    EXPECT_TRUE(Drain(host).empty());
    EXPECT_EQ(host.Platform->GetP2PInterface().GetNextReceivedPacketSize(host.User, std::nullopt).ResultCode,
              Result::NotFound);

    // Accepting later delivers the reliable packet that waited, not the unreliable one.
    host.Platform->GetP2PInterface().AcceptConnection({host.User, guest.User, Socket});
    // Channel 0 is the default that Send used for both packets.
    ASSERT_TRUE(devices.TickUntil([&] {
        return host.Platform->GetP2PInterface().GetNextReceivedPacketSize(host.User, 0).ResultCode ==
               Result::Success;
    }));
    EXPECT_EQ(Drain(host), std::vector<int>{7});
}

TEST_F(P2PInterfaceTest, SendRefusalsNeedNoRoundTrip) {
    // With the link up, a refusal cannot come from a missing connection. No tick follows the
    // sends, so each result is the direct answer of SendPacket.
    Connect();
    SendPacketOptions tooBig{guest.User, host.User, Socket, 0, std::vector<std::uint8_t>(1171, 1)};
    SendPacketOptions toSelf{guest.User, guest.User, Socket, 0, {1}};
    SendPacketOptions badSocket{guest.User, host.User, SocketId{"no spaces"}, 0, {1}};
    // The stranger has no link to the guest, and with auto-accept off the send may not ask for
    // one. Adding a device here relies on host and guest staying where they are, since the fixture
    // holds references to them.
    SendPacketOptions noAutoAccept{guest.User, devices.AddLoggedInDevice("stranger").User, Socket, 0, {1}};
    noAutoAccept.DisableAutoAcceptConnection = true;
    SendPacketOptions largest{guest.User, host.User, Socket, 0, std::vector<std::uint8_t>(1170, 1)};
    struct Case {
        // The cases hold references, so the options above must be named locals that outlive the
        // array.
        const char* name;
        const SendPacketOptions& options;
        Result expected;
    };
    // The sizes sit on both sides of P2PRules::MaxPacketSize: 1170 is the last one accepted, 1171
    // the first refused. The name "no spaces" is short enough at nine characters and fails only
    // because of its space.
    const Case cases[] = {
        {"1171 bytes", tooBig, Result::InvalidParameters},
        {"to itself", toSelf, Result::InvalidUser},
        {"bad socket name", badSocket, Result::InvalidParameters},
        {"no auto-accept without a connection", noAutoAccept, Result::InvalidState},
        {"1170 bytes", largest, Result::Success},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(guest.Platform->GetP2PInterface().SendPacket(c.options), c.expected) << c.name;
    }
}

TEST_F(P2PInterfaceTest, ChannelsAreReadSeparately) {
    Connect();
    Send(guest, host, 1, PacketReliability::ReliableOrdered, 0);
    Send(guest, host, 2, PacketReliability::UnreliableUnordered, 1);
    Send(guest, host, 3, PacketReliability::ReliableOrdered, 0);
    // The count covers the whole queue and not one channel, so 3 means that packets from both
    // channels are in.
    ASSERT_TRUE(devices.TickUntil([&] {
        return host.Platform->GetP2PInterface().GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount ==
               3;
    }));
    // Channel 1 is read first although its packet was sent between the other two. Reading it must
    // leave 1 and 3 in place and in order.
    EXPECT_EQ(Drain(host, 1), std::vector<int>{2});
    EXPECT_EQ(Drain(host, 0), (std::vector<int>{1, 3}));
}

TEST_F(P2PInterfaceTest, InterruptionRestoreAndClose) {
    Connect();
    // Added after Connect, so the first "request" and "established" are missing from both lists
    // and they begin with "interrupted".
    LinkWatcher hostSees(host);
    LinkWatcher guestSees(guest);

    devices.World().InterruptLink(host.User.ToString(), guest.User.ToString(), Socket.SocketName);
    // Both are sent while the link is down: the reliable 1 is kept until the link returns, the
    // unreliable 2 is lost. That is why the wait below is for a single packet.
    Send(guest, host, 1);
    Send(guest, host, 2, PacketReliability::UnreliableUnordered);
    devices.TickAll();
    devices.TickAll();
    EXPECT_TRUE(Drain(host).empty());
    devices.World().RestoreLink(host.User.ToString(), guest.User.ToString(), Socket.SocketName);
    ASSERT_TRUE(devices.TickUntil([&] {
        return host.Platform->GetP2PInterface().GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount ==
               1;
    }));
    EXPECT_EQ(Drain(host), std::vector<int>{1});

    ASSERT_EQ(guest.Platform->GetP2PInterface().CloseConnection({guest.User, host.User, Socket}),
              Result::Success);
    EXPECT_FALSE(guest.Platform->GetP2PInterface().IsEstablished(guest.User, host.User, Socket));
    ASSERT_TRUE(devices.TickUntil(
        [&] { return !host.Platform->GetP2PInterface().IsEstablished(host.User, guest.User, Socket); }));
    const std::string closedByPeer =
        "closed " + std::to_string(static_cast<int>(ConnectionClosedReason::ClosedByPeer));
    // The guest closed the link itself, so it gets no "closed" notice; only the host is told, with
    // ClosedByPeer.
    EXPECT_EQ(guestSees.Seen, (std::vector<std::string>{"interrupted", "reestablished"}));

    // After a close, a packet asks for the connection again; the host's
    // accept on that request carries it.
    Send(guest, host, 9);
    ASSERT_TRUE(devices.TickUntil([&] {
        return host.Platform->GetP2PInterface().GetPacketQueueInfo().IncomingPacketQueueCurrentPacketCount ==
               1;
    }));
    EXPECT_EQ(Drain(host), std::vector<int>{9});
    EXPECT_EQ(hostSees.Seen, (std::vector<std::string>{"interrupted", "reestablished", closedByPeer,
                                                       "request", "established"}));
}

TEST_F(P2PInterfaceTest, PeerThatGoesOfflineClosesItsConnections) {
    Connect();
    LinkWatcher hostSees(host);
    // The guest drops off without closing anything, so the host is told TimedOut and not
    // ClosedByPeer.
    guest.Backend->Disconnect();
    ASSERT_TRUE(devices.TickUntil(
        [&] { return !host.Platform->GetP2PInterface().IsEstablished(host.User, guest.User, Socket); }));
    EXPECT_EQ(hostSees.Seen, std::vector<std::string>{"closed " + std::to_string(static_cast<int>(
                                                                      ConnectionClosedReason::TimedOut))});
    // The guest's own back end is gone, so the send is refused at once, before any tick.
    EXPECT_EQ(Send(guest, host, 1), Result::NoConnection);
}

// However a request ends without a connection, the side that asked is told
// it closed, with the reason, and is left with nothing established.
TEST(P2PInterfaceRequest, RequestThatEndsUnansweredIsToldClosedWithTheReason) {
    enum class Ask { ByAccept, BySend };
    enum class End { HostClosesIt, HostClosesAll, HostGoesOffline, GuestLosesTheServices };
    struct Case {
        const char* name;
        Ask ask;
        End end;
        ConnectionClosedReason reason;
    };
    // The reason is the one the guest sees: ClosedByPeer when the host turns it down, TimedOut
    // when the host vanishes, ConnectionClosed when the guest itself loses the services.
    const Case cases[] = {
        {"host closes the request", Ask::ByAccept, End::HostClosesIt, ConnectionClosedReason::ClosedByPeer},
        {"host closes a sent packet's request", Ask::BySend, End::HostClosesIt,
         ConnectionClosedReason::ClosedByPeer},
        {"host closes every connection", Ask::ByAccept, End::HostClosesAll, ConnectionClosedReason::ClosedByPeer},
        {"host goes offline", Ask::ByAccept, End::HostGoesOffline, ConnectionClosedReason::TimedOut},
        {"guest loses the services", Ask::ByAccept, End::GuestLosesTheServices,
         ConnectionClosedReason::ConnectionClosed},
        {"guest loses the services after a send", Ask::BySend, End::GuestLosesTheServices,
         ConnectionClosedReason::ConnectionClosed},
    };
    for (const Case& c : cases) {
        // Each case gets its own devices, because some of them end with a back end disconnected
        // and would spoil the next one.
        EosTestDevices devices;
        Device& host = devices.AddLoggedInDevice("host-phone");
        Device& guest = devices.AddLoggedInDevice("guest-phone");
        P2PInterface& hostP2P = host.Platform->GetP2PInterface();
        P2PInterface& guestP2P = guest.Platform->GetP2PInterface();
        LinkWatcher hostSees(host);
        LinkWatcher guestSees(guest);
        if (c.ask == Ask::ByAccept) {
            ASSERT_EQ(guestP2P.AcceptConnection({guest.User, host.User, Socket}), Result::Success) << c.name;
        } else {
            ASSERT_EQ(guestP2P.SendPacket({guest.User, host.User, Socket, 0, {1}}), Result::Success) << c.name;
        }
        // The request must have reached the host before it is ended; otherwise the host would have
        // nothing to close yet.
        ASSERT_TRUE(devices.TickUntil([&] { return !hostSees.Seen.empty(); })) << c.name;

        switch (c.end) {
            case End::HostClosesIt:
                ASSERT_EQ(hostP2P.CloseConnection({host.User, guest.User, Socket}), Result::Success) << c.name;
                break;
            case End::HostClosesAll:
                ASSERT_EQ(hostP2P.CloseConnections(host.User, Socket), Result::Success) << c.name;
                break;
            case End::HostGoesOffline:
                host.Backend->Disconnect();
                break;
            case End::GuestLosesTheServices:
                guest.Backend->Disconnect();
                break;
        }
        ASSERT_TRUE(devices.TickUntil([&] { return !guestSees.Seen.empty(); })) << c.name;
        // The extra ticks would bring out a second "closed" notice, which the exact comparison
        // below would catch.
        for (int tick = 0; tick < 3; ++tick) {
            devices.TickAll();
        }
        EXPECT_EQ(guestSees.Seen, std::vector<std::string>{"closed " + std::to_string(static_cast<int>(c.reason))})
            << c.name;
        // The host was never connected, so it is not told of a close, whichever side ended the
        // request.
        EXPECT_EQ(hostSees.Seen, std::vector<std::string>{"request"}) << c.name;
        EXPECT_FALSE(guestP2P.IsEstablished(guest.User, host.User, Socket)) << c.name;
        EXPECT_FALSE(hostP2P.IsEstablished(host.User, guest.User, Socket)) << c.name;
    }
}

TEST_F(P2PInterfaceTest, RefusedRequesterMayAskAgainAndAWithdrawnRequestTellsNobody) {
    LinkWatcher hostSees(host);
    LinkWatcher guestSees(guest);
    P2PInterface& hostP2P = host.Platform->GetP2PInterface();
    P2PInterface& guestP2P = guest.Platform->GetP2PInterface();
    const std::string closedByPeer =
        "closed " + std::to_string(static_cast<int>(ConnectionClosedReason::ClosedByPeer));

    // The guest withdraws its own request: the host, never connected, hears no more of it.
    ASSERT_EQ(guestP2P.AcceptConnection({guest.User, host.User, Socket}), Result::Success);
    // Waiting for the host to hear the request makes this a withdrawal of something already
    // delivered, not of one still on its way.
    ASSERT_TRUE(devices.TickUntil([&] { return hostSees.Seen.size() == 1; }));
    ASSERT_EQ(guestP2P.CloseConnection({guest.User, host.User, Socket}), Result::Success);
    for (int tick = 0; tick < 3; ++tick) {
        devices.TickAll();
    }
    EXPECT_EQ(hostSees.Seen, std::vector<std::string>{"request"});
    EXPECT_TRUE(guestSees.Seen.empty());

    // Asked again and refused, then asked once more and accepted.
    ASSERT_EQ(guestP2P.AcceptConnection({guest.User, host.User, Socket}), Result::Success);
    ASSERT_TRUE(devices.TickUntil([&] { return hostSees.Seen.size() == 2; }));
    hostP2P.CloseConnection({host.User, guest.User, Socket});
    ASSERT_TRUE(devices.TickUntil([&] { return guestSees.Seen.size() == 1; }));
    // Until here no handler accepted anything, so the earlier requests stayed open until one side
    // closed them. Connect adds the accepting handler and asks for the third time.
    Connect();
    EXPECT_EQ(hostSees.Seen, (std::vector<std::string>{"request", "request", "request", "established"}));
    EXPECT_EQ(guestSees.Seen, (std::vector<std::string>{closedByPeer, "established"}));

    // Losing the services now closes the connection once, not once more for the old requests.
    guest.Backend->Disconnect();
    // The third notice follows closedByPeer and "established". The tick after it gives a repeated
    // close the chance to raise the count above 3.
    ASSERT_TRUE(devices.TickUntil([&] { return guestSees.Seen.size() == 3; }));
    devices.TickAll();
    EXPECT_EQ(guestSees.Seen.back(),
              "closed " + std::to_string(static_cast<int>(ConnectionClosedReason::ConnectionClosed)));
    EXPECT_EQ(guestSees.Seen.size(), 3u);
}

TEST_F(P2PInterfaceTest, FullIncomingQueueDropsItsOldestPackets) {
    Connect();
    // With one-byte packets, three bytes hold three packets: 1, 2 and 3 fill the queue, 4 pushes
    // out 1, and 5 pushes out 2.
    host.Platform->GetP2PInterface().SetIncomingQueueMaxSizeBytes(3);
    for (std::uint8_t value = 1; value <= 5; ++value) {
        Send(guest, host, value);
    }
    // The second drop happens only when the fifth packet comes in, so a count of 2 also shows that
    // all five have arrived.
    ASSERT_TRUE(
        devices.TickUntil([&] { return host.Platform->GetP2PInterface().DroppedPacketCount() == 2; }));
    EXPECT_EQ(Drain(host), (std::vector<int>{3, 4, 5}));
}

TEST_F(P2PInterfaceTest, NatTypeIsOpenOnceQueried) {
    P2PInterface& p2p = host.Platform->GetP2PInterface();
    // GetNATType does not start a query; it returns Unknown until one has completed, and
    // afterwards the type that query found.
    EXPECT_EQ(p2p.GetNATType(), NATType::Unknown);
    const OnQueryNATTypeCompleteInfo info =
        devices.Await<OnQueryNATTypeCompleteInfo>([&](auto done) { p2p.QueryNATType(done); });
    EXPECT_EQ(info.ResultCode, Result::Success);
    EXPECT_EQ(info.NATType, NATType::Open);
    EXPECT_EQ(p2p.GetNATType(), NATType::Open);
}

TEST_F(P2PInterfaceTest, AListenerAddedAfterTheRequestStillHearsItAndConnects) {
    // Something on the host sees the request but nothing answers it yet (a server not listening).
    LinkWatcher hostSees(host);
    ASSERT_EQ(guest.Platform->GetP2PInterface().AcceptConnection({guest.User, host.User, Socket}),
              Result::Success);
    ASSERT_TRUE(devices.TickUntil([&] { return !hostSees.Seen.empty(); }));
    ASSERT_EQ(hostSees.Seen, std::vector<std::string>{"request"});
    // hostSees has already heard this request but did not answer it. The request is therefore
    // still open, and a listener added now must hear it too.
    int heard = 0;
    host.Platform->GetP2PInterface().AddNotifyPeerConnectionRequest(
        {host.User, Socket}, [this, &heard](const OnIncomingConnectionRequestInfo& info) {
            ++heard;
            EXPECT_EQ(info.RemoteUserId, guest.User);
            host.Platform->GetP2PInterface().AcceptConnection({host.User, info.RemoteUserId, info.Socket});
        });
    EXPECT_EQ(heard, 0) << "heard on a later tick, not inside the registration";
    ASSERT_TRUE(devices.TickUntil([&] {
        return host.Platform->GetP2PInterface().IsEstablished(host.User, guest.User, Socket) &&
               guest.Platform->GetP2PInterface().IsEstablished(guest.User, host.User, Socket);
    }));
    EXPECT_EQ(heard, 1);

    int late = 0;
    host.Platform->GetP2PInterface().AddNotifyPeerConnectionRequest(
        {host.User, Socket}, [&late](const OnIncomingConnectionRequestInfo&) { ++late; });
    // The condition is never true, so this only lets ticks pass, up to the bound of 5, and its
    // result is ignored.
    devices.TickUntil([] { return false; }, 5);
    EXPECT_EQ(late, 0) << "an answered request is not heard again";
}

}  // namespace
}  // namespace Platform::Eos
