/*
 * Runs the depth count over a table of texts and limits, then checks that Parse discards text that
 * is too deep as well as text that is malformed.
 */
#include "platform/engine/JsonDepthGate.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace Platform::Engine {
namespace {

std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonDepthGate, CountsOnlyBracketsOutsideStrings) {
    struct Case {
        std::string text;
        std::size_t maxDepth;
        bool admitted;
    };
    // The nested sample reaches depth 3, so a limit of 3 admits it and 2 does not. Sibling arrays
    // share a level, and the leading closes in "]]]]{{}}" leave the count at 0, so its braces
    // reach only 2.
    const Case cases[] = {
        {"{}", 1, true},
        {"{\"a\":[1,{\"b\":2}]}", 3, true},
        {"{\"a\":[1,{\"b\":2}]}", 2, false},
        {"{\"text\":\"[[[[[[{{{{\"}", 1, true},
        {"{\"text\":\"\\\"[[[\"}", 1, true},
        {"[1,[2],[3],[4]]", 2, true},
        {"]]]]{{}}", 2, true},
        {Nested(64, '[', ']'), 64, true},
        {Nested(65, '{', '}'), 64, false},
        {"", 0, true},
        {"7", 0, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonDepthGate::Admits(c.text, c.maxDepth), c.admitted) << c.text.substr(0, 40);
    }
}

TEST(JsonDepthGate, AHostileNestingIsRefusedWithoutParsing) {
    // A hundred thousand levels: deep enough to overflow a serving thread's
    // stack in any recursive walk of the parsed tree.
    const std::string deep = "{\"params\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The outer brace is level 1, so the 64th '[' reaches depth 65 and ends the count there.
    EXPECT_FALSE(JsonDepthGate::Admits(deep));
    EXPECT_TRUE(JsonDepthGate::Parse(deep).is_discarded());
}

TEST(JsonDepthGate, ParsesWhatItAdmits) {
    const nlohmann::json parsed = JsonDepthGate::Parse(R"({"function":"login","params":{"uid":"u1"}})");
    ASSERT_TRUE(parsed.is_object());
    EXPECT_EQ(parsed["params"]["uid"], "u1");
    // Shallow enough for the gate, so this discarded value comes from the parser.
    EXPECT_TRUE(JsonDepthGate::Parse("{\"open\":").is_discarded());
}

}  // namespace
}  // namespace Platform::Engine
