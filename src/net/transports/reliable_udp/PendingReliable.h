#pragma once

#include "net/transports/reliable_udp/ByteSegment.h"
#include "net/transports/reliable_udp/kit/IPoolResettable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace QuorvelSocket::Connections {

// One unacknowledged reliable packet: the datagrams to send again (header included; one for an
// unsegmented packet) and the pooled buffer they lie in. Shared between the pending map and a
// resend in flight, so the bytes stay valid until both are done.
class PendingReliable : public Plumwise::Performance::IPoolResettable {
public:
    void Initialize(std::unique_ptr<std::vector<Core::ByteSegment>> segments,
                    std::vector<std::uint8_t> backingArray, std::int64_t sentTicks);

    const std::vector<Core::ByteSegment>& Segments() const;
    const std::vector<std::uint8_t>& BackingArray() const { return _backingArray; }

    // Written by the send path and the maintenance loop, read by both.
    std::atomic<std::int64_t> SentTicks{0};
    std::atomic<std::int32_t> Retries{0};

    void OnReturn() override;
    void OnRent() override {}

private:
    std::unique_ptr<std::vector<Core::ByteSegment>> _segments;
    std::vector<std::uint8_t> _backingArray;
};

}  // namespace QuorvelSocket::Connections
