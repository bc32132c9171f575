/*
 * Checks the connection table and the per-peer connection state it hands out. The ConnectionTable
 * tests add, replace and remove peers through one manager with a hand-set clock, then compare the
 * two lookups, the list and the stored indexes with each other. The QuorvelConnection tests drive
 * a single connection directly: sequence numbers, the receive window, pending reliable records and
 * the reset before a reconnect. The last test runs the table from eight threads and checks its
 * consistency once they have finished.
 */
#include "net/transports/reliable_udp/ConnectionManager.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/PooledShared.h"
#include "net/transports/reliable_udp/kit/ArrayPool.h"
#include "net/transports/reliable_udp/kit/ListPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

namespace QuorvelSocket::Connections {
namespace {

using Core::IPAddress;
using Core::IPEndPoint;

// The last address byte tells peers apart; the port matters only where a test passes one.
IPEndPoint Peer(std::uint8_t last, std::uint16_t port = 7770) {
    return IPEndPoint{IPAddress::V4(10, 0, 0, last), port};
}

class ConnectionTable : public ::testing::Test {
protected:
    // The table keeps a reference to the clock, so the clock is declared first: it is built before
    // the table and destroyed after it.
    Core::ManualUtcClock _clock{1000};
    ConnectionManager _table{_clock};
};

// With three peers in slots 0, 1 and 2, removing the middle one must bring the third from slot 2
// to slot 1 and leave the first where it was.
TEST_F(ConnectionTable, SwapRemovalMovesTheLastIntoTheGap) {
    auto first = _table.GetOrAdd(Peer(1), 11).Connection;
    auto second = _table.GetOrAdd(Peer(2), 22).Connection;
    auto third = _table.GetOrAdd(Peer(3), 33).Connection;
    EXPECT_EQ(first->State.load(), ConnectionState::Pending);
    // The fixture's clock stands at 1000, so that is the receive time a new connection starts
    // with.
    EXPECT_EQ(first->LastReceivedTicks.load(), 1000);

    EXPECT_EQ(_table.Remove(Peer(2)), second);
    const auto listed = _table.Connections();
    ASSERT_EQ(listed->size(), 2u);
    EXPECT_EQ((*listed)[0], first);
    EXPECT_EQ((*listed)[1], third);
    EXPECT_EQ(first->ConnectionsIndex.load(), 0);
    EXPECT_EQ(third->ConnectionsIndex.load(), 1);
    // A removed connection loses its index, so a stale slot number cannot be mistaken for a place
    // in the list.
    EXPECT_EQ(second->ConnectionsIndex.load(), QuorvelConnection::UnsetConnectionsIndex);
    EXPECT_EQ(_table.FindBySignature(22), nullptr);
    EXPECT_EQ(_table.Count(), 2);

    // Removing the last one moves nobody; an unknown endpoint changes nothing.
    EXPECT_EQ(_table.Remove(Peer(3)), third);
    EXPECT_EQ(first->ConnectionsIndex.load(), 0);
    EXPECT_EQ(_table.Remove(Peer(3)), nullptr);
    EXPECT_EQ(_table.Count(), 1);
}

TEST_F(ConnectionTable, CreateNewReplacesTheEndpointsConnection) {
    auto old = _table.GetOrAdd(Peer(1), 11).Connection;
    // Set to something other than Pending so that the later check can tell an untouched state from
    // a freshly initialised one.
    old->State.store(ConnectionState::Connected);
    auto fresh = _table.CreateNew(Peer(1), 12);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(old->State.load(), ConnectionState::Connected);  // no event, state kept
    EXPECT_EQ(fresh->State.load(), ConnectionState::Pending);
    EXPECT_EQ(_table.Count(), 1);
    ASSERT_EQ(_table.Connections()->size(), 1u);
    EXPECT_EQ((*_table.Connections())[0], fresh);
    EXPECT_EQ(_table.FindByEndPoint(Peer(1)), fresh);
    // The old signature entry goes with the old connection, although the new one was created under
    // a different signature.
    EXPECT_EQ(_table.FindBySignature(11), nullptr);
    EXPECT_EQ(_table.FindBySignature(12), fresh);
}

// Follows signature 11 through three handshakes: the first creates the entry silently, the second
// finds it and reports 11, and the third, from another endpoint, reports 11 again and takes the
// entry over.
TEST_F(ConnectionTable, GetOrAddOfAKnownEndpointReportsTheCollision) {
    std::vector<std::uint64_t> collisions;
    // The handler captures a local vector by reference, which is fine because the vector outlives
    // every raise in this test.
    _table.SignatureCollisionDetected().Subscribe(
        [&collisions](std::uint64_t signature) { collisions.push_back(signature); });
    auto first = _table.GetOrAdd(Peer(1), 11);
    EXPECT_FALSE(first.Found);
    EXPECT_TRUE(collisions.empty());

    auto again = _table.GetOrAdd(Peer(1), 11);
    EXPECT_TRUE(again.Found);
    EXPECT_EQ(again.Connection, first.Connection);
    EXPECT_EQ(collisions, std::vector<std::uint64_t>{11});

    // Another endpoint claiming the signature takes the entry.
    auto other = _table.GetOrAdd(Peer(2), 11);
    EXPECT_EQ(_table.FindBySignature(11), other.Connection);
    EXPECT_EQ(collisions.size(), 2u);
    // Removing the first endpoint leaves the other's entry alone.
    _table.Remove(Peer(1));
    EXPECT_EQ(_table.FindBySignature(11), other.Connection);
}

TEST_F(ConnectionTable, SignatureEntriesOfARemovedConnectionGo) {
    auto connection = _table.GetOrAdd(Peer(1), 11).Connection;
    _table.GetOrAdd(Peer(1), 99);  // a later handshake with a new signature adds an entry
    // The repeated handshake only adds a lookup entry; the connection still carries the signature
    // it was created with.
    EXPECT_EQ(connection->Signature(), 11u);
    EXPECT_EQ(_table.FindBySignature(99), connection);
    _table.Remove(Peer(1));
    EXPECT_EQ(_table.FindBySignature(11), nullptr);
    EXPECT_EQ(_table.FindBySignature(99), nullptr);
}

// Covers two counters at their edges: the outgoing sequence at the top of its 16-bit range and the
// receive window at its limit.
TEST(QuorvelConnection, SequencesWrapAndWindowsCount) {
    QuorvelConnection connection;
    EXPECT_THROW(connection.Initialize(nullptr, 1, 0, 0), Core::ArgumentError);
    const IPEndPoint peer = Peer(1);
    connection.Initialize(&peer, 1, 0, 0);
    EXPECT_EQ(connection.TakeNextOutgoingSequence(), 0);
    // The first take returned 0 and this loop uses up 1 to 65534, so the next value has to be
    // 65535.
    for (int i = 1; i < 65535; ++i) {
        connection.TakeNextOutgoingSequence();
    }
    EXPECT_EQ(connection.TakeNextOutgoingSequence(), 65535);
    EXPECT_EQ(connection.TakeNextOutgoingSequence(), 0);  // 65536 sends later: back at the start

    // With a limit of 500, exactly 500 packets pass. The 501st is refused but still counted, hence
    // 501 below.
    for (int i = 0; i < 500; ++i) {
        ASSERT_TRUE(connection.AllowReceivePacket(500));
    }
    EXPECT_FALSE(connection.AllowReceivePacket(500));
    EXPECT_EQ(connection.ReceivedPacketCount(), 501);
}

// Builds a pending record the way a send would: one segment over a pooled buffer, with 5 as its
// sent time. The segment carries its own length, so it does not depend on the size of the buffer
// the pool returns.
std::shared_ptr<PendingReliable> MakePending(int bytes) {
    auto record = Core::RentShared<PendingReliable>();
    auto segments = Plumwise::Performance::ListPool<Core::ByteSegment>::Rent();
    std::vector<std::uint8_t> buffer =
        Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Rent(static_cast<std::size_t>(bytes));
    // The pointer is taken before the buffer is moved into the record. Moving a std::vector hands
    // over its storage, so the segment still points at the right bytes afterwards.
    segments->push_back(Core::ByteSegment{buffer.data(), 0, bytes});
    record->Initialize(std::move(segments), std::move(buffer), 5);
    return record;
}

// Puts something into each kind of state the reset has to clear, so that none of the checks after
// it can pass merely because the state was empty to begin with.
TEST(QuorvelConnection, ReconnectEmptiesEverythingAndRestartsSequences) {
    QuorvelConnection connection;
    const IPEndPoint peer = Peer(1);
    connection.Initialize(&peer, 1, 0, 0);
    connection.State.store(ConnectionState::Connected);
    connection.TakeNextOutgoingSequence();
    connection.AddPendingReliable(0, MakePending(20));
    auto held = MakePending(30);  // a resend still holds this one
    connection.AddPendingReliable(1, held);
    connection.EnqueuePendingAck(4);
    {
        // The expected sequence and the reorder buffer are changed under ReliableLock.
        std::lock_guard lock(connection.ReliableLock);
        connection.NextExpectedSequence = 3;
        connection.ReorderBuffer[5] = ReorderedPayload{
            Plumwise::Performance::ArrayPool<std::uint8_t>::Shared().Rent(40), 40};
    }
    auto splitter = connection.InstallSplitter(Core::RentShared<Core::PacketSplitter>());
    // The first splitter installed wins: a second install returns the one already there and not
    // its own argument.
    EXPECT_EQ(connection.InstallSplitter(Core::RentShared<Core::PacketSplitter>()), splitter);
    connection.UnansweredKeepAlives.store(3);

    connection.ResetForReconnect();
    // The reset ends in Disconnected, not in the Pending state of a new connection.
    EXPECT_EQ(connection.State.load(), ConnectionState::Disconnected);
    EXPECT_EQ(connection.PendingCount(), 0u);
    EXPECT_EQ(connection.PendingAckCount(), 0u);
    EXPECT_EQ(connection.Splitter(), nullptr);
    EXPECT_EQ(connection.UnansweredKeepAlives.load(), 0);
    // One number was taken before the reset, so without the restart this would be 1.
    EXPECT_EQ(connection.TakeNextOutgoingSequence(), 0);
    EXPECT_TRUE(connection.ReorderBuffer.empty());
    EXPECT_EQ(connection.NextExpectedSequence, 0);
    // The record a resend holds stays whole until it lets go.
    ASSERT_EQ(held->Segments().size(), 1u);
    EXPECT_EQ(held->Segments()[0].Count, 30);
}

// Taking a record removes it from the pending set, so a second take under the same sequence gets
// null and the record cannot be completed twice.
TEST(QuorvelConnection, TakenPendingRecordComesBackOnlyOnce) {
    QuorvelConnection connection;
    const IPEndPoint peer = Peer(1);
    connection.Initialize(&peer, 1, 0, 0);
    connection.AddPendingReliable(7, MakePending(10));
    auto record = connection.TakePendingReliable(7);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->SentTicks.load(), 5);
    EXPECT_EQ(connection.TakePendingReliable(7), nullptr);
    // Releasing also clears the caller's pointer, which keeps the record from being used after it
    // was given back.
    QuorvelConnection::ReleasePendingReliable(record);
    EXPECT_EQ(record, nullptr);
}

// Threads 0, 2, 4 and 6 add and remove their own peers, thread 1 keeps replacing its peers under
// one shared signature, and threads 3, 5 and 7 walk snapshots. Only thread 1 leaves anything
// behind: its 16 endpoints.
TEST_F(ConnectionTable, EightThreadsChangeTheTableWhileLoopsWalkIt) {
    constexpr int Threads = 8;
    // Holds the workers until all eight have arrived, so that their rounds really overlap.
    std::barrier start(Threads);
    std::atomic<bool> bad{false};
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 300; ++round) {
                const IPEndPoint peer = Peer(static_cast<std::uint8_t>(t), static_cast<std::uint16_t>(round % 16));
                if (t % 2 == 0) {
                    // The signature is unique to a thread and port: thread 2 in round 21 uses port
                    // 5 and signature 2005.
                    _table.GetOrAdd(peer, static_cast<std::uint64_t>(t * 1000 + round % 16));
                    _table.Remove(peer);
                } else if (t == 1) {
                    _table.CreateNew(peer, 7);
                } else {
                    // A background loop: every listed connection is whole and where it says.
                    const auto listed = _table.Connections();
                    for (std::size_t i = 0; i < listed->size(); ++i) {
                        if (!(*listed)[i]) {
                            bad.store(true);
                        }
                    }
                }
            }
        });
    }
    // Joined before the checks below, so the table no longer changes while it is compared.
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_FALSE(bad.load());
    const auto listed = _table.Connections();
    EXPECT_EQ(static_cast<int>(listed->size()), _table.Count());
    // Index and position are compared only now: during the run, a swap removal may change a
    // connection's index while an older snapshot still holds it in its former slot.
    for (std::size_t i = 0; i < listed->size(); ++i) {
        EXPECT_EQ((*listed)[i]->ConnectionsIndex.load(), static_cast<int>(i));
    }
}

}  // namespace
}  // namespace QuorvelSocket::Connections
