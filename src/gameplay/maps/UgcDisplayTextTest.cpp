/*
 * Runs ForLabel over whole strings and IsSafeCodepoint over single code points, each from a table.
 * The string cases cover decoding, filtering and spacing together, while the code point cases pin
 * the edges of the accepted ranges.
 */
#include "gameplay/maps/UgcDisplayText.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

TEST(UgcDisplayText, LabelsKeepLatinAndCollapseSpace) {
    struct Case {
        const char* name;
        std::string raw;
        std::string label;
    };
    const Case cases[] = {
        {"whitespace, joiner and emoji", "  Sushi\t\nBar\u200D\U0001F363", "Sushi Bar"},
        {"Cyrillic", "\u041A\u0443\u0445\u043D\u044F", ""},
        {"CJK", "\u53A8\u623F", ""},
        {"precomposed accent", "Caf\u00E9", "Caf\u00E9"},
        {"combining accent", "Cafe\u0301", "Cafe\u0301"},
        {"mixed script keeps the Latin", "Borsch \u0431\u043E\u0440\u0449 Bar", "Borsch Bar"},
        {"no-break space and leading blanks", "\u00A0 Hot\u00A0\u00A0Pot ", "Hot Pot"},
        {"joiners do not split words", "Pan\u200Bcake\uFEFF", "Pancake"},
        {"allowed symbols", "A\u2022B \u2014 \u201CC\u201D\u2026 \u2192 \u2665", "A\u2022B \u2014 \u201CC\u201D\u2026 \u2192 \u2665"},
        {"other symbols and keycaps", "1\uFE0F\u20E3 \u2602 \u2764 Go", "1 Go"},
        {"controls", std::string("a\x01\x7F\xC2\x85") + "b", "ab"},
        {"private use", "x\uE000y\U000F0001z", "xyz"},
        {"Latin Extended Additional", "\u1EA0n", "\u1EA0n"},
        {"malformed bytes are dropped whole", "ok\xC3\x28" "a\xE2\x82", "ok(a"},
        {"overlong encoding is no character", "a\xC0\xBC" "b", "ab"},
        {"encoded surrogate halves", "a\xED\xA0\xBD\xED\xB8\x80" "b", "ab"},
        {"only blanks", " \t ", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcDisplayText::ForLabel(c.raw), c.label) << c.name;
    }
}

TEST(UgcDisplayText, SafeCodepoints) {
    struct Case {
        char32_t cp;
        bool safe;
    };
    // Pairs such as 0x24F and 0x250, or 0x36F and 0x370, sit on either side of an upper bound.
    // 0x2665 passes through the allowlist although its neighbour 0x2600 is refused.
    const Case cases[] = {
        {U'A', true},      {0x1F, false},   {0x7F, false},   {0x9F, false},   {0xA0, true},    {0xFF, true},
        {0x24F, true},     {0x250, false},  {0x300, true},   {0x36F, true},   {0x370, false},  {0x1E00, true},
        {0x1EFF, true},    {0xB7, true},    {0x2665, true},  {0x2600, false}, {0x27BF, false}, {0xD800, false},
        {0xE000, false},   {0xFE0F, false}, {0x20E3, false}, {0x1F1E6, false}, {0x1F600, false}, {0x10FFFD, false},
        {0x0416, false},   {0x4E00, false},
    };
    for (const Case& c : cases) {
        // The cast makes the failure message show the code point as a hex number.
        EXPECT_EQ(UgcDisplayText::IsSafeCodepoint(c.cp), c.safe) << std::hex << static_cast<unsigned>(c.cp);
    }
    EXPECT_TRUE(UgcDisplayText::IsAllowlistedSymbol(UgcDisplayText::EnDash));
    EXPECT_FALSE(UgcDisplayText::IsAllowlistedSymbol(U'a'));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
