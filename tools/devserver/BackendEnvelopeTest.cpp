/*
 * Checks how BackendEnvelope::Read takes a request body apart, from the forms it accepts to those
 * it must refuse. A refusal shows as an empty optional, so malformed input is expected to come
 * back as a value and not as an exception. The two table tests walk over named cases, and the name
 * is printed when a check fails; a new case needs just one more row.
 */
#include "BackendEnvelope.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::DevServer {
namespace {

using nlohmann::json;

TEST(BackendEnvelope, ReadsTheGamesEnvelopeWithAndWithoutToken) {
    const std::optional<BackendEnvelope> signedOut =
        BackendEnvelope::Read(R"({"function":"getMySocial","params":"{\"uid\":\"u1\"}"})");
    const std::optional<BackendEnvelope> signedIn =
        BackendEnvelope::Read(R"({"function":"getMySocial","params":"{\"uid\":\"u1\",\"token\":\"t1\"}"})");
    ASSERT_TRUE(signedOut && signedIn);
    EXPECT_EQ(signedOut->Function, "getMySocial");
    EXPECT_EQ(signedIn->Function, "getMySocial");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(signedOut->Params, (json{{"uid", "u1"}}));
    EXPECT_EQ(signedIn->Params, (json{{"uid", "u1"}, {"token", "t1"}}));
}

TEST(BackendEnvelope, Bodies) {
    // The params field is compared only where ok is true, so the refused rows leave it as a null
    // json.
    struct Case {
        const char* name;
        const char* body;
        bool ok;
        json params;
    };
    // The bad UTF-8 row is an ordinary literal because a raw string would keep \xff as four
    // characters instead of the one byte 0xFF.
    const Case cases[] = {
        {"params as object", R"({"function":"f","params":{"a":1}})", true, {{"a", 1}}},
        {"params missing", R"({"function":"f"})", true, json::object()},
        {"params empty", R"({"function":"f","params":""})", true, json::object()},
        {"params null", R"({"function":"f","params":null})", true, json::object()},
        {"members in other order",
         R"({"params":"{\"a\":\"b\\\"c\"}","function":"f"})",
         true,
         {{"a", "b\"c"}}},
        {"not JSON", "function=f", false, {}},
        {"empty body", "", false, {}},
        {"an array", R"(["f"])", false, {}},
        {"no function", R"({"params":"{}"})", false, {}},
        {"function not text", R"({"function":7})", false, {}},
        {"function empty", R"({"function":""})", false, {}},
        {"params not an object", R"({"function":"f","params":"[1]"})", false, {}},
        {"params broken", R"({"function":"f","params":"{\"a\":"})", false, {}},
        {"params a number", R"({"function":"f","params":3})", false, {}},
        {"text after the object", R"({"function":"f"} x)", false, {}},
        {"bad UTF-8", "{\"function\":\"f\",\"params\":{\"a\":\"\xff\"}}", false, {}},
    };
    for (const Case& c : cases) {
        const std::optional<BackendEnvelope> envelope = BackendEnvelope::Read(c.body);
        // ASSERT leaves the test here on a mismatch, before the lines below could dereference an
        // empty optional.
        ASSERT_EQ(envelope.has_value(), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(envelope->Function, "f") << c.name;
            EXPECT_EQ(envelope->Params, c.params) << c.name;
        }
    }
}

TEST(BackendEnvelope, RefusesNestingPastTheDepthGateInTheBodyOrTheParameterText) {
    const std::string deep(100000, '[');
    const std::string deepClosed = deep + std::string(100000, ']');
    // Inside the envelope and the parameter object, 62 arrays make 1 + 1 + 62 = 64 levels, which
    // must still be read.
    const std::string nearLimit = std::string(62, '[') + std::string(62, ']');
    struct Case {
        const char* name;
        std::string body;
        bool ok;
    };
    // In the text row the outer body is shallow, since the brackets sit inside a string; only the
    // second parse, of the parameter text, can refuse it.
    const Case cases[] = {
        {"params object nested deep", R"({"function":"f","params":{"a":)" + deepClosed + "}}", false},
        {"params text nested deep", json{{"function", "f"}, {"params", R"({"a":)" + deepClosed + "}"}}.dump(),
         false},
        {"params unclosed and deep", R"({"function":"f","params":{"a":)" + deep, false},
        {"another member nested deep", R"({"function":"f","x":)" + deepClosed + "}", false},
        {"params within the limit", R"({"function":"f","params":{"a":)" + nearLimit + "}}", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BackendEnvelope::Read(c.body).has_value(), c.ok) << c.name;
    }
}

}  // namespace
}  // namespace Hobnook::DevServer
