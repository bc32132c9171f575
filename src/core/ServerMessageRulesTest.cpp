/*
 * Runs raw error texts through the message extraction, with and without extra keys, and compares
 * the exact result.
 */
#include "core/ServerMessageRules.h"

#include <gtest/gtest.h>

#include <vector>

namespace Hobnook::Core {
namespace {

TEST(ServerMessageRules, ReducesRawErrors) {
    // The leading empty key must be passed over; otherwise it would match every plain text.
    const std::vector<std::string> codes = {"", "token_not_correct", "user_not_found"};
    struct Case {
        const char* raw;
        bool withCodes;
        const char* expected;
    };
    // A JSON object without a usable message comes back whole, even when it contains a known key.
    // Two objects in a row start and end with braces but do not parse, so they are treated as
    // plain text.
    const Case cases[] = {
        {"  ", true, "request_failed"},
        {"", false, "request_failed"},
        {R"( {"message": "Bad token"} )", true, "Bad token"},
        {R"({"error": "token_not_correct"})", true, R"({"error": "token_not_correct"})"},
        {R"({"message": null})", true, R"({"message": null})"},
        {R"({"message": 42})", false, "42"},
        {"error: token_not_correct (401)", true, "token_not_correct"},
        {"error: token_not_correct (401)", false, "error: token_not_correct (401)"},
        {"{not json token_not_correct}", true, "token_not_correct"},
        {"{not json}", false, "{not json}"},
        {R"({"a": 1} {"b": 2})", false, R"({"a": 1} {"b": 2})"},
        {"{", true, "{"},
        {"  plain failure\n", true, "plain failure"},
    };
    for (const Case& c : cases) {
        const std::span<const std::string> keys =
            c.withCodes ? std::span<const std::string>(codes) : std::span<const std::string>();
        EXPECT_EQ(ServerMessageRules::ExtractServerMessage(c.raw, keys), c.expected) << c.raw;
    }
}

}  // namespace
}  // namespace Hobnook::Core
