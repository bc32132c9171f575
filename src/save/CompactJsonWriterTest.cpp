/*
 * Compares the writer with the JSON library's own dump, which serves as the reference for valid
 * input. Broken UTF-8 is checked against a literal instead, because dump throws on it by default.
 */
#include "save/CompactJsonWriter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Save {
namespace {

using Json = nlohmann::ordered_json;

TEST(CompactJsonWriter, WritesWhatTheJsonLibraryWrites) {
    // Strings with control bytes are built with an explicit length of 8. The long literal is split
    // before CDEFGH because C is a hex digit and would otherwise be read as part of the \xA9
    // escape.
    const Json values[] = {
        Json::object(),
        Json{{"b", "x"}, {"a", true}, {"n", nullptr}, {"i", -12}, {"f", 1.5}},
        Json{{"quote\"key", "back\\slash/and \"quotes\""}},
        Json{{"ctl", std::string("\x01\b\f\n\r\t\x1f\x7f", 8)}},
        Json{{"utf8", "caf\xC3\xA9 \xF0\x9F\x8D\x94 \xE2\x80\xA8"}},
        Json{{"nested", Json{{"list", Json::array({1, "two", Json::object(), Json::array()})}}}},
        Json("just a string"),
        // Every special byte at every place of an eight-byte word.
        Json{{"w",
              "abcdefg\"hijklmn\\opqrstu\x01vwxyzAB\xC3\xA9"
              "CDEFGH 12345678"}},
        Json{{"edge", std::string("\x1f\x20\x21\x22\x5b\x5c\x5d\x7f", 8)}},
    };
    for (const Json& value : values) {
        EXPECT_EQ(CompactJsonWriter::Write(value), value.dump()) << value.dump();
    }
}

TEST(CompactJsonWriter, EscapesASpecialByteAtEveryOffset) {
    for (const char special : {'"', '\\', '\n', '\x01', '\x1f'}) {
        // Twenty bytes make two eight-byte words and a four-byte tail, so the special byte visits
        // each place in both.
        for (std::size_t offset = 0; offset < 20; ++offset) {
            std::string text(20, 'a');
            text[offset] = special;
            const Json value = text;
            EXPECT_EQ(CompactJsonWriter::Write(value), value.dump()) << "offset " << offset;
        }
    }
}

TEST(CompactJsonWriter, BrokenUtf8IsReplacedSoTheTextStaysValid) {
    const Json value = {{"k", "a\xFFz"}};
    const std::string written = CompactJsonWriter::Write(value);
    EXPECT_EQ(written, "{\"k\":\"a\xEF\xBF\xBDz\"}");
    // Parsing the result back shows that the replacement left valid JSON.
    EXPECT_EQ(Json::parse(written).at("k"), "a\xEF\xBF\xBDz");
}

}  // namespace
}  // namespace Hobnook::Save
