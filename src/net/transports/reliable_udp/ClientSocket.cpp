/*
 * Runs the client's connection by splitting work between library callbacks and two passes,
 * incoming and outgoing. Callbacks only queue packets or stop requests; the incoming pass applies
 * stops first, then state changes, then delivers packets. The outgoing pass first retries messages
 * refused earlier and then drains the new ones. Each stop raises the generation number, which
 * makes callbacks and stop requests from an earlier manager fall away. State changes from starting
 * and stopping mostly travel through a queue, so the transport hears of them at the next incoming
 * pass.
 */
#include "net/transports/reliable_udp/ClientSocket.h"

#include "net/transports/reliable_udp/Errors.h"
#include "net/transports/reliable_udp/QuorvelConnection.h"
#include "net/transports/reliable_udp/QuorvelManager.h"
#include "net/transports/reliable_udp/Quorvel.h"
#include "platform/engine/Log.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace QuorvelSocket::Transport {

using Platform::Engine::Log;

namespace {

const char* ReasonName(Core::Events::ConnectionRejectedReason reason) {
    using Core::Events::ConnectionRejectedReason;
    switch (reason) {
        case ConnectionRejectedReason::BindFailed: return "BindFailed";
        case ConnectionRejectedReason::SignatureRejected: return "SignatureRejected";
        case ConnectionRejectedReason::Blacklisted: return "Blacklisted";
        case ConnectionRejectedReason::Timeout: return "Timeout";
        case ConnectionRejectedReason::NatTraversalFailed: return "NatTraversalFailed";
        case ConnectionRejectedReason::ServerFull: return "ServerFull";
    }
    // Reached only for a value outside the listed reasons.
    return "Unknown";
}

}  // namespace

ClientSocket::~ClientSocket() {
    // Stops the manager while this class's members, such as the stop request queue its callbacks
    // write to, still exist.
    StopSocket();
}

std::optional<Core::IPAddress> ClientSocket::Resolve(const std::string& address) {
    if (auto literal = ParseAddress(address)) {
        return literal;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Without a socket type the lookup may list the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(address.c_str(), nullptr, &hints, &results) != 0 || results == nullptr) {
        return std::nullopt;
    }
    // The first IPv4 answer, else the first IPv6 one: the client binds IPv4 "any" for an IPv4
    // server, and "localhost" often lists ::1 first.
    std::optional<Core::IPAddress> first;
    std::optional<Core::IPAddress> firstV6;
    for (addrinfo* entry = results; entry != nullptr && !first; entry = entry->ai_next) {
        Core::IPAddress resolved;
        if (entry->ai_family == AF_INET) {
            std::memcpy(resolved.Bytes.data(), &reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr, 4);
            first = resolved;
        } else if (entry->ai_family == AF_INET6 && !firstV6) {
            resolved.Family = Core::AddressFamily::InterNetworkV6;
            std::memcpy(resolved.Bytes.data(), &reinterpret_cast<sockaddr_in6*>(entry->ai_addr)->sin6_addr, 16);
            firstV6 = resolved;
        }
    }
    if (!first) {
        first = firstV6;
    }
    freeaddrinfo(results);
    return first;
}

void ClientSocket::StartConnection(Quorvel* transport, const std::string& address, std::uint16_t port,
                                   const Core::QuorvelConfig& config) {
    _transport = transport;
    if (_connectionState != LocalConnectionState::Stopped) {
        // Queues Stopped, so a restart from Started is reported as Stopped, then Starting, by the
        // pass below.
        StopSocket();
    }
    LocalConnectionStates.Enqueue(LocalConnectionState::Starting);
    // Applies Starting now rather than at the next pass. If StartSocket then fails, FinishStop
    // sees a state other than Stopped and so queues the Stopped that reports the failure.
    IterateIncoming();
    _pendingConfig = config;
    _serverAddress = address;
    _serverPort = port;
    // Must come before StartSocket, which queues Started or Stopped in one of the queues emptied
    // here.
    ResetQueues();
    StartSocket();
}

void ClientSocket::StartSocket() {
    const std::optional<Core::IPAddress> address = Resolve(_serverAddress);
    if (!address) {
        Log::Error("Could not resolve server address: " + _serverAddress + ".");
        StopSocket();
        return;
    }
    _resolvedServerEndPoint = Core::IPEndPoint{*address, _serverPort};

    // A copy, so the bind address and connection limit set below do not change the pending
    // settings.
    auto config = std::make_shared<Core::QuorvelConfig>(_pendingConfig);
    // Bind "any" of the server's family so an IPv6 server is reachable too.
    const Core::IPAddress any = address->Family == Core::AddressFamily::InterNetwork
                                    ? Core::IPAddress::Any()
                                    : Core::IPAddress::V6({});
    // Port 0 lets the system pick a free local port.
    config->BindEndPoints = {Core::IPEndPoint{any, 0}};
    // Handshakes are not authenticated: a client takes exactly one connection, its server's.
    config->MaximumConcurrentConnections = 1;
    _runningConfig = config;

    // The callbacks keep this number by value. StopSocket raises the member, so after a stop the
    // two no longer match.
    const int generation = _generation.load();
    try {
        _manager = std::make_unique<Core::QuorvelManager>(config);
        // All handlers are attached before StartAsync, so no early event is missed.
        _manager->PacketReceived.Subscribe([this, generation](const Core::Events::PacketReceivedEventArgs& args) {
            if (generation != _generation.load()) {
                return;
            }
            // Reliable payloads are channel 0 and the rest channel 1, the same mapping TrySend
            // uses when it tests for channel 0.
            _incomingPackets.Enqueue(Packet(0, Core::AsSpan(args.Payload), args.IsReliable ? 0 : 1));
            Signal();
        });
        _manager->ConnectionClosed.Subscribe([this, generation](const Core::Events::ConnectionEventArgs&) {
            // Queued without checking the generation, because the incoming pass compares it when
            // it takes the request out.
            _stopRequests.Enqueue(generation);
            Signal();
        });
        const Core::IPEndPoint server = *_resolvedServerEndPoint;
        _manager->ConnectionFailed.Subscribe(
            [this, generation, server](const Core::Events::ConnectionFailedEventArgs& args) {
                Log::Warning(std::string("Client connection failed: ") + ReasonName(args.Reason) + " - " +
                             args.Message.value_or(""));
                // A stranger's refused handshake says nothing about our connection; stopping
                // for it would let anyone end a client with one datagram.
                if (args.EndPoint == server) {
                    _stopRequests.Enqueue(generation);
                    Signal();
                }
            });
        _manager->UnhandledException.Subscribe([](std::exception_ptr error) {
            Log::Error("Unhandled exception in Quorvel client transport: " + ExceptionText(error));
        });
        _manager->StartAsync();
        _serverConnection = _manager->ConnectAsync(*_resolvedServerEndPoint);
        // Last step in the try block, so a failure above queues only Stopped and never Started
        // before it.
        LocalConnectionStates.Enqueue(LocalConnectionState::Started);
    } catch (const std::exception& failure) {
        Log::Error("Client failed to connect to " + _serverAddress + ":" + std::to_string(_serverPort) + " - " +
                   failure.what());
        // Drops a manager that may be only partly started. The state is Starting here, so the stop
        // is also reported.
        StopSocket();
    }
}

void ClientSocket::StopSocket() {
    // Raised before anything is torn down, so events the disconnect and stop below may cause are
    // ignored. Calling this again without a manager does little more than raise the number.
    _generation.fetch_add(1);
    // Moved into locals first, so the members already read as not running while the library calls
    // below are made.
    std::unique_ptr<Core::QuorvelManager> manager = std::move(_manager);
    std::shared_ptr<Connections::QuorvelConnection> serverConnection = std::move(_serverConnection);
    _serverConnection.reset();
    _resolvedServerEndPoint.reset();
    if (manager) {
        try {
            // Tell the server at once rather than leaving it to time the peer out.
            if (serverConnection) {
                manager->DisconnectAsync(serverConnection);
            }
        } catch (const std::exception& failure) {
            // A failed disconnect is only logged, so FinishStop still stops and drops the manager.
            Log::Warning(std::string("Quorvel client disconnect failed: ") + failure.what());
        }
    }
    _runningConfig.reset();
    FinishStop(manager, "client");
}

bool ClientSocket::StopConnection() {
    if (_connectionState == LocalConnectionState::Stopped || _connectionState == LocalConnectionState::Stopping) {
        return false;
    }
    // Set directly, so the transport hears Stopping during this call, while Stopped waits in the
    // queue for the next incoming pass.
    SetConnectionState(LocalConnectionState::Stopping, false);
    StopSocket();
    return true;
}

void ClientSocket::ResetQueues() {
    ClearQueues();
}

void ClientSocket::IterateIncoming() {
    // Cleared before the queues are read: a signal that arrives during the pass stays set and
    // wakes the next wait.
    ClearActivity();
    while (auto generation = _stopRequests.TryDequeue()) {
        // A close and a failure of one manager can both queue the same number. The first stop
        // raises the generation, so the second request no longer matches and is dropped.
        if (*generation == _generation.load() && _manager != nullptr) {
            StopConnection();
        }
    }
    // Applied before packets are looked at, so data that arrived together with Started is
    // delivered in this same pass instead of being cleared.
    while (auto state = LocalConnectionStates.TryDequeue()) {
        SetConnectionState(*state, false);
    }
    if (_connectionState != LocalConnectionState::Started) {
        ResetQueues();
        if (_connectionState == LocalConnectionState::Stopped) {
            StopSocket();
        }
        return;
    }
    while (auto packet = _incomingPackets.TryDequeue()) {
        // After Detach there is nobody to deliver to, but each packet is still disposed.
        if (_transport != nullptr) {
            _transport->RaiseClientReceivedData(packet->GetArraySegment(), packet->Channel);
        }
        packet->Dispose();
    }
}

void ClientSocket::IterateOutgoing() {
    if (_manager == nullptr || _serverConnection == nullptr ||
        _connectionState != LocalConnectionState::Started) {
        ClearPacketQueue(_outgoingPackets);
        _held.Clear();
        return;
    }
    // What the library refused earlier goes first, so the server gets the messages in order.
    _held.SendInOrder(0, [this](const HeldReliableSends::Message& message) {
        return TrySend(message.bytes, message.channel);
    });
    bool overflowed = false;
    DrainOutgoing([this, &overflowed](const Packet& packet) {
        const std::span<const std::uint8_t> bytes = packet.GetArraySegment();
        // The drain still visits the remaining packets after an overflow, so they are disposed but
        // no longer sent.
        if (overflowed) {
            return;
        }
        // While anything is held, a new packet goes to Hold without a send attempt; otherwise it
        // could overtake an older refused one. A send that ends in Failed is not held and is not
        // retried.
        if (_held.Has(0) || TrySend(bytes, packet.Channel) == HeldReliableSends::Result::Refused) {
            overflowed = !_held.Hold(0, packet.Channel, bytes);
        }
    });
    if (overflowed) {
        // The server acknowledges nothing any more: rather than lose messages quietly the
        // connection ends, and the networking layer sees it stop.
        Log::Error("Quorvel client disconnects: " + std::to_string(_held.Bound()) +
                   " reliable messages wait for the server to acknowledge earlier ones");
        // Done after the drain and not inside its callback, because stopping clears the manager
        // that TrySend uses.
        StopConnection();
    }
}

// Needs a manager and a server connection, which IterateOutgoing checks first. Refused means the
// message may be tried again later; Failed means it was logged and given up.
HeldReliableSends::Result ClientSocket::TrySend(std::span<const std::uint8_t> bytes, std::uint8_t channel) {
    try {
        _manager->SendAsync(_serverConnection, bytes, channel == 0);
        return HeldReliableSends::Result::Sent;
    } catch (const Core::BackpressureError&) {
        return HeldReliableSends::Result::Refused;
    } catch (const std::exception& failure) {
        Log::Warning("Quorvel client send of " + std::to_string(bytes.size()) +
                     " bytes failed: " + failure.what());
        return HeldReliableSends::Result::Failed;
    }
}

void ClientSocket::Send(std::uint8_t channelId, std::span<const std::uint8_t> segment) {
    // The client has one peer, so its packets and held messages all use connection id 0.
    QueueOutgoing(channelId, segment, 0);
}

}  // namespace QuorvelSocket::Transport
