/*
 * Pins the rules for pricing a published map, using tables of typed text and expected results: how
 * text becomes a price, what the field shows once the player leaves it, and which prices a publish
 * refuses. Gems run from 2 to 50 and coins from 10 to 200, with 0 standing for free.
 */
#include "ui/screens/maps/editor/PublishPriceRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Currency = PublishPriceRules::CurrencyType;

TEST(PublishPriceRules, UnreadablePricesAreFree) {
    struct Case {
        const char* text;
        int price;
    };
    // The whole text must be one integer that fits an int; outer spaces and a plus sign are
    // allowed. Nothing is salvaged from a bad entry: 12abc gives 0, not 12, and 99999999999
    // overflows to 0 while 2147483647, the 32-bit maximum, still passes.
    const Case cases[] = {
        {"", 0},          {"   ", 0},   {"0", 0},           {"-5", 0},         {"abc", 0},
        {"12abc", 0},     {"1.5", 0},   {"99999999999", 0}, {" 25 ", 25},      {"+7", 7},
        {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PublishPriceRules::ParsePriceInput(c.text), c.price) << "'" << c.text << "'";
    }
}

TEST(PublishPriceRules, LeavingTheFieldKeepsThePriceInRange) {
    struct Case {
        Currency currency;
        const char* text;
        std::optional<std::string> shown;
    };
    // nullopt means the text stays as typed, so " 7 " keeps its spaces. Unreadable text is raised
    // to the minimum like any low price: x becomes 10 coins.
    const Case cases[] = {
        {Currency::Gem, "", "2"},        {Currency::Coin, "", "10"},     {Currency::Coin, "500", "200"},
        {Currency::Coin, "1", "10"},     {Currency::Gem, "51", "50"},    {Currency::Gem, "1", "2"},
        {Currency::Gem, "-3", "2"},      {Currency::Coin, "x", "10"},    {Currency::Gem, "2", std::nullopt},
        {Currency::Coin, "150", std::nullopt}, {Currency::Gem, " 7 ", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PublishPriceRules::ApplyLeaveRule(c.currency, c.text), c.shown)
            << static_cast<int>(c.currency) << " '" << c.text << "'";
    }
}

TEST(PublishPriceRules, PublishRefusesOnlyPaidPricesOutsideTheRange) {
    // 0 gems lies below the minimum of 2 yet passes, because a free price is exempt from the
    // range.
    EXPECT_EQ(PublishPriceRules::RefusalFor(Currency::Gem, 0), std::nullopt);
    EXPECT_EQ(PublishPriceRules::RefusalFor(Currency::Gem, 2), std::nullopt);
    EXPECT_EQ(PublishPriceRules::RefusalFor(Currency::Gem, 50), std::nullopt);
    EXPECT_EQ(PublishPriceRules::RefusalFor(Currency::Gem, 51), "Gem price must be between 2 and 50");
    EXPECT_EQ(PublishPriceRules::RefusalFor(Currency::Gem, 1), "Gem price must be between 2 and 50");
    EXPECT_EQ(PublishPriceRules::RefusalFor(Currency::Coin, 9), "Coin price must be between 10 and 200");
    EXPECT_EQ(PublishPriceRules::RefusalFor(Currency::Coin, 200), std::nullopt);
    EXPECT_EQ(PublishPriceRules::RangeSuffix(Currency::Gem), " (2\u201350)");
    EXPECT_EQ(PublishPriceRules::RangeSuffix(Currency::Coin), " (10\u2013200)");
    const PublishPriceRules::Prices coins = PublishPriceRules::Split(Currency::Coin, 30);
    EXPECT_EQ(coins.coins, 30);
    EXPECT_EQ(coins.gems, 0);
}

}  // namespace
}  // namespace HN::UI::Screens
