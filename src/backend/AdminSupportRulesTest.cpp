/*
 * Pins the exact texts that AdminSupportRules produces, using literal inputs and no network. The
 * tests go from request building and input checks through the redaction helpers to HTTP answers,
 * which rely on the earlier parts. Tables are used where a boundary matters, and their loops print
 * the failing input. Because whole strings are compared, a change in wording, spacing or member
 * order fails here.
 */
#include "backend/AdminSupportRules.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {
namespace {

using Rules = AdminSupportRules;

// Covers the double encoding of params and the defaults: missing params become {}, while a missing
// function name becomes an empty string.
TEST(AdminSupportRulesTest, RequestBodiesAndParameters) {
    EXPECT_EQ(Rules::BuildRequestBody("getUser", R"({"uid":"a"})"),
              R"({"function":"getUser","params":"{\"uid\":\"a\"}"})");
    EXPECT_EQ(Rules::BuildRequestBody("getUser", std::nullopt), R"({"function":"getUser","params":"{}"})");
    EXPECT_EQ(Rules::BuildRequestBody(std::nullopt, "{}"), R"({"function":"","params":"{}"})");

    EXPECT_EQ(Rules::EscapeJsonString(std::nullopt), R"("")");
    EXPECT_EQ(Rules::EscapeJsonString(std::string("a\fb\x01\"\\\b\t\n\r\xC3\xA9")),
              "\"a\\fb\\u0001\\\"\\\\\\b\\t\\n\\r\xC3\xA9\"");
    EXPECT_EQ(Rules::EscapeJsonString(std::string("\x1f")), R"("\u001f")");

    EXPECT_EQ(Rules::BuildUsernameAdminParams("ann", "k\"1"), R"({"username":"ann","adminKey":"k\"1"})");
    EXPECT_EQ(Rules::BuildUsernameLevelAdminParams("ann", -2, "k"),
              R"({"username":"ann","level":-2,"adminKey":"k"})");
    EXPECT_EQ(Rules::BuildUsernameGemsAdminParams(std::nullopt, 50, "k"),
              R"({"username":"","gems":50,"adminKey":"k"})");
    EXPECT_EQ(Rules::BuildUidAdminParams("u7", std::nullopt), R"({"uid":"u7","adminKey":""})");
    // The builders' text is what a JSON reader makes of it.
    EXPECT_EQ(nlohmann::json::parse(Rules::BuildUsernameAdminParams("a\nb", "k"))["username"], "a\nb");
}

// A required text is trimmed before it is judged, so "  ann " passes as "ann" and three spaces
// fail like an empty text.
TEST(AdminSupportRulesTest, InputChecks) {
    const auto username = Rules::TryRequireUsername("  ann ");
    EXPECT_TRUE(username.Ok);
    EXPECT_EQ(username.Value, "ann");
    EXPECT_EQ(username.Error, "");
    EXPECT_EQ(Rules::TryRequireUsername("   ").Error, "Username is empty");
    EXPECT_FALSE(Rules::TryRequireAdminKey(std::nullopt).Ok);
    EXPECT_EQ(Rules::TryRequireAdminKey("").Error,
              "Admin key is empty. Enter a key or set env HN_ADMIN_KEY.");

    struct Case {
        std::optional<std::string> text;
        bool ok;
        int value;
        const char* error;
    };
    // The last two rows sit on either side of the int limit: 2147483647 is accepted and one more
    // is invalid. The "-4" row expects the parsed value to remain beside the error, whereas
    // unreadable text leaves 0.
    const Case cases[] = {
        {" 12 ", true, 12, ""},
        {"+7", true, 7, ""},
        {"0", false, 0, "Level must be positive"},
        {"-4", false, -4, "Level must be positive"},
        {"1.5", false, 0, "Invalid Level"},
        {"12a", false, 0, "Invalid Level"},
        {"", false, 0, "Invalid Level"},
        {std::nullopt, false, 0, "Invalid Level"},
        {"2147483648", false, 0, "Invalid Level"},
        {"2147483647", true, 2147483647, ""},
    };
    for (const Case& c : cases) {
        const auto parsed = Rules::TryParsePositiveInt(c.text, "Level");
        EXPECT_EQ(parsed.Ok, c.ok) << c.text.value_or("<none>");
        EXPECT_EQ(parsed.Value, c.value) << c.text.value_or("<none>");
        EXPECT_EQ(parsed.Error, c.error) << c.text.value_or("<none>");
    }
}

// The rows of 15 and 16 characters straddle MinPartlyShownTokenLength. Changing that constant
// means changing these rows.
TEST(AdminSupportRulesTest, RedactionNeverShowsMostOfASecret) {
    struct Case {
        std::optional<std::string> token;
        const char* shown;
    };
    const Case tokens[] = {
        {std::nullopt, ""},
        {"", ""},
        {"abcdefgh", "******** (redacted, len=8)"},
        {"abcdefghi", "******** (redacted, len=9)"},
        {"abcdefghijklmno", "******** (redacted, len=15)"},
        {"abcdefghijklmnop", "abcd\xE2\x80\xA6mnop (redacted, len=16)"},
    };
    for (const Case& c : tokens) {
        EXPECT_EQ(Rules::RedactToken(c.token), c.shown) << c.token.value_or("<none>");
    }
    // At 27 characters this text would show its ends as a token, but full redaction ignores
    // length.
    EXPECT_EQ(Rules::RedactFully("a-very-long-admin-key-value"), "******** (redacted, len=27)");
    EXPECT_EQ(Rules::RedactSecret("abc", 3), "***");
    EXPECT_EQ(Rules::RedactSecret("abcdef", 2), "ab\xE2\x80\xA6 (redacted, len=6)");
    // A negative keep shows no characters, yet the ellipsis and the length remain.
    EXPECT_EQ(Rules::RedactSecret("abc", -1), "\xE2\x80\xA6 (redacted, len=3)");
    EXPECT_EQ(Rules::RedactSecret("", 3), "");
}

// Pairs keys that differ in one respect: "token" is hidden but "token_present" is not, and
// "secret" is hidden but "secretX" is not. The mixed-case rows depend on the key being lowered
// first.
TEST(AdminSupportRulesTest, SensitiveKeys) {
    struct Case {
        const char* key;
        bool sensitive;
    };
    const Case cases[] = {
        {"token", true},          {"authToken", true}, {"TOKEN_ERROR", false}, {"token_present", false},
        {"refresh_error", false}, {"password", true},  {"newPassword", true},  {"adminKey", true},
        {"Authorization", true},  {"secret", true},    {"secretX", false},     {"message", false},
        {"errorMessage", false},  {"", false},         {"uid", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Rules::IsSensitiveLogKey(c.key), c.sensitive) << c.key;
    }
    EXPECT_FALSE(Rules::IsDiagnosticAllowlistedKey(""));
    EXPECT_TRUE(Rules::IsDiagnosticAllowlistedKey("wallet_error"));
}

// Nested objects and arrays are included to prove the recursion, and the expected text also fixes
// the order of members.
TEST(AdminSupportRulesTest, JsonRedactionForLogs) {
    // The expected literals use the delimiter j because the redacted text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string.
    EXPECT_EQ(Rules::RedactJsonSecretsForLog(
                  R"({"token":"abcdefghijkl","token_error":"expired","nested":{"password":"x"},)"
                  R"("list":[{"adminKey":"k1"}],"uid":"u1"})"),
              R"j({"token":"******** (redacted, len=12)","token_error":"expired",)j"
              R"j("nested":{"password":"******** (redacted, len=1)"},)j"
              R"j("list":[{"adminKey":"******** (redacted, len=2)"}],"uid":"u1"})j");
    // A long token keeps its ends; a long password does not.
    EXPECT_EQ(
        Rules::RedactJsonSecretsForLog(R"({"token":"0123456789abcdefXYZ","password":"0123456789abcdefXYZ"})"),
        "{\"token\":\"0123\xE2\x80\xA6"
        "fXYZ (redacted, len=19)\",\"password\":\"******** (redacted, len=19)\"}");
    // A non-text secret is redacted as its JSON text.
    EXPECT_EQ(Rules::RedactJsonSecretsForLog(R"({"secret":{"a":1}})"),
              R"j({"secret":"******** (redacted, len=7)"})j");
    // Unreadable text is reported by length alone, and missing text gives an empty string instead
    // of the placeholder.
    EXPECT_EQ(Rules::RedactJsonSecretsForLog("not json"), "[UNPARSEABLE_BODY len=8]");
    EXPECT_EQ(Rules::RedactJsonSecretsForLog(std::nullopt), "");
    EXPECT_EQ(Rules::RedactSensitiveForLog(nullptr), Json(nullptr));
}

// Takes ParseHttpResponse through each of its outcomes: failure without a body, failure with one,
// blank success, unreadable success and a good answer.
TEST(AdminSupportRulesTest, HttpAnswers) {
    const auto failed = Rules::ParseHttpResponse(500, "", "getUser", "backend.test");
    EXPECT_FALSE(failed.Ok);
    EXPECT_EQ(failed.StatusCode, 500);
    EXPECT_EQ(failed.ErrorMessage, "HTTP 500: Lambda invocation getUser failed with status code 500.");

    // The message member stays readable in the error while the key beside it is hidden, so the
    // reason for a refusal survives redaction.
    const auto redacted = Rules::ParseHttpResponse(403, R"({"message":"no","adminKey":"k"})", "f", "h");
    EXPECT_EQ(redacted.ErrorMessage,
              R"j(HTTP 403: {"message":"no","adminKey":"******** (redacted, len=1)"})j");

    EXPECT_EQ(Rules::ParseHttpResponse(200, "  ", "f", "h").ErrorMessage,
              "HTTP 200: Cannot parse JSON response. Raw content: (empty)");
    EXPECT_EQ(Rules::ParseHttpResponse(200, "oops", "f", "h").ErrorMessage,
              "HTTP 200: Cannot parse JSON response. Raw content length: 4");

    const auto ok = Rules::ParseHttpResponse(200, R"({"uid":"u9"})", "adminGetUidByUsername", "backend.test");
    EXPECT_TRUE(ok.Ok);
    EXPECT_EQ(ok.ErrorMessage, "");
    EXPECT_EQ(ok.BodyText, R"({"uid":"u9"})");
    // ASSERT ends the test on a null pointer, since the next line dereferences it.
    ASSERT_NE(ok.BodyToken, nullptr);
    EXPECT_EQ((*ok.BodyToken)["uid"], "u9");
    // The body {"uid":"u9"} is 12 characters long, which gives bodyLen=12.
    EXPECT_EQ(ok.Diagnostic, "OK adminGetUidByUsername host=backend.test bodyLen=12");

    // The scheme is matched without regard to case, while plain http, blank and missing addresses
    // are refused.
    EXPECT_TRUE(Rules::IsHttpsUrl("HTTPS://backend.test/"));
    EXPECT_FALSE(Rules::IsHttpsUrl("http://backend.test/"));
    EXPECT_FALSE(Rules::IsHttpsUrl("   "));
    EXPECT_FALSE(Rules::IsHttpsUrl(std::nullopt));
}

}  // namespace
}  // namespace Hobnook::Backend
