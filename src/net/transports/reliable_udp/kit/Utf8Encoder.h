#pragma once

#include <cstdint>
#include <string_view>

namespace Plumwise::Extensions {

// Encodes UTF-16 text as UTF-8 without a byte-order mark. Invalid input (an unpaired
// surrogate) is refused with std::invalid_argument rather than replaced.
class Utf8Encoder {
public:
    // The most bytes `charCount` UTF-16 units can need, as the kit's buffers are sized.
    static std::size_t GetMaxByteCount(std::size_t charCount) { return (charCount + 1) * 3; }

    // Writes the bytes of `text` to `destination` (at least GetMaxByteCount(text.size()) bytes)
    // and returns their number.
    std::size_t GetBytes(std::u16string_view text, std::uint8_t* destination) const;
};

}  // namespace Plumwise::Extensions
