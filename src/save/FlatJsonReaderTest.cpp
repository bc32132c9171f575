/*
 * Holds the quick reader to the JSON library's results. Where it reads a text, its dump must equal
 * the library's; where it should give up, it must return empty and not a different value.
 * Comparing dumps covers member order and number form as well as the values. The texts include
 * escapes, repeated keys, raw UTF-8, broken UTF-8 and input that is not a flat object.
 */
#include "save/FlatJsonReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "save/Utf8Text.h"

namespace Hobnook::Save {
namespace {

using Json = nlohmann::ordered_json;

TEST(FlatJsonReader, ReadsFlatObjectsExactlyAsTheJsonLibrary) {
    // The repeated key checks place and last value together. The large number is the greatest
    // unsigned 64-bit value, which would lose digits if it were read as a float.
    const char* texts[] = {
        "{}",
        " { } ",
        R"({"user_id":"42","is_pass_tutorial":true,"x":false,"n":null})",
        R"({"b":"2","a":"1","b":"3"})",
        R"({"i":-12,"u":18446744073709551615,"f":1.5e3,"z":0})",
        R"({"esc":"q\" b\\ s\/ \b\f\n\r\t \u00e9 \ud83c\udf54 \u2028"})",
        "{\"utf8\":\"caf\xC3\xA9\"}",
        "{\n  \"k\" : \"v\" ,\n  \"k2\":\t\"v2\"\n}\n",
    };
    for (const char* text : texts) {
        const std::optional<Json> read = FlatJsonReader::TryRead(text);
        ASSERT_TRUE(read.has_value()) << text;
        EXPECT_EQ(read->dump(), Json::parse(text).dump()) << text;
    }
}

TEST(FlatJsonReader, FindsAQuoteOrEscapeAtEveryOffset) {
    for (const char* special : {"\\\"", "\\n", "\\u00e9", "\xC3\xA9", "\xF0\x9F\x8D\x94"}) {
        for (std::size_t offset = 0; offset < 150; ++offset) {
            std::string text = "{\"k\":\"" + std::string(150, 'a') + "\"}";
            // The opening {"k":" is six characters long, so offset 0 puts the special right after
            // the quote. Moving it through 150 places checks the scan at each alignment, including
            // where it passes from one block of bytes to the next.
            text.insert(6 + offset, special);
            const std::optional<Json> read = FlatJsonReader::TryRead(text);
            ASSERT_TRUE(read.has_value()) << text;
            EXPECT_EQ(read->dump(), Json::parse(text).dump()) << text;
        }
    }
}

// What the save has always read a text as: its UTF-8 repaired, then parsed
// by the JSON library.
Json OldRule(const std::string& text) {
    // Parse throws on a syntax error, so each text given here must be valid JSON once its UTF-8 is
    // repaired.
    return Json::parse(Utf8Text::Repair(text));
}

// The count must be above 3, or the k3 at the end would not be a repeat. With 100 the text has 101
// members but only 100 distinct keys, well over what the reader reserves.
std::string ManyMembers(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        text += (i > 0 ? "," : "") + ("\"k" + std::to_string(i) + "\":\"v" + std::to_string(i) + "\"");
    }
    // A repeated key late in the list keeps its first place.
    return text + ",\"k3\":\"last\"}";
}

// The reader works on the file's text as it comes, before any UTF-8 repair:
// a text with valid UTF-8 must read as the old rule reads it, and a text
// with a broken sequence inside a string must make it give up, so the caller
// takes the old road over the repaired text.
TEST(FlatJsonReader, ReadsTrickyTextsAsTheOldRuleDoes) {
    // The flag picks the expectation: true means the reader must match the old rule directly,
    // false means it must give up on the raw text.
    struct Case {
        const char* name;
        std::string text;
        bool validUtf8;
    };
    // Long enough that the special bytes lie far from the start of the string.
    const std::string longRun(300, 'x');
    const Case cases[] = {
        {"every escape, in a key and a value", R"({"k\"\\\/\b\f\n\r\t":"\"\\\/\b\f\n\r\t"})", true},
        {"runs of backslashes and quotes", R"({"a":"\\\\\\\"\"\\","b":"\\"})", true},
        {"an escaped key that repeats a plain one", R"({"ab":"1","\u0061\u0062":"2","c":"3"})", true},
        {"empty key and empty values", R"({"":"","e":"","f":""})", true},
        {"unicode escapes and pairs", R"({"u":"\u00e9\u20ac\ud83c\udf54\u0000\u001f\uFFFF"})", true},
        {"raw two, three and four byte sequences", "{\"r\":\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x94\xE2\x80\xA8\"}", true},
        {"a byte order mark inside a value", "{\"b\":\"\xEF\xBB\xBFtext\"}", true},
        {"a multi-byte key", "{\"caf\xC3\xA9\":\"x\",\"k\":\"caf\xC3\xA9\"}", true},
        {"long runs with a sequence across block edges", "{\"l\":\"" + longRun + "\xF0\x9F\x8D\x94" + longRun + "\\n\"}", true},
        {"more members than the list is sized for", ManyMembers(100), true},
        {"a large save", "{\"level_stars\":\"" + std::string(200000, '3') + "\",\"t\":true}", true},
        {"a lone continuation byte", "{\"k\":\"a\x80z\"}", false},
        {"an overlong form", "{\"k\":\"\xC0\xAFz\"}", false},
        {"a surrogate in UTF-8", "{\"k\":\"\xED\xA0\x80\"}", false},
        {"a sequence cut by the closing quote", "{\"k\":\"\xE2\x82\",\"n\":null}", false},
        {"bytes that never start a sequence", "{\"k\":\"\xF5\xFF\xFE\"}", false},
        {"a broken key", "{\"\xC3\":\"v\"}", false},
        {"a broken byte after a long run", "{\"k\":\"" + longRun + "\xC3(\"}", false},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure message, since the texts hold raw bytes and can be
        // very long.
        SCOPED_TRACE(c.name);
        const Json expected = OldRule(c.text);
        const std::optional<Json> read = FlatJsonReader::TryRead(c.text);
        if (c.validUtf8) {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->dump(), expected.dump());
        } else {
            EXPECT_FALSE(read.has_value());
            // Repairing changes only the broken bytes, so the text is still a flat object and the
            // quick reader must now accept it with the old rule's result.
            const std::optional<Json> repaired = FlatJsonReader::TryRead(Utf8Text::Repair(c.text));
            ASSERT_TRUE(repaired.has_value());
            EXPECT_EQ(repaired->dump(), expected.dump());
        }
    }
}

// Bytes outside the strings are never UTF-8 the reader lets through.
TEST(FlatJsonReader, GivesUpOnBytesOutsideStringsThatAreNotJson) {
    // A byte order mark and a no-break space are not JSON white space, so neither is skipped. The
    // last literal is split because the e after \xBC would otherwise be read as another hex digit.
    for (const char* text : {"\xEF\xBB\xBF{}", "{\"a\":\"b\"}\xC3\xA9", "{\xC2\xA0\"a\":1}", "{\"a\":tr\xC3\xBC" "e}"}) {
        EXPECT_FALSE(FlatJsonReader::TryRead(text).has_value()) << text;
    }
}

TEST(FlatJsonReader, LeavesEverythingElseToTheJsonLibrary) {
    // Some of these are valid JSON of another shape, such as nested values or a bare array, and
    // others are syntax errors. The reader answers both the same way and leaves telling them apart
    // to the full parser.
    const char* texts[] = {
        R"({"a":[1,2]})",    R"({"a":{"b":1}})",  R"([1])",           R"("text")",    R"({"a":1,})",
        R"({"a":"b")",       R"({"a" "b"})",      R"({"a":tru})",     R"({"a":01})",  R"({"a":"\x"})",
        R"({"a":"\ud800"})", R"({"a":"\udc00"})", "{\"a\":\"\x01\"}", R"({"a":1} x)", "",
        R"({"a":-})",
    };
    for (const char* text : texts) {
        EXPECT_FALSE(FlatJsonReader::TryRead(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace Hobnook::Save
