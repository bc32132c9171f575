#include "net/transports/reliable_udp/PacketSegmenter.h"

#include "net/transports/reliable_udp/Errors.h"

namespace QuorvelSocket::Core {

void PacketSegmenter::Initialize(std::uint32_t maximumTransmissionUnit,
                                 std::uint32_t maximumSegments) {
    if (maximumTransmissionUnit < MinimumTransmissionUnit) {
        throw ArgumentOutOfRangeError("maximumTransmissionUnit");
    }
    if (maximumSegments == 0 || maximumSegments > MaximumSegmentCount) {
        throw ArgumentOutOfRangeError("maximumSegments");
    }
    _maximumTransmissionUnit = maximumTransmissionUnit;
    _maximumSegments = maximumSegments;
}

void PacketSegmenter::OnReturn() {
    _maximumSegments = 0;
    _maximumTransmissionUnit = 0;
}

}  // namespace QuorvelSocket::Core
