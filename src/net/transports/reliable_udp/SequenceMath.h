#pragma once

#include <cstdint>

namespace QuorvelSocket::Core {

// 16-bit reliable sequences compared as serial numbers: the space wraps after 65535, and of two
// sequences the one up to half the space ahead of the other is the later one.
class SequenceMath {
public:
    // How far `sequence` lies ahead of `reference` (negative: behind), in -32768..32767.
    static int Distance(std::uint16_t sequence, std::uint16_t reference) {
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(sequence - reference));
    }

    // A sequence already delivered: behind the next expected one.
    static bool IsBehind(std::uint16_t sequence, std::uint16_t nextExpected) {
        return Distance(sequence, nextExpected) < 0;
    }

    static bool IsAhead(std::uint16_t sequence, std::uint16_t nextExpected) {
        return Distance(sequence, nextExpected) > 0;
    }
};

}  // namespace QuorvelSocket::Core
