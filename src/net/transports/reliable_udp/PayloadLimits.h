#pragma once

#include <cstdint>

namespace QuorvelSocket::Core {

// How big a payload may be for one datagram. The subtractions stop at 0, so a tiny or unset
// transmission unit gives no room instead of wrapping into a huge limit.
class PayloadLimits {
public:
    // MTU minus the type byte and the 16-bit sequence (1197 at the default 1200).
    static std::uint32_t UnsegmentedLimit(std::uint32_t maximumTransmissionUnit) {
        return maximumTransmissionUnit > 3 ? maximumTransmissionUnit - 3 : 0;
    }

    static bool NeedsSegmentation(std::uint64_t payloadLength, std::uint32_t maximumTransmissionUnit) {
        return payloadLength > UnsegmentedLimit(maximumTransmissionUnit);
    }

    // The largest message `maximumSegments` chunks carry.
    static std::uint64_t LargestSegmentedMessage(std::uint32_t maximumTransmissionUnit,
                                                 std::uint32_t maximumSegments, bool isReliable) {
        const std::uint32_t header = isReliable ? 7 : 5;
        const std::uint32_t chunk =
            maximumTransmissionUnit > header ? maximumTransmissionUnit - header : 0;
        return static_cast<std::uint64_t>(chunk) * maximumSegments;
    }
};

}  // namespace QuorvelSocket::Core
