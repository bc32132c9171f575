/*
 * Runs the error rules from raw error to finished text, and the lenient payload reader over
 * typical replies. Each test is a table of cases walked by one loop, so a new rule is covered by
 * adding a row. The first table chains SelectErrorText, FinalizeErrorText and IsNetworkErrorText,
 * which pins the order these functions are meant to be used in as well as their separate results.
 */
#include "backend/LambdaErrorRules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/LambdaReplyBody.h"

namespace Hobnook::Backend {
namespace {

using E = LambdaErrorRules;

// Checks three results per row: the finished text, whether it reads as a network failure, and the
// parsed body that is kept.
TEST(LambdaErrorRules, FailureTextsAndReachability) {
    struct Case {
        // Printed with a failed check, since many rows have long and similar inputs.
        const char* name;
        const char* rawError;
        const char* rawBody;
        const char* text;
        bool offline;
        // Kept apart from the text because the two can differ: the text is redacted, while the
        // parsed body still holds its tokens and passwords.
        const char* jsonData;  // compact; nullptr: none
    };
    const Case cases[] = {
        {"time-out", "Lambda invocation (URL) getUser failed. Connection error: 6 (TIMEOUT) Status code: 0",
         "", E::NetworkTimeoutText, true, nullptr},
        {"cannot connect",
         "Lambda invocation (URL) f failed. Connection error: 1 (CANT_CONNECT) Status code: 0", "",
         E::CannotConnectText, true, nullptr},
        {"TLS", "Lambda invocation (URL) f failed. Connection error: 4 (TLS_HANDSHAKE_ERROR) Status code: 0",
         "", E::CannotConnectText, true, nullptr},
        {"data processing keeps its text",
         "Lambda invocation (URL) f failed. Connection error: 7 (REQUEST_FAILED) Status code: 200", "",
         "Lambda invocation (URL) f failed. Connection error: 7 (REQUEST_FAILED) Status code: 200", false,
         nullptr},
        {"message at the top", R"({"message":"bad_request"})", R"({"message":"bad_request"})", "bad_request",
         false, R"({"message":"bad_request"})"},
        {"message under a body object", R"({"body":{"message":"user_not_exist"}})",
         R"({"body":{"message":"user_not_exist"}})", "user_not_exist", false,
         R"({"message":"user_not_exist"})"},
        {"message in a body text", R"({"body":"{\"message\":\"invalid_credentials\"}"})",
         R"({"body":"{\"message\":\"invalid_credentials\"}"})", "invalid_credentials", false,
         R"({"message":"invalid_credentials"})"},
        {"body text not JSON: outer message", R"({"body":"oops","message":"outer"})",
         R"({"body":"oops","message":"outer"})", "outer", false, R"({"body":"oops","message":"outer"})"},
        {"no message: the body, redacted", R"({"body":"oops"})", R"({"body":"oops"})", R"({"body":"oops"})",
         false, R"({"body":"oops"})"},
        {"no message: a token in the body is not shown",
         R"({"error":"bad", "token":"T-1", "user":{"password":"P-2"}})",
         R"({"error":"bad", "token":"T-1", "user":{"password":"P-2"}})",
         R"({"error":"bad","token":"[REDACTED]","user":{"password":"[REDACTED]"}})", false,
         R"({"error":"bad","token":"T-1","user":{"password":"P-2"}})"},
        {"no message under a body text", R"({"body":"{\"adminKey\":\"K-3\"}"})",
         R"({"body":"{\"adminKey\":\"K-3\"}"})", R"({"body":"{\"adminKey\":\"[REDACTED]\"}"})", false,
         R"({"adminKey":"K-3"})"},
        {"an array body", R"([{"token":"T-4"}])", R"([{"token":"T-4"}])", R"([{"token":"[REDACTED]"}])",
         false, R"([{"token":"T-4"}])"},
        {"an empty message counts as none", R"({"message":"","secret":"S-5"})",
         R"({"message":"","secret":"S-5"})", R"({"message":"","secret":"[REDACTED]"})", false,
         R"({"message":"","secret":"S-5"})"},
        {"plain-text body", "Bad Gateway", "Bad Gateway", "Bad Gateway", false,
         R"({"_raw_error_content":"Bad Gateway"})"},
        {"empty body", "Lambda invocation (URL) f failed with status code 500.", "",
         "Lambda invocation (URL) f failed with status code 500.", false, nullptr},
        {"status line and line breaks", "HTTP/1.1 571 Unknown HTTP status\r\n\r\n  cooldown_active \n", "",
         "cooldown_active", false, nullptr},
        {"taken name", R"({"message":"username_exit"})", R"({"message":"username_exit"})",
         E::UsernameExistsText, false, R"({"message":"username_exit"})"},
        {"taken name, other spelling", "error: username_exists", "", E::UsernameExistsText, false, nullptr},
        {"taken name is case-sensitive", "Username_exit", "", "Username_exit", false, nullptr},
        {"server message with a network phrase", R"({"message":"Network timeout upstream"})",
         R"({"message":"Network timeout upstream"})", "Network timeout upstream", true,
         R"({"message":"Network timeout upstream"})"},
        {"endpoint missing", "Server URL endpoint is not configured.", "",
         "Server URL endpoint is not configured.", false, nullptr},
        {"broken JSON body", R"({"message":)", R"({"message":)", "[UNPARSEABLE_JSON_BODY]", false, nullptr},
        {"broken JSON body after a blank", R"( {"token":"T-6")", R"( {"token":"T-6")",
         "[UNPARSEABLE_JSON_BODY]", false, R"({"_raw_error_content":" {\"token\":\"T-6\""})"},
    };
    for (const Case& c : cases) {
        // The selected text is finalised before any check, so a row's expected text is what
        // remains after trimming and mapping, not what SelectErrorText returned.
        const E::SelectedError selected = E::SelectErrorText(c.rawError, c.rawBody);
        const std::string text = E::FinalizeErrorText(selected.text);
        EXPECT_EQ(text, c.text) << c.name;
        // Asked of the finished text: a time-out row is offline only because code 6 has already
        // been replaced by the time-out sentence. A server message that merely contains "Network
        // timeout" counts as offline too.
        EXPECT_EQ(E::IsNetworkErrorText(text), c.offline) << c.name;
        if (c.jsonData == nullptr) {
            EXPECT_EQ(selected.jsonData, nullptr) << c.name;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences the pointer and a null
            // must end the test first.
            ASSERT_NE(selected.jsonData, nullptr) << c.name;
            // Compared as compact text, so the order of the members is checked along with their
            // values.
            EXPECT_EQ(LambdaJson::Write(*selected.jsonData), c.jsonData) << c.name;
        }
    }
}

// The codes are found anywhere in the text and in any case, while a shorter part such as
// "paid_map" is not enough.
TEST(LambdaErrorRules, SoftDenialsIgnoreCase) {
    struct Case {
        const char* text;
        bool soft;
    };
    const Case cases[] = {{"paid_map_not_owned", true},
                          {"PAID_MAP_NOT_OWNED", true},
                          {"x json_url_blocked y", true},
                          {"paid_map", false},
                          {"", false}};
    for (const Case& c : cases) {
        EXPECT_EQ(E::IsSoftDenyMessage(c.text), c.soft) << c.text;
    }
}

// Covers FindPayload, which falls back to the whole reply when "body" holds nothing usable. This
// test shares its suite name with the reply-body tests, so its own name has to stay different from
// theirs.
TEST(LambdaReplyBody, PayloadUnderBodyAsObjectOrText) {
    struct Case {
        const char* reply;
        const char* payload;  // nullptr: none
    };
    // The outer "coin":1 shows which level was chosen: {"coin":5} means the body was opened, and a
    // result that still has "coin":1 means the top level was kept. The text "[1]" is valid JSON
    // but no object, so it is not opened.
    const Case cases[] = {
        {R"({"body":{"coin":5},"coin":1})", R"({"coin":5})"},
        {R"({"body":"{\"coin\":5}","coin":1})", R"({"coin":5})"},
        {R"({"body":"[1]","coin":1})", R"({"body":"[1]","coin":1})"},
        {R"({"body":"nope","coin":1})", R"({"body":"nope","coin":1})"},
        {R"({"body":7,"coin":1})", R"({"body":7,"coin":1})"},
        {R"({"coin":1})", R"({"coin":1})"},
        {R"([{"coin":1}])", nullptr},
        {"null", nullptr},
    };
    for (const Case& c : cases) {
        const Json reply = Json::parse(c.reply);
        const std::optional<Json> payload = LambdaReplyBody::FindPayload(&reply);
        if (c.payload == nullptr) {
            EXPECT_FALSE(payload.has_value()) << c.reply;
        } else {
            // Ends the test before an empty optional is dereferenced below.
            ASSERT_TRUE(payload.has_value()) << c.reply;
            EXPECT_EQ(LambdaJson::Write(*payload), c.payload) << c.reply;
        }
    }
    // A missing reply is checked outside the table, whose rows are all parsed from text and so
    // cannot be a null pointer.
    EXPECT_FALSE(LambdaReplyBody::FindPayload(nullptr).has_value());
}

}  // namespace
}  // namespace Hobnook::Backend
