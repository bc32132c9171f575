#include "backend/LambdaEnvelope.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "backend/LambdaJson.h"

namespace Hobnook::Backend {
namespace {

TEST(LambdaEnvelope, BytesOnTheWire) {
    struct Case {
        const char* name;
        const char* function;
        const char* params;
        const char* savedToken;
        const char* envelope;
    };
    const Case cases[] = {
        {"signed out", "getMySocial", R"({"uid":"u1"})", "null",
         R"({"function":"getMySocial","params":"{\"uid\":\"u1\"}"})"},
        {"token goes last", "getMySocial", R"({"uid":"u1"})", "t1",
         R"({"function":"getMySocial","params":"{\"uid\":\"u1\",\"token\":\"t1\"}"})"},
        {"padded token sent trimmed", "getWallet", R"({"uid":"u1"})", "  t1 \n",
         R"({"function":"getWallet","params":"{\"uid\":\"u1\",\"token\":\"t1\"}"})"},
        {"blank token", "getWallet", R"({"uid":"u1"})", "   ",
         R"({"function":"getWallet","params":"{\"uid\":\"u1\"}"})"},
        {"empty params", "helloWorld", "", "", R"({"function":"helloWorld","params":"{}"})"},
        {"empty params with token", "helloWorld", "  ", "t1",
         R"({"function":"helloWorld","params":"{\"token\":\"t1\"}"})"},
        {"own token kept", "login", R"({"uid":"u1","token":"null"})", "t1",
         R"({"function":"login","params":"{\"uid\":\"u1\",\"token\":\"null\"}"})"},
        {"array untouched", "f", R"([1, 2])", "t1", R"({"function":"f","params":"[1, 2]"})"},
        {"not JSON untouched", "f", "not json", "t1", R"({"function":"f","params":"not json"})"},
        {"re-written compactly", "f", "{ \"b\" : 1 , \"a\" : [true, null] }", "",
         R"({"function":"f","params":"{\"b\":1,\"a\":[true,null]}"})"},
        {"escapes and non-ASCII", "createChatMessage", R"({"content":"a\"b\\c\nd é"})", "",
         R"({"function":"createChatMessage","params":"{\"content\":\"a\\\"b\\\\c\\nd é\"}"})"},
    };
    for (const Case& c : cases) {
        const std::string params = LambdaEnvelope::InjectDefaultToken(c.params, c.savedToken);
        const std::string envelope = LambdaEnvelope::Build(c.function, params);
        EXPECT_EQ(envelope, c.envelope) << c.name;

        // Decoding the envelope twice gives back the parameters that were sent.
        const Json decoded = Json::parse(envelope);
        ASSERT_TRUE(decoded["params"].is_string()) << c.name;
        EXPECT_EQ(decoded["params"].get<std::string>(), params) << c.name;
        EXPECT_EQ(decoded.begin().key(), "function") << c.name;
    }
}

TEST(LambdaEnvelope, LogFormHidesSecrets) {
    EXPECT_EQ(
        LambdaEnvelope::LogForm("loginWithPassword",
                                R"({"username":"ann","password":"hunter22","token":"t"})"),
        R"({"function":"loginWithPassword","params":{"username":"ann","password":"[REDACTED]","token":"[REDACTED]"}})");
    EXPECT_EQ(LambdaEnvelope::LogForm("f", "not json"), R"({"function":"f","params":"[UNPARSEABLE_JSON]"})");
}

TEST(LambdaEnvelope, UsableIds) {
    struct Case {
        const char* id;
        bool usable;
    };
    const Case cases[] = {{"u1", true},    {" u1 ", true},    {"", false},   {"  ", false},
                          {"null", false}, {" null ", false}, {"NULL", true}};
    for (const Case& c : cases) {
        EXPECT_EQ(LambdaEnvelope::IsUsableId(c.id), c.usable) << "'" << c.id << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Backend
