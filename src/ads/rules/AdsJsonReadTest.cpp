/*
 * Pins down which JSON values the readers convert and which they treat as absent. The conversions
 * are driven by tables of JSON source texts, so each value passes through the real parser and gets
 * the number kind the library chooses for it. The last test covers member lookup and the parsing
 * of whole objects.
 */
#include "ads/rules/AdsJsonRead.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Config {
namespace {

TEST(AdsJsonRead, IntegersComeAsNumbersOrNumericTexts) {
    struct Case {
        const char* value;
        std::optional<std::int32_t> number;
    };
    // The parser stores 42 as unsigned, -7 as signed and 2.5 as a real, so the rows reach all
    // three branches of the conversion, each with values in and out of range.
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"\"15\"", 15},
        {"\" +15 \"", 15},
        {"\"-0\"", 0},
        {"2147483647", 2147483647},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"2.5", 2},  // reals round half to even
        {"3.5", 4},
        {"-1.5", -2},
        {"1e10", std::nullopt},
        {"\"1.0\"", std::nullopt},
        {"\"12abc\"", std::nullopt},
        {"\"\"", std::nullopt},
        {"\"- 5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsJsonRead::ToInt32(Json::parse(c.value)), c.number) << c.value;
    }
    // Too large for 32 bits, so this shows the wider range is really used.
    EXPECT_EQ(AdsJsonRead::ToInt64(Json::parse("4102444800")), 4102444800LL);
    EXPECT_EQ(AdsJsonRead::ToInt64(Json::parse("\"4102444800\"")), 4102444800LL);
    // Just above the 64-bit maximum of about 9.22e18.
    EXPECT_EQ(AdsJsonRead::ToInt64(Json::parse("9.3e18")), std::nullopt);
    EXPECT_EQ(AdsJsonRead::ToInt64(Json::parse("18446744073709551615")), std::nullopt);
}

TEST(AdsJsonRead, BooleansComeAsBooleansTextsOrNumbers) {
    struct Case {
        const char* value;
        std::optional<bool> flag;
    };
    // Any number other than zero is true, even 0.5, but the texts "yes" and "1" are not booleans.
    const Case cases[] = {
        {"true", true},       {"false", false},  {"\"true\"", true},  {"\" False \"", false},
        {"1", true},          {"0", false},      {"0.5", true},       {"\"yes\"", std::nullopt},
        {"\"1\"", std::nullopt}, {"null", std::nullopt}, {"{}", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdsJsonRead::ToBool(Json::parse(c.value)), c.flag) << c.value;
    }
}

TEST(AdsJsonRead, MembersTreatNullAndOtherKindsAsAbsent) {
    const Json object = Json::parse(R"({"a": null, "b": {"c": 1}, "d": "text", "e": [1]})");
    EXPECT_EQ(AdsJsonRead::Member(&object, "a"), nullptr);
    EXPECT_EQ(AdsJsonRead::Member(&object, "missing"), nullptr);
    EXPECT_EQ(AdsJsonRead::Member(nullptr, "b"), nullptr);
    ASSERT_NE(AdsJsonRead::ObjectMember(&object, "b"), nullptr);
    EXPECT_EQ(AdsJsonRead::ObjectMember(&object, "e"), nullptr);
    EXPECT_EQ(AdsJsonRead::StringMember(&object, "d"), "text");
    EXPECT_EQ(AdsJsonRead::StringMember(&object, "b"), "");
    // The text "0" is not taken as an index: lookup works on objects only.
    const Json array = Json::parse("[1]");
    EXPECT_EQ(AdsJsonRead::Member(&array, "0"), nullptr);

    // These test whether a value is present. An array is valid JSON but not an object; the other
    // two texts do not parse at all.
    EXPECT_TRUE(AdsJsonRead::ParseObject(R"({"x": 1})"));
    EXPECT_FALSE(AdsJsonRead::ParseObject(R"([1])"));
    EXPECT_FALSE(AdsJsonRead::ParseObject(R"({"x": )"));
    EXPECT_FALSE(AdsJsonRead::ParseObject(""));
}

}  // namespace
}  // namespace Hobnook::Config
