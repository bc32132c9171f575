/*
 * Pins down the edges of the ASCII text helpers: which bytes count as white space, which fold in
 * case, and where number parsing stops. Most inputs sit right at a boundary, so a range check that
 * is off by one fails here. The parsing tests run through tables of text and expected value, where
 * an empty optional means the text must be refused.
 */
#include "platform/engine/AsciiText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace Platform::Engine {
namespace {

TEST(AsciiText, TrimStripsOnlyAsciiWhiteSpace) {
    EXPECT_EQ(AsciiText::Trim(" \t\r\n x y \v\f"), "x y");
    EXPECT_EQ(AsciiText::Trim("   "), "");
    EXPECT_EQ(AsciiText::Trim(""), "");
    EXPECT_EQ(AsciiText::Trim("\xC2\xA0x\xC2\xA0"), "\xC2\xA0x\xC2\xA0") << "a no-break space is not ASCII";
    // The explicit length is needed because the NUL would otherwise end the literal and leave an
    // empty string.
    EXPECT_EQ(AsciiText::Trim(std::string("\0x", 2)), std::string("\0x", 2)) << "NUL is not white space";
    for (const char c : std::string(" \t\n\v\f\r")) {
        EXPECT_TRUE(AsciiText::IsWhiteSpace(c)) << static_cast<int>(c);
    }
    // 0x08 and 0x0E are the direct neighbours of the range from tab (0x09) to carriage return
    // (0x0D).
    EXPECT_FALSE(AsciiText::IsWhiteSpace('\x08'));
    EXPECT_FALSE(AsciiText::IsWhiteSpace('\x0E'));
}

TEST(AsciiText, TrimBlanksStripsSpacesAndTabsOnly) {
    EXPECT_EQ(AsciiText::TrimBlanks(" \t 120 :USD\t "), "120 :USD");
    // The line breaks at both ends are not blanks, so they also shield the spaces behind them.
    EXPECT_EQ(AsciiText::TrimBlanks("\n 7 \r"), "\n 7 \r");
    EXPECT_EQ(AsciiText::TrimBlanks(" \t "), "");
    EXPECT_EQ(AsciiText::TrimBlanks(""), "");
}

TEST(AsciiText, CaseFoldsAsciiLettersOnly) {
    // The characters @ [ ` { stand directly before and after the ASCII letter ranges A-Z and a-z.
    EXPECT_EQ(AsciiText::ToLower("Token_NOT_Correct @[`{"), "token_not_correct @[`{");
    EXPECT_EQ(AsciiText::ToLower("\xC3\x89"), "\xC3\x89");
    EXPECT_TRUE(AsciiText::EqualsIgnoringCase("messageType", "MESSAGETYPE"));
    EXPECT_FALSE(AsciiText::EqualsIgnoringCase("messageType", "messageTyp"));
    // These are the UTF-8 bytes of an accented E in upper and lower case, which must stay
    // different.
    EXPECT_FALSE(AsciiText::EqualsIgnoringCase("\xC3\x89", "\xC3\xA9"));
    // The two differ by 0x20, just as "A" and "a" do, so folding by that bit alone would wrongly
    // match them.
    EXPECT_FALSE(AsciiText::EqualsIgnoringCase("@", "`")) << "only letters fold";
    EXPECT_TRUE(AsciiText::StartsWithIgnoringCase("PVP_x", "pvp_"));
    EXPECT_FALSE(AsciiText::StartsWithIgnoringCase("pv", "pvp"));
    EXPECT_TRUE(AsciiText::ContainsIgnoringCase("Boot/MAINMENU", "MainMenu"));
    EXPECT_TRUE(AsciiText::ContainsIgnoringCase("abc", ""));
    // The part is longer than the text, so there is no position to try.
    EXPECT_FALSE(AsciiText::ContainsIgnoringCase("Main", "MainMenu"));
}

TEST(AsciiText, HexDigitsInEitherCase) {
    struct Case {
        char c;
        std::optional<int> value;
    };
    // Both ends of each accepted range, then the characters just outside them.
    const Case cases[] = {
        {'0', 0}, {'9', 9}, {'a', 10}, {'f', 15}, {'A', 10}, {'F', 15},
        {'g', std::nullopt}, {'G', std::nullopt}, {'/', std::nullopt}, {':', std::nullopt},
        {'@', std::nullopt}, {'`', std::nullopt}, {' ', std::nullopt}, {'\xC3', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsciiText::HexDigitValue(c.c), c.value) << c.c;
    }
}

TEST(AsciiText, ParsesWholeInt32TextsOnly) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // Both int32 limits are followed by the values one past them. The twenty nines do not even fit
    // int64, so that row fails inside ParseInt64 rather than at the narrowing check.
    const Case cases[] = {
        {"0", 0},
        {"+7", 7},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"\xd9\xa3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsciiText::ParseInt32(c.text), c.value) << '"' << c.text << '"';
    }
}

TEST(AsciiText, ParsesWholeInt64TextsOnly) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> value;
    };
    // The row ending in 8070 has a first 19 digits that fit, so only the check before the
    // twentieth digit can refuse it.
    const Case cases[] = {
        {"0", 0},
        {"+7", 7},
        {"-42", -42},
        {"2147483648", 2147483648LL},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"-9223372036854775809", std::nullopt},
        {"92233720368547758070", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"--1", std::nullopt},
        {"1 ", std::nullopt},
        {"1e3", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsciiText::ParseInt64(c.text), c.value) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace Platform::Engine
