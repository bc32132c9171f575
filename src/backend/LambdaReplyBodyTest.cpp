/*
 * Compares the lenient and the strict payload reader on the same replies. Results and expectations
 * are both turned into text, with "none" for a missing payload, so one string comparison covers
 * either outcome.
 */
#include "backend/LambdaReplyBody.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {
namespace {

// "none" cannot be confused with a payload, since a JSON text is dumped with its quotes.
std::string Shown(const std::optional<Json>& payload) {
    return payload ? payload->dump() : "none";
}
// Parsing and dumping the expected text again makes white space in the table irrelevant, while the
// order of members still counts.
std::string Expected(const char* text) {
    return std::string(text) == "none" ? "none" : Json::parse(text).dump();
}

// Each reply's payload as the lenient and the strict reader find it; "none"
// stands for no payload.
TEST(LambdaReplyBody, PayloadOfEachReplyShape) {
    struct Case {
        const char* reply;
        const char* lenient;
        const char* strict;
    };
    // The readers part ways in two places: text in "body" that holds no object, and replies that
    // are not objects themselves.
    const Case cases[] = {
        {R"({"a":1})", R"({"a":1})", R"({"a":1})"},
        {R"({"body":{"b":2},"a":1})", R"({"b":2})", R"({"b":2})"},
        {R"({"body":"{\"c\":3}"})", R"({"c":3})", R"({"c":3})"},
        {R"({"body":"not json"})", R"({"body":"not json"})", "none"},
        {R"({"body":"[1,2]"})", R"({"body":"[1,2]"})", "none"},
        {R"({"body":7})", R"({"body":7})", R"({"body":7})"},
        {R"({"body":null})", R"({"body":null})", R"({"body":null})"},
        {"[1,2]", "none", "[1,2]"},
        {R"("text")", "none", R"("text")"},
    };
    for (const Case& c : cases) {
        // Adds the reply to each failure message in this round of the loop.
        SCOPED_TRACE(c.reply);
        const Json reply = Json::parse(c.reply);
        const std::optional<Json> lenient = LambdaReplyBody::FindPayload(&reply);
        const std::optional<Json> strict = LambdaReplyBody::FindStrictPayload(reply);
        EXPECT_EQ(Shown(lenient), Expected(c.lenient));
        EXPECT_EQ(Shown(strict), Expected(c.strict));
    }
    EXPECT_FALSE(LambdaReplyBody::FindPayload(nullptr).has_value());
}

}  // namespace
}  // namespace Hobnook::Backend
