#include "net/transports/reliable_udp/QuorvelManager.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/QuorvelTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <random>

namespace QuorvelSocket::Core {
namespace {

using namespace std::chrono_literals;
using Testing::EventRecorder;
using Testing::Loopback;
using Testing::LoopbackConfig;
using Testing::WaitUntil;

// A bad network between a client and a server, seeded: each direction drops, duplicates and
// reorders (holds a datagram back behind the next) datagrams.
class LossyRelay {
public:
    struct Odds {
        double Drop = 0.20;
        double Duplicate = 0.10;
        double Reorder = 0.10;
    };

    LossyRelay(IPEndPoint server, std::uint64_t seed, Odds odds)
        : _front(Loopback(), 4 << 20, 0), _back(Loopback(), 4 << 20, 0), _server(server), _odds(odds) {
        _toServer = std::jthread([this, seed](std::stop_token stop) { Forward(stop, _front, _back, true, seed); });
        _toClient = std::jthread([this, seed](std::stop_token stop) { Forward(stop, _back, _front, false, seed + 1); });
    }

    ~LossyRelay() {
        _toServer.request_stop();
        _toClient.request_stop();
    }

    IPEndPoint FrontEndPoint() const { return _front.LocalEndPoint(); }
    IPEndPoint BackEndPoint() const { return _back.LocalEndPoint(); }
    // Off, the relay forwards everything as it comes (for setting up the connection).
    void SetLossy(bool lossy) { _lossy.store(lossy); }
    std::int64_t Forwarded() const { return _forwarded.load(); }

private:
    void Forward(std::stop_token stop, UdpSocket& from, UdpSocket& to, bool towardServer, std::uint64_t seed) {
        std::mt19937_64 random(seed);
        std::uniform_real_distribution<double> chance(0.0, 1.0);
        std::vector<std::uint8_t> buffer(65536);
        std::vector<std::uint8_t> held;
        while (!stop.stop_requested()) {
            const auto received = from.ReceiveFrom(buffer, 20ms);
            if (received.Status != UdpSocket::ReceiveStatus::Datagram) {
                continue;
            }
            IPEndPoint target;
            if (towardServer) {
                {
                    std::lock_guard lock(_clientLock);
                    _client = received.Source;
                }
                target = _server;
            } else {
                std::lock_guard lock(_clientLock);
                target = _client;
            }
            const std::span<const std::uint8_t> datagram(buffer.data(), static_cast<std::size_t>(received.Length));
            const double dropDraw = chance(random);
            const double duplicateDraw = chance(random);
            const double reorderDraw = chance(random);
            if (!_lossy.load()) {
                try {
                    to.SendTo(datagram, target);
                } catch (const SocketError&) {
                }
                continue;
            }
            if (dropDraw < _odds.Drop) {
                continue;
            }
            try {
                if (reorderDraw < _odds.Reorder && held.empty()) {
                    held.assign(datagram.begin(), datagram.end());
                    continue;
                }
                to.SendTo(datagram, target);
                if (duplicateDraw < _odds.Duplicate) {
                    to.SendTo(datagram, target);
                }
                if (!held.empty()) {
                    to.SendTo(held, target);
                    held.clear();
                }
                _forwarded.fetch_add(1);
            } catch (const SocketError&) {
            }
        }
    }

    UdpSocket _front;
    UdpSocket _back;
    IPEndPoint _server;
    Odds _odds;
    std::mutex _clientLock;
    IPEndPoint _client;
    std::atomic<std::int64_t> _forwarded{0};
    std::atomic<bool> _lossy{false};
    std::jthread _toServer;
    std::jthread _toClient;
};

// Message `index`: its index in the first 4 bytes, then bytes that follow from it.
std::vector<std::uint8_t> MessageOf(std::uint32_t index, std::size_t size) {
    std::vector<std::uint8_t> message(size);
    std::memcpy(message.data(), &index, 4);
    for (std::size_t i = 4; i < size; ++i) {
        message[i] = static_cast<std::uint8_t>(index * 31 + i);
    }
    return message;
}

std::size_t SizeOf(std::uint32_t index, std::mt19937& random) {
    if (index % 97 == 0) {
        return 2500 + random() % 2500;  // two to five segments
    }
    return 4 + random() % 200;
}

std::shared_ptr<QuorvelConfig> LossyConfig(bool withSimulator) {
    auto config = LoopbackConfig();
    config->MaximumSegments = 8;
    config->Reliable->AckBatchingEnabled = true;
    config->Reliable->ResendMilliseconds = 30;
    // Thirty seconds of resends: a sanitizer build on a loaded machine can starve the loops for
    // seconds without the path being at fault.
    config->Reliable->MaximumRetries = 1000;
    config->Reliable->MaximumPending = 4096;
    config->Security->MaximumOutOfOrderReliablePackets = 0;
    // A window of 4096 over a lossy path keeps many segmented messages open at once.
    config->MaximumConcurrentSegmentAssembliesPerConnection = 1024;
    config->SocketReceiveBufferBytes = 4 << 20;
    if (withSimulator) {
        config->LatencySimulator->IsEnabled = true;
        config->LatencySimulator->PacketLossChance = 0.02;
        config->LatencySimulator->JitterMilliseconds = 2;
    }
    return config;
}

// Connects the client through its own latency simulator. A connect sends one handshake and
// never resends it, and the simulator drops that handshake as readily as any datagram (one
// connect in fifty), which would leave the connection pending until it times out. The drop is
// decided inside the connect call, and the handshake is all the client sends during it, so a
// connect whose handshake went that way is simply made again.
QuorvelManager::ConnectionPointer ConnectPastOwnSimulator(QuorvelManager& client, const IPEndPoint& remote) {
    for (;;) {
        const std::int64_t droppedBefore = client.Telemetry().PacketsDroppedOut();
        QuorvelManager::ConnectionPointer connection = client.ConnectAsync(remote);
        if (client.Telemetry().PacketsDroppedOut() == droppedBefore) {
            return connection;
        }
    }
}

// Checks each delivered message against the one expected next.
class InOrderChecker {
public:
    void Check(const Events::PacketReceivedEventArgs& args) {
        const std::uint32_t expected = _received.load();
        std::uint32_t index = 0;
        if (args.Payload.Count >= 4) {
            std::memcpy(&index, args.Payload.Array + args.Payload.Offset, 4);
        }
        const std::uint8_t* bytes = args.Payload.Array + args.Payload.Offset;
        bool intact = args.IsReliable && index == expected;
        for (int i = 4; intact && i < args.Payload.Count; ++i) {
            intact = bytes[i] == static_cast<std::uint8_t>(index * 31 + static_cast<std::uint32_t>(i));
        }
        if (!intact) {
            _faults.fetch_add(1);
        }
        _received.fetch_add(1);
    }
    std::uint32_t Received() const { return _received.load(); }
    int Faults() const { return _faults.load(); }

private:
    std::atomic<std::uint32_t> _received{0};
    std::atomic<int> _faults{0};
};

// Sends `count` messages, waiting out backpressure; stops early when the manager stops.
void SendAll(QuorvelManager& client, const QuorvelManager::ConnectionPointer& connection, std::uint32_t count,
             std::uint32_t seed) {
    std::mt19937 sizes(seed);
    for (std::uint32_t index = 0; index < count; ++index) {
        const std::vector<std::uint8_t> message = MessageOf(index, SizeOf(index, sizes));
        for (;;) {
            try {
                client.SendAsync(connection, message, true);
                break;
            } catch (const InvalidOperationError& error) {
                if (!client.IsRunning()) {
                    return;
                }
                WaitUntil([&] { return connection->PendingCount() < client.Config().Reliable->MaximumPending; },
                          1000ms);
            } catch (const SocketError&) {
                return;
            }
        }
    }
}

TEST(LossyRelay, SeventyThousandReliableMessagesArriveExactlyOnceAndInOrderAcrossTheWrap) {
    constexpr std::uint32_t MessageCount = 70'000;
    QuorvelManager server(LossyConfig(false));
    QuorvelManager client(LossyConfig(true));
    EventRecorder serverEvents(server);
    EventRecorder clientEvents(client);
    InOrderChecker checker;
    server.PacketReceived.Subscribe([&](const Events::PacketReceivedEventArgs& args) { checker.Check(args); });
    server.StartAsync();
    client.StartAsync();
    LossyRelay relay(server.LocalEndPoints().front(), 20261228, LossyRelay::Odds{});

    // The connection is set up over a clean path: a handshake resent over a lossy one can
    // arrive after its successor and reset one side only, which is the handshake's business,
    // not what this test measures.
    const QuorvelManager::ConnectionPointer connection = ConnectPastOwnSimulator(client, relay.FrontEndPoint());
    ASSERT_TRUE(clientEvents.WaitFor("established"));
    ASSERT_TRUE(serverEvents.WaitFor("established"));
    relay.SetLossy(true);

    SendAll(client, connection, MessageCount, 7);
    // Waits while messages keep arriving; ten seconds without one is a stall (a loaded sanitizer
    // build can pause the loops for a few seconds).
    std::uint32_t lastCount = checker.Received();
    auto lastProgress = std::chrono::steady_clock::now();
    const bool allArrived = WaitUntil(
        [&] {
            const std::uint32_t now = checker.Received();
            if (now != lastCount) {
                lastCount = now;
                lastProgress = std::chrono::steady_clock::now();
            }
            return now >= MessageCount || std::chrono::steady_clock::now() - lastProgress > 10s;
        },
        60'000ms) && checker.Received() >= MessageCount;
    if (!allArrived) {
        // Where the two sides stand, to tell a lost message from a sequence mismatch.
        const auto serverSide = server.Connections().FindByEndPoint(relay.BackEndPoint());
        std::lock_guard lock(connection->ReliableLock);
        ADD_FAILURE() << checker.Received() << " of " << MessageCount << " arrived; client next sequence "
                      << connection->NextOutgoingSequence << ", pending " << connection->PendingCount()
                      << " (oldest " << (connection->PendingCount() ? connection->PendingSnapshot().front().first : -1)
                      << " retried " << (connection->PendingCount() ? connection->PendingSnapshot().front().second->Retries.load() : -1)
                      << "), resends " << client.Telemetry().ReliableResends() << ", server dropped "
                      << server.Telemetry().PacketsDroppedIn()
                      << "; server expects " << (serverSide ? serverSide->NextExpectedSequence : -1)
                      << ", holds " << (serverSide ? serverSide->ReorderBuffer.size() : 0)
                      << "; server events " << ::testing::PrintToString(serverEvents.Events())
                      << "; client events " << ::testing::PrintToString(clientEvents.Events());
    }
    EXPECT_EQ(checker.Faults(), 0);
    EXPECT_EQ(checker.Received(), MessageCount);
    EXPECT_TRUE(WaitUntil([&] { return connection->PendingCount() == 0; }, 10'000ms));
    EXPECT_GT(client.Telemetry().ReliableResends(), 0);
    EXPECT_EQ(serverEvents.Count("established"), 1);
    EXPECT_EQ(serverEvents.Count("violation"), 0) << ::testing::PrintToString(serverEvents.Events());
    EXPECT_EQ(clientEvents.Count("violation"), 0) << ::testing::PrintToString(clientEvents.Events());
    EXPECT_EQ(serverEvents.Count("unhandled") + clientEvents.Count("unhandled"), 0);
    client.Dispose();
    server.Dispose();
}

TEST(LossyRelay, StoppingMidFlowRaisesNoUnhandledException) {
    QuorvelManager server(LossyConfig(false));
    QuorvelManager client(LossyConfig(true));
    EventRecorder serverEvents(server);
    EventRecorder clientEvents(client);
    std::atomic<std::uint32_t> received{0};
    server.PacketReceived.Subscribe([&](const Events::PacketReceivedEventArgs&) { received.fetch_add(1); });
    server.StartAsync();
    client.StartAsync();
    LossyRelay relay(server.LocalEndPoints().front(), 99, LossyRelay::Odds{});
    const QuorvelManager::ConnectionPointer connection = ConnectPastOwnSimulator(client, relay.FrontEndPoint());
    ASSERT_TRUE(clientEvents.WaitFor("established"));
    relay.SetLossy(true);

    std::jthread sender([&] { SendAll(client, connection, 1'000'000, 3); });
    ASSERT_TRUE(WaitUntil([&] { return received.load() > 2000; }, 20'000ms));
    server.StopAsync();
    client.StopAsync();
    sender.join();
    EXPECT_FALSE(client.IsRunning());
    EXPECT_EQ(serverEvents.Count("unhandled") + clientEvents.Count("unhandled"), 0);
    client.Dispose();
    server.Dispose();
}

}  // namespace
}  // namespace QuorvelSocket::Core
