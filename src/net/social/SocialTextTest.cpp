/*
 * Pins the text helpers' rules with a table of UTF-8 samples and single assertions, then compares
 * the system clock with the standard library's. The clock test reads the machine's real time and
 * zone, so it checks ranges rather than fixed values.
 */
#include "net/social/SocialText.h"

#include <gtest/gtest.h>

#include <chrono>

#include "net/social/SystemDeviceClock.h"

namespace Hobnook::Net::Voice {
namespace {

TEST(SocialText, LengthsAndCutsCountUtf16Units) {
    struct Case {
        std::string text;
        std::size_t units;
        std::size_t cutAt3;  // bytes kept by a cut to 3 units
    };
    // The literal with the trailing b is split because a hex escape takes in every hex digit that
    // follows, and b is one. Its cut to 3 units keeps the a (1 unit, 1 byte) and the pair (2
    // units, 4 bytes), hence 5 bytes. In the next row ab uses 2 units and the pair would make 4,
    // so only 2 bytes stay.
    const Case cases[] = {
        {"", 0, 0},
        {"abcd", 4, 3},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4, 6},  // two-byte letters, one unit each
        {"\xE2\x80\x94xy", 3, 5},                    // a three-byte dash
        {"a\xF0\x9F\x8D\x94"
         "b",
         4, 5},                                    // a pair is two units
        {"ab\xF0\x9F\x8D\x94", 4, 2},              // a pair is never split
        {std::string("\xFF\x80", 2) + "a", 3, 3},  // malformed bytes: one unit each
        {std::string("\xF0\x9F\x8D", 3), 3, 3},    // a cut-off sequence
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SocialText::Utf16Length(c.text), c.units) << c.text;
        EXPECT_EQ(SocialText::CutToUtf16Units(c.text, 3).size(), c.cutAt3) << c.text;
    }
}

TEST(SocialText, TrimAndCaseRules) {
    EXPECT_EQ(SocialText::Trim(" \t\r\n a b \v\f"), "a b");
    EXPECT_TRUE(SocialText::IsBlank(" \n\t"));
    EXPECT_FALSE(SocialText::IsBlank(" x "));
    EXPECT_TRUE(SocialText::EqualsIgnoringCase("LoBBy", "lobby"));
    EXPECT_FALSE(SocialText::EqualsIgnoringCase("lobby", "lobbies"));
    EXPECT_FALSE(SocialText::EqualsIgnoringCase("\xC3\x89", "\xC3\xA9")) << "only ASCII letters fold";
    EXPECT_TRUE(SocialText::StartsWithIgnoringCase("PVP_x", "pvp_"));
    EXPECT_TRUE(SocialText::ContainsIgnoringCase("Boot/MAINMENU", "MainMenu"));
    EXPECT_FALSE(SocialText::ContainsIgnoringCase("Main", "MainMenu"));
    // The explicit length keeps the zero byte in the text; built from the bare literal, the string
    // would end after the a and hold no control character.
    EXPECT_TRUE(SocialText::HasControlCharacter(std::string("a\0b", 3)));
    EXPECT_TRUE(SocialText::HasControlCharacter("a\x7F"));
    EXPECT_FALSE(SocialText::HasControlCharacter("caf\xC3\xA9 ok"));
}

TEST(SystemDeviceClock, ReadsTheRealClockAndZone) {
    const SystemDeviceClock& clock = SystemDeviceClock::Instance();
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // The two clock readings are taken one after the other, so a second may tick over between
    // them; the tolerance absorbs that.
    EXPECT_NEAR(static_cast<double>(clock.UtcNowUnixSeconds()), static_cast<double>(now), 2.0);
    const std::optional<std::int64_t> offset = clock.LocalOffsetSecondsAt(now);
    ASSERT_TRUE(offset.has_value());
    // Local zones reach at most 14 hours ahead of UTC, and less than that behind it.
    EXPECT_LE(std::abs(*offset), 14 * 3600);
}

}  // namespace
}  // namespace Hobnook::Net::Voice
