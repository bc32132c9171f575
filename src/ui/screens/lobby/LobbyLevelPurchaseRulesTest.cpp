/*
 * Checks the purchase rules with small fixed inputs: when a level is for sale and at what price,
 * how repeated recipes collapse, and which tiles a purchase opens.
 */
#include "ui/screens/lobby/LobbyLevelPurchaseRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

using Rules = LobbyLevelPurchaseRules;

TEST(LobbyLevelPurchaseRules, APricedLockedLevelIsForSaleAndEveryOtherIsAPreview) {
    // A row's first three fields are the arguments and the last two the expected offer. The last
    // two rows pass a price and still expect an empty one, because a preview drops it.
    struct Case {
        bool playable;
        bool hasEntry;
        std::string configured;
        std::string price;
        bool purchasable;
    } cases[] = {
        {false, true, "250:c", "250:c", true},
        {false, true, "", "100:g", true},  // an entry without a price sells at the default
        {false, false, "250:c", "", false},
        {true, true, "250:c", "", false},
    };
    for (const Case& c : cases) {
        const Rules::Offer offer = Rules::ResolveSingleLevelOffer(c.playable, c.hasEntry, c.configured);
        EXPECT_EQ(offer.price, c.price);
        EXPECT_EQ(offer.purchasable, c.purchasable);
    }
}

TEST(LobbyLevelPurchaseRules, RecipesShowOnceInPoolOrder) {
    // "Salad" survives beside "salad" because the comparison is case-sensitive, and the second
    // "burger" does not move the first.
    EXPECT_EQ(Rules::UniqueRecipeIds({"burger", "salad", "burger", "", "Salad"}),
              (std::vector<std::string>{"burger", "salad", "Salad"}));
}

TEST(LobbyLevelPurchaseRules, ABoughtLevelUnlocksItselfAndEveryOwnedTile) {
    const auto owned = [](int level) { return level == 2 || level == 9; };
    EXPECT_TRUE(Rules::UnlocksAfterLevelPurchase(5, 5, owned));
    EXPECT_TRUE(Rules::UnlocksAfterLevelPurchase(9, 5, owned));
    EXPECT_FALSE(Rules::UnlocksAfterLevelPurchase(6, 5, owned));
    // Here {} makes an empty std::function, so tile 6 must stay locked without the callback being
    // called.
    EXPECT_FALSE(Rules::UnlocksAfterLevelPurchase(6, 5, {}));
}

}  // namespace
}  // namespace HN::UI::Screens
