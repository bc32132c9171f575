/*
 * Routes packets between numbered endpoints by moving them through queues. Send puts a packet
 * either in the receiver's inbox or, for a held endpoint, in the shared in-flight queue, from
 * which the delivery calls move it on or drop it. TakeInbox then hands the receiver all that has
 * arrived. An endpoint exists exactly as long as it has an entry in the inbox map, so AddEndpoint
 * must come before anything can be sent to it.
 */
#include "platform/netcode/InMemoryNetwork.h"

namespace Platform::Netcode {

int InMemoryNetwork::AddEndpoint() {
    // Numbers start at 1 and are not reused, which leaves 0 free to mean no listener or all
    // endpoints.
    const int endpoint = ++_lastEndpoint;
    _inboxes[endpoint];
    return endpoint;
}

// Packets the endpoint has already sent are left alone, so a Disconnect posted just before the
// removal still reaches its receiver.
void InMemoryNetwork::RemoveEndpoint(int endpoint) {
    _inboxes.erase(endpoint);
    _held.erase(endpoint);
    std::erase_if(_listeners, [endpoint](const auto& entry) { return entry.second == endpoint; });
    std::erase_if(_inFlight, [endpoint](const Packet& packet) { return packet.toEndpoint == endpoint; });
}

void InMemoryNetwork::Send(Packet packet) {
    if (!Exists(packet.toEndpoint)) {
        return;  // like a datagram to a closed port
    }
    // Payload bytes are counted once, here, whether the packet is held or not; one dropped later
    // stays counted.
    _bytesSent += packet.bytes.size();
    if (_held[packet.toEndpoint]) {
        _inFlight.push_back(std::move(packet));
        return;
    }
    _inboxes[packet.toEndpoint].push_back(std::move(packet));
}

std::deque<InMemoryNetwork::Packet> InMemoryNetwork::TakeInbox(int endpoint) {
    const auto found = _inboxes.find(endpoint);
    if (found == _inboxes.end()) {
        return {};
    }
    std::deque<Packet> taken;
    // Swapping leaves an empty inbox behind, so packets sent while the caller works through the
    // taken ones wait for the next call.
    taken.swap(found->second);
    return taken;
}

bool InMemoryNetwork::Listen(std::uint16_t port, int endpoint) {
    if (_listeners.count(port) != 0) {
        return false;
    }
    _listeners[port] = endpoint;
    return true;
}

void InMemoryNetwork::StopListening(std::uint16_t port) {
    _listeners.erase(port);
}

int InMemoryNetwork::FindListener(std::uint16_t port) const {
    const auto found = _listeners.find(port);
    return found == _listeners.end() ? 0 : found->second;
}

void InMemoryNetwork::SetHeld(int endpoint, bool held) {
    _held[endpoint] = held;
    if (!held) {
        DeliverAll(endpoint);
    }
}

// The pointers refer into the in-flight queue, so delivering or dropping a packet makes them
// unusable.
std::vector<const InMemoryNetwork::Packet*> InMemoryNetwork::InFlight(int toEndpoint) const {
    std::vector<const Packet*> found;
    for (const Packet& packet : _inFlight) {
        if (toEndpoint == 0 || packet.toEndpoint == toEndpoint) {
            found.push_back(&packet);
        }
    }
    return found;
}

// Turns an index among one endpoint's packets into a position in the whole queue; the queue's size
// means not found. With packets in flight to 2, 3, 2, index 1 for endpoint 2 gives position 2.
std::size_t InMemoryNetwork::FlightPosition(std::size_t index, int toEndpoint) const {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < _inFlight.size(); ++i) {
        if (toEndpoint != 0 && _inFlight[i].toEndpoint != toEndpoint) {
            continue;
        }
        if (seen == index) {
            return i;
        }
        ++seen;
    }
    return _inFlight.size();
}

bool InMemoryNetwork::DeliverAt(std::size_t index, int toEndpoint) {
    const std::size_t position = FlightPosition(index, toEndpoint);
    if (position >= _inFlight.size()) {
        return false;
    }
    Packet packet = std::move(_inFlight[position]);
    _inFlight.erase(_inFlight.begin() + static_cast<std::ptrdiff_t>(position));
    if (Exists(packet.toEndpoint)) {
        _inboxes[packet.toEndpoint].push_back(std::move(packet));
    }
    return true;
}

bool InMemoryNetwork::DropAt(std::size_t index, int toEndpoint) {
    const std::size_t position = FlightPosition(index, toEndpoint);
    if (position >= _inFlight.size()) {
        return false;
    }
    _inFlight.erase(_inFlight.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

void InMemoryNetwork::DeliverAll(int toEndpoint) {
    // Each delivery removes the packet at index 0, so the next oldest moves up to it until none is
    // left.
    while (DeliverAt(0, toEndpoint)) {
    }
}

}  // namespace Platform::Netcode
