/*
 * Counts the lines and the longest line's characters in one pass over the bytes.
 */
#include "platform/ui/canvas/TextBlockMath.h"

#include <algorithm>

namespace Platform::UI::Canvas {

TextBlockMath::Extent TextBlockMath::Measure(std::string_view utf8) {
    Extent extent;
    int current = 0;
    for (const char c : utf8) {
        if (c == '\n') {
            ++extent.lines;
            extent.longestLineCharacters = std::max(extent.longestLineCharacters, current);
            current = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++current;  // one per UTF-8 character
        }
    }
    // No newline closes the last line, so it is compared here; "ab\nabcd" would otherwise give 2,
    // not 4.
    extent.longestLineCharacters = std::max(extent.longestLineCharacters, current);
    return extent;
}

}  // namespace Platform::UI::Canvas
