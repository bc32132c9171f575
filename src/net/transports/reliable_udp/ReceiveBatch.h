#pragma once

#include "net/transports/reliable_udp/IPEndPoint.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace QuorvelSocket::Core {

// Room for the datagrams one receive call may take from a socket at once (recvmmsg), each in a
// slot of its own. One batch belongs to one I/O thread and is reused for every socket it serves.
class ReceiveBatch {
public:
    static constexpr int DefaultCapacity = 32;

    // `slotBytes` is the largest datagram a slot takes; a longer one is reported as truncated.
    explicit ReceiveBatch(std::size_t slotBytes, int capacity = DefaultCapacity);
    ~ReceiveBatch();
    ReceiveBatch(const ReceiveBatch&) = delete;
    ReceiveBatch& operator=(const ReceiveBatch&) = delete;

    int Capacity() const { return _capacity; }
    std::size_t SlotBytes() const { return _slotBytes; }
    // The datagrams of the last receive.
    int Count() const { return _count; }
    std::span<std::uint8_t> Slot(int index) {
        return {_storage.data() + static_cast<std::size_t>(index) * _slotBytes, _slotBytes};
    }
    // The datagram's true length: above SlotBytes() it did not fit and was cut.
    int Length(int index) const { return _lengths[static_cast<std::size_t>(index)]; }
    bool IsTruncated(int index) const { return _truncated[static_cast<std::size_t>(index)] != 0; }
    const IPEndPoint& Source(int index) const { return _sources[static_cast<std::size_t>(index)]; }

private:
    friend class UdpSocket;
    struct Native;

    int _capacity;
    std::size_t _slotBytes;
    int _count = 0;
    std::vector<std::uint8_t> _storage;
    std::vector<int> _lengths;
    std::vector<std::uint8_t> _truncated;
    std::vector<IPEndPoint> _sources;
    std::unique_ptr<Native> _native;
};

}  // namespace QuorvelSocket::Core
