/*
 * Checks with tables of input and expected text that secrets are replaced before anything is
 * logged. One test covers the choice of sensitive names, one the walk through nested values and
 * JSON held in strings, and one the two entry points that start from raw text. Results are
 * compared as compact JSON text, so member order and escaping count as well as values.
 */
#include "backend/LogRedaction.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Hobnook::Backend {
namespace {

Json Parse(const char* text) {
    return Json::parse(text);
}

// Most words match anywhere in a name and in any case, so "newPassword" is caught. "secret" and
// the invite code names must match whole: "secrets", "secretX" and plain "code" pass.
TEST(LogRedaction, SensitiveKeyNames) {
    struct Case {
        const char* name;
        bool sensitive;
    };
    const Case cases[] = {
        {"password", true}, {"newPassword", true},   {"oldPassword", true}, {"currentPassword", true},
        {"token", true},    {"authToken", true},     {"tempToken", true},   {"adminKey", true},
        {"ADMINKEY", true}, {"Authorization", true}, {"secret", true},      {"Secret", true},
        {"secretX", false}, {"secrets", false},      {"uid", false},        {"username", false},
        {"admin", false},   {"key", false},          {"", false},
        {"myCode", true},   {"referralCode", true},  {"inviteCode", true},  {"code", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LogRedaction::IsSensitiveLogKey(c.name), c.sensitive) << c.name;
    }
}

// Only names and address queries trigger redaction, so the value "token_not_correct" stays under
// "message". A sensitive name hides its whole value, object or number alike, without descending
// into it.
TEST(LogRedaction, RedactsAtAnyDepthAndInsideStringHeldJson) {
    struct Case {
        const char* name;
        const char* input;
        const char* redacted;
    };
    // JSON text inside a string is parsed, redacted and written back as a string, at each level of
    // nesting; "{not json" does not parse and stays as it is. For an address, the text from the
    // first "?" or "#" on gives way to "?[REDACTED]", so "#frag" ends up behind a question mark
    // too.
    const Case cases[] = {
        {"flat", R"({"uid":"u1","password":"hunter22","token":"t1"})",
         R"({"uid":"u1","password":"[REDACTED]","token":"[REDACTED]"})"},
        {"nested and in arrays",
         R"({"a":[{"adminKey":"k"},{"x":1}],"b":{"c":{"secret":5,"secretX":"keep"}}})",
         R"({"a":[{"adminKey":"[REDACTED]"},{"x":1}],"b":{"c":{"secret":"[REDACTED]","secretX":"keep"}}})"},
        {"object under a secret name goes whole", R"({"token":{"value":"t","n":2},"k":null})",
         R"({"token":"[REDACTED]","k":null})"},
        {"body as JSON text", R"({"body":"{\"userData\":{\"uid\":\"u1\"},\"tempToken\":\"T9\"}"})",
         R"({"body":"{\"userData\":{\"uid\":\"u1\"},\"tempToken\":\"[REDACTED]\"}"})"},
        {"JSON text twice over", R"({"body":"{\"inner\":\"{\\\"password\\\":\\\"p\\\"}\"}"})",
         R"({"body":"{\"inner\":\"{\\\"password\\\":\\\"[REDACTED]\\\"}\"}"})"},
        {"array text inside an array", R"(["[{\"authorization\":\"Bearer x\"}]",3])",
         R"(["[{\"authorization\":\"[REDACTED]\"}]",3])"},
        {"plain strings stay", R"({"message":"token_not_correct","n":"{not json"})",
         R"({"message":"token_not_correct","n":"{not json"})"},
        {"scalar", R"(42)", R"(42)"},
        {"an address keeps its path but not its query",
         R"({"mapUploadUrl":"https://localhost:9/storage/a/map.json?exp=1&sig=ff","json_url":"https://h/x"})",
         R"({"mapUploadUrl":"https://localhost:9/storage/a/map.json?[REDACTED]","json_url":"https://h/x"})"},
        {"an address inside JSON text", R"({"body":"{\"url\":\"http://h/p#frag\"}"})",
         R"({"body":"{\"url\":\"http://h/p?[REDACTED]\"}"})"},
    };
    for (const Case& c : cases) {
        const Json input = Parse(c.input);
        // The copy shows that redaction builds a new value, since callers may still need the real
        // one after logging it.
        const Json before = input;
        EXPECT_EQ(LambdaJson::Write(LogRedaction::RedactSensitiveForLog(&input)), c.redacted) << c.name;
        EXPECT_EQ(input, before) << c.name << ": the input changed";
    }
    EXPECT_TRUE(LogRedaction::RedactSensitiveForLog(nullptr).is_null());
}

// The two functions differ on blank text: parameters give the unparseable marker, a body gives an
// empty text. The marker is a JSON string for parameters, hence the quotes in that column, and
// bare text for a body.
TEST(LogRedaction, ParameterAndBodyTextsForTheLog) {
    struct Case {
        const char* text;
        const char* params;  // SanitizeJsonStringForLog, written compactly
        const char* body;    // SanitizeResponseBodyForLog
    };
    const Case cases[] = {
        {R"({"uid":"u1","token":"t"})", R"({"uid":"u1","token":"[REDACTED]"})",
         R"({"uid":"u1","token":"[REDACTED]"})"},
        {"NULL", "null", "null"},
        {" null ", "null", "null"},
        {"null", "null", "null"},
        {"hello", R"("[UNPARSEABLE_JSON]")", "[UNPARSEABLE_JSON_BODY]"},
        {R"({"a":1} x)", R"("[UNPARSEABLE_JSON]")", "[UNPARSEABLE_JSON_BODY]"},
        {"   ", R"("[UNPARSEABLE_JSON]")", ""},
        {"", R"("[UNPARSEABLE_JSON]")", ""},
        {R"({"body":"{\"password\":\"p\"}"})", R"({"body":"{\"password\":\"[REDACTED]\"}"})",
         R"({"body":"{\"password\":\"[REDACTED]\"}"})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LambdaJson::Write(LogRedaction::SanitizeJsonStringForLog(c.text)), c.params) << c.text;
        EXPECT_EQ(LogRedaction::SanitizeResponseBodyForLog(c.text), c.body) << c.text;
    }
}

}  // namespace
}  // namespace Hobnook::Backend
