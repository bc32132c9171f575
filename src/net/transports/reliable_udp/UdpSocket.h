#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/ReceiveBatch.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace QuorvelSocket::Core {

// A socket call that failed, with the system's error number.
class SocketError : public std::runtime_error {
public:
    SocketError(const std::string& message, int errorCode)
        : std::runtime_error(message), _errorCode(errorCode) {}
    int ErrorCode() const { return _errorCode; }

private:
    int _errorCode;
};

// One bound UDP datagram socket (POSIX). Sends may come from any thread at once; one receive
// loop reads. Close stops both: the descriptor itself is released only by the destructor, so a
// send racing a close never reaches a descriptor number the process has reused.
class UdpSocket {
public:
    // What one receive produced.
    enum class ReceiveStatus { Datagram, Truncated, TimedOut, Closed };

    struct Received {
        ReceiveStatus Status = ReceiveStatus::TimedOut;
        int Length = 0;
        IPEndPoint Source;
    };

    // Creates a socket of the endpoint's family; an IPv6 one also carries IPv4 (dual mode).
    // Buffer sizes of 0 leave the system's. Throws SocketError.
    UdpSocket(const IPEndPoint& bindEndPoint, std::int32_t receiveBufferBytes,
              std::int32_t sendBufferBytes);
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    AddressFamily Family() const { return _family; }
    // The bound address with the port the system chose for port 0.
    IPEndPoint LocalEndPoint() const;

    // Hands the datagram to the system; returns the bytes sent. Throws SocketError, also after
    // Close.
    int SendTo(std::span<const std::uint8_t> datagram, const IPEndPoint& target);

    // One datagram of a batched send.
    struct Outgoing {
        std::span<const std::uint8_t> Datagram;
        const IPEndPoint* Target = nullptr;
    };

    // Hands the datagrams to the system in order, in as few calls as it takes (sendmmsg), and
    // returns how many went: fewer than all when one failed (that one and the rest did not go).
    // Never throws.
    std::size_t SendMany(std::span<const Outgoing> datagrams) noexcept;

    // Takes what is queued, up to the batch's capacity, without waiting (recvmmsg); returns how
    // many came (0 when none was queued or the socket is closed). A datagram longer than its
    // slot is marked truncated with its true length. Throws SocketError.
    int ReceiveMany(ReceiveBatch& batch);

    // For the I/O loop that waits on it.
    int Descriptor() const { return _descriptor; }

    // Waits up to `timeout` for one datagram. A datagram longer than the buffer is reported as
    // Truncated (its true length in Length), never cut silently.
    Received ReceiveFrom(std::span<std::uint8_t> buffer, std::chrono::milliseconds timeout);

    void Close();
    bool IsClosed() const { return _closed.load(); }

private:
    int _descriptor = -1;
    AddressFamily _family;
    std::atomic<bool> _closed{false};
};

}  // namespace QuorvelSocket::Core
