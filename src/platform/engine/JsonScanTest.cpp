/*
 * Tables of small texts with hand-counted positions check where strings end and where brackets
 * balance, including input that runs out first.
 */
#include "platform/engine/JsonScan.h"

#include <gtest/gtest.h>

#include <optional>

namespace Platform::Engine {
namespace {

TEST(JsonScan, AStringEndsAtItsFirstUnescapedQuote) {
    struct Case {
        const char* text;
        std::size_t quoteAt;
        std::size_t end;
    };
    // An escaped backslash leaves the next quote live, so the third case ends at 4. The last case
    // finishes on a lone backslash and still gives its size, 10.
    const Case cases[] = {
        {"\"ab\" x", 0, 3},
        {"x \"a\\\"b\" y", 2, 7},
        {"\"a\\\\\" y", 0, 4},
        {"\"\"", 0, 1},
        {"\"open", 0, 5},
        {"\"ends in \\", 0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonScan::StringEnd(c.text, c.quoteAt), c.end) << c.text;
    }
}

TEST(JsonScan, CloseBalancesTheFirstOpenOutsideStrings) {
    struct Case {
        const char* text;
        std::size_t from;
        char open;
        char close;
        std::optional<std::size_t> at;
    };
    // In the first case the bracket at 4 is quoted, so the balance comes at 6. A start beyond the
    // end of the text gives an empty result.
    const Case cases[] = {
        {"[[]\"]\"]", 0, '[', ']', 6},
        {"[[]", 0, '[', ']', std::nullopt},
        {"say {\"a\":\"}\"} later", 4, '{', '}', 12},
        {"{\"a\":\"x\\\\\"} tail}", 0, '{', '}', 10},
        {"{\"a\":\"x\\\"}\"} tail", 0, '{', '}', 11},
        {"  {\"a\":{}} ", 0, '{', '}', 9},
        {"{} {}", 2, '{', '}', 4},
        {"", 0, '{', '}', std::nullopt},
        {"{}", 5, '{', '}', std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonScan::MatchingClose(c.text, c.from, c.open, c.close), c.at) << c.text;
    }
}

}  // namespace
}  // namespace Platform::Engine
