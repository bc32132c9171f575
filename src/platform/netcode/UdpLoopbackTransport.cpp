/*
 * Carries segments between a server and its clients as loopback UDP datagrams, with its own
 * handshake, acknowledgements and keep-alive. Sends only queue a datagram in the Peer;
 * IterateOutgoing flushes the queue, repeats unacknowledged data and pings. IterateIncoming reads
 * the socket until it is empty, hands each datagram to the server or client handler, then checks
 * for silence. Both roles can live in one object, each with its own socket and state, and they
 * share the Peer logic in QueueData, Flush and AcceptData. Nothing runs in the background, so the
 * owner must call both Iterate methods regularly.
 */
#include "platform/netcode/UdpLoopbackTransport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "platform/engine/Log.h"

namespace Platform::Netcode {
namespace {

// These values are the first byte of each datagram, so both ends must agree on them. The tests
// also write them as plain numbers.
enum Kind : std::uint8_t {
    KindConnect = 1,
    KindAccept = 2,
    KindReject = 3,
    KindDisconnect = 4,
    KindPing = 5,
    KindReliable = 6,
    KindAck = 7,
    KindUnreliable = 8,
};

// Writes the low byte first whatever the machine's byte order: 258 becomes 2, 1, 0, 0. GetUInt32
// must mirror this.
void PutUInt32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
}

// The caller must have at least four bytes at data; Receive ensures it by dropping datagrams
// shorter than the header. Each byte is widened before its shift, since a plain byte would become
// a signed int and a high last byte would reach the sign bit.
std::uint32_t GetUInt32(const std::uint8_t* data) {
    return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

bool IsLoopback(std::uint32_t hostOrderAddress) {
    return (hostOrderAddress >> 24) == 127;
}

// Sequence a comes before b, allowing for wrap-around.
bool SequenceBefore(std::uint32_t a, std::uint32_t b) {
    // The unsigned difference wraps and its sign gives the order. For a = 0xFFFFFFFF and b = 0 it
    // is 0xFFFFFFFF, or -1 as signed, so a comes first; swapped, it is 1 and the answer is false.
    // This holds while the two are less than half the number range apart.
    return static_cast<std::int32_t>(a - b) < 0;
}

}  // namespace

UdpLoopbackTransport::UdpLoopbackTransport(NowFunction now) : _now(std::move(now)) {}

// Only closes the sockets: no state event is raised and no disconnect is sent, so the other side
// notices by its time-out. Call StopConnection first to tell it at once.
UdpLoopbackTransport::~UdpLoopbackTransport() {
    CloseSocket(_serverSocket);
    CloseSocket(_clientSocket);
}

// The steady clock serves when no function was passed in; it never jumps back, so differences
// between two readings stay valid. Only differences are used, so the starting point of the clock
// doesn't matter.
double UdpLoopbackTransport::Now() const {
    if (_now) {
        return _now();
    }
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

LocalConnectionState UdpLoopbackTransport::GetConnectionState(bool server) const {
    return server ? _serverState : _clientState;
}

// Being in the map is the whole state of a remote connection: it is added when accepted and erased
// when dropped, with nothing in between.
RemoteConnectionState UdpLoopbackTransport::GetRemoteConnectionState(int connectionId) const {
    return _connections.count(connectionId) != 0 ? RemoteConnectionState::Started
                                                 : RemoteConnectionState::Stopped;
}

std::string UdpLoopbackTransport::GetConnectionAddress(int connectionId) const {
    const auto found = _connections.find(connectionId);
    if (found == _connections.end()) {
        return {};
    }
    in_addr address{};
    // Peer keeps addresses in host order, while inet_ntop expects network order.
    address.s_addr = htonl(found->second.address);
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    return std::string(text);
}

void UdpLoopbackTransport::SetClientState(LocalConnectionState state) {
    if (_clientState == state) {
        return;
    }
    // The state is stored before the event is raised, so a handler that asks for the state gets
    // the new one. Setting the same state again raises nothing, which lets a repeated accept pass
    // unnoticed.
    _clientState = state;
    RaiseClientState(state);
}

void UdpLoopbackTransport::SetServerState(LocalConnectionState state) {
    if (_serverState == state) {
        return;
    }
    _serverState = state;
    RaiseServerState(state);
}

// Returns a bound, non-blocking socket, or -1 after logging the reason. The address must be a
// numeric IPv4 one, because inet_pton doesn't resolve names.
int UdpLoopbackTransport::OpenSocket(const std::string& address, std::uint16_t port,
                                     std::uint16_t* boundPort) const {
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1 || !IsLoopback(ntohl(parsed.s_addr))) {
        Engine::Log::Error("UdpLoopbackTransport: refusing to bind to \"" + address +
                           "\"; only IPv4 loopback addresses are allowed");
        return -1;
    }
    const int handle = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (handle < 0) {
        Engine::Log::Error(std::string("UdpLoopbackTransport: socket failed: ") + std::strerror(errno));
        return -1;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr = parsed;
    local.sin_port = htons(port);
    // Non-blocking mode is essential: Receive reads until recvfrom fails, and on a blocking socket
    // that last read would hang the caller.
    if (::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0 ||
        ::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL, 0) | O_NONBLOCK) != 0) {
        Engine::Log::Error("UdpLoopbackTransport: cannot bind " + address + ":" + std::to_string(port) +
                           ": " + std::strerror(errno));
        ::close(handle);
        return -1;
    }
    // Reads the address back because port 0 lets the system pick a free port, and only the socket
    // knows which one it got.
    socklen_t length = sizeof(local);
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&local), &length);
    if (boundPort != nullptr) {
        *boundPort = ntohs(local.sin_port);
    }
    return handle;
}

void UdpLoopbackTransport::CloseSocket(int& socket) const {
    if (socket >= 0) {
        ::close(socket);
        // Resetting the caller's variable makes a second close harmless and tells Receive, which
        // compares it with the socket it started on, to stop reading.
        socket = -1;
    }
}

bool UdpLoopbackTransport::StartConnection(bool server) {
    if (server) {
        if (_serverState != LocalConnectionState::Stopped) {
            return false;
        }
        SetServerState(LocalConnectionState::Starting);
        _serverSocket = OpenSocket(ServerBindAddress(), GetPort(), &_boundServerPort);
        if (_serverSocket < 0) {
            SetServerState(LocalConnectionState::Stopped);
            return false;
        }
        SetServerState(LocalConnectionState::Started);
        return true;
    }
    if (_clientState != LocalConnectionState::Stopped) {
        return false;
    }
    SetClientState(LocalConnectionState::Starting);
    in_addr parsed{};
    if (inet_pton(AF_INET, ClientAddress().c_str(), &parsed) != 1 || !IsLoopback(ntohl(parsed.s_addr))) {
        Engine::Log::Error("UdpLoopbackTransport: refusing to connect to \"" + ClientAddress() +
                           "\"; only IPv4 loopback addresses are allowed");
        SetClientState(LocalConnectionState::Stopped);
        return false;
    }
    // The client's own port doesn't matter, so the system picks one; the server learns it from the
    // connect datagram and tells clients apart by it.
    _clientSocket = OpenSocket("127.0.0.1", 0, nullptr);
    if (_clientSocket < 0) {
        SetClientState(LocalConnectionState::Stopped);
        return false;
    }
    // A fresh Peer clears the queues and sequence numbers of an earlier connection. Both ends must
    // count from 0 again, as the server also creates a new Peer when it accepts.
    _server = Peer{};
    _server.address = ntohl(parsed.s_addr);
    _server.port = GetPort();
    _clientStartedAt = Now();
    // Counting silence from the start gives an unanswered connect the full time-out before
    // IterateIncoming gives up.
    _server.lastHeard = _clientStartedAt;
    _server.lastSent = _clientStartedAt;
    SendControl(_clientSocket, _server, KindConnect);
    // True means only that the attempt is under way. The state stays Starting until an accept
    // arrives, and IterateOutgoing repeats the connect until then.
    return true;
}

bool UdpLoopbackTransport::StopConnection(bool server) {
    if (server) {
        if (_serverState == LocalConnectionState::Stopped) {
            return false;
        }
        SetServerState(LocalConnectionState::Stopping);
        // The ids are copied first because StopRemoteConnection erases from _connections, which
        // would invalidate the iterator of a loop over the map. The socket is closed only
        // afterwards, since each disconnect still has to go out through it.
        std::vector<int> ids;
        for (const auto& entry : _connections) {
            ids.push_back(entry.first);
        }
        for (int id : ids) {
            StopRemoteConnection(id, true);
        }
        CloseSocket(_serverSocket);
        SetServerState(LocalConnectionState::Stopped);
        return true;
    }
    if (_clientState == LocalConnectionState::Stopped) {
        return false;
    }
    SetClientState(LocalConnectionState::Stopping);
    if (_clientSocket >= 0) {
        // Queued data leaves before the disconnect; the server drops the connection on a
        // disconnect and would ignore anything that came after it.
        Flush(_server, _clientSocket);
        SendControl(_clientSocket, _server, KindDisconnect);
    }
    CloseSocket(_clientSocket);
    SetClientState(LocalConnectionState::Stopped);
    return true;
}

bool UdpLoopbackTransport::StopRemoteConnection(int connectionId, bool immediately) {
    const auto found = _connections.find(connectionId);
    if (found == _connections.end()) {
        return false;
    }
    // A stop that is not immediate first sends what is still queued. The disconnect goes out in
    // both cases, and it must precede DropConnection, which erases the Peer holding the address.
    if (!immediately) {
        Flush(found->second, _serverSocket);
    }
    SendControl(_serverSocket, found->second, KindDisconnect);
    DropConnection(connectionId);
    return true;
}

void UdpLoopbackTransport::DropConnection(int connectionId) {
    // Raises the event only if something was erased, so a connection reports Stopped once even if
    // it is dropped twice. It is already gone from the map when handlers run.
    if (_connections.erase(connectionId) != 0) {
        RaiseRemoteState(RemoteConnectionState::Stopped, connectionId);
    }
}

bool UdpLoopbackTransport::WaitForIncoming(bool server, int timeoutMs) const {
    const int socket = server ? _serverSocket : _clientSocket;
    if (socket < 0) {
        return false;
    }
    pollfd descriptor{socket, POLLIN, 0};
    return ::poll(&descriptor, 1, timeoutMs) > 0;
}

void UdpLoopbackTransport::SendDatagram(int socket, const Peer& peer,
                                        const std::vector<std::uint8_t>& datagram) const {
    // A datagram refused by the filter vanishes silently. Callers still record it as sent, so a
    // lost reliable one waits for its resend just as after a real loss.
    if (socket < 0 || (_sendFilter && !_sendFilter(datagram))) {
        return;
    }
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_addr.s_addr = htonl(peer.address);
    remote.sin_port = htons(peer.port);
    // A full socket buffer loses the datagram; reliable data is resent later.
    (void)::sendto(socket, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&remote),
                   sizeof(remote));
}

void UdpLoopbackTransport::SendControl(int socket, const Peer& peer, std::uint8_t kind,
                                       std::uint32_t value) const {
    // Control datagrams use the same five bytes as the data header, a kind and a number, so they
    // pass the length check in Receive. An ack puts the sequence number there.
    std::vector<std::uint8_t> datagram{kind};
    PutUInt32(datagram, value);
    SendDatagram(socket, peer, datagram);
}

void UdpLoopbackTransport::QueueData(Peer& peer, Channel channel, std::span<const std::uint8_t> segment) {
    // The size is checked before a sequence number is taken. A refused segment that had used one
    // up would leave a gap, and the receiver would hold back all later reliable data.
    if (segment.size() > static_cast<std::size_t>(GetMtu(channel))) {
        Engine::Log::Error("UdpLoopbackTransport: segment of " + std::to_string(segment.size()) +
                           " bytes exceeds the MTU of " + std::to_string(GetMtu(channel)) + "; not sent");
        return;
    }
    std::vector<std::uint8_t> datagram;
    datagram.reserve(segment.size() + HeaderBytes);
    if (channel == Channel::Reliable) {
        datagram.push_back(KindReliable);
        PutUInt32(datagram, peer.nextSendSequence++);
    } else {
        datagram.push_back(KindUnreliable);
        // Unreliable data has no sequence, but the zero keeps the header at five bytes so that the
        // payload starts at the same offset for both channels.
        PutUInt32(datagram, 0);
    }
    datagram.insert(datagram.end(), segment.begin(), segment.end());
    peer.outgoing.push_back(std::move(datagram));
}

void UdpLoopbackTransport::SendToServer(Channel channel, std::span<const std::uint8_t> segment) {
    if (_clientState != LocalConnectionState::Started) {
        return;
    }
    QueueData(_server, channel, segment);
}

void UdpLoopbackTransport::SendToClient(Channel channel, std::span<const std::uint8_t> segment,
                                        int connectionId) {
    const auto found = _connections.find(connectionId);
    // Data for an unknown connection, or sent while the server isn't running, is discarded without
    // an error.
    if (_serverState != LocalConnectionState::Started || found == _connections.end()) {
        return;
    }
    QueueData(found->second, channel, segment);
}

void UdpLoopbackTransport::Flush(Peer& peer, int socket) {
    const double now = Now();
    // Sends each queued datagram once. Reliable ones then move to unacked under their sequence
    // number, which is read before the move because the move empties the datagram.
    while (!peer.outgoing.empty()) {
        std::vector<std::uint8_t> datagram = std::move(peer.outgoing.front());
        peer.outgoing.pop_front();
        SendDatagram(socket, peer, datagram);
        peer.lastSent = now;
        if (datagram[0] == KindReliable) {
            const std::uint32_t sequence = GetUInt32(datagram.data() + 1);
            peer.unacked[sequence] = Peer::Unacked{std::move(datagram), now};
        }
    }
    for (auto& [sequence, unacked] : peer.unacked) {
        (void)sequence;
        // Datagrams sent in the loop above carry the time now, so they don't qualify yet. With a
        // limit of 0.1 s, one sent at 5.0 is repeated by the first flush from about 5.1 on, and
        // again after each further interval until its ack removes it.
        if (now - unacked.lastSent >= ResendSeconds) {
            SendDatagram(socket, peer, unacked.datagram);
            unacked.lastSent = now;
            peer.lastSent = now;
        }
    }
    // Anything sent to this peer postpones the ping, so pings go out only on a quiet connection.
    // They refresh lastHeard at the other end and keep it from timing out.
    if (now - peer.lastSent >= PingSeconds) {
        SendControl(socket, peer, KindPing);
        peer.lastSent = now;
    }
}

void UdpLoopbackTransport::IterateOutgoing(bool server) {
    if (server) {
        if (_serverState != LocalConnectionState::Started) {
            return;
        }
        for (auto& entry : _connections) {
            Flush(entry.second, _serverSocket);
        }
        return;
    }
    // Covers a lost connect or a lost accept: the server answers a repeated connect from a known
    // address with another accept.
    if (_clientState == LocalConnectionState::Starting && Now() - _server.lastSent >= ResendSeconds) {
        SendControl(_clientSocket, _server, KindConnect);
        _server.lastSent = Now();
    }
    if (_clientState == LocalConnectionState::Started) {
        Flush(_server, _clientSocket);
    }
}

void UdpLoopbackTransport::IterateIncoming(bool server) {
    // Reading comes before the silence check, so datagrams already waiting in the socket count as
    // signs of life even after a long pause between calls.
    Receive(server);
    const double now = Now();
    if (server) {
        // Ids are collected first because DropConnection erases from the map being walked. A
        // timed-out connection gets no disconnect datagram.
        std::vector<int> silent;
        for (const auto& [id, peer] : _connections) {
            if (now - peer.lastHeard > GetTimeout(true)) {
                silent.push_back(id);
            }
        }
        for (int id : silent) {
            Engine::Log::Warning("UdpLoopbackTransport: connection " + std::to_string(id) + " timed out");
            DropConnection(id);
        }
        return;
    }
    if (_clientState != LocalConnectionState::Stopped && now - _server.lastHeard > GetTimeout(false)) {
        Engine::Log::Warning("UdpLoopbackTransport: the server stopped answering");
        CloseSocket(_clientSocket);
        SetClientState(LocalConnectionState::Stopped);
    }
}

void UdpLoopbackTransport::Receive(bool server) {
    const int socket = server ? _serverSocket : _clientSocket;
    // Larger than any UDP payload over IPv4, so a datagram is never cut short.
    std::vector<std::uint8_t> buffer(65536);
    // Handlers can close the socket, through a reject, a disconnect or user code reacting to an
    // event. The condition is therefore checked again before each read.
    while (socket >= 0 && (server ? _serverSocket : _clientSocket) == socket) {
        sockaddr_in remote{};
        socklen_t length = sizeof(remote);
        const ssize_t received = ::recvfrom(socket, buffer.data(), buffer.size(), 0,
                                            reinterpret_cast<sockaddr*>(&remote), &length);
        if (received < 0) {
            return;  // nothing more for now (EAGAIN), or a transient error
        }
        const std::uint32_t address = ntohl(remote.sin_addr.s_addr);
        const std::uint16_t port = ntohs(remote.sin_port);
        if (static_cast<std::size_t>(received) < HeaderBytes) {
            continue;  // too short to be ours
        }
        if (server) {
            HandleServerDatagram(buffer.data(), static_cast<std::size_t>(received), address, port);
        } else {
            HandleClientDatagram(buffer.data(), static_cast<std::size_t>(received), address, port);
        }
    }
}

// Pings and other kinds yield nothing here; for them the caller's update of lastHeard is the only
// effect.
std::vector<std::vector<std::uint8_t>> UdpLoopbackTransport::AcceptData(Peer& peer, int socket,
                                                                        const std::uint8_t* data,
                                                                        std::size_t size) {
    std::vector<std::vector<std::uint8_t>> ready;
    const std::uint8_t kind = data[0];
    const std::uint32_t value = GetUInt32(data + 1);
    if (kind == KindUnreliable) {
        ready.emplace_back(data + HeaderBytes, data + size);
        return ready;
    }
    if (kind == KindAck) {
        // Erasing a missing key does nothing, so a second ack for the same datagram is harmless.
        peer.unacked.erase(value);
        return ready;
    }
    if (kind != KindReliable) {
        return ready;
    }
    SendControl(socket, peer, KindAck, value);
    if (SequenceBefore(value, peer.nextExpectedSequence)) {
        return ready;  // a resend of something already delivered
    }
    if (value - peer.nextExpectedSequence >= ReceiveWindow) {
        return ready;  // too far ahead to buffer; it will be resent
    }
    peer.outOfOrder[value].assign(data + HeaderBytes, data + size);
    // Releases the unbroken run that starts at the expected number. If 3 is expected while 4 and 5
    // are held, the arrival of 3 returns 3, 4 and 5 and leaves 6 expected; had 6 arrived instead,
    // it would be held and nothing returned.
    for (auto next = peer.outOfOrder.find(peer.nextExpectedSequence); next != peer.outOfOrder.end();
         next = peer.outOfOrder.find(peer.nextExpectedSequence)) {
        ready.push_back(std::move(next->second));
        peer.outOfOrder.erase(next);
        ++peer.nextExpectedSequence;
    }
    return ready;
}

void UdpLoopbackTransport::HandleServerDatagram(const std::uint8_t* data, std::size_t size,
                                                std::uint32_t address, std::uint16_t port) {
    // Ids are handed out from 1 upward, so 0 can mean that no connection matches. Address and port
    // must both match, because local clients often share 127.0.0.1.
    int connectionId = 0;
    for (const auto& [id, peer] : _connections) {
        if (peer.address == address && peer.port == port) {
            connectionId = id;
            break;
        }
    }
    const std::uint8_t kind = data[0];
    if (connectionId == 0) {
        if (kind != KindConnect) {
            return;  // not one of our connections
        }
        Peer candidate;
        candidate.address = address;
        candidate.port = port;
        // The candidate isn't in the map yet, so a limit of 4 accepts the fourth client and
        // rejects the fifth.
        if (static_cast<int>(_connections.size()) >= GetMaximumClients()) {
            Engine::Log::Warning("UdpLoopbackTransport: refused a connection from port " +
                                 std::to_string(port) + ": the server is full (" +
                                 std::to_string(GetMaximumClients()) + " clients)");
            SendControl(_serverSocket, candidate, KindReject);
            return;
        }
        connectionId = ++_lastConnectionId;
        candidate.lastHeard = Now();
        candidate.lastSent = candidate.lastHeard;
        // The connection is stored before the event is raised, so a handler can already send to
        // the new id. Such data is only queued, and the accept has gone out ahead of it.
        _connections[connectionId] = std::move(candidate);
        SendControl(_serverSocket, _connections[connectionId], KindAccept);
        RaiseRemoteState(RemoteConnectionState::Started, connectionId);
        return;
    }
    Peer& peer = _connections[connectionId];
    peer.lastHeard = Now();
    if (kind == KindConnect) {
        SendControl(_serverSocket, peer, KindAccept);  // our accept was lost
        return;
    }
    if (kind == KindDisconnect) {
        DropConnection(connectionId);
        return;
    }
    const Channel channel = kind == KindUnreliable ? Channel::Unreliable : Channel::Reliable;
    for (const std::vector<std::uint8_t>& payload : AcceptData(peer, _serverSocket, data, size)) {
        if (_connections.count(connectionId) == 0) {
            return;  // a handler dropped it
        }
        OnServerReceivedData.Raise(ServerReceivedDataArgs{payload, channel, connectionId, TransportIndex()});
    }
}

void UdpLoopbackTransport::HandleClientDatagram(const std::uint8_t* data, std::size_t size,
                                                std::uint32_t address, std::uint16_t port) {
    // The socket isn't tied to one remote address, so datagrams from other senders can arrive here
    // and must not refresh lastHeard.
    if (address != _server.address || port != _server.port) {
        return;
    }
    _server.lastHeard = Now();
    const std::uint8_t kind = data[0];
    if (kind == KindAccept) {
        SetClientState(LocalConnectionState::Started);
        return;
    }
    if (kind == KindReject || kind == KindDisconnect) {
        CloseSocket(_clientSocket);
        SetClientState(LocalConnectionState::Stopped);
        return;
    }
    // Data that overtakes the accept is ignored and not acknowledged, so the server keeps
    // resending the reliable part until the client has started.
    if (_clientState != LocalConnectionState::Started) {
        return;
    }
    const Channel channel = kind == KindUnreliable ? Channel::Unreliable : Channel::Reliable;
    for (const std::vector<std::uint8_t>& payload : AcceptData(_server, _clientSocket, data, size)) {
        OnClientReceivedData.Raise(ClientReceivedDataArgs{payload, channel, TransportIndex()});
    }
}

}  // namespace Platform::Netcode
