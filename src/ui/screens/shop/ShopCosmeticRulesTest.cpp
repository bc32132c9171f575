/*
 * Checks the card rules as pure functions, with no scene, server or clock. The first test runs a
 * table of cards through Paint, the second feeds wallets to Missing and passes the result on to
 * the text helpers, and the third covers the busy verbs, the category filter and the pulse. Cards
 * come from one helper that signs the player in, so a case that needs a signed-out player changes
 * a copy.
 */
#include "ui/screens/shop/ShopCosmeticRules.h"

#include <gtest/gtest.h>

#include <string>

namespace HN::UI::Screens {
namespace {

using Hobnook::Config::ParsedPrice;
using Rules = ShopCosmeticRules;
using Action = ShopCosmeticRules::Action;

// Signed in by default, because Paint disables the button and Missing returns early for a
// signed-out card, which would hide the case under test.
Rules::Card Card(bool owned, bool equipped, bool accessory, bool adSkin, std::optional<ParsedPrice> price) {
    Rules::Card card;
    card.signedIn = true;
    card.owned = owned;
    card.equipped = equipped;
    card.accessory = accessory;
    card.adSkin = adSkin;
    card.price = std::move(price);
    return card;
}

TEST(ShopCosmeticRules, EachCardPaintsTheFirstCaseThatHolds) {
    struct Case {
        const char* what;
        Rules::Card card;
        Action action;
        const char* label;
        const char* icon;
        bool enabled;
        bool gold;
    };
    const ParsedPrice gems{"g", 120};
    // Amount 0 is the lowest price that still resolves to Buy; the -5 row below sits on the other
    // side of that limit.
    const ParsedPrice free{"c", 0};
    // The owned and ad rows carry a gem price as well, which proves that the earlier cases win
    // over a card that could otherwise be bought.
    const Case cases[] = {
        {"worn skin", Card(true, true, false, false, gems), Action::Selected, "Selected", "", false, false},
        {"worn accessory", Card(true, true, true, false, gems), Action::Remove, "Remove", "", true, false},
        {"owned", Card(true, false, false, false, gems), Action::Equip, "Equip", "", true, false},
        {"ad skin", Card(false, false, false, true, gems), Action::WatchAd, "Watch Ad", "", true, false},
        {"gem price", Card(false, false, false, false, gems), Action::Buy, "120", Rules::GemIcon, true, false},
        {"free", Card(false, false, false, false, free), Action::Buy, "0", Rules::GoldIcon, true, true},
        {"negative", Card(false, false, false, false, ParsedPrice{"c", -5}), Action::Unavailable, "Unavailable", "",
         false, false},
        {"no price", Card(false, false, false, false, std::nullopt), Action::Unavailable, "Unavailable", "", false,
         false},
    };
    for (const Case& c : cases) {
        const Rules::Button button = Rules::Paint(c.card, false);
        EXPECT_EQ(button.action, c.action) << c.what;
        EXPECT_EQ(button.labelKey, c.label) << c.what;
        EXPECT_EQ(button.icon, c.icon) << c.what;
        EXPECT_EQ(button.enabled, c.enabled) << c.what;
        EXPECT_EQ(button.gold, c.gold) << c.what;
        EXPECT_FALSE(Rules::Paint(c.card, true).enabled) << c.what << ": nothing is pressable while an action runs";
        // Only the copy is signed out, so the two Paint calls differ in that one fact.
        Rules::Card signedOut = c.card;
        signedOut.signedIn = false;
        EXPECT_FALSE(Rules::Paint(signedOut, false).enabled) << c.what << ": nor without a player";
    }
}

TEST(ShopCosmeticRules, AShortfallNamesItsCurrencyAndTabAndNothingIsMissingForWhatCannotBeBought) {
    // The 999 coins must not count towards a gem price: 120 - 80 leaves 40.
    const Rules::Shortfall gems = Rules::Missing(Card(false, false, false, false, ParsedPrice{"g", 120}), 999, 80);
    EXPECT_EQ(gems.missing, 40);
    EXPECT_EQ(gems.currency, "g");
    EXPECT_EQ(gems.tab, 1);
    EXPECT_STREQ(Rules::NeedKey(gems.currency), "Need {0} more gems");
    EXPECT_STREQ(Rules::HelpActionKey(gems), "Get gems");
    // One coin short is the smallest shortfall that still names a currency and offers coins.
    const Rules::Shortfall coins = Rules::Missing(Card(false, false, false, false, ParsedPrice{"c", 500}), 499, 0);
    EXPECT_EQ(coins.missing, 1);
    EXPECT_EQ(coins.tab, 0);
    EXPECT_STREQ(Rules::HelpActionKey(coins), "Get coins");
    EXPECT_STREQ(Rules::NeedKey("c"), "Need {0} more coins");

    // The wallet is empty here, so a 0 can come only from the early return and not from having
    // enough.
    for (const Rules::Card& card : {Card(true, false, false, false, ParsedPrice{"g", 120}),
                                    Card(false, false, false, true, ParsedPrice{"g", 120}),
                                    Card(false, false, false, false, std::nullopt)}) {
        EXPECT_EQ(Rules::Missing(card, 0, 0).missing, 0);
    }
    // Here the price is covered, 10 - 50 is negative, and the clamp makes it 0.
    EXPECT_EQ(Rules::Missing(Card(false, false, false, false, ParsedPrice{"c", 10}), 50, 0).missing, 0);
    // A default shortfall has nothing missing, which is how a failure unrelated to the balance
    // gets its label.
    EXPECT_STREQ(Rules::HelpActionKey(Rules::Shortfall{}), "Retry");
}

TEST(ShopCosmeticRules, BusyVerbsFilterAndTheSuccessPulse) {
    EXPECT_STREQ(Rules::BusyVerb(false, false), "Purchasing");
    EXPECT_STREQ(Rules::BusyVerb(true, true), "Removing");
    EXPECT_STREQ(Rules::BusyVerb(true, false), "Equipping");
    EXPECT_EQ(Rules::FilterOf("2:duck"), "duck");
    EXPECT_EQ(Rules::FilterOf("4:hats"), "hats");
    // A colon with nothing after it and a key without a colon take different paths to the same
    // empty filter.
    EXPECT_EQ(Rules::FilterOf("5:"), "");
    EXPECT_EQ(Rules::FilterOf("none"), "");
    EXPECT_FLOAT_EQ(Rules::SuccessScale(Rules::SuccessSeconds / 2.0f), 1.025f) << "the peak halfway";
    EXPECT_FLOAT_EQ(Rules::SuccessScale(0.0f), 1.0f);
    // The full time is not caught by the guard, which tests for greater than; the formula itself
    // yields 1 because the sine of 0 is 0. The 5 second case below does hit the guard.
    EXPECT_FLOAT_EQ(Rules::SuccessScale(Rules::SuccessSeconds), 1.0f);
    EXPECT_FLOAT_EQ(Rules::SuccessScale(5.0f), 1.0f);
}

}  // namespace
}  // namespace HN::UI::Screens
