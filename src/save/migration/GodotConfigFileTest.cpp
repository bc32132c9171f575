/*
 * Runs the config reader on one mixed sample text and on tables of single values and escapes. The
 * sample covers sections, comments, line ends and lines that must be skipped, while the getter
 * test checks that values are not converted between kinds except from whole number to float.
 * Describe turns a parsed scalar into one string with its kind in front, so a table row can check
 * both at once.
 */
#include "save/migration/GodotConfigFile.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Hobnook::Save::Migration {
namespace {

TEST(GodotConfigFile, ParseReadsSectionsCommentsAndLineEndsAndSkipsWhatItCannotRead) {
    // Mixes CRLF and LF line ends, repeats the user_info header and ends without a newline, so the
    // last line is also checked.
    const std::string text =
        "orphan=\"before any header\"\r\n"
        "; a comment\r\n"
        "# another comment\r\n"
        "\r\n"
        "[user_info]\r\n"
        "user_id=\"u-42\"\r\n"
        "  user_name = \"Chef \\\"Bo\\\"\\t\\u0041\"  \r\n"
        "rate_me_popup_shown=true\r\n"
        "force_sign_up_only=True\r\n"
        "broken=\"ends in a lone backslash\\\"\r\n"
        "position=Vector2(1, 2)\r\n"
        "list=[1, 2]\r\n"
        "word=medium\r\n"
        "=no key\r\n"
        "no equals sign\r\n"
        "level=3\r\n"
        "zoom=1.5\r\n"
        "[audio]\n"
        "volume=-2.5e-1\n"
        "[user_info]\n"
        "level=7\n"
        "[]\n"
        "blank=\"empty-named header\"";
    const GodotConfigSections sections = GodotConfigFile::Parse(text);

    EXPECT_EQ(GodotConfigFile::GetString(sections, "", "orphan"), "before any header");
    // The "[]" header leads back to the section that already holds "orphan".
    EXPECT_EQ(GodotConfigFile::GetString(sections, "", "blank"), "empty-named header");
    EXPECT_EQ(GodotConfigFile::GetString(sections, "user_info", "user_id"), "u-42");
    EXPECT_EQ(GodotConfigFile::GetString(sections, "user_info", "user_name"), "Chef \"Bo\"\tA");
    EXPECT_EQ(GodotConfigFile::GetBool(sections, "user_info", "rate_me_popup_shown"), true);
    // Only the lower-case words are booleans; "True" is an unquoted word and skipped.
    const GodotConfigSection& userInfo = sections.at("user_info");
    // The empty key stands for the line "=no key", which must not be stored under an empty name.
    for (const char* skipped :
         {"force_sign_up_only", "broken", "position", "list", "word", "", "no equals sign"}) {
        EXPECT_EQ(userInfo.count(skipped), 0u) << skipped;
    }
    // A section named twice collects both; the later value wins.
    EXPECT_EQ(std::get<std::int64_t>(userInfo.at("level")), 7);
    // The value comes from the first user_info block, so the second header did not clear the
    // section.
    EXPECT_FLOAT_EQ(GodotConfigFile::GetFloat(sections, "user_info", "zoom").value(), 1.5f);
    EXPECT_FLOAT_EQ(GodotConfigFile::GetFloat(sections, "audio", "volume").value(), -0.25f);
    // The three are the empty name, user_info and audio.
    EXPECT_EQ(sections.size(), 3u);
}

TEST(GodotConfigFile, GettersGiveAValueOnlyOfTheirKind) {
    const GodotConfigSections sections =
        GodotConfigFile::Parse("[s]\ncount=3\nflag=false\nname=\"3\"\nratio=0.5\n");
    // A whole number may be read as a float, but the boolean and string getters refuse it.
    EXPECT_FLOAT_EQ(GodotConfigFile::GetFloat(sections, "s", "count").value(), 3.0f);
    EXPECT_FALSE(GodotConfigFile::GetBool(sections, "s", "count").has_value());
    EXPECT_FALSE(GodotConfigFile::GetString(sections, "s", "count").has_value());
    EXPECT_EQ(GodotConfigFile::GetBool(sections, "s", "flag"), false);
    // The quotes make "3" a text, and GetFloat does not parse texts.
    EXPECT_FALSE(GodotConfigFile::GetFloat(sections, "s", "name").has_value());
    EXPECT_FALSE(GodotConfigFile::GetString(sections, "s", "ratio").has_value());
    EXPECT_FALSE(GodotConfigFile::GetString(sections, "s", "missing").has_value());
    EXPECT_FALSE(GodotConfigFile::GetString(sections, "other", "name").has_value());
}

// The kind and the value, in one text the table can compare.
std::string Describe(const std::optional<GodotConfigValue>& value) {
    if (!value) {
        return "none";
    }
    std::ostringstream text;
    // Seventeen significant digits are enough to tell any two doubles apart.
    text.precision(17);
    if (const std::string* s = std::get_if<std::string>(&*value)) {
        text << "text:" << *s;
    } else if (const bool* b = std::get_if<bool>(&*value)) {
        text << "bool:" << (*b ? "true" : "false");
    } else if (const std::int64_t* i = std::get_if<std::int64_t>(&*value)) {
        text << "int:" << *i;
    } else {
        text << "float:" << std::get<double>(*value);
    }
    return text.str();
}

TEST(GodotConfigFile, TryParseScalarTellsTheKindsApart) {
    struct Case {
        const char* raw;
        const char* expected;
    };
    // The rows include both edges of the 64-bit range: the smallest value stays an integer, and
    // one past the largest turns into a float. Named values, hex and thousands separators must
    // give none.
    const Case cases[] = {
        {"\"text\"", "text:text"},
        {"\"\"", "text:"},
        {"\"", "none"},
        {"true", "bool:true"},
        {"false", "bool:false"},
        {"TRUE", "none"},
        {"42", "int:42"},
        {"+42", "int:42"},
        {"-9223372036854775808", "int:-9223372036854775808"},
        // Too large for 64 bits: still a number, as a float.
        {"9223372036854775808", "float:9.2233720368547758e+18"},
        {"1.25", "float:1.25"},
        {".5", "float:0.5"},
        {"5.", "float:5"},
        {"-1e3", "float:-1000"},
        {"2E+2", "float:200"},
        {"1,000", "none"},
        {"1e", "none"},
        {"inf", "none"},
        {"nan", "none"},
        {"0x10", "none"},
        {"Color(1, 1, 1, 1)", "none"},
        {"{\"a\": 1}", "none"},
        {"", "none"},
    };
    for (const Case& c : cases) {
        // The raw text is added to the message so that a failure names its row.
        EXPECT_EQ(Describe(GodotConfigFile::TryParseScalar(c.raw)), c.expected) << c.raw;
    }
}

TEST(GodotConfigFile, UnescapeResolvesEveryEscapeAndRefusesBrokenOnes) {
    struct Case {
        const char* inside;
        std::optional<std::string> expected;
    };
    // The expected texts are spelled as UTF-8 bytes: U+00E9 is C3 A9, and the pair D83D DE00 is
    // the single character F0 9F 98 80. EF BF BD is U+FFFD, which replaces a lone half of either
    // kind, while a malformed escape refuses the whole text.
    const Case cases[] = {
        {"plain", "plain"},
        {"\\\"\\\\\\b\\f\\n\\r\\t", "\"\\\b\f\n\r\t"},
        {"\\u0041\\u00e9\\u20AC", "A\xC3\xA9\xE2\x82\xAC"},
        {"\\ud83d\\ude00", "\xF0\x9F\x98\x80"},
        {"lone \\ud83d!", "lone \xEF\xBF\xBD!"},
        {"\\ude00", "\xEF\xBF\xBD"},
        {"ends in \\", std::nullopt},
        {"\\u004", std::nullopt},
        {"\\u00g1", std::nullopt},
        {"\\x41", std::nullopt},
        {"\\'", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GodotConfigFile::UnescapeGodotString(c.inside), c.expected) << c.inside;
    }
}

}  // namespace
}  // namespace Hobnook::Save::Migration
