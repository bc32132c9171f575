/*
 * Checks the exact text of single rates and of whole rule lists, including an empty one.
 */
#include "ui/screens/maps/OrderRulesJson.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

TEST(OrderRulesJson, RatesKeepAtMostThreeDecimals) {
    struct Case {
        float rate;
        const char* text;
    };
    // 0.1234 rounds down to 123 thousandths, while 0.9999 rounds up to 1000 and so carries into a
    // plain "1".
    const Case cases[] = {{0.5f, "0.5"}, {0.7f, "0.7"}, {0.125f, "0.125"}, {1.0f, "1"},
                          {0.0f, "0"},   {0.1234f, "0.123"}, {0.9999f, "1"}, {0.05f, "0.05"}};
    for (const Case& c : cases) {
        EXPECT_EQ(OrderRulesJson::FormatRate(c.rate), c.text) << c.rate;
    }
}

TEST(OrderRulesJson, SampleRulesAndTheEmptyList) {
    EXPECT_EQ(OrderRulesJson::Write({{"cheese_slide", 0.5f}, {"cheese_burger", 0.7f}}),
              R"({"rules":[{"item_id":"cheese_slide","item_rate":0.5},{"item_id":"cheese_burger","item_rate":0.7}]})");
    EXPECT_EQ(OrderRulesJson::Write({}), R"({"rules":[]})");
    // The id holds a bare quote; in the raw string expected here, the backslash before it is part
    // of the output.
    EXPECT_EQ(OrderRulesJson::Write({{"a\"b", 0.125f}}), R"({"rules":[{"item_id":"a\"b","item_rate":0.125}]})");
}

}  // namespace
}  // namespace HN::UI::Screens
