/*
 * Checks the UTF-16 counting and cutting of UTF-8 text, and the ASCII trimming and case rules, on
 * literal inputs.
 */
#include "save/TextRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(TextRules, Utf16LengthAndPrefixNeverSplitACharacter) {
    struct Case {
        const char* text;
        std::size_t units;
        std::size_t prefixUnits;
        const char* prefix;
    };
    // Some literals are split in two because a hex escape takes in every hex digit that follows:
    // "\xAC5" would be one escape. In the surrogate pair rows the text is 1 + 2 + 1 = 4 units; a
    // limit of 2 would cut the pair, so only "a" fits, and a limit of 3 takes it whole.
    const Case cases[] = {
        {"abc", 3, 2, "ab"},
        {"\xC3\xA9t\xC3\xA9", 3, 2, "\xC3\xA9t"},  // two-byte letters
        {"\xE2\x82\xAC"
         "5",
         2, 1, "\xE2\x82\xAC"},  // three-byte euro sign
        {"a\xF0\x9F\x8D\x94"
         "b",
         4, 2, "a"},  // a surrogate pair is not split
        {"a\xF0\x9F\x8D\x94"
         "b",
         4, 3, "a\xF0\x9F\x8D\x94"},
        {"\xFF\xC3"
         "a",
         3, 2, "\xFF\xC3"},              // malformed bytes count one unit each
        {"\xE2\x82", 2, 5, "\xE2\x82"},  // a cut-off sequence
        {"", 0, 3, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextRules::Utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(TextRules::Utf16Prefix(c.text, c.prefixUnits), c.prefix) << c.text;
    }
}

// Vertical tab and form feed are trimmed too, while the space inside the text stays.
TEST(TextRules, TrimAndMatchForm) {
    EXPECT_EQ(TextRules::Trim(" \t\r\n x y \v\f"), "x y");
    EXPECT_EQ(TextRules::Trim("   "), "");
    EXPECT_EQ(TextRules::NormalizeForMatch("  Token_NOT_Correct\n"), "token_not_correct");
    EXPECT_TRUE(TextRules::EqualsIgnoreCase("messageType", "MESSAGETYPE"));
    EXPECT_FALSE(TextRules::EqualsIgnoreCase("messageType", "messageTyp"));
}

}  // namespace
}  // namespace Hobnook::Save
