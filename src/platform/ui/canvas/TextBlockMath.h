#pragma once

#include <string_view>

namespace Platform::UI::Canvas {

// The extent of a block of UTF-8 text as the toolkits lay it out without a
// real font: lines split at '\n', each character one advance wide.
class TextBlockMath {
public:
    struct Extent {
        int lines = 1;
        int longestLineCharacters = 0;
    };

    // One line for an empty text; continuation bytes do not count.
    static Extent Measure(std::string_view utf8);
};

}  // namespace Platform::UI::Canvas
