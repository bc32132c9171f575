/*
 * Wraps a Linux UDP socket for sending and receiving single datagrams or batches. Endpoints are
 * turned into system addresses on the way out and back into plain endpoints on the way in, with
 * IPv4-mapped addresses folded to IPv4. Batch sends use sendmmsg and fall back to a single send
 * when the queue is full; batch receives fill a ReceiveBatch, whose buffers and system headers are
 * reused between calls. A shared closed flag links the methods: Close sets it and shuts the socket
 * down, the other calls test it, and the descriptor itself is released by the destructor.
 */
#include "net/transports/reliable_udp/UdpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace QuorvelSocket::Core {
namespace {

// Must be called straight after the failing system call. errno is copied first, because building
// the message could change it.
[[noreturn]] void ThrowLast(const char* what) {
    const int code = errno;
    throw SocketError(std::string(what) + ": " + std::strerror(code), code);
}

// The system's address for an endpoint. IPv4 targets of an IPv6 socket become IPv4-mapped.
socklen_t ToSockaddr(const IPEndPoint& endPoint, AddressFamily socketFamily, sockaddr_storage& out) {
    // The zeroing matters beyond tidiness: it leaves the IPv6 flow and scope fields at 0 and
    // supplies the ten leading zero bytes of an IPv4-mapped address.
    std::memset(&out, 0, sizeof(out));
    if (socketFamily == AddressFamily::InterNetwork) {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
        v4->sin_family = AF_INET;
        // Ports travel in network byte order: 5000 is 0x1388 and is stored as the bytes 0x13,
        // 0x88.
        v4->sin_port = htons(endPoint.Port);
        if (endPoint.Address.Family == AddressFamily::InterNetwork) {
            std::memcpy(&v4->sin_addr, endPoint.Address.Bytes.data(), 4);
        } else {
            // An IPv4-mapped IPv6 address is reachable through the IPv4 socket.
            std::memcpy(&v4->sin_addr, endPoint.Address.Bytes.data() + 12, 4);
        }
        // The returned size is that of the family written, not of sockaddr_storage, and is what
        // bind and the send calls are given as the address length.
        return sizeof(sockaddr_in);
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(endPoint.Port);
    if (endPoint.Address.Family == AddressFamily::InterNetwork) {
        // A mapped address is ten zero bytes, two 0xff bytes, then the four IPv4 bytes at
        // positions 12 to 15.
        v6->sin6_addr.s6_addr[10] = 0xff;
        v6->sin6_addr.s6_addr[11] = 0xff;
        std::memcpy(&v6->sin6_addr.s6_addr[12], endPoint.Address.Bytes.data(), 4);
    } else {
        std::memcpy(&v6->sin6_addr, endPoint.Address.Bytes.data(), 16);
    }
    return sizeof(sockaddr_in6);
}

// Mapped IPv4 sources of a dual-mode socket come back as plain IPv4, so one peer has one key
// whichever socket it reached.
IPEndPoint FromSockaddr(const sockaddr_storage& address) {
    IPEndPoint endPoint;
    if (address.ss_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(&address);
        endPoint.Address.Family = AddressFamily::InterNetwork;
        std::memcpy(endPoint.Address.Bytes.data(), &v4->sin_addr, 4);
        endPoint.Port = ntohs(v4->sin_port);
        return endPoint;
    }
    const auto* v6 = reinterpret_cast<const sockaddr_in6*>(&address);
    endPoint.Port = ntohs(v6->sin6_port);
    // Without this branch the same IPv4 peer would compare as a different endpoint depending on
    // which socket received it.
    if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
        endPoint.Address.Family = AddressFamily::InterNetwork;
        std::memcpy(endPoint.Address.Bytes.data(), &v6->sin6_addr.s6_addr[12], 4);
        return endPoint;
    }
    endPoint.Address.Family = AddressFamily::InterNetworkV6;
    std::memcpy(endPoint.Address.Bytes.data(), &v6->sin6_addr, 16);
    return endPoint;
}

}  // namespace

// The arrays recvmmsg works on. Headers holds pointers into the other two, so all three are sized
// once and entry i in each belongs to slot i.
struct ReceiveBatch::Native {
    explicit Native(int capacity)
        : Headers(static_cast<std::size_t>(capacity)),
          Vectors(static_cast<std::size_t>(capacity)),
          Addresses(static_cast<std::size_t>(capacity)) {}

    std::vector<mmsghdr> Headers;
    std::vector<iovec> Vectors;
    std::vector<sockaddr_storage> Addresses;
};

// A capacity below 1 becomes 1, so a batch has at least one slot. The later members are sized from
// _capacity rather than the parameter, which requires _capacity to be declared before them.
ReceiveBatch::ReceiveBatch(std::size_t slotBytes, int capacity)
    : _capacity(capacity < 1 ? 1 : capacity),
      _slotBytes(slotBytes),
      _storage(static_cast<std::size_t>(_capacity) * slotBytes),
      _lengths(static_cast<std::size_t>(_capacity)),
      _truncated(static_cast<std::size_t>(_capacity)),
      _sources(static_cast<std::size_t>(_capacity)),
      _native(std::make_unique<Native>(_capacity)) {}

// Defined after Native, since deleting it needs the complete type.
ReceiveBatch::~ReceiveBatch() = default;

// Opens, configures and binds the socket, or throws with nothing left open. A buffer size of 0 or
// less keeps the system default.
UdpSocket::UdpSocket(const IPEndPoint& bindEndPoint, std::int32_t receiveBufferBytes,
                     std::int32_t sendBufferBytes)
    : _family(bindEndPoint.Address.Family) {
    const int domain = _family == AddressFamily::InterNetworkV6 ? AF_INET6 : AF_INET;
    _descriptor = ::socket(domain, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (_descriptor < 0) {
        ThrowLast("socket");
    }
    try {
        // Turning IPV6_V6ONLY off lets the IPv6 socket carry IPv4 traffic as mapped addresses. It
        // has to happen before bind.
        if (domain == AF_INET6) {
            const int off = 0;
            if (::setsockopt(_descriptor, IPPROTO_IPV6, IPV6_V6ONLY, &off, sizeof(off)) != 0) {
                ThrowLast("setsockopt(IPV6_V6ONLY)");
            }
        }
        if (receiveBufferBytes > 0 &&
            ::setsockopt(_descriptor, SOL_SOCKET, SO_RCVBUF, &receiveBufferBytes,
                         sizeof(receiveBufferBytes)) != 0) {
            ThrowLast("setsockopt(SO_RCVBUF)");
        }
        if (sendBufferBytes > 0 &&
            ::setsockopt(_descriptor, SOL_SOCKET, SO_SNDBUF, &sendBufferBytes,
                         sizeof(sendBufferBytes)) != 0) {
            ThrowLast("setsockopt(SO_SNDBUF)");
        }
        sockaddr_storage address{};
        const socklen_t length = ToSockaddr(bindEndPoint, _family, address);
        if (::bind(_descriptor, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
            ThrowLast("bind");
        }
    } catch (...) {
        ::close(_descriptor);
        // The destructor does not run for an object whose constructor throws, so the descriptor is
        // closed by hand. The error code was already saved in the exception, so close cannot
        // overwrite it.
        throw;
    }
}

UdpSocket::~UdpSocket() {
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

// Asks the system instead of remembering the requested endpoint: after binding to port 0 this
// gives the port that was actually assigned.
IPEndPoint UdpSocket::LocalEndPoint() const {
    sockaddr_storage address{};
    socklen_t length = sizeof(address);
    if (::getsockname(_descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ThrowLast("getsockname");
    }
    return FromSockaddr(address);
}

// Returns the number of bytes sent, or throws SocketError. Interrupted calls and a full queue are
// retried without a limit on attempts; other errors end the loop.
int UdpSocket::SendTo(std::span<const std::uint8_t> datagram, const IPEndPoint& target) {
    if (_closed.load()) {
        throw SocketError("send: socket closed", EBADF);
    }
    sockaddr_storage address{};
    const socklen_t length = ToSockaddr(target, _family, address);
    for (;;) {
        const ssize_t sent = ::sendto(_descriptor, datagram.data(), datagram.size(), MSG_NOSIGNAL,
                                      reinterpret_cast<const sockaddr*>(&address), length);
        if (sent >= 0) {
            return static_cast<int>(sent);
        }
        if (errno == EINTR) {
            continue;
        }
        // Each wait lasts at most 10 ms and its result is not needed, since the loop simply tries
        // again. The closed flag is tested after each wait, so Close also ends a send that is
        // stuck on a full queue.
        if (errno == EAGAIN || errno == ENOBUFS) {
            // A full send queue: wait for room instead of losing the datagram here.
            pollfd waiting{_descriptor, POLLOUT, 0};
            ::poll(&waiting, 1, 10);
            if (_closed.load()) {
                throw SocketError("send: socket closed", EBADF);
            }
            continue;
        }
        ThrowLast("sendto");
    }
}

// Returns how many datagrams from the front were sent. A result below the input size means the
// datagram at that index failed or the socket was closed; those after it were not tried, and the
// caller decides whether to go on.
std::size_t UdpSocket::SendMany(std::span<const Outgoing> datagrams) noexcept {
    constexpr std::size_t MaximumPerCall = 64;
    mmsghdr headers[MaximumPerCall];
    iovec vectors[MaximumPerCall];
    sockaddr_storage addresses[MaximumPerCall];
    std::size_t next = 0;
    while (next < datagrams.size()) {
        if (_closed.load()) {
            return next;
        }
        // Splits the input to fit the fixed stack arrays: 150 datagrams are offered as 64, 64 and
        // 22.
        const std::size_t count = std::min(MaximumPerCall, datagrams.size() - next);
        for (std::size_t index = 0; index < count; ++index) {
            const Outgoing& outgoing = datagrams[next + index];
            std::memset(&headers[index], 0, sizeof(mmsghdr));
            // iovec has no const form because receiving uses it as well; a send only reads the
            // bytes.
            vectors[index].iov_base = const_cast<std::uint8_t*>(outgoing.Datagram.data());
            vectors[index].iov_len = outgoing.Datagram.size();
            headers[index].msg_hdr.msg_name = &addresses[index];
            headers[index].msg_hdr.msg_namelen = ToSockaddr(*outgoing.Target, _family, addresses[index]);
            headers[index].msg_hdr.msg_iov = &vectors[index];
            headers[index].msg_hdr.msg_iovlen = 1;
        }
        const int sent = ::sendmmsg(_descriptor, headers, static_cast<unsigned>(count), MSG_NOSIGNAL);
        // The system may take only part of the group. If it sends 40 of 64, the next round starts
        // at the 41st, and an error that stopped it there shows up as the result of that call.
        if (sent > 0) {
            next += static_cast<std::size_t>(sent);
            continue;
        }
        // sendmmsg fails outright only when its first datagram could not go, so next is exactly
        // the index of the failed one.
        if (sent < 0 && errno != EINTR && errno != EAGAIN && errno != ENOBUFS) {
            return next;
        }
        // Nothing went: wait for room the way a single send does.
        try {
            // SendTo brings the waiting and retrying with it. Its exceptions have to be caught, as
            // one leaving this noexcept method would end the program.
            const Outgoing& first = datagrams[next];
            SendTo(first.Datagram, *first.Target);
        } catch (...) {
            return next;
        }
        ++next;
    }
    return next;
}

// Takes whatever is queued, up to the batch's capacity, without waiting. It returns 0 when nothing
// is there or the socket is closed.
int UdpSocket::ReceiveMany(ReceiveBatch& batch) {
    // Cleared first, so an early return or an exception does not leave the previous call's count
    // on show.
    batch._count = 0;
    if (_closed.load()) {
        return 0;
    }
    ReceiveBatch::Native& native = *batch._native;
    const int capacity = batch.Capacity();
    for (int index = 0; index < capacity; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        // Rebuilt for each call, because the system overwrites the address length, the flags and
        // the message length.
        std::memset(&native.Headers[slot], 0, sizeof(mmsghdr));
        native.Vectors[slot].iov_base = batch.Slot(index).data();
        native.Vectors[slot].iov_len = batch.SlotBytes();
        native.Headers[slot].msg_hdr.msg_name = &native.Addresses[slot];
        native.Headers[slot].msg_hdr.msg_namelen = sizeof(sockaddr_storage);
        native.Headers[slot].msg_hdr.msg_iov = &native.Vectors[slot];
        native.Headers[slot].msg_hdr.msg_iovlen = 1;
    }
    int received;
    do {
        // MSG_TRUNC makes each entry report its datagram's real length.
        received = ::recvmmsg(_descriptor, native.Headers.data(), static_cast<unsigned>(capacity),
                              MSG_TRUNC | MSG_DONTWAIT, nullptr);
    } while (received < 0 && errno == EINTR);
    if (received < 0) {
        // ECONNREFUSED reports that an earlier send reached a port nobody listens on. It says
        // nothing about this socket, so it counts as an empty read and not as a failure.
        if (errno == EAGAIN || errno == ECONNREFUSED || _closed.load()) {
            return 0;
        }
        ThrowLast("recvmmsg");
    }
    // A close during the call wins: entries that did arrive are dropped, and the count stays 0.
    if (_closed.load()) {
        return 0;
    }
    for (int index = 0; index < received; ++index) {
        const auto slot = static_cast<std::size_t>(index);
        const unsigned length = native.Headers[slot].msg_len;
        // This can be larger than the slot. A 2000-byte datagram in a 1500-byte slot gives length
        // 2000 and the truncated mark, with only 1500 bytes stored, so readers must check the mark
        // before trusting the length.
        batch._lengths[slot] = static_cast<int>(length);
        batch._truncated[slot] =
            (native.Headers[slot].msg_hdr.msg_flags & MSG_TRUNC) != 0 || length > batch.SlotBytes() ? 1 : 0;
        batch._sources[slot] = FromSockaddr(native.Addresses[slot]);
    }
    batch._count = received;
    return received;
}

// Waits at most once, for up to the timeout, and reports the outcome in Status; only an unexpected
// socket error throws. A negative timeout makes poll wait without limit.
UdpSocket::Received UdpSocket::ReceiveFrom(std::span<std::uint8_t> buffer,
                                           std::chrono::milliseconds timeout) {
    Received received;
    // Read first and wait only when nothing is queued: a busy socket costs one call per datagram.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (_closed.load()) {
            received.Status = ReceiveStatus::Closed;
            return received;
        }
        sockaddr_storage address{};
        socklen_t addressLength = sizeof(address);
        // MSG_TRUNC makes the call report the datagram's real length, so a datagram longer than
        // the buffer is seen as such instead of being delivered cut short.
        const ssize_t length =
            ::recvfrom(_descriptor, buffer.data(), buffer.size(), MSG_TRUNC | MSG_DONTWAIT,
                       reinterpret_cast<sockaddr*>(&address), &addressLength);
        if (length >= 0) {
            received.Source = FromSockaddr(address);
            received.Length = static_cast<int>(length);
            received.Status = static_cast<std::size_t>(length) > buffer.size() ? ReceiveStatus::Truncated
                                                                               : ReceiveStatus::Datagram;
            return received;
        }
        // An empty queue, an interruption or a refused earlier send falls through to the wait. For
        // anything else the closed flag is tested first, so an error caused by Close is reported
        // as Closed and not thrown.
        if (errno != EAGAIN && errno != EINTR && errno != ECONNREFUSED) {
            if (_closed.load()) {
                received.Status = ReceiveStatus::Closed;
                return received;
            }
            ThrowLast("recvfrom");
        }
        // Only the first miss waits. If the second read finds nothing either, for example because
        // another thread took the datagram, the call ends as timed out even if time is left.
        if (attempt == 0) {
            pollfd waiting{_descriptor, POLLIN, 0};
            if (::poll(&waiting, 1, static_cast<int>(timeout.count())) <= 0) {
                break;
            }
        }
    }
    // Tested again because Close may be what ended the wait.
    received.Status = _closed.load() ? ReceiveStatus::Closed : ReceiveStatus::TimedOut;
    return received;
}

void UdpSocket::Close() {
    // The exchange lets only the first caller shut the socket down. The flag is set before the
    // shutdown, so a thread woken by it already sees the socket as closed. The descriptor stays
    // open until the destructor, which keeps its number from being reused while another thread is
    // still inside a call.
    if (!_closed.exchange(true)) {
        ::shutdown(_descriptor, SHUT_RDWR);
    }
}

}  // namespace QuorvelSocket::Core
