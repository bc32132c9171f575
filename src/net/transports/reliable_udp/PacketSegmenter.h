#pragma once

#include "net/transports/reliable_udp/kit/IPoolResettable.h"

#include <cstdint>

namespace QuorvelSocket::Core {

// The limits shared by a connection's splitter and reassembler.
class PacketSegmenter : public Plumwise::Performance::IPoolResettable {
public:
    static constexpr std::uint32_t MinimumTransmissionUnit = 8;
    static constexpr std::uint32_t MaximumSegmentCount = 255;

    // Throws ArgumentOutOfRangeError naming "maximumTransmissionUnit" below 8, else naming
    // "maximumSegments" for 0 or 256 and above.
    void Initialize(std::uint32_t maximumTransmissionUnit, std::uint32_t maximumSegments);

    std::uint32_t MaximumSegments() const { return _maximumSegments; }
    std::uint32_t MaximumTransmissionUnit() const { return _maximumTransmissionUnit; }

    void OnReturn() override;
    void OnRent() override {}

private:
    std::uint32_t _maximumSegments = 0;
    std::uint32_t _maximumTransmissionUnit = 0;
};

}  // namespace QuorvelSocket::Core
