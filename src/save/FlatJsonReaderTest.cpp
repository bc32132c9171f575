#include "save/FlatJsonReader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Save {
namespace {

using Json = nlohmann::ordered_json;

TEST(FlatJsonReader, ReadsFlatObjectsExactlyAsTheJsonLibrary) {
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
    for (const char* special : {"\\\"", "\\n", "\\u00e9", "\xC3\xA9"}) {
        for (std::size_t offset = 0; offset < 20; ++offset) {
            std::string text = "{\"k\":\"" + std::string(20, 'a') + "\"}";
            text.insert(6 + offset, special);
            const std::optional<Json> read = FlatJsonReader::TryRead(text);
            ASSERT_TRUE(read.has_value()) << text;
            EXPECT_EQ(read->dump(), Json::parse(text).dump()) << text;
        }
    }
}

TEST(FlatJsonReader, LeavesEverythingElseToTheJsonLibrary) {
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
