#pragma once

#include <cstddef>
#include <string_view>

namespace Platform::Engine {

// UTF-8 texts measured and cut in UTF-16 code units, the unit in which the
// online services, the analytics service and the other clients count
// characters: a character outside the basic plane counts two.
// A malformed or cut-off sequence counts as one byte and one unit, so it is
// neither split nor merged with its neighbours.
class Utf16Text {
public:
    struct Character {
        std::size_t bytes = 1;
        std::size_t units = 1;
    };

    // The character that starts at byte `offset` (which must be inside the text).
    static Character CharacterAt(std::string_view utf8, std::size_t offset);
    static std::size_t Length(std::string_view utf8);
    // The longest prefix of at most maxUnits units. A character that would
    // straddle the limit is left out whole, so the cut never leaves half a
    // surrogate pair or a broken UTF-8 sequence.
    static std::string_view Prefix(std::string_view utf8, std::size_t maxUnits);
};

}  // namespace Platform::Engine
