#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "platform/netcode/Transport.h"

namespace Platform::Netcode {

class InMemoryTransport;

// The wire between in-memory transports of one process. A packet sent to an
// endpoint goes into that endpoint's inbox at once, unless the test holds the
// endpoint: then it waits in flight until the test delivers or drops it, in
// whatever order the test chooses. Nothing here runs by itself; transports
// read their inboxes in IterateIncoming.
class InMemoryNetwork {
public:
    enum class PacketKind : int { Connect, Accept, Reject, Disconnect, Data };

    struct Packet {
        int fromEndpoint = 0;
        int toEndpoint = 0;
        PacketKind kind = PacketKind::Data;
        Channel channel = Channel::Reliable;
        std::vector<std::uint8_t> bytes;
    };

    int AddEndpoint();
    void RemoveEndpoint(int endpoint);
    void Send(Packet packet);
    std::deque<Packet> TakeInbox(int endpoint);

    // Servers listen on a port; a client finds its server's endpoint by it.
    bool Listen(std::uint16_t port, int endpoint);
    void StopListening(std::uint16_t port);
    int FindListener(std::uint16_t port) const;  // 0 when nobody listens

    // ---- delivery control for tests ----
    void SetHeld(int endpoint, bool held);
    // Packets waiting in flight, oldest first; toEndpoint 0 means all.
    std::vector<const Packet*> InFlight(int toEndpoint = 0) const;
    std::size_t InFlightCount(int toEndpoint = 0) const { return InFlight(toEndpoint).size(); }
    // Delivers (or drops) the in-flight packet at an index of InFlight(toEndpoint).
    bool DeliverAt(std::size_t index, int toEndpoint = 0);
    bool DropAt(std::size_t index, int toEndpoint = 0);
    // Delivers every in-flight packet to the endpoint (0: to all), oldest first.
    void DeliverAll(int toEndpoint = 0);
    std::uint64_t BytesSent() const { return _bytesSent; }

private:
    bool Exists(int endpoint) const { return _inboxes.count(endpoint) != 0; }
    std::size_t FlightPosition(std::size_t index, int toEndpoint) const;

    int _lastEndpoint = 0;
    std::map<int, std::deque<Packet>> _inboxes;
    std::map<int, bool> _held;
    std::deque<Packet> _inFlight;
    std::map<std::uint16_t, int> _listeners;
    std::uint64_t _bytesSent = 0;
};

}  // namespace Platform::Netcode
