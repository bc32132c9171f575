#pragma once

#include "net/transports/reliable_udp/kit/ArraySegment.h"

#include <cstdint>
#include <span>

namespace QuorvelSocket::Core {

// A view of bytes in an array the library rented; it owns nothing.
using ByteSegment = Plumwise::Types::ArraySegment<std::uint8_t>;

inline std::span<const std::uint8_t> AsSpan(const ByteSegment& segment) {
    if (segment.Array == nullptr) {
        return {};
    }
    return {segment.Array + segment.Offset, static_cast<std::size_t>(segment.Count)};
}

}  // namespace QuorvelSocket::Core
