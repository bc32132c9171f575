#include "telemetry/AnalyticsLimitRules.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::Telemetry {
namespace {

std::string Repeat(const std::string& unit, int times) {
    std::string text;
    for (int index = 0; index < times; ++index) {
        text += unit;
    }
    return text;
}

const std::string Accent = "\xC3\xA9";         // é, one unit
const std::string Cjk = "\xE6\x97\xA5";        // 日, one unit
const std::string Emoji = "\xF0\x9F\x98\x80";  // 😀, two units (a surrogate pair)

TEST(AnalyticsLimitRules, LengthsCountUtf16Units) {
    struct Case {
        const char* label;
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"ascii", "abc", 3},
        {"two-byte", Accent + Accent, 2},
        {"three-byte", Cjk, 1},
        {"outside the basic plane", Emoji, 2},
        {"lone continuation byte",
         "a\x80"
         "b",
         3},
        {"truncated sequence", "a\xE6\x97", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsLimitRules::Utf16Length(c.text), c.units) << c.label;
    }
}

TEST(AnalyticsLimitRules, CutAtHundredUnitsNeverSplitsACharacter) {
    struct Case {
        const char* label;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"short text untouched", "hello", "hello"},
        {"exactly 100", Repeat("a", 100), Repeat("a", 100)},
        {"150 ascii", Repeat("a", 150), Repeat("a", 100)},
        {"150 accents keep 100 characters", Repeat(Accent, 150), Repeat(Accent, 100)},
        {"pair straddling the limit is left out whole", Repeat("a", 99) + Emoji + "b", Repeat("a", 99)},
        {"pair ending on the limit is kept", Repeat("a", 98) + Emoji + "b", Repeat("a", 98) + Emoji},
        {"60 emoji keep 50", Repeat(Emoji, 60), Repeat(Emoji, 50)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsLimitRules::CutToUtf16Units(c.text, AnalyticsLimitRules::MaxTextUnits), c.expected)
            << c.label;
    }
}

TEST(AnalyticsLimitRules, ApplyKeepsTheFirst25KeysAndCutsOnlyTexts) {
    AnalyticsPayload payload;
    payload.AddText("long", Repeat("x", 150));
    payload.AddInt("number", 7);
    for (int index = 0; index < 28; ++index) {
        payload.AddInt("k" + std::to_string(index), index);
    }
    AnalyticsLimitRules::Apply(payload);

    ASSERT_EQ(payload.Size(), 25u);
    EXPECT_EQ(std::get<std::string>(*payload.Find("long")), Repeat("x", 100));
    EXPECT_EQ(std::get<std::int32_t>(*payload.Find("number")), 7);
    EXPECT_EQ(payload.Entries().back().key, "k22");
    EXPECT_TRUE(AnalyticsLimitRules::IsEventNameTooLong(Repeat("n", 41)));
    EXPECT_FALSE(AnalyticsLimitRules::IsEventNameTooLong(Repeat("n", 40)));
}

}  // namespace
}  // namespace Hobnook::Telemetry
