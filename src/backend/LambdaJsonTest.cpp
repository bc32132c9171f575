/*
 * Pins how JSON texts are read, marked and written. TryParseJson is checked for strictness,
 * StringToJson for its result together with the number of error lines it logs, and Write for
 * coping with invalid text.
 */
#include "backend/LambdaJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace Hobnook::Backend {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Counts error lines only, so lines of other levels do not disturb the expected numbers.
int ErrorLines(const LogCapture& log) {
    int count = 0;
    for (const auto& line : log.Lines()) {
        count += line.level == LogLevel::Error ? 1 : 0;
    }
    return count;
}

TEST(LambdaJson, TryParseReadsExactlyOneValue) {
    struct Case {
        const char* text;
        const char* value;  // compact form; nullptr: no value
    };
    // Trailing blanks are accepted, but a second value or stray text after the first makes the
    // whole text fail. The date row shows that a date stays plain text, and the b-before-a row
    // that members are not sorted.
    const Case cases[] = {
        {R"({"b":1,"a":2})", R"({"b":1,"a":2})"},
        {"{\"a\":1} \n\t", R"({"a":1})"},
        {R"({"a":1} x)", nullptr},
        {R"({"a":1}{"b":2})", nullptr},
        {"null", "null"},
        {"[1,2.5,\"3\"]", "[1,2.5,\"3\"]"},
        {R"({"when":"2024-01-02T03:04:05Z"})", R"({"when":"2024-01-02T03:04:05Z"})"},
        {R"({"name":"Crème brûlée"})", R"({"name":"Crème brûlée"})"},
        {"", nullptr},
        {"{broken", nullptr},
        {"hello", nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<Json> parsed = LambdaJson::TryParseJson(c.text);
        if (c.value == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(LambdaJson::Write(*parsed), c.value) << c.text;
        }
    }
    // A parsed JSON null is a value, not a failure.
    const std::optional<Json> null = LambdaJson::TryParseJson("null");
    // Guards the dereference below, and separates a parsed null from a failed parse.
    ASSERT_TRUE(null.has_value());
    EXPECT_TRUE(null->is_null());
    // Integers, reals and texts stay apart.
    const Json kinds = *LambdaJson::TryParseJson(R"([12,12.0,"12"])");
    // True for signed and unsigned integers alike, so it holds for a positive 12 too.
    EXPECT_TRUE(kinds[0].is_number_integer());
    EXPECT_TRUE(kinds[1].is_number_float());
    EXPECT_TRUE(kinds[2].is_string());
}

TEST(LambdaJson, StringToJsonMarksTextThatIsNotJson) {
    struct Case {
        const char* text;
        const char* value;  // nullptr: no value
        int errorLines;
    };
    // "{broken" logs one line, the parse failure. "Internal Server Error" logs two, because the
    // text is then also reported as not being JSON before the marker is made.
    const Case cases[] = {
        {"", nullptr, 1},
        {R"({"a":1})", R"({"a":1})", 0},
        {"{broken", nullptr, 1},
        {"[1,", nullptr, 1},
        {"Internal Server Error", R"({"_raw_error_content":"Internal Server Error"})", 2},
        {" {broken", R"({"_raw_error_content":" {broken"})", 2},
    };
    for (const Case& c : cases) {
        // Created afresh for each row, so the count covers that row's call alone.
        LogCapture log;
        const std::optional<Json> parsed = LambdaJson::StringToJson(c.text);
        if (c.value == nullptr) {
            EXPECT_FALSE(parsed.has_value()) << c.text;
        } else {
            ASSERT_TRUE(parsed.has_value()) << c.text;
            EXPECT_EQ(LambdaJson::Write(*parsed), c.value) << c.text;
        }
        EXPECT_EQ(ErrorLines(log), c.errorLines) << c.text;
    }
    const Json marker = *LambdaJson::StringToJson("oops");
    const Json plain = Json::parse(R"({"message":"x"})");
    EXPECT_TRUE(LambdaJson::HasRawErrorContent(&marker));
    EXPECT_FALSE(LambdaJson::HasRawErrorContent(&plain));
    EXPECT_FALSE(LambdaJson::HasRawErrorContent(nullptr));
}

TEST(LambdaJson, WriteNeverThrowsOnInvalidUtf8) {
    Json value = Json::object();
    // The byte 0xFF never occurs in valid UTF-8, and the library's default way of writing throws
    // on it.
    value["name"] = std::string("bad \xff byte");
    EXPECT_NO_THROW(LambdaJson::Write(value));
}

}  // namespace
}  // namespace Hobnook::Backend
