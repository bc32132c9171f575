/*
 * Checks Utf8Text::Repair and InvariantInteger::TryParse against tables of inputs and expected
 * results, and moves a single bad byte through a text to cover each position of Repair's scan.
 */
#include "save/Utf8Text.h"

#include <gtest/gtest.h>

#include "save/InvariantInteger.h"

namespace Hobnook::Save {
namespace {

TEST(Utf8Text, RepairReplacesEachIllFormedSequence) {
    struct Case {
        std::string bytes;
        std::string repaired;
    };
    const std::string fffd = "\xEF\xBF\xBD";
    // The number of replacements follows from where decoding stops. E6 97 is a good beginning cut
    // short and gives one. After F4 the byte 90 is already too high, so F4 stands alone and the
    // three continuation bytes give one each, four in all.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x8D\x94", "\xF0\x9F\x8D\x94"},
        {"a\xFFz", "a" + fffd + "z"},
        {"\xE6\x97", fffd},                    // a sequence cut short
        {"\xC0\xAF", fffd + fffd},             // an overlong form
        {"\xED\xA0\x80", fffd + fffd + fffd},  // an encoded surrogate
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {fffd, fffd},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8Text::Repair(c.bytes), c.repaired);
    }
}

TEST(Utf8Text, RepairFindsABrokenByteAtEveryOffset) {
    for (std::size_t offset = 0; offset < 20; ++offset) {
        std::string text(20, 'a');
        text[offset] = '\xFF';
        std::string expected = text;
        // One byte becomes three, so the expected text is 22 bytes long.
        expected.replace(offset, 1, "\xEF\xBF\xBD");
        EXPECT_EQ(Utf8Text::Repair(text), expected) << "offset " << offset;
    }
}

TEST(InvariantInteger, ParsesWholeNumbersWithSignAndSpaces) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // Spaces may surround a number but not split it. The int limits are tested from both sides:
    // 2147483648 is one too many and gives no value. The smallest int is written as a subtraction
    // because 2147483648 is not itself an int literal.
    const Case cases[] = {
        {"42", 42},
        {" +7 ", 7},
        {"-3", -3},
        {"\t12\r\n", 12},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"1 2", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InvariantInteger::TryParse(c.text), c.value) << c.text;
    }
}

}  // namespace
}  // namespace Hobnook::Save
