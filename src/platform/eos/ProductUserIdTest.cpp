#include "platform/eos/ProductUserId.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/eos/Result.h"

namespace Platform::Eos {
namespace {

TEST(ProductUserId, ParsesOnlyThirtyTwoHexDigits) {
    struct Case {
        std::string text;
        std::string id;  // empty: invalid
    };
    const Case cases[] = {
        {"0123456789abcdef0123456789abcdef", "0123456789abcdef0123456789abcdef"},
        {"0123456789ABCDEF0123456789ABCDEF", "0123456789abcdef0123456789abcdef"},
        {"0123456789abcdef0123456789abcde", ""},
        {"0123456789abcdef0123456789abcdef0", ""},
        {"0123456789abcdef0123456789abcdeg", ""},
        {"", ""},
        {"null", ""},
    };
    for (const Case& c : cases) {
        const ProductUserId id = ProductUserId::FromString(c.text);
        EXPECT_EQ(id.IsValid(), !c.id.empty()) << c.text;
        EXPECT_EQ(id.ToString(), c.id) << c.text;
    }
}

TEST(Result, NamesRoundTrip) {
    for (int value = 0; value <= static_cast<int>(Result::LobbyTooManyPlayers); ++value) {
        const Result result = static_cast<Result>(value);
        EXPECT_EQ(ResultFromString(ToString(result)), result) << ToString(result);
    }
    EXPECT_EQ(ToString(Result::LobbyTooManyPlayers), "LobbyTooManyPlayers");
    EXPECT_FALSE(ResultFromString("success").has_value());
}

}  // namespace
}  // namespace Platform::Eos
