/*
 * Runs managers on loopback sockets against one another or against a raw UDP peer, and checks what
 * comes out: recorded events, the datagrams the peer receives, telemetry counters and the
 * connection table. The fixture starts a manager with a recorder already attached and hands back
 * both with the bound endpoint. Most scenarios then connect, send or inject something, and wait
 * for the result, since the manager's loops run on other threads. Where time matters a manual
 * clock replaces the system's, so time-outs and resends come only when a test moves it. The last
 * tests build managers without the fixture, because they stop or free them while a handler is
 * running.
 */
#include "net/transports/reliable_udp/QuorvelManager.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/IngressEngine.h"
#include "net/transports/reliable_udp/QuorvelTestSupport.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

namespace QuorvelSocket::Core {
namespace {

using namespace std::chrono_literals;
using Connections::ConnectionState;
using Events::ConnectionRejectedReason;
using Events::ViolationAction;
using Events::ViolationReason;
using Testing::Bytes;
using Testing::EventRecorder;
using Testing::LoopbackConfig;
using Testing::RawPeer;
using Testing::WaitUntil;

// A fixed start for the manual clock. The tests depend only on how far they advance from it, so
// their outcome does not vary with the time of day.
constexpr std::int64_t StartTicks = 638'000'000'000'000'000;

// Managers on loopback; every one is disposed before its recorder goes.
class ManagerTest : public ::testing::Test {
protected:
    // Holds references, not owners. They stay valid while further managers are started, because
    // the fixture's vectors own the objects through unique pointers: growth moves the pointers and
    // leaves the objects where they are.
    struct Started {
        QuorvelManager& Manager;
        EventRecorder& Events;
        IPEndPoint EndPoint;
    };

    // The recorder is attached before StartAsync, so events raised during the start itself, such
    // as a failed bind, are recorded too. The endpoint is read afterwards because only a bound
    // socket knows the port the system gave it. At least one bind must succeed; when none does,
    // StartAsync throws and nothing is returned.
    Started Start(std::shared_ptr<QuorvelConfig> config = LoopbackConfig(), const IUtcClock* clock = nullptr) {
        _managers.push_back(std::make_unique<QuorvelManager>(std::move(config), clock));
        QuorvelManager& manager = *_managers.back();
        _recorders.push_back(std::make_unique<EventRecorder>(manager));
        manager.StartAsync();
        return Started{manager, *_recorders.back(), manager.LocalEndPoints().front()};
    }

    // Ends the loops while the recorders and the clock still exist, since the handlers and timers
    // reach into both.
    void TearDown() override {
        for (auto& manager : _managers) {
            manager->Dispose();
        }
    }

    // A raw peer connected to `started`: its handshake answered and established.
    void ConnectRaw(RawPeer& peer, Started& started, std::vector<std::uint8_t> random = {9, 9, 9, 9}) {
        // The count is taken before the handshake so that a manager which already has connections
        // is not mistaken for having accepted this one. A failed ASSERT here returns from this
        // helper only; the calling test runs on, with the failure recorded.
        const int before = started.Events.Count("established");
        peer.SendHandshake(started.EndPoint, random);
        ASSERT_TRUE(peer.ReceiveOfType(PacketType::Handshake));
        ASSERT_TRUE(started.Events.WaitFor("established", before + 1));
    }

    // Members are destroyed in reverse order: managers first, then recorders, then the clock. Keep
    // this order, because a manager needs its clock for as long as it lives and its handlers point
    // at a recorder.
    ManualUtcClock _clock{StartTicks};
    std::vector<std::unique_ptr<EventRecorder>> _recorders;
    std::vector<std::unique_ptr<QuorvelManager>> _managers;
};

// Construction alone must reject bad settings, before a socket is bound, so none of these managers
// is started. The time-out is tried on both sides of its limit: 300000 passes and 300001 throws.
TEST(ManagerConstruction, RefusesMissingSettingsAndOutOfRangeAssemblyTimeOut) {
    EXPECT_THROW(QuorvelManager(nullptr), ArgumentNullError);

    auto noEndPoint = LoopbackConfig();
    noEndPoint->BindEndPoints.clear();
    try {
        QuorvelManager manager(noEndPoint);
        FAIL();
    } catch (const ArgumentError& error) {
        EXPECT_STREQ(error.what(), "At least one bind endpoint is required.");
    }

    auto config = LoopbackConfig();
    config->SegmentAssemblyTimeoutMilliseconds = 300000;
    EXPECT_NO_THROW(QuorvelManager{config});
    config->SegmentAssemblyTimeoutMilliseconds = 300001;
    try {
        QuorvelManager manager(config);
        FAIL();
    } catch (const ArgumentOutOfRangeError& error) {
        EXPECT_STREQ(error.what(), "SegmentAssemblyTimeoutMilliseconds must not exceed 300000 (5 minutes).");
    }
}

// Two real managers, one connecting and one answering. The server never calls ConnectAsync; it
// finds its side of the connection in its table under the client's endpoint, and can send through
// it just the same.
TEST_F(ManagerTest, HandshakeConnectsBothWaysAndCarriesPayloadsBothWays) {
    Started server = Start();
    Started client = Start();
    const auto connection = client.Manager.ConnectAsync(server.EndPoint);
    ASSERT_TRUE(client.Events.WaitFor("established"));
    ASSERT_TRUE(server.Events.WaitFor("established"));
    EXPECT_EQ(connection->State.load(), ConnectionState::Connected);
    const auto serverSide = server.Manager.Connections().FindByEndPoint(client.EndPoint);
    ASSERT_NE(serverSide, nullptr);

    client.Manager.SendAsync(connection, Bytes("reliable up"), true);
    client.Manager.SendAsync(connection, Bytes("unreliable up"), false);
    server.Manager.SendAsync(serverSide, Bytes("reliable down"), true);
    // Only the number of payloads is checked on the server, because a reliable and an unreliable
    // message have no fixed order between them.
    ASSERT_TRUE(server.Events.WaitForPayloads(2));
    ASSERT_TRUE(client.Events.WaitForPayloads(1));
    EXPECT_EQ(client.Events.Payloads(), std::vector<std::string>{"reliable down"});
    // Delivery comes before the acknowledgement has travelled back, so the pending counts need a
    // wait. Zero on both sides shows that acknowledgements work in both directions.
    EXPECT_TRUE(WaitUntil([&] { return connection->PendingCount() == 0 && serverSide->PendingCount() == 0; }));
    // One handshake each way, no endless exchange.
    EXPECT_EQ(client.Events.Count("established"), 1);
    EXPECT_EQ(server.Events.Count("established"), 1);
}

// The raw peer echoes the initiator's own handshake as the answer. If the initiator answered that
// in turn, two managers would go on exchanging handshakes, so the test ends by checking for
// silence.
TEST_F(ManagerTest, PendingInitiatorDoesNotAnswerTheAnswer) {
    Started client = Start();
    RawPeer peer;
    client.Manager.ConnectAsync(peer.EndPoint());
    const auto handshake = peer.ReceiveOfType(PacketType::Handshake);
    ASSERT_TRUE(handshake);
    // One type byte followed by four random bytes.
    EXPECT_EQ(handshake->size(), 5u);
    peer.Send(*handshake, client.EndPoint);  // the answer echoes it
    ASSERT_TRUE(client.Events.WaitFor("established"));
    EXPECT_FALSE(peer.ReceiveOfType(PacketType::Handshake, 200ms));
}

// Runs on the system clock, so the repeat comes from the maintenance loop in real time. The repeat
// must be byte for byte the same: a new random part would look to the peer like a second connect
// and make it reset.
TEST_F(ManagerTest, ALostHandshakeIsSentAgainUntilItIsAnswered) {
    Started client = Start();
    RawPeer peer;
    client.Manager.ConnectAsync(peer.EndPoint());
    const auto first = peer.ReceiveOfType(PacketType::Handshake);
    ASSERT_TRUE(first);
    // Taken as lost: the very same handshake comes again, so the peer sees one connect.
    const auto again = peer.ReceiveOfType(PacketType::Handshake, 2000ms);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *first);
    peer.Send(*again, client.EndPoint);
    ASSERT_TRUE(client.Events.WaitFor("established"));
    // Drains repeats already under way until 100 ms pass without one. Only then does the longer
    // silence check say something about repeats sent after the answer.
    while (peer.ReceiveOfType(PacketType::Handshake, 100ms)) {
        // one may have been on its way as the answer came
    }
    EXPECT_FALSE(peer.ReceiveOfType(PacketType::Handshake, 600ms)) << "answered: no more repeats";
    EXPECT_EQ(client.Events.Count("established"), 1);
}

// A handshake with new random bytes from an endpoint that is already connected means the peer has
// started over. The server closes the old connection, establishes a new one and echoes the new
// bytes: {2, 2, 2, 2} comes back behind the type byte 3.
TEST_F(ManagerTest, HandshakeFromConnectedPeerResetsAndIsAnsweredOnce) {
    Started server = Start();
    RawPeer peer;
    ConnectRaw(peer, server, {1, 1, 1, 1});
    peer.SendHandshake(server.EndPoint, {2, 2, 2, 2});
    const auto answer = peer.ReceiveOfType(PacketType::Handshake);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, (std::vector<std::uint8_t>{3, 2, 2, 2, 2}));
    ASSERT_TRUE(server.Events.WaitFor("established", 2));
    EXPECT_EQ(server.Events.Events(),
              (std::vector<std::string>{"established", "closed", "established"}));
    EXPECT_FALSE(peer.ReceiveOfType(PacketType::Handshake, 200ms));
}

// The same random bytes sent twice, with and without replay protection. With it the second
// handshake is reported as a failure, with the reason number and message in the recorded text.
// Without it the duplicate draws no answer and no event, and the connection stays as it was.
TEST_F(ManagerTest, ReplayedHandshakeIsRefusedAndDuplicateWithoutProtectionChangesNothing) {
    Started guarded = Start();
    RawPeer peer;
    ConnectRaw(peer, guarded, {5, 6, 7, 8});
    peer.SendHandshake(guarded.EndPoint, {5, 6, 7, 8});
    ASSERT_TRUE(guarded.Events.WaitFor("failed"));
    EXPECT_EQ(guarded.Events.Events().back(), "failed:1:Handshake replay detected");

    auto open = LoopbackConfig();
    open->Security->DisableHandshakeReplayProtection = true;
    Started unguarded = Start(open);
    RawPeer other;
    ConnectRaw(other, unguarded, {5, 6, 7, 8});
    other.SendHandshake(unguarded.EndPoint, {5, 6, 7, 8});
    EXPECT_FALSE(other.ReceiveOfType(PacketType::Handshake, 200ms));
    EXPECT_EQ(unguarded.Events.Events(), std::vector<std::string>{"established"});
}

TEST_F(ManagerTest, CrossedHandshakesBetweenConnectedManagersSettle) {
    Started a = Start();
    Started b = Start();
    const auto aSide = a.Manager.ConnectAsync(b.EndPoint);
    ASSERT_TRUE(b.Events.WaitFor("established"));
    ASSERT_TRUE(a.Events.WaitFor("established"));
    const auto bSide = b.Manager.Connections().FindByEndPoint(a.EndPoint);

    // Late hole-punch handshakes of both sides cross while both are connected.
    const std::vector<std::uint8_t> fromA{3, 10, 20, 30, 40};
    const std::vector<std::uint8_t> fromB{3, 50, 60, 70, 80};
    // Each side is told which handshake it is about to send, as if its own punch loop had sent it.
    // The fingerprint covers only the random bytes, hence the skipped type byte. It lets a side
    // recognise the echo of its own handshake as an answer, which is what brings the exchange to
    // an end.
    aSide->RememberSentHandshake(IngressEngine::HandshakeFingerprint(std::span(fromA).subspan(1)));
    bSide->RememberSentHandshake(IngressEngine::HandshakeFingerprint(std::span(fromB).subspan(1)));
    // Raw sends put the prepared bytes on the wire unchanged, so both sides receive a handshake
    // with random bytes they have not seen before.
    a.Manager.SendRawAsync(b.EndPoint, fromA);
    b.Manager.SendRawAsync(a.EndPoint, fromB);

    // Each side resets for the other's handshake and once more for the echo of its own.
    ASSERT_TRUE(a.Events.WaitFor("established", 3));
    ASSERT_TRUE(b.Events.WaitFor("established", 3));
    EXPECT_EQ(aSide->State.load(), ConnectionState::Connected);
    EXPECT_EQ(bSide->State.load(), ConnectionState::Connected);

    a.Manager.SendAsync(aSide, Bytes("after"), true);
    b.Manager.SendAsync(bSide, Bytes("after too"), true);
    ASSERT_TRUE(b.Events.WaitForPayloads(1));
    ASSERT_TRUE(a.Events.WaitForPayloads(1));
    EXPECT_EQ(b.Events.Payloads().front(), "after");
    EXPECT_EQ(a.Events.Payloads().front(), "after too");
    // Settled: a reliable round trip later nobody has reset again.
    EXPECT_TRUE(WaitUntil([&] { return aSide->PendingCount() == 0 && bSide->PendingCount() == 0; }));
    // Three establishments contain the first connect and two resets, and a reset closes before it
    // establishes again, hence two closes. A third close would mean the sides were still resetting
    // one another.
    EXPECT_EQ(a.Events.Count("closed"), 2);
    EXPECT_EQ(b.Events.Count("closed"), 2);
}

// Delivery follows the sequence numbers while acknowledgement follows arrival. Sequence 2 arrives
// early and is acknowledged at once but held back. When 1 arrives, both are delivered, giving 0,
// 1, 2 against acknowledgements 0, 2, 1.
TEST_F(ManagerTest, ReliablePayloadsAreDeliveredInOrderAndAcknowledged) {
    Started server = Start();
    RawPeer peer;
    ConnectRaw(peer, server);
    peer.SendReliable(server.EndPoint, 0, Bytes("zero"));
    peer.SendReliable(server.EndPoint, 2, Bytes("two"));
    ASSERT_TRUE(server.Events.WaitForPayloads(1));
    peer.SendReliable(server.EndPoint, 1, Bytes("one"));
    ASSERT_TRUE(server.Events.WaitForPayloads(3));
    EXPECT_EQ(server.Events.Payloads(), (std::vector<std::string>{"zero", "one", "two"}));
    std::vector<std::uint16_t> acked;
    for (int i = 0; i < 3; ++i) {
        const auto ack = peer.ReceiveOfType(PacketType::Ack);
        ASSERT_TRUE(ack);
        acked.push_back(PacketHeader::Read(*ack).Sequence);
    }
    EXPECT_EQ(acked, (std::vector<std::uint16_t>{0, 2, 1}));
}

TEST_F(ManagerTest, OldSequenceAfterTheWrapIsAcknowledgedButNeverDeliveredAgain) {
    Started server = Start();
    RawPeer peer;
    ConnectRaw(peer, server);
    const auto connection = server.Manager.Connections().FindByEndPoint(peer.EndPoint());
    {
        // The receive loop works on this field under the same lock, so the test must hold it while
        // moving the expected sequence close to the wrap.
        std::lock_guard lock(connection->ReliableLock);
        connection->NextExpectedSequence = 65534;
    }
    // The first four cross the wrap in order and are delivered. Then 65535 and 0 are old, 2 is the
    // next expected, and 65534 is old again. That makes eight acknowledgements but five
    // deliveries. Old ones still need an acknowledgement, or a sender whose first one was lost
    // would keep resending.
    const std::vector<std::uint16_t> sent{65534, 65535, 0, 1, 65535, 0, 2, 65534};
    for (const std::uint16_t sequence : sent) {
        peer.SendReliable(server.EndPoint, sequence, Bytes(std::to_string(sequence)));
    }
    int acks = 0;
    while (acks < static_cast<int>(sent.size()) && peer.ReceiveOfType(PacketType::Ack)) {
        ++acks;
    }
    EXPECT_EQ(acks, 8);
    EXPECT_EQ(server.Events.Payloads(), (std::vector<std::string>{"65534", "65535", "0", "1", "2"}));
    // An old sequence mistaken for a future one would be left waiting here.
    EXPECT_TRUE(connection->ReorderBuffer.empty());
}

// Sequence 0 is never sent, so 1 to 64 are held back waiting for it and fill the reorder buffer;
// 65 finds no room. The connection is kicked and blacklisted with nothing delivered, because the
// gap was never closed.
TEST_F(ManagerTest, TheSixtyFifthHeldBackPayloadIsAViolation) {
    Started server = Start();
    RawPeer peer;
    ConnectRaw(peer, server);
    for (std::uint16_t sequence = 1; sequence <= 65; ++sequence) {
        peer.SendReliable(server.EndPoint, sequence, Bytes("x"));
    }
    ASSERT_TRUE(server.Events.WaitFor("violation"));
    const auto violation = server.Events.Violations().front();
    EXPECT_EQ(violation.Reason, ViolationReason::Oversized);
    EXPECT_EQ(violation.Details, IngressEngine::ViolationReorderBufferExceeded);
    EXPECT_EQ(violation.Action, ViolationAction::KickAndBlacklist);
    ASSERT_TRUE(server.Events.WaitFor("closed"));
    EXPECT_TRUE(server.Events.Payloads().empty());
    EXPECT_TRUE(server.Manager.Security().IsBlacklisted(violation.Signature));
}

// Total silence on the manual clock goes 5001, 7001, 10001 and 15001 ms. The first keep-alive
// comes at 5001. At 7001 only 2000 ms have passed since it, so none is due; at 10001 it is 5000
// again and a second one goes out. At 15001 the connection has timed out.
TEST_F(ManagerTest, SilentPeerGetsKeepAlivesThenIsClosedBeforeTheTimeOutViolation) {
    Started server = Start(LoopbackConfig(), &_clock);
    RawPeer peer;
    ConnectRaw(peer, server);
    _clock.AdvanceMilliseconds(5001);
    EXPECT_TRUE(peer.ReceiveOfType(PacketType::KeepAlive));
    _clock.AdvanceMilliseconds(2000);
    // The 150 ms are real time, about three maintenance passes at their 50 ms period, so a
    // keep-alive that was wrongly due would have shown up.
    EXPECT_FALSE(peer.ReceiveOfType(PacketType::KeepAlive, 150ms));
    _clock.AdvanceMilliseconds(3000);
    EXPECT_TRUE(peer.ReceiveOfType(PacketType::KeepAlive));
    EXPECT_EQ(server.Events.Count("closed"), 0);
    _clock.AdvanceMilliseconds(5000);
    ASSERT_TRUE(server.Events.WaitFor("violation"));
    EXPECT_EQ(server.Events.Events(),
              (std::vector<std::string>{"established", "closed", "violation:0:"}));
    // The close comes first and takes the connection out of the table, so the violation that
    // follows has no connection to refer to. A handler must cope with null here.
    EXPECT_EQ(server.Events.Violations().front().Connection, nullptr);
    EXPECT_EQ(server.Manager.Connections().Count(), 0);
}

// One message that is never acknowledged: the first send, ten resends with the same sequence, then
// the limit. The next period sends nothing more; it raises the violation and closes the
// connection.
TEST_F(ManagerTest, UnacknowledgedReliableIsResentTenTimesThenExhausted) {
    Started server = Start(LoopbackConfig(), &_clock);
    RawPeer peer;
    ConnectRaw(peer, server);
    const auto connection = server.Manager.Connections().FindByEndPoint(peer.EndPoint());
    server.Manager.SendAsync(connection, Bytes("never acked"), true);
    ASSERT_TRUE(peer.ReceiveOfType(PacketType::Reliable));
    for (int resend = 1; resend <= 10; ++resend) {
        // Advances one resend period at a time and waits for the datagram before going on. Two
        // advances in a row could fall within one maintenance pass and give a single resend, which
        // would upset the count.
        _clock.AdvanceMilliseconds(250);
        const auto again = peer.ReceiveOfType(PacketType::Reliable);
        ASSERT_TRUE(again) << "resend " << resend;
        EXPECT_EQ(PacketHeader::Read(*again).Sequence, 0);
        // The peer shows life without acknowledging, so the close that follows is due to the
        // exhausted retries and not to silence.
        peer.Send({static_cast<std::uint8_t>(PacketType::KeepAlive)}, server.EndPoint);
    }
    EXPECT_EQ(server.Manager.Telemetry().ReliableResends(), 10);
    _clock.AdvanceMilliseconds(250);
    ASSERT_TRUE(server.Events.WaitFor("closed"));
    EXPECT_EQ(server.Events.Violations().front().Reason, ViolationReason::ReliableExhausted);
    EXPECT_EQ(server.Events.Violations().front().Details, QuorvelManager::ViolationReliableExhausted);
    // Loss is counted per message, so eleven unanswered transmissions add up to one.
    EXPECT_EQ(server.Manager.Telemetry().PacketsLost(), 1);
    EXPECT_FALSE(peer.ReceiveOfType(PacketType::Reliable, 150ms));
}

// The handler's answer decides what happens to a violating peer. Returning Ignore overrides the
// proposed kick; throwing gives no answer, so the proposed kick and blacklisting stand.
TEST_F(ManagerTest, ViolationHandlerThatIgnoresKeepsTheConnectionAndOneThatThrowsLeavesTheKick) {
    struct Case {
        const char* Name;
        bool Throws;
        bool KeepsConnection;
    };
    for (const Case& item : {Case{"ignore", false, true}, Case{"throw", true, false}}) {
        SCOPED_TRACE(item.Name);
        Started server = Start();
        server.Manager.ViolationDetected.Subscribe([&item](const Events::ViolationEventArgs&) {
            if (item.Throws) {
                throw std::runtime_error("handler failed");
            }
            return ViolationAction::Ignore;
        });
        RawPeer peer;
        ConnectRaw(peer, server);
        // Read before the violation, since in the throwing case the connection is gone from the
        // table afterwards and the signature could no longer be asked for.
        const std::uint64_t signature =
            server.Manager.Connections().FindByEndPoint(peer.EndPoint())->Signature();
        peer.Send({200, 1, 2}, server.EndPoint);  // a foreign packet type
        ASSERT_TRUE(server.Events.WaitFor("violation:6"));
        if (item.KeepsConnection) {
            // Delivery of sequence 0 shows that the connection kept working with its state intact,
            // which its mere presence in the table would not.
            peer.SendReliable(server.EndPoint, 0, Bytes("still here"));
            ASSERT_TRUE(server.Events.WaitForPayloads(1));
            EXPECT_FALSE(server.Manager.Security().IsBlacklisted(signature));
        } else {
            ASSERT_TRUE(server.Events.WaitFor("closed"));
            EXPECT_EQ(server.Manager.Connections().Count(), 0);
            EXPECT_TRUE(server.Manager.Security().IsBlacklisted(signature));
        }
    }
}

// A violation needs no connection: the stranger's one-byte datagram is enough to blacklist it. Its
// handshake is then refused with reason 2, the same as for a connect to a blacklisted endpoint,
// and no connection is created.
TEST_F(ManagerTest, MalformedDatagramFromAStrangerBlacklistsOnlyForAWhile) {
    Started server = Start(LoopbackConfig(), &_clock);
    RawPeer stranger;
    stranger.Send({200}, server.EndPoint);
    ASSERT_TRUE(server.Events.WaitFor("violation:6"));
    stranger.SendHandshake(server.EndPoint, {1, 0, 0, 1});
    ASSERT_TRUE(server.Events.WaitFor("failed:2"));
    EXPECT_EQ(server.Manager.Connections().Count(), 0);

    _clock.AdvanceMilliseconds(60'001);
    // The entry has run out after 60,001 ms. The random bytes differ from those of the refused
    // handshake, so replay protection cannot affect the result.
    ConnectRaw(stranger, server, {1, 0, 0, 2});
    EXPECT_EQ(server.Manager.Connections().Count(), 1);
}

// Up to 256 reliable messages may be unacknowledged on a connection. The clock stands still
// throughout, so no resends mix with the datagrams that the peer counts off.
TEST_F(ManagerTest, BackpressureRefusesThe257thAndTheNextSendAfterAnAckTakesTheNextSequence) {
    Started server = Start(LoopbackConfig(), &_clock);
    RawPeer peer;
    ConnectRaw(peer, server);
    const auto connection = server.Manager.Connections().FindByEndPoint(peer.EndPoint());
    for (int i = 0; i < 256; ++i) {
        server.Manager.SendAsync(connection, Bytes("p"), true);
        ASSERT_TRUE(peer.ReceiveOfType(PacketType::Reliable));  // drained, so none is lost
    }
    try {
        server.Manager.SendAsync(connection, Bytes("one too many"), true);
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Reliable backpressure limit reached.");
    }
    peer.SendAck(server.EndPoint, 0);
    ASSERT_TRUE(WaitUntil([&] { return connection->PendingCount() == 255; }));
    server.Manager.SendAsync(connection, Bytes("next"), true);
    const auto next = peer.ReceiveOfType(PacketType::Reliable);
    ASSERT_TRUE(next);
    // The 256 accepted sends used sequences 0 to 255 and the refused one used none, so the next is
    // 256. Had the refusal consumed a number, the peer would wait for a message that never comes.
    EXPECT_EQ(PacketHeader::Read(*next).Sequence, 256);
}

// The distance to the oldest pending message is limited as well as the number pending. With 0
// unacknowledged, 32766 may still be sent, but 32767 is refused although only two messages are
// pending. Once 0 is acknowledged the oldest is 32766, so 32767 is just one past it and goes
// through.
TEST_F(ManagerTest, SequenceMayNotRunHalfTheSpacePastTheOldestUnacknowledged) {
    Started server = Start(LoopbackConfig(), &_clock);
    RawPeer peer;
    ConnectRaw(peer, server);
    const auto connection = server.Manager.Connections().FindByEndPoint(peer.EndPoint());
    server.Manager.SendAsync(connection, Bytes("old"), true);  // sequence 0, never acknowledged yet
    {
        std::lock_guard lock(connection->ReliableLock);
        // Set under the lock that guards the reliable state, which other threads use as well.
        connection->NextOutgoingSequence = 32766;  // as after many acknowledged messages
    }
    server.Manager.SendAsync(connection, Bytes("still fine"), true);
    try {
        server.Manager.SendAsync(connection, Bytes("would pass the old one"), true);
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Reliable backpressure limit reached.");
    }
    peer.SendAck(server.EndPoint, 0);
    ASSERT_TRUE(WaitUntil([&] { return connection->PendingCount() == 1; }));
    EXPECT_NO_THROW(server.Manager.SendAsync(connection, Bytes("now"), true));
}

// The segments of a message share one sequence and one pending entry, so a single acknowledgement
// settles them together. The entry keeps all four segments.
TEST_F(ManagerTest, OneAckReleasesAllFourSegmentsOfAReliableMessage) {
    auto config = LoopbackConfig();
    config->MaximumSegments = 4;
    Started server = Start(config);
    RawPeer peer;
    ConnectRaw(peer, server);
    const auto connection = server.Manager.Connections().FindByEndPoint(peer.EndPoint());
    // With at most 1197 bytes to a datagram, three would need over 1333 bytes each, so 4000 bytes
    // take four segments, exactly the configured maximum.
    server.Manager.SendAsync(connection, std::vector<std::uint8_t>(4000, 7), true);
    for (int segment = 0; segment < 4; ++segment) {
        const auto datagram = peer.ReceiveOfType(PacketType::ReliableSegmented);
        ASSERT_TRUE(datagram);
        EXPECT_EQ(PacketHeader::Read(*datagram).SegmentCount, 4);
    }
    ASSERT_EQ(connection->PendingCount(), 1u);
    EXPECT_EQ(connection->PendingSnapshot().front().second->Segments().size(), 4u);
    peer.SendAck(server.EndPoint, 0);
    EXPECT_TRUE(WaitUntil([&] { return connection->PendingCount() == 0; }));
}

// Two segments cannot carry 5000 bytes, so the split fails before a sequence is taken. The next
// message must still get 0: receivers deliver in order, so a skipped number would hold back
// everything after it.
TEST_F(ManagerTest, FailedSplitTakesNoSequence) {
    auto config = LoopbackConfig();
    config->MaximumSegments = 2;
    Started server = Start(config);
    RawPeer peer;
    ConnectRaw(peer, server);
    const auto connection = server.Manager.Connections().FindByEndPoint(peer.EndPoint());
    EXPECT_THROW(server.Manager.SendAsync(connection, std::vector<std::uint8_t>(5000, 1), true),
                 InvalidOperationError);
    server.Manager.SendAsync(connection, Bytes("first real"), true);
    const auto datagram = peer.ReceiveOfType(PacketType::Reliable);
    ASSERT_TRUE(datagram);
    EXPECT_EQ(PacketHeader::Read(*datagram).Sequence, 0);
}

// Without segmentation the largest payload is 1197 bytes, and one more is refused with a message
// that names the remedy.
TEST_F(ManagerTest, UnsegmentedLimitAndSegmentReliableMode) {
    Started plain = Start();
    RawPeer peer;
    ConnectRaw(peer, plain);
    const auto connection = plain.Manager.Connections().FindByEndPoint(peer.EndPoint());
    try {
        plain.Manager.SendAsync(connection, std::vector<std::uint8_t>(1198, 0), false);
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(),
                     "Payload (1198 bytes) exceeds the MTU-based limit (1197 bytes). Set MaximumSegments "
                     "to enable segmentation.");
    }

    auto config = LoopbackConfig();
    config->MaximumSegments = 4;
    // In this mode an unreliable payload too large for one datagram is sent as reliable segments.
    // The send asks for unreliable, yet PacketSent reports reliable and the peer sees the reliable
    // segmented type, so a handler must go by the event's flag.
    config->UnreliableSegmentMode = UnreliableSegmentMode::SegmentReliable;
    Started segmenting = Start(config);
    RawPeer other;
    ConnectRaw(other, segmenting);
    // Read straight after SendAsync without a wait, which relies on PacketSent being raised before
    // the call returns.
    bool reportedReliable = false;
    segmenting.Manager.PacketSent.Subscribe(
        [&](const Events::PacketSentEventArgs& args) { reportedReliable = args.IsReliable; });
    segmenting.Manager.SendAsync(segmenting.Manager.Connections().FindByEndPoint(other.EndPoint()),
                                 std::vector<std::uint8_t>(1200, 0), false);
    EXPECT_TRUE(reportedReliable);
    EXPECT_TRUE(other.ReceiveOfType(PacketType::ReliableSegmented));
}

// An unreliable payload is delivered as a view into the receive buffer. Returning that view to the
// pool would let another renter write over memory the receive loop still uses. A wrong return
// would show as a higher idle count for that buffer size.
TEST_F(ManagerTest, UnreliableViewsIntoTheReceiveBufferNeverGoBackToThePool) {
    Started server = Start();
    RawPeer peer;
    ConnectRaw(peer, server);
    auto& pool = Plumwise::Performance::ArrayPool<std::uint8_t>::Shared();
    // The pool is shared by the whole process, so the test compares with a count taken after the
    // connect instead of expecting a fixed number.
    const std::size_t idleBefore = pool.IdleCountForTesting(IngressEngine::ReceiveBufferSize);
    for (int i = 0; i < 3; ++i) {
        peer.Send({0, 'h', 'i'}, server.EndPoint);
    }
    ASSERT_TRUE(server.Events.WaitForPayloads(3));
    EXPECT_EQ(server.Events.Payloads(), (std::vector<std::string>{"hi", "hi", "hi"}));
    EXPECT_EQ(pool.IdleCountForTesting(IngressEngine::ReceiveBufferSize), idleBefore);
}

// A stop can be undone but a disposal cannot. Sends are refused after either, while a start
// succeeds after a stop and throws after a disposal.
TEST_F(ManagerTest, LifecycleStartStopRestartAndSendAfterStop) {
    Started server = Start();
    Started client = Start();
    try {
        client.Manager.StartAsync();
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Engine is already running.");
    }
    const auto connection = client.Manager.ConnectAsync(server.EndPoint);
    ASSERT_TRUE(client.Events.WaitFor("established"));

    client.Manager.StopAsync();
    EXPECT_FALSE(client.Manager.IsRunning());
    try {
        client.Manager.SendAsync(connection, Bytes("late"), true);
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Engine is not running.");
    }
    client.Manager.StartAsync();
    // The very same connection object is found after the restart: stopping ends the loops but
    // leaves the connection table as it was.
    EXPECT_EQ(client.Manager.Connections().FindByEndPoint(server.EndPoint), connection);

    client.Manager.Dispose();
    EXPECT_THROW(client.Manager.StartAsync(), ObjectDisposedError);
    EXPECT_THROW(client.Manager.SendAsync(connection, Bytes("late"), true), InvalidOperationError);
}

// An endpoint that cannot be bound is reported as an event while the others carry on; only when
// none binds does the start throw. The raw peers hold their ports for the length of the test,
// which keeps those endpoints busy.
TEST_F(ManagerTest, OneBusyEndpointIsReportedAndBothBusyFailTheStart) {
    RawPeer busy;
    RawPeer alsoBusy;
    auto config = LoopbackConfig();
    config->BindEndPoints = {busy.EndPoint(), Testing::Loopback()};
    Started partial = Start(config);
    // Checked without a wait, because the failure is raised before StartAsync returns.
    EXPECT_EQ(partial.Events.Count("failed:0"), 1);
    EXPECT_TRUE(partial.Manager.IsRunning());
    EXPECT_EQ(partial.Manager.LocalEndPoints().size(), 1u);

    auto none = LoopbackConfig();
    none->BindEndPoints = {busy.EndPoint(), alsoBusy.EndPoint()};
    QuorvelManager manager(none);
    try {
        manager.StartAsync();
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Failed to bind any configured endpoints.");
    }
}

TEST_F(ManagerTest, ConnectToBlacklistedEndpointFails) {
    Started client = Start();
    RawPeer peer;
    const IPEndPoint peerEndPoint = peer.EndPoint();
    // The signature is computed from the endpoint alone, the same as a connect would have to go by
    // before the peer has sent anything. The endpoint needs a named variable because its address
    // is passed.
    client.Manager.Security().AddToBlacklist(client.Manager.Security().ComputeSignature(&peerEndPoint, {}));
    try {
        client.Manager.ConnectAsync(peer.EndPoint());
        FAIL();
    } catch (const InvalidOperationError& error) {
        EXPECT_STREQ(error.what(), "Remote endpoint is blacklisted.");
    }
    // A refused connect is reported twice over: by the exception to the caller and by a failure
    // event with an empty message to the handlers.
    EXPECT_EQ(client.Events.Events(), std::vector<std::string>{"failed:2:"});

    QuorvelManager notStarted(LoopbackConfig());
    EXPECT_THROW(notStarted.ConnectAsync(peer.EndPoint()), InvalidOperationError);
}

TEST_F(ManagerTest, NatProbesAreAnsweredOncePerIntervalAndEchoedTokensBringAHandshake) {
    auto config = LoopbackConfig();
    config->NatTraversal->Mode = NatTraversalMode::FullCone;
    Started server = Start(config, &_clock);
    RawPeer peer;
    RawPeer samePortless;  // same address, another port
    peer.Send({static_cast<std::uint8_t>(PacketType::NatProbe)}, server.EndPoint);
    const auto challenge = peer.ReceiveOfType(PacketType::NatChallenge);
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->size(), 9u);
    samePortless.Send({static_cast<std::uint8_t>(PacketType::NatProbe)}, server.EndPoint);
    // The limit goes by address and not by port, so a second port on the same host gets nothing
    // within the interval.
    EXPECT_FALSE(samePortless.ReceiveOfType(PacketType::NatChallenge, 150ms));

    // An echo within the interval is ignored; after it, a valid token brings a handshake and a
    // forged one is sent back as a challenge.
    peer.Send(*challenge, server.EndPoint);
    EXPECT_FALSE(peer.Receive(150ms));
    // The clock moves past the interval before each of the next two datagrams. Otherwise the rate
    // limit would drop them and the token would never be looked at.
    _clock.AdvanceMilliseconds(201);
    peer.Send(*challenge, server.EndPoint);
    EXPECT_TRUE(peer.ReceiveOfType(PacketType::Handshake));
    _clock.AdvanceMilliseconds(201);
    std::vector<std::uint8_t> forged = *challenge;
    // Changes the first token byte. Byte 0 is the packet type and has to stay, or the datagram
    // would no longer count as a challenge. The answer is the forged challenge itself, byte for
    // byte, and no handshake.
    forged[1] ^= 0xFF;
    samePortless.Send(forged, server.EndPoint);
    const auto bounced = samePortless.ReceiveOfType(PacketType::NatChallenge);
    ASSERT_TRUE(bounced);
    EXPECT_EQ(*bounced, forged);
}

// The peer never answers, so the connect goes through its direct attempt and then three punch
// attempts before it fails. The small settings keep the configured waits to about 25 ms.
TEST_F(ManagerTest, UnansweredFullConeConnectReportsNatTraversalFailure) {
    auto config = LoopbackConfig();
    config->NatTraversal->Mode = NatTraversalMode::FullCone;
    config->NatTraversal->FullCone->DirectAttemptMilliseconds = 10;
    config->NatTraversal->IntervalMilliseconds = 5;
    config->NatTraversal->MaximumAttempts = 3;
    Started client = Start(config);
    RawPeer silent;
    client.Manager.ConnectAsync(silent.EndPoint());
    ASSERT_TRUE(client.Events.WaitFor("failed:4"));
    int probes = 0;
    int handshakes = 0;
    // By now the failure has been raised, so the datagrams are waiting in the peer's socket; the
    // loop reads until 100 ms pass without one.
    while (const auto datagram = silent.Receive(100ms)) {
        probes += (*datagram)[0] == static_cast<std::uint8_t>(PacketType::NatProbe) ? 1 : 0;
        handshakes += (*datagram)[0] == static_cast<std::uint8_t>(PacketType::Handshake) ? 1 : 0;
    }
    // Nine probes over three attempts make three an attempt. The four handshakes are the direct
    // one and one more with each attempt.
    EXPECT_EQ(probes, 9);
    EXPECT_EQ(handshakes, 4);
}

TEST_F(ManagerTest, PeerDisconnectClosesWithAnIgnoredViolation) {
    Started server = Start();
    Started client = Start();
    const auto connection = client.Manager.ConnectAsync(server.EndPoint);
    ASSERT_TRUE(server.Events.WaitFor("established"));
    ASSERT_TRUE(client.Events.WaitFor("established"));
    client.Manager.DisconnectAsync(connection);
    // The side that disconnects closes before the call returns, so no wait is needed. The other
    // side learns of it from a datagram and raises its close first, then a violation with reason
    // 1.
    EXPECT_EQ(client.Events.Count("closed"), 1);
    ASSERT_TRUE(server.Events.WaitFor("violation"));
    EXPECT_EQ(server.Events.Events(),
              (std::vector<std::string>{"established", "closed", "violation:1:"}));
    EXPECT_EQ(server.Manager.Connections().Count(), 0);
}


// A handler on one of the manager's own loops stops it and the owner frees the manager at once;
// the loop carries on from its handler over state it still shares. Freed memory shows under
// the sanitizer build.
struct LoopStopCase {
    // Names the test instance and appears in failure messages; it does not steer the test.
    const char* Loop;
    bool StopOnClose;  // the maintenance loop's time-out close, else the receive loop's connect
};

class ManagerStoppedFromItsHandler : public ::testing::TestWithParam<LoopStopCase> {};

// Two promises fix the order across threads. The handler stops the manager, signals and waits; the
// test then frees the manager and lets the handler go on. A stop that waited for its own loop
// would never return, and the five-second wait would report it.
TEST_P(ManagerStoppedFromItsHandler, StopReturnsAndTheManagerMayBeFreedUnderTheLoop) {
    // Kept past the test: a loop that was let go may still read it as it winds down.
    static ManualUtcClock clock{StartTicks};
    auto manager = std::make_unique<QuorvelManager>(LoopbackConfig(), &clock);
    // Serves as a sign of life for the handler. Once the local pointer is reset the handler's copy
    // is the only one left, so the weak pointer expires when the handler itself is destroyed.
    auto handlerState = std::make_shared<int>(0);
    const std::weak_ptr<int> handlerAlive = handlerState;
    std::promise<void> stopped;
    std::promise<void> freed;
    std::shared_future<void> freedSeen = freed.get_future().share();
    // The manager's raw pointer is used only before the signal, since the manager may be gone
    // after it. The promise can be set only once, so the handler must run once: one peer gives one
    // connect or one close.
    auto stopFromHandler = [owner = manager.get(), handlerState, &stopped, freedSeen](const auto&) {
        owner->StopAsync();
        stopped.set_value();
        freedSeen.wait();
    };
    if (GetParam().StopOnClose) {
        manager->ConnectionClosed.Subscribe(std::move(stopFromHandler));
    } else {
        manager->ConnectionEstablished.Subscribe(std::move(stopFromHandler));
    }
    handlerState.reset();
    manager->StartAsync();
    RawPeer peer;
    peer.SendHandshake(manager->LocalEndPoints().front());
    ASSERT_TRUE(peer.ReceiveOfType(PacketType::Handshake));
    if (GetParam().StopOnClose) {
        // The connection must be in the table before the clock jumps. One created after the jump
        // would have no silence behind it and would not time out.
        ASSERT_TRUE(WaitUntil([&] { return manager->Connections().Count() == 1; }));
        clock.AdvanceMilliseconds(60'000);
    }
    auto stop = stopped.get_future();
    ASSERT_EQ(stop.wait_for(5s), std::future_status::ready) << GetParam().Loop;
    EXPECT_FALSE(manager->IsRunning());
    // Frees the manager while its loop is still inside the handler, so from here on the loop has
    // only the shared core to run on.
    manager.reset();
    freed.set_value();
    EXPECT_TRUE(WaitUntil([&] { return handlerAlive.expired(); })) << GetParam().Loop;
}

// Runs the test once for each case and uses the loop's name as the suffix, so a failing run says
// which loop it was.
INSTANTIATE_TEST_SUITE_P(EachLoop, ManagerStoppedFromItsHandler,
                         ::testing::Values(LoopStopCase{"receive", false}, LoopStopCase{"maintenance", true}),
                         [](const auto& info) { return std::string(info.param.Loop); });

// The handler calls StopAsync from within StartAsync, so the stop must win over a start that has
// not finished. The busy endpoint comes first and the second could have been bound, yet no socket
// may remain. Start and stop are serialised by one plain mutex, so raising this event while
// holding it would deadlock here.
TEST(ManagerStop, AHandlerStoppingTheManagerOverABindFailureLeavesItStopped) {
    RawPeer occupant;
    auto config = LoopbackConfig();
    config->BindEndPoints = {occupant.EndPoint(), Testing::Loopback()};
    QuorvelManager manager(config);
    std::vector<ConnectionRejectedReason> reasons;
    manager.ConnectionFailed.Subscribe([&](const Events::ConnectionFailedEventArgs& args) {
        reasons.push_back(args.Reason);
        manager.StopAsync();
    });
    manager.StartAsync();
    EXPECT_EQ(reasons, std::vector<ConnectionRejectedReason>{ConnectionRejectedReason::BindFailed});
    EXPECT_FALSE(manager.IsRunning());
    EXPECT_TRUE(manager.LocalEndPoints().empty());
}

TEST(ManagerStop, AHandlerThatBlocksHoldsTheStopNoLongerThanItsBound) {
    auto manager = std::make_unique<QuorvelManager>(LoopbackConfig());
    // Shortens the default bound of 5000 ms, which this test would otherwise sit out in full.
    manager->UseStopWaitBound(20ms);
    auto handlerState = std::make_shared<int>(0);
    const std::weak_ptr<int> handlerAlive = handlerState;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> handlerReturned{false};
    manager->ConnectionEstablished.Subscribe([handlerState, &entered, released, &handlerReturned](const auto&) {
        entered.set_value();
        released.wait();
        handlerReturned.store(true);
    });
    handlerState.reset();
    manager->StartAsync();
    RawPeer peer;
    peer.SendHandshake(manager->LocalEndPoints().front());
    // Waits until the handler is really inside its blocking wait; a stop that came earlier would
    // find nothing to wait for.
    ASSERT_EQ(entered.get_future().wait_for(5s), std::future_status::ready);

    manager->StopAsync();
    EXPECT_FALSE(handlerReturned.load()) << "the stop came back while the handler still blocked";
    EXPECT_FALSE(manager->IsRunning());
    // The handler is still blocked when the manager goes. It touches only its captured values, and
    // the locals it refers to last until the waits below have seen it end.
    manager.reset();
    release.set_value();
    // Expiry comes first because the handler can be destroyed only after its call is over, so the
    // flag must be set by then. It also shows that the abandoned loop wound down and gave up its
    // handlers.
    EXPECT_TRUE(WaitUntil([&] { return handlerAlive.expired(); }));
    EXPECT_TRUE(handlerReturned.load());
}

}  // namespace
}  // namespace QuorvelSocket::Core
