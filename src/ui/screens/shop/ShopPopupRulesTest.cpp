/*
 * Checks the store popup's rules by value, with no popup, document or clock behind them. The tests
 * pass plain numbers and strings and compare the results, mostly at the edges where a rule changes
 * its answer. Where one rule has many inputs, a local Case table drives a loop, and the streamed
 * text names the row that failed. Times are handed in as arguments, so the motion and debounce
 * checks do not wait for anything.
 */
#include "ui/screens/shop/ShopPopupRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace HN::UI::Screens {
namespace {

using R = ShopPopupRules;

TEST(ShopPopupRules, CardsFillTwoRowsBetweenTheTabsFloorAndTheCap) {
    struct Case { float viewport; int tab; std::optional<float> height; };
    // 500 gives 240 on both tabs because it clears both floors, while 300 falls to each tab's own
    // floor. 640 lands exactly on the cap (640 / 2 - 10 = 310), and 99.9 and 100 sit on either
    // side of the smallest viewport accepted.
    const Case cases[] = {
        {300.0f, R::SkinsTab, 190.0f},     {300.0f, R::FeaturedTab, 150.0f}, {500.0f, R::SkinsTab, 240.0f},
        {500.0f, R::FeaturedTab, 240.0f},  {800.0f, R::AccessoriesTab, 310.0f}, {640.0f, R::FeaturedTab, 310.0f},
        {99.9f, R::SkinsTab, std::nullopt}, {100.0f, R::FeaturedTab, 150.0f}, {NAN, R::SkinsTab, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(R::CardHeight(c.viewport, c.tab), c.height) << "viewport " << c.viewport << " tab " << c.tab;
    }
}

TEST(ShopPopupRules, EveryCategoryIsFiledUnderItsOwnKey) {
    EXPECT_EQ(R::CategoryKey(false, R::GoldTab, "duck", "hats"), "0:");
    EXPECT_EQ(R::CategoryKey(false, R::SkinsTab, "duck", "hats"), "2:duck");
    // An empty filter still leaves the colon, so the unfiltered Skins tab has a key of its own,
    // apart from "2:duck".
    EXPECT_EQ(R::CategoryKey(false, R::SkinsTab, "", "hats"), "2:");
    EXPECT_EQ(R::CategoryKey(true, R::AccessoriesTab, "duck", "glasses"), "wardrobe:4:glasses");
    EXPECT_EQ(R::CategoryKey(false, R::FeaturedTab, "duck", "glasses"), "5:") << "filters belong to their tabs";
}

TEST(ShopPopupRules, CardNamesReadAsWords) {
    struct Case { const char* animal; const char* variant; const char* name; };
    const Case skins[] = {
        {"Cat", "tripo-2-bakery", "Cat \xC2\xB7 Bakery"},
        {"Duck", "chef", "Duck \xC2\xB7 Chef"},
        {"Duck", "default", "Duck"},
        {"Sheep", "tripo-5-royal-chef", "Sheep \xC2\xB7 Royal Chef"},
        {"Dog", "tripo-x", "Dog \xC2\xB7 Tripo X"},  // no number dash: the variant stays whole
    };
    for (const Case& c : skins) {
        EXPECT_EQ(R::SkinName(c.animal, c.variant), c.name) << c.variant;
    }
    EXPECT_EQ(R::Title("chef-white"), "Chef White");
    EXPECT_EQ(R::Title("a--b"), "A  B") << "empty words are kept";
    EXPECT_EQ(R::AccessoryName("01-chef-white", true), "Chef White");
    EXPECT_EQ(R::AccessoryName("12-star", false), "Star");
    // Three characters are fewer than four, so keepShort returns the word before any prefix is
    // cut; without it nothing would be left.
    EXPECT_EQ(R::AccessoryName("cap", true), "Cap") << "a short variant stays whole on the Accessories tab";
    EXPECT_EQ(R::SkinVariant("duck", ""), "default");
    EXPECT_EQ(R::SkinVariant("duck", "duck"), "default");
    EXPECT_EQ(R::SkinVariant("duck", "chef"), "chef");
}

TEST(ShopPopupRules, TheWalletShowsThousandsOrTheDash) {
    EXPECT_EQ(R::WalletText(std::nullopt), "\xE2\x80\x94");
    EXPECT_EQ(R::WalletText(0), "0");
    EXPECT_EQ(R::WalletText(999), "999");
    // 999 and 1000 are the two sides of the first comma.
    EXPECT_EQ(R::WalletText(1000), "1,000");
    EXPECT_EQ(R::WalletText(1234567), "1,234,567");
    // The digits are grouped without the sign and the minus goes in front afterwards, so it never
    // counts as a digit.
    EXPECT_EQ(R::WalletText(-4500), "-4,500");
}

TEST(ShopPopupRules, ClicksCloserThanTheDebounceCountOnce) {
    EXPECT_TRUE(R::AcceptsClick(0.0f, -1.0f)) << "the first click";
    // Gaps of 0.039 and 0.041 s straddle the 0.04 s limit. The limit itself is not tried, because
    // float rounding of the subtraction would decide it.
    EXPECT_FALSE(R::AcceptsClick(1.039f, 1.0f));
    EXPECT_TRUE(R::AcceptsClick(1.041f, 1.0f));
}

TEST(ShopPopupRules, AFreshCategorySelectsTheSavedCardElseTheSecondFeaturedElseTheFirst) {
    EXPECT_EQ(R::DefaultSelection(R::FeaturedTab, 6, std::nullopt), 1);
    // A lone Featured card has no second to prefer, so index 0 is chosen.
    EXPECT_EQ(R::DefaultSelection(R::FeaturedTab, 1, std::nullopt), 0);
    EXPECT_EQ(R::DefaultSelection(R::SkinsTab, 6, std::nullopt), 0);
    EXPECT_EQ(R::DefaultSelection(R::SkinsTab, 6, 4), 4);
    EXPECT_EQ(R::DefaultSelection(R::SkinsTab, 0, std::nullopt), std::nullopt);
}

TEST(ShopPopupRules, CardsEnterOneByOneTheFirstTimeAndTheGridAsOneLater) {
    struct Case { float elapsed; int index; float opacity; float shift; };
    // Card 1 starts at 0.02 s and card 5 at 0.10 s, so both rows still expect the start pose. Card
    // 5 needs 0.16 s more and rests at 0.26 s. Halfway through card 0's entry, the cube of 0.5
    // leaves 0.125 of the way to go.
    const Case first[] = {
        {0.0f, 0, 0.6f, 6.0f},  {0.08f, 0, 0.95f, 0.75f}, {0.16f, 0, 1.0f, 0.0f},
        {0.02f, 1, 0.6f, 6.0f}, {0.26f, 5, 1.0f, 0.0f},    {0.10f, 5, 0.6f, 6.0f},
    };
    for (const Case& c : first) {
        const R::EntryPose pose = R::FirstEntryPose(c.elapsed, c.index);
        EXPECT_NEAR(pose.opacity, c.opacity, 1e-4f) << c.elapsed << " card " << c.index;
        EXPECT_NEAR(pose.shift, c.shift, 1e-4f) << c.elapsed << " card " << c.index;
    }
    EXPECT_NEAR(R::GridEntryPose(0.0f).shift, 5.0f, 1e-4f);
    EXPECT_NEAR(R::GridEntryPose(0.07f).opacity, 0.95f, 1e-4f);
    EXPECT_NEAR(R::GridEntryPose(0.2f).opacity, 1.0f, 1e-4f);
    // The first entry ends at 0.28 s, slightly after its last card has settled at 0.26 s; the
    // grid's ends at 0.14 s.
    EXPECT_FALSE(R::EntryEnded(true, 0.27f));
    EXPECT_TRUE(R::EntryEnded(true, 0.28f));
    EXPECT_TRUE(R::EntryEnded(false, 0.14f));
    EXPECT_NEAR(R::EaseOut(0.5f), 0.875f, 1e-6f);
    // Exact equality holds here because the input is clamped to 0 or 1 before the cube is taken.
    EXPECT_EQ(R::EaseOut(-1.0f), 0.0f);
    EXPECT_EQ(R::EaseOut(2.0f), 1.0f);
}

}  // namespace
}  // namespace HN::UI::Screens
