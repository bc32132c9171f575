/*
 * Checks the gem offer's visibility, its amount label and when it accepts a press, by calling the
 * stateless rules directly.
 */
#include "ui/screens/menu/GemAdOfferRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

TEST(GemAdOfferRules, TheOfferShowsOnlyForAServerPaidGemReward) {
    struct Case {
        bool adsOn;
        bool gems;
        std::int32_t amount;
        bool visible;
    };
    // The first row meets all three conditions; each later row breaks one of them. The amounts 0
    // and -2 show that the reward must be strictly positive, not merely non-zero.
    for (const Case& c : {Case{true, true, 5, true}, Case{true, true, 0, false}, Case{true, false, 5, false},
                          Case{false, true, 5, false}, Case{true, true, -2, false}}) {
        EXPECT_EQ(GemAdOfferRules::IsVisible(c.adsOn, c.gems, c.amount), c.visible)
            << c.adsOn << " " << c.gems << " " << c.amount;
    }
    EXPECT_EQ(GemAdOfferRules::AmountText(5), "+5");
}

TEST(GemAdOfferRules, APressIsTakenOnlyWithoutAnAttemptOrACooldown) {
    EXPECT_TRUE(GemAdOfferRules::IsPressable(false, false));
    EXPECT_FALSE(GemAdOfferRules::IsPressable(true, false));
    EXPECT_FALSE(GemAdOfferRules::IsPressable(false, true));
}

}  // namespace
}  // namespace HN::UI::Screens
