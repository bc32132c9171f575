/*
 * Checks line and character counts on empty, multi-line and multi-byte texts.
 */
#include "platform/ui/canvas/TextBlockMath.h"

#include <gtest/gtest.h>

namespace Platform::UI::Canvas {
namespace {

TEST(TextBlockMath, LinesAndTheLongestLineInCharacters) {
    struct Case {
        const char* text;
        int lines;
        int longest;
    };
    // A trailing newline opens one more, empty line. The euro sign takes three bytes and the emoji
    // four, yet together they count 2, level with "ab".
    const Case cases[] = {
        {"", 1, 0},
        {"abc", 1, 3},
        {"ab\nabcd\nx", 3, 4},
        {"abcd\n", 2, 4},
        {"\n\n", 3, 0},
        {"caf\xC3\xA9", 1, 4},
        {"\xE2\x82\xAC\xF0\x9F\x8D\xB3\nab", 2, 2},
    };
    for (const Case& c : cases) {
        const TextBlockMath::Extent extent = TextBlockMath::Measure(c.text);
        EXPECT_EQ(extent.lines, c.lines) << c.text;
        EXPECT_EQ(extent.longestLineCharacters, c.longest) << c.text;
    }
}

}  // namespace
}  // namespace Platform::UI::Canvas
