/*
 * Checks how price strings such as "120:g" are read, rewritten and weighed against a wallet of
 * coins ("c") and gems ("g"). Tables of literal inputs drive the parsing and affordability tests,
 * and a failing row prints its input so that it can be found. Affordability rests on the parsing
 * rules: a price that does not parse counts as unaffordable even with 1000 of both currencies.
 */
#include <gtest/gtest.h>

#include <string>

#include "gameplay/player/appearance/CurrencyPrice.h"
#include "gameplay/player/appearance/SoftCurrencyAffordability.h"

namespace Hobnook::Config {
namespace {

TEST(CurrencyPrice, ReadsBothOrdersAndRefusesEverythingElse) {
    struct Case {
        const char* raw;
        bool parses;
        const char* currency;
        int amount;
    };
    // Blanks are accepted around the amount but not around the currency: " 120 :g" parses and
    // "120: g" does not. A single sign is allowed, exactly one colon is needed, and 99999999999 is
    // refused because it does not fit an int.
    const Case cases[] = {
        {"120:g", true, "g", 120},
        {"g:120", true, "g", 120},
        {"300:c", true, "c", 300},
        {"c:300", true, "c", 300},
        {"+120:c", true, "c", 120},
        {" 120 :g", true, "g", 120},
        {"g:\t7 ", true, "g", 7},
        {"-5:c", true, "c", -5},
        {"0:c", true, "c", 0},
        {"1:2:g", false, "", 0},
        {"c:g", false, "", 0},
        {"5:5", false, "", 0},
        {"G", false, "", 0},
        {"120:G", false, "", 0},
        {"120: g", false, "", 0},
        {"120:gem", false, "", 0},
        {"120", false, "", 0},
        {"99999999999:g", false, "", 0},
        {"+-1:c", false, "", 0},
        {"1 2:c", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case& c : cases) {
        // No row expects these starting values, so a refused price passes only when TryParse
        // overwrites both outputs with "" and 0.
        std::string currency = "stale";
        int amount = 42;
        EXPECT_EQ(CurrencyPrice::TryParse(c.raw, currency, amount), c.parses) << '"' << c.raw << '"';
        EXPECT_EQ(currency, c.currency) << '"' << c.raw << '"';
        EXPECT_EQ(amount, c.amount) << '"' << c.raw << '"';
        EXPECT_EQ(CurrencyPrice::GetAmount(c.raw), c.amount) << '"' << c.raw << '"';
        EXPECT_EQ(CurrencyPrice::GetCurrency(c.raw), c.currency) << '"' << c.raw << '"';
    }
}

TEST(CurrencyPrice, RewritesAParsedPriceAmountFirstAndLeavesTheRest) {
    // The amount is written from the parsed number, which is why the zeros of "007" vanish; text
    // that does not parse comes back unchanged.
    EXPECT_EQ(CurrencyPrice::ToAmountFirst("g:007"), "7:g");
    EXPECT_EQ(CurrencyPrice::ToAmountFirst("+120:g"), "120:g");
    EXPECT_EQ(CurrencyPrice::ToAmountFirst(" 5 :c"), "5:c");
    EXPECT_EQ(CurrencyPrice::ToAmountFirst("free"), "free");
    EXPECT_EQ(CurrencyPrice::ToAmountFirst(""), "");
    EXPECT_TRUE(CurrencyPrice::IsCurrencyToken("c"));
    EXPECT_TRUE(CurrencyPrice::IsCurrencyToken("g"));
    EXPECT_FALSE(CurrencyPrice::IsCurrencyToken("G"));
    EXPECT_FALSE(CurrencyPrice::IsCurrencyToken(" g"));
}

TEST(SoftCurrencyAffordability, PaysWhatTheWalletHoldsAndNeverABrokenPrice) {
    struct Case {
        int coin;
        int gem;
        const char* price;
        bool affordable;
    };
    // "-1:c" is well formed, so its row shows that a negative price is refused for its amount,
    // while a price of 0 is payable from an empty wallet. Holding exactly the price is enough, and
    // one currency never stands in for the other.
    const Case cases[] = {
        {0, 0, "0:g", true},         {0, 0, "0:c", true},        {1000, 1000, "-1:c", false},
        {0, 50, "50:g", true},       {0, 49, "50:g", false},     {50, 0, "50:c", true},
        {49, 0, "50:c", false},      {1000, 0, "50:g", false},   {0, 1000, "50:c", false},
        {1000, 1000, "   ", false},  {1000, 1000, "", false},    {1000, 1000, "50", false},
        {1000, 1000, "g:50", true},  {1000, 1000, "1:2:g", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SoftCurrencyAffordability::CanAfford(c.coin, c.gem, c.price), c.affordable)
            << c.coin << "c " << c.gem << "g for \"" << c.price << '"';
        EXPECT_EQ(SoftCurrencyAffordability::ShouldBlockBuyApi(c.coin, c.gem, c.price), !c.affordable)
            << c.coin << "c " << c.gem << "g for \"" << c.price << '"';
    }
}

}  // namespace
}  // namespace Hobnook::Config
