// One server and 64, then 500 clients on loopback, each client ping-ponging a 32-byte message
// (the next one sent when the echo arrives), reliable and unreliable, through this library and
// through ENet, one after the other in one process. A lost unreliable message is sent again
// after 50 ms and counted. Prints round trips per second and process CPU (getrusage) per round
// trip for every point, both as ratios to ENet's, and which way a point falls short of ENet: the
// aim is at least its messages per second at no more than its CPU per message.
//
//     hn_net_reliable_udp_enet_bench [seconds per point, default 3] [quorvel|enet|both: one side
//                                     only, for a profile] [points, e.g. 64u,500r: default all]

#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/QuorvelManager.h"

#include <enet/enet.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace Core = QuorvelSocket::Core;

constexpr std::size_t MessageSize = 32;
// Counts from the last send, so an unreliable echo that takes longer than this is treated as lost
// too.
constexpr auto LostAfter = 50ms;

// Sums user and system time of the whole process, so server, clients and helper threads all count.
// Callers subtract two readings. For example, 1 s 250000 us of user time and 2 s 500000 us of
// system time give 3.75.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One measured point of one side. A default Result, all zeros, stands for a side that was left out
// or whose server could not start.
struct Result {
    double MessagesPerSecond = 0;
    double CpuMicrosecondsPerMessage = 0;
    long Lost = 0;
    int Connected = 0;
};

// What every client keeps: when its message left, and whether its echo came back.
struct ClientState {
    // Atomic because in RunQuorvel the receive handler, the watchdog and the starting thread all
    // write it. It stays 0 until the first send.
    std::atomic<std::int64_t> SentAtNanoseconds{0};
    std::atomic<bool> Waiting{false};
};

// Steady clock time: only the difference between two readings means anything.
std::int64_t NowNanoseconds() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count();
}

// ---- this library ----------------------------------------------------------------------------

std::shared_ptr<Core::QuorvelConfig> BenchConfig(std::uint32_t connectionLimit) {
    auto config = std::make_shared<Core::QuorvelConfig>();
    // Port 0 lets the system pick a free port, so hundreds of managers can bind to the same
    // address in one process.
    config->BindEndPoints = {Core::IPEndPoint{Core::IPAddress::V4(127, 0, 0, 1), 0}};
    config->Security->MaximumPacketsPerSecond = 0;
    config->Security->MaximumBytesPerSecond = 0;
    // Acknowledgements leave from the acknowledgement loop (the default), off the receive path.
    config->Reliable->AckBatchingEnabled = std::getenv("QUORVEL_BENCH_IMMEDIATE_ACKS") == nullptr;
    config->MaximumConcurrentConnections = connectionLimit;
    return config;
}

// Measures one point through this library. After a first message per client, the receive handlers
// keep the exchange going by themselves: the server echoes, the client counts and sends again.
// This thread only connects, waits and reads the counters.
Result RunQuorvel(int clientCount, bool reliable, std::chrono::seconds duration) {
    Core::QuorvelManager server(BenchConfig(0));
    // The echo goes back on the connection it came from, in the same mode. The span only views the
    // event's payload, so nothing is copied here. If the send throws, the echo is dropped; in an
    // unreliable run the watchdog then gets that client going again.
    server.PacketReceived.Subscribe([&](const Core::Events::PacketReceivedEventArgs& args) {
        try {
            server.SendAsync(args.Connection,
                             std::span<const std::uint8_t>(args.Payload.Array + args.Payload.Offset,
                                                           static_cast<std::size_t>(args.Payload.Count)),
                             reliable);
        } catch (const std::exception&) {
        }
    });
    server.StartAsync();
    // The configured port was 0, so clients must be given the port that was really bound.
    const Core::IPEndPoint serverEndPoint = server.LocalEndPoints().front();

    std::atomic<long> roundTrips{0};
    std::atomic<bool> measuring{false};
    std::vector<std::unique_ptr<Core::QuorvelManager>> clients;
    std::vector<Core::QuorvelManager::ConnectionPointer> connections(static_cast<std::size_t>(clientCount));
    // Sized once and never resized: each client's handler keeps a reference to its element.
    std::vector<ClientState> states(static_cast<std::size_t>(clientCount));
    const std::vector<std::uint8_t> message(MessageSize, 0x5A);
    for (int index = 0; index < clientCount; ++index) {
        clients.push_back(std::make_unique<Core::QuorvelManager>(BenchConfig(1)));
        Core::QuorvelManager& client = *clients.back();
        ClientState& state = states[static_cast<std::size_t>(index)];
        // `index` is captured by value because the handler outlives the loop variable.
        client.PacketReceived.Subscribe([&, index](const Core::Events::PacketReceivedEventArgs& args) {
            // Relaxed order is enough: the flag and the tally publish no other data. Echoes
            // outside the measuring window still trigger the next message but are not counted.
            if (measuring.load(std::memory_order_relaxed)) {
                roundTrips.fetch_add(1, std::memory_order_relaxed);
            }
            // Stored before the send, so the watchdog does not judge the new message by the time
            // of the one before it.
            state.SentAtNanoseconds.store(NowNanoseconds());
            try {
                clients[static_cast<std::size_t>(index)]->SendAsync(args.Connection, message, reliable);
            } catch (const std::exception&) {
            }
        });
        client.StartAsync();
    }
    // A separate loop, so that no client connects before every manager exists. The handlers look
    // themselves up in `clients`, which must no longer grow and move its elements by then.
    for (int index = 0; index < clientCount; ++index) {
        connections[static_cast<std::size_t>(index)] = clients[static_cast<std::size_t>(index)]->ConnectAsync(serverEndPoint);
    }
    // After ten seconds the run goes on with however many clients are connected, and the
    // `connected` column shows the shortfall.
    const auto connectDeadline = Clock::now() + 10s;
    int connected = 0;
    while (Clock::now() < connectDeadline) {
        // Counted afresh on each pass, so a connection that has left the Connected state drops out
        // of the number.
        connected = 0;
        for (const auto& connection : connections) {
            connected += connection->State.load() == QuorvelSocket::Connections::ConnectionState::Connected ? 1 : 0;
        }
        if (connected == clientCount) {
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    // Starts each client's exchange with one message; from here on every echo triggers the next
    // send.
    for (int index = 0; index < clientCount; ++index) {
        states[static_cast<std::size_t>(index)].SentAtNanoseconds.store(NowNanoseconds());
        try {
            clients[static_cast<std::size_t>(index)]->SendAsync(connections[static_cast<std::size_t>(index)], message, reliable);
        } catch (const std::exception&) {
        }
    }

    // Unreliable messages that got lost are sent again after 50 ms.
    std::atomic<long> lost{0};
    // Looks at all clients about every 10 ms, so a lost message is sent again roughly 50 to 60 ms
    // after it left. In a reliable run it only idles, since resending is left to the library.
    std::jthread watchdog([&](std::stop_token stop) {
        while (!stop.stop_requested()) {
            std::this_thread::sleep_for(10ms);
            if (reliable) {
                continue;
            }
            const std::int64_t now = NowNanoseconds();
            for (int index = 0; index < clientCount; ++index) {
                ClientState& state = states[static_cast<std::size_t>(index)];
                // `now` is read once per pass, so a handler may store a later time meanwhile. The
                // difference is then negative, which the signed type keeps below the limit: now
                // 100 ms and sent at 101 ms gives -1 ms, not a loss.
                if (now - state.SentAtNanoseconds.load() > std::chrono::nanoseconds(LostAfter).count()) {
                    lost.fetch_add(1);
                    // Restarting the time gives the resent message its own full 50 ms before it
                    // can count as lost.
                    state.SentAtNanoseconds.store(now);
                    try {
                        clients[static_cast<std::size_t>(index)]->SendAsync(connections[static_cast<std::size_t>(index)], message, false);
                    } catch (const std::exception&) {
                    }
                }
            }
        }
    });

    std::this_thread::sleep_for(300ms);  // warm-up
    // Losses of the connecting and warm-up phases are subtracted later through this baseline.
    const long lostBefore = lost.load();
    const double cpuBefore = CpuSeconds();
    const auto start = Clock::now();
    // The clock is read before counting is switched on and again after it is switched off, so the
    // elapsed time covers the whole counting window.
    measuring.store(true);
    std::this_thread::sleep_for(duration);
    measuring.store(false);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuBefore;
    // Stopped and joined before the clients are disposed, because it sends through them.
    watchdog.request_stop();
    watchdog.join();

    Result result;
    result.Connected = connected;
    // For example, 300000 round trips in 3 s give 100000 per second, and 6 s of CPU over them give
    // 6 * 1e6 / 300000 = 20 us each. Without round trips the CPU figure stays 0 instead of
    // dividing by zero.
    result.MessagesPerSecond = static_cast<double>(roundTrips.load()) / elapsed;
    result.CpuMicrosecondsPerMessage = roundTrips.load() > 0 ? cpu * 1e6 / static_cast<double>(roundTrips.load()) : 0;
    result.Lost = lost.load() - lostBefore;
    // Disposed here rather than left to the destructors: `states` is declared after `clients` and
    // would be destroyed first, while the clients' handlers still refer to it.
    for (auto& client : clients) {
        client->Dispose();
    }
    server.Dispose();
    return result;
}

// ---- ENet ------------------------------------------------------------------------------------

Result RunEnet(int clientCount, bool reliable, std::chrono::seconds duration) {
    // Used in both directions. Unsequenced packets are neither resent nor put in order.
    const enet_uint32 flags = reliable ? ENET_PACKET_FLAG_RELIABLE : ENET_PACKET_FLAG_UNSEQUENCED;
    ENetAddress serverAddress{};
    enet_address_set_host(&serverAddress, "127.0.0.1");
    serverAddress.port = 0;
    // Room for eight peers more than there are clients, one channel, and no bandwidth limit in
    // either direction (0).
    ENetHost* server = enet_host_create(&serverAddress, static_cast<size_t>(clientCount) + 8, 1, 0, 0);
    if (server == nullptr) {
        std::fprintf(stderr, "ENet server host could not be created\n");
        return {};
    }
    // The host was created with port 0, so the port the clients need is read back from its socket.
    ENetAddress bound{};
    enet_socket_get_address(server->socket, &bound);
    enet_address_set_host(&serverAddress, "127.0.0.1");
    serverAddress.port = bound.port;

    // Ends the server loop and the client loops alike.
    std::atomic<bool> running{true};
    std::jthread serverThread([&] {
        ENetEvent event;
        while (running.load()) {
            // Waits at most 1 ms for an event, so an idle server soon looks at `running` again.
            // The service call also sends what enet_peer_send has queued, so the echoes need no
            // flush of their own.
            while (enet_host_service(server, &event, 1) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    // The echo is a new packet with its own copy of the data. The received packet
                    // belongs to this code and must be destroyed, while the echo is handed to ENet
                    // by the send.
                    ENetPacket* echo = enet_packet_create(event.packet->data, event.packet->dataLength, flags);
                    enet_peer_send(event.peer, 0, echo);
                    enet_packet_destroy(event.packet);
                }
            }
        }
    });

    // One host per client gives each its own socket, as each client has its own manager in
    // RunQuorvel.
    std::vector<ENetHost*> hosts(static_cast<std::size_t>(clientCount));
    std::vector<ENetPeer*> peers(static_cast<std::size_t>(clientCount));
    std::vector<ClientState> states(static_cast<std::size_t>(clientCount));
    // Bytes, not std::vector<bool>: that would pack flags of several client threads into one word,
    // and their writes would race.
    std::vector<std::uint8_t> connectedFlags(static_cast<std::size_t>(clientCount), 0);
    for (int index = 0; index < clientCount; ++index) {
        hosts[static_cast<std::size_t>(index)] = enet_host_create(nullptr, 1, 1, 0, 0);
        // Only begins the connection; the handshake moves on when a client thread services the
        // host.
        peers[static_cast<std::size_t>(index)] = enet_host_connect(hosts[static_cast<std::size_t>(index)], &serverAddress, 1, 0);
    }

    std::atomic<long> roundTrips{0};
    std::atomic<bool> measuring{false};
    std::atomic<long> lost{0};
    std::atomic<int> connected{0};
    const std::vector<std::uint8_t> message(MessageSize, 0x5A);
    // ENet hosts are not thread-safe: each client thread owns a slice of them and services them.
    const int threadCount = std::min(clientCount, 4);
    std::vector<std::jthread> clientThreads;
    for (int thread = 0; thread < threadCount; ++thread) {
        clientThreads.emplace_back([&, thread] {
            ENetEvent event;
            ENetSocketSet readable;
            while (running.load()) {
                bool busy = false;
                ENetSocket highest = 0;
                // Rebuilt on every pass, because the select call overwrites the set with the
                // sockets that are ready.
                ENET_SOCKETSET_EMPTY(readable);
                const std::int64_t now = NowNanoseconds();
                // Steps by the thread count, so the slices never overlap: with four threads,
                // thread 1 takes clients 1, 5, 9 and so on.
                for (int index = thread; index < clientCount; index += threadCount) {
                    const auto slot = static_cast<std::size_t>(index);
                    ENetHost* host = hosts[slot];
                    // A timeout of 0 handles what is there without waiting, so one quiet host does
                    // not hold up the others of the slice.
                    while (enet_host_service(host, &event, 0) > 0) {
                        busy = true;
                        // The first message leaves from here rather than from the main thread,
                        // which must not touch a host that this thread services.
                        if (event.type == ENET_EVENT_TYPE_CONNECT) {
                            connectedFlags[slot] = 1;
                            connected.fetch_add(1);
                            states[slot].SentAtNanoseconds.store(NowNanoseconds());
                            enet_peer_send(peers[slot], 0, enet_packet_create(message.data(), message.size(), flags));
                        } else if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                            enet_packet_destroy(event.packet);
                            if (measuring.load(std::memory_order_relaxed)) {
                                roundTrips.fetch_add(1, std::memory_order_relaxed);
                            }
                            states[slot].SentAtNanoseconds.store(NowNanoseconds());
                            enet_peer_send(peers[slot], 0, enet_packet_create(message.data(), message.size(), flags));
                        }
                    }
                    // The loss check runs inside the owning thread, as a separate watchdog would
                    // use the host from a second thread. The connected flag matters because the
                    // send time is still 0 before the connection, which would look like a very old
                    // message.
                    if (!reliable && connectedFlags[slot] != 0 &&
                        now - states[slot].SentAtNanoseconds.load() > std::chrono::nanoseconds(LostAfter).count()) {
                        lost.fetch_add(1);
                        states[slot].SentAtNanoseconds.store(now);
                        enet_peer_send(peers[slot], 0, enet_packet_create(message.data(), message.size(), flags));
                    }
                    // enet_peer_send only queues. The flush puts replies and resends on the wire
                    // now, before the thread may go to sleep.
                    enet_host_flush(host);
                    ENET_SOCKETSET_ADD(readable, host->socket);
                    highest = std::max(highest, host->socket);
                }
                if (!busy) {
                    // Nothing came in this pass: sleep until a socket of this slice is readable.
                    enet_socketset_select(highest, &readable, nullptr, 1);
                }
            }
        });
    }

    // The same ten-second limit as in RunQuorvel; clients still missing then show up in the
    // `connected` column.
    const auto connectDeadline = Clock::now() + 10s;
    while (connected.load() < clientCount && Clock::now() < connectDeadline) {
        std::this_thread::sleep_for(5ms);
    }
    std::this_thread::sleep_for(300ms);  // warm-up
    const long lostBefore = lost.load();
    const double cpuBefore = CpuSeconds();
    const auto start = Clock::now();
    measuring.store(true);
    std::this_thread::sleep_for(duration);
    measuring.store(false);
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    const double cpu = CpuSeconds() - cpuBefore;
    // Must be cleared before the joins, as the loops watch only this flag. Clearing the vector
    // joins the client threads, and no host is destroyed until every thread that uses it has
    // ended.
    running.store(false);
    clientThreads.clear();
    serverThread.join();

    Result result;
    result.Connected = connected.load();
    result.MessagesPerSecond = static_cast<double>(roundTrips.load()) / elapsed;
    result.CpuMicrosecondsPerMessage = roundTrips.load() > 0 ? cpu * 1e6 / static_cast<double>(roundTrips.load()) : 0;
    result.Lost = lost.load() - lostBefore;
    for (ENetHost* host : hosts) {
        enet_host_destroy(host);
    }
    enet_host_destroy(server);
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to 1 second.
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    // Any value other than the two side names runs both sides.
    const std::string only = argc > 2 ? argv[2] : "";
    const std::string points = argc > 3 ? argv[3] : "64r,64u,500r,500u";
    if (enet_initialize() != 0) {
        std::fprintf(stderr, "ENet failed to initialise\n");
        return 1;
    }
    // The first run in a fresh process is slower (threads, sockets, pools and allocator arenas
    // made for the first time), whichever library it is: one untimed run of each side first,
    // so the first measured point does not charge that to one of them.
    if (only != "enet") {
        RunQuorvel(64, false, std::chrono::seconds(1));
    }
    if (only != "quorvel") {
        RunEnet(64, false, std::chrono::seconds(1));
    }
    std::printf("%-8s %-10s %12s %10s %8s %10s | %12s %10s %8s %10s | %6s %6s  %s\n", "clients", "mode", "quorvel/s",
                "cpu us/msg", "lost", "connected", "enet/s", "cpu us/msg", "lost", "connected", "msg/s", "cpu", "verdict");
    // Points run in this fixed order, whatever order the argument lists them in.
    for (const int clients : {64, 500}) {
        for (const bool reliable : {true, false}) {
            const std::string point = std::to_string(clients) + (reliable ? "r" : "u");
            // The commas on both sides force a whole-name match: ",64u,500r," contains ",64u," but
            // not ",4u,".
            if (("," + points + ",").find("," + point + ",") == std::string::npos) {
                continue;
            }
            const Result mine = only != "enet" ? RunQuorvel(clients, reliable, std::chrono::seconds(seconds)) : Result{};
            const Result theirs = only != "quorvel" ? RunEnet(clients, reliable, std::chrono::seconds(seconds)) : Result{};
            // Above 1 means more messages than ENet; for `cpu` below, under 1 means less CPU per
            // message. 120000 against 100000 per second gives 1.2, and 8 us against 10 us gives
            // 0.8, which meets the aim. A zero divisor yields 0.
            const double rate = theirs.MessagesPerSecond > 0 ? mine.MessagesPerSecond / theirs.MessagesPerSecond : 0.0;
            const double cpu = theirs.CpuMicrosecondsPerMessage > 0
                                   ? mine.CpuMicrosecondsPerMessage / theirs.CpuMicrosecondsPerMessage
                                   : 0.0;
            // The last case is reached only with enough messages and too much CPU. The verdict
            // needs both sides: with ENet left out both ratios are 0, which reads as fewer
            // messages.
            const char* verdict = rate >= 1.0 && cpu <= 1.0 ? "meets"
                                  : rate < 1.0 && cpu > 1.0 ? "fails: fewer messages and more cpu"
                                  : rate < 1.0              ? "fails: fewer messages"
                                                            : "fails: more cpu";
            std::printf("%-8d %-10s %12.0f %10.2f %8ld %10d | %12.0f %10.2f %8ld %10d | %6.2f %6.2f  %s\n", clients,
                        reliable ? "reliable" : "unreliable", mine.MessagesPerSecond, mine.CpuMicrosecondsPerMessage,
                        mine.Lost, mine.Connected, theirs.MessagesPerSecond, theirs.CpuMicrosecondsPerMessage,
                        theirs.Lost, theirs.Connected, rate, cpu, verdict);
            // Shows each row as soon as its point is done, also when the output goes to a pipe or
            // a file.
            std::fflush(stdout);
        }
    }
    enet_deinitialize();
    return 0;
}
