/*
 * Defines what the library tells its listeners: plain structs with the data of each event, and
 * std::function types for the handlers. The later delegates link a receive engine to its manager
 * and pass their values as separate arguments. Events about an established peer carry a shared
 * connection, while those that may have none identify the peer by endpoint.
 */
#pragma once

#include "net/transports/reliable_udp/ByteSegment.h"
#include "net/transports/reliable_udp/FilterResult.h"
#include "net/transports/reliable_udp/IPEndPoint.h"
#include "net/transports/reliable_udp/ViolationReason.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace QuorvelSocket::Connections {
// A forward declaration is enough for a shared_ptr, so this header does not depend on the
// connection's own header.
class QuorvelConnection;
}

namespace QuorvelSocket::Core::Events {

using ConnectionPointer = std::shared_ptr<Connections::QuorvelConnection>;

struct PacketReceivedEventArgs {
    ConnectionPointer Connection;
    ByteSegment Payload;
    bool IsReliable = false;
};

struct PacketSentEventArgs {
    IPEndPoint EndPoint;
    ByteSegment Payload;
    bool IsReliable = false;
};

// Shared by the established and closed events; which one happened is told by the delegate called,
// not by the data.
struct ConnectionEventArgs {
    ConnectionPointer Connection;
};

struct ConnectionFailedEventArgs {
    IPEndPoint EndPoint;
    // The default is a real reason, not a neutral value, so whoever raises the event has to set it
    // for any other failure.
    ConnectionRejectedReason Reason = ConnectionRejectedReason::BindFailed;
    std::optional<std::string> Message;
};

// A violation as reported, with the action the library proposes; a handler may change Action.
struct ViolationEventArgs {
    IPEndPoint EndPoint;
    // Together with the endpoint this still identifies the peer when Connection is null.
    std::uint64_t Signature = 0;
    ViolationReason Reason = ViolationReason::Timeout;
    // Absent for violations reported after the connection left the table (time-out).
    ConnectionPointer Connection;
    // Stays 0 when no packet caused the violation, as with a time-out.
    std::int32_t PacketSize = 0;
    // Optional, so that having no details differs from having an empty text.
    std::optional<std::string> Details;
    ViolationAction Action = ViolationAction::Ignore;
};

// Handlers of the manager's events. Where one returns a value the last handler's counts.
using PacketReceivedDelegate = std::function<void(const PacketReceivedEventArgs&)>;
using PacketSentDelegate = std::function<void(const PacketSentEventArgs&)>;
using ConnectionEstablishedDelegate = std::function<void(const ConnectionEventArgs&)>;
using ConnectionClosedDelegate = std::function<void(const ConnectionEventArgs&)>;
using ConnectionFailedDelegate = std::function<void(const ConnectionFailedEventArgs&)>;
using ViolationDelegate = std::function<ViolationAction(const ViolationEventArgs&)>;
using UnhandledExceptionDelegate = std::function<void(std::exception_ptr)>;
using UnknownPacketReceivedDelegate =
    std::function<FilterResult(const IPEndPoint& source, ByteSegment datagram)>;
using SignatureCollisionDelegate = std::function<void(std::uint64_t signature)>;

// Callbacks from each receive engine to its manager.
using PayloadDeliveredDelegate =
    std::function<void(const ConnectionPointer&, ByteSegment payload, bool isReliable)>;
using ConnectionDelegate = std::function<void(const ConnectionPointer&)>;
using ConnectionFailedCallbackDelegate = std::function<void(
    const IPEndPoint&, ConnectionRejectedReason, const std::optional<std::string>& message)>;
using ViolationCallbackDelegate = std::function<void(
    const IPEndPoint&, std::uint64_t signature, ViolationReason, std::int32_t packetSize,
    const std::optional<std::string>& details, ViolationAction proposed)>;

}  // namespace QuorvelSocket::Core::Events
