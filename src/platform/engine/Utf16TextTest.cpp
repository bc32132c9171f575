/*
 * Checks how UTF-8 text is measured and cut in UTF-16 units. CharacterAt must report the bytes and
 * units of the sequence at an offset, and Length and Prefix must follow the same rules over whole
 * strings. Both tests walk a table and print the label or text of a failing row. A byte that
 * starts no well-formed sequence counts as one byte and one unit, so a scan can pick up the letter
 * after it.
 */
#include "platform/engine/Utf16Text.h"

#include <gtest/gtest.h>

#include <string>

namespace Platform::Engine {
namespace {

TEST(Utf16Text, CharacterAtReadsOneSequence) {
    struct Case {
        const char* label;
        std::string text;
        std::size_t offset;
        std::size_t bytes;
        std::size_t units;
    };
    // Rejected rows sit next to the accepted value at the same edge: E0 80 AF would decode to
    // U+002F, which fits in one byte, while E0 A0 80 is U+0800, the lowest value that needs three.
    const Case cases[] = {
        {"ascii", "ab", 1, 1, 1},
        {"two-byte letter", "\xC3\xA9", 0, 2, 1},
        {"three-byte euro sign", "x\xE2\x82\xAC", 1, 3, 1},
        {"four bytes are a surrogate pair", "\xF0\x9F\x8D\x94", 0, 4, 2},
        {"overlong lead byte", "\xC0\x80", 0, 1, 1},
        {"lead byte above U+10FFFF", "\xF5\x80\x80\x80", 0, 1, 1},
        {"byte that never leads", "\xFF\x80", 0, 1, 1},
        {"stray continuation byte", "\x80", 0, 1, 1},
        {"continuation missing", "\xE2\x82x", 0, 1, 1},
        {"cut off at the end", "\xF0\x9F\x8D", 0, 1, 1},
        {"invalid lead keeps the next letter", "\xD8l", 0, 1, 1},
        {"overlong three-byte slash", "\xE0\x80\xAF", 0, 1, 1},
        {"overlong four-byte letter", "\xF0\x80\x81\x81", 0, 1, 1},
        {"surrogate half", "\xED\xA0\x80", 0, 1, 1},
        {"above U+10FFFF after F4", "\xF4\x90\x80\x80", 0, 1, 1},
        {"smallest three-byte letter", "\xE0\xA0\x80", 0, 3, 1},
        {"last letter below the surrogates", "\xED\x9F\xBF", 0, 3, 1},
        {"largest letter", "\xF4\x8F\xBF\xBF", 0, 4, 2},
    };
    for (const Case& c : cases) {
        const Utf16Text::Character character = Utf16Text::CharacterAt(c.text, c.offset);
        EXPECT_EQ(character.bytes, c.bytes) << c.label;
        EXPECT_EQ(character.units, c.units) << c.label;
    }
}

TEST(Utf16Text, LengthAndPrefixNeverSplitACharacter) {
    struct Case {
        std::string text;
        std::size_t units;
        std::size_t maxUnits;
        std::string prefix;
    };
    // Literals are split before a "b" or "a" because a hex escape takes in each hex digit that
    // follows it. In the D8 row, 11 letters, the invalid byte and 9 more letters make 21 units.
    const Case cases[] = {
        {"", 0, 3, ""},
        {"abc", 3, 2, "ab"},
        {"abc", 3, 0, ""},
        {"\xC3\xA9t\xC3\xA9", 3, 2, "\xC3\xA9t"},
        {"a\xF0\x9F\x8D\x94"
         "b",
         4, 2, "a"},  // the pair would straddle the limit
        {"a\xF0\x9F\x8D\x94"
         "b",
         4, 3, "a\xF0\x9F\x8D\x94"},  // the pair ends on the limit
        {"\xFF\xC3"
         "a",
         3, 2, "\xFF\xC3"},  // malformed bytes count one unit each
        {"\xE2\x82", 2, 5, "\xE2\x82"},
        {"abc", 3, 10, "abc"},
        // An invalid byte is one unit and never swallows the letter after it.
        {"abcdefghijk\xD8lmnopqrsD", 21, 12, "abcdefghijk\xD8"},
        {"\xE0\x80\xAFx", 4, 3, "\xE0\x80\xAF"},
        {"\xED\xA0\x80", 3, 1, "\xED"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Text::Length(c.text), c.units) << c.text;
        EXPECT_EQ(Utf16Text::Prefix(c.text, c.maxUnits), c.prefix) << c.text;
    }
}

}  // namespace
}  // namespace Platform::Engine
