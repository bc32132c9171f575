/*
 * Checks the catalogue's tables, their join with a player profile, and the palette's handling of
 * unknown rarities. Profiles are built by feeding a JSON payload through UserData, so the join is
 * tested on the state that the real parsing leaves behind. Several expectations name rows by index
 * or by exact count, so adding, removing or reordering catalogue rows means updating them here
 * too.
 */
#include "ui/screens/collection/CollectionCatalog.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "profile/UserData.h"
#include "ui/screens/collection/CardRarityPalette.h"

namespace HN::UI::Screens {
namespace {

using Hobnook::Save::UserData;

// The six cards that no achievement rewards. "black_hole_bin" has art of its own like these, but
// is missing because "zero_waste_hero" unlocks it.
const std::set<std::string> FreeCards = {"careful_cook",  "careful_cook2", "careful_cook3",
                                         "burger_bonus", "burger_bonus2", "burger_bonus3"};

// A profile as the achievements reply leaves it.
std::shared_ptr<UserData> ProfileWith(const nlohmann::ordered_json& payload) {
    // The three constructor values are fillers; the tests depend only on the payload.
    auto user = std::make_shared<UserData>("u-1", "Cook", "Male");
    user->ApplyAchievementsPayload(&payload);
    return user;
}

// Uses a null profile as the baseline. Sizes are asserted first, so that a changed table stops the
// test before the lookups with at().
TEST(CollectionCatalog, WithoutAUserEveryAchievementIsLockedAndOnlyTheSixFreeCardsAreOwned) {
    const auto achievements = CollectionCatalog::CreateAchievements();
    const auto cards = CollectionCatalog::CreateCards();
    ASSERT_EQ(achievements.size(), 12u);
    ASSERT_EQ(cards.size(), 18u);
    const auto progress = CollectionCatalog::BuildProgressMap(achievements, nullptr);
    ASSERT_EQ(progress.size(), 12u);
    for (const auto& [id, entry] : progress) {
        EXPECT_FALSE(entry.IsUnlocked) << id;
        EXPECT_EQ(entry.CurrentValue, 0.0f) << id;
    }
    // Targets come from the catalogue and not from the profile, so they are present without a
    // user, including the target of 0.
    EXPECT_EQ(progress.at("zero_waste_hero").TargetValue, 5.0f);
    EXPECT_EQ(progress.at("untouchable").TargetValue, 0.0f);
    EXPECT_EQ(CollectionCatalog::BuildOwnedCardIds(cards, achievements, nullptr), FreeCards);
}

// Each case sets only the statistic or unlock it needs and then reads a single achievement, so a
// failure points at one rule.
TEST(CollectionCatalog, ProgressFollowsTheStatisticButOnlyTheServerUnlocks) {
    struct Case {
        const char* name;
        nlohmann::ordered_json payload;
        const char* id;
        float current;
        float target;
        bool unlocked;
    };
    // The cases cover the value inside the range, above it, below it, overridden by an unlock, and
    // with no range at all. In the unlock case the statistic is 1 of 5, yet 5 is expected, which
    // shows that the unlock decides and not the number.
    const Case cases[] = {
        {"part way", {{"achievement_stats", {{"delivery", 7}}}}, "multitasking_master", 7.0f, 50.0f, false},
        {"above the target shows the target, still locked",
         {{"achievement_stats", {{"delivery", 80}}}}, "multitasking_master", 50.0f, 50.0f, false},
        {"a negative statistic shows as 0", {{"achievement_stats", {{"delivery", -3}}}}, "multitasking_master", 0.0f,
         50.0f, false},
        {"unlocked by the server shows the target whatever the statistic",
         {{"unlocked_achievements", {"zero_waste_hero"}}, {"achievement_stats", {{"trash", 1}}}}, "zero_waste_hero",
         5.0f, 5.0f, true},
        {"a target of 0 stays 0 of 0", {{"achievement_stats", {{"player_collisions", 4}}}}, "untouchable", 0.0f, 0.0f,
         false},
    };
    const auto achievements = CollectionCatalog::CreateAchievements();
    for (const Case& c : cases) {
        const auto user = ProfileWith(c.payload);
        // The entry is copied out because the map is a temporary that ends with this statement; a
        // reference into it would dangle.
        const AchievementProgressInfo entry = CollectionCatalog::BuildProgressMap(achievements, user.get()).at(c.id);
        EXPECT_EQ(entry.CurrentValue, c.current) << c.name;
        EXPECT_EQ(entry.TargetValue, c.target) << c.name;
        EXPECT_EQ(entry.IsUnlocked, c.unlocked) << c.name;
    }
}

TEST(CollectionCatalog, ACardTheServerUnlockedIsOwnedWhateverItsAchievement) {
    const auto user = ProfileWith({{"unlocked_kelvo_cards", {"black_hole_bin"}}});
    const auto achievements = CollectionCatalog::CreateAchievements();
    const auto cards = CollectionCatalog::CreateCards();
    // Confirms that the achievement is still locked, so the ownership checked below can only come
    // from the profile's card list.
    EXPECT_FALSE(CollectionCatalog::BuildProgressMap(achievements, user.get()).at("zero_waste_hero").IsUnlocked);
    std::set<std::string> expected = FreeCards;
    expected.insert("black_hole_bin");
    EXPECT_EQ(CollectionCatalog::BuildOwnedCardIds(cards, achievements, user.get()), expected);
}

// Adds two rows to the twelve: one with no id, which is skipped, and one that repeats an existing
// id, which replaces the earlier entry.
TEST(CollectionCatalog, RowsWithoutAnIdAreSkippedAndALaterDuplicateWins) {
    std::vector<AchievementInfo> achievements = CollectionCatalog::CreateAchievements();
    achievements.push_back(CollectionCatalog::Ach("", "Nameless", AchievementCategory::Rare,
                                                  AchievementDifficulty::Easy, "x", "", "", "", 1.0f));
    achievements.push_back(CollectionCatalog::Ach("zero_waste_hero", "Again", AchievementCategory::Rare,
                                                  AchievementDifficulty::Easy, "x", "", "", "trash", 9.0f));
    const auto progress = CollectionCatalog::BuildProgressMap(achievements, nullptr);
    // Fourteen rows go in; minus the nameless one and the repeated one, twelve entries remain.
    EXPECT_EQ(progress.size(), 12u);
    // The first row's target was 5, so 9 proves that the later row replaced it.
    EXPECT_EQ(progress.at("zero_waste_hero").TargetValue, 9.0f);
}

TEST(CollectionCatalog, GeneratedCardsBorrowTheArtOfTheFirstSevenInTurnAndEachCallBuildsNewRows) {
    const auto first = CollectionCatalog::CreateCards();
    const auto second = CollectionCatalog::CreateCards();
    ASSERT_EQ(first.size(), second.size());
    // Both vectors are alive here, so different addresses mean separate storage and not a shared
    // table.
    EXPECT_NE(&first[0], &second[0]);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].CardId, second[i].CardId);
        EXPECT_EQ(first[i].IconPath, second[i].IconPath);
        // rfind with position 0 can match only at the start, so a result of 0 means the path
        // begins with the directory.
        EXPECT_EQ(first[i].IconPath.rfind(CollectionCatalog::CardIconDir, 0), 0u) << first[i].CardId;
    }
    struct Case {
        std::size_t row;
        const char* id;
        std::size_t artOf;
        int stars;
    };
    // A generated row's table index is its row minus 7. Row 14 has index 7, so its art is from row
    // 7 % 7 = 0 and its stars are 7 % 3 + 1 = 2; row 17 has index 10, giving art 3 and 2 stars.
    // Row 13 is the last before the art starts over.
    for (const Case& c : {Case{7, "ghost_chef_ii", 0, 1}, Case{9, "chef_s_chorus", 2, 3}, Case{13, "big_heart_ii", 6, 1},
                          Case{14, "big_heart_iii", 0, 2}, Case{17, "life_insurance_ii", 3, 2}}) {
        EXPECT_EQ(first[c.row].CardId, c.id);
        EXPECT_EQ(first[c.row].IconPath, first[c.artOf].IconPath) << c.id;
        EXPECT_EQ(first[c.row].StarLevel, c.stars) << c.id;
        EXPECT_TRUE(first[c.row].Description.empty()) << c.id;
    }
    // Every achievement rewards exactly one of the twelve cards after the six free ones.
    std::set<std::string> rewards;
    for (const AchievementInfo& achievement : CollectionCatalog::CreateAchievements()) {
        rewards.insert(achievement.UnlockCardId);
        EXPECT_EQ(achievement.IconPath.rfind(CollectionCatalog::AchIconDir, 0), 0u) << achievement.Id;
    }
    std::set<std::string> lastTwelve;
    // Starts at 6, not 7, because the seventh card is a reward as well even though it is written
    // out in full.
    for (std::size_t i = 6; i < first.size(); ++i) {
        lastTwelve.insert(first[i].CardId);
    }
    // Comparing sets checks both directions: a reward id that matches no card fails, and so does a
    // locked card that no achievement can unlock.
    EXPECT_EQ(rewards, lastTwelve);
}

// Covers values below the first rarity and above the last, next to regular ones, for the colours
// as well as the name.
TEST(CardRarityPalette, ARarityOutsideTheTableIsReadAsTheNearestEnd) {
    struct Case {
        int rarity;
        CardRarityPalette::Color frame;
        const char* name;
    };
    // Out-of-range values repeat the expectation of their neighbour: -1 matches 0, and 7 matches
    // 3.
    const Case cases[] = {
        {-1, {0.7f, 0.7f, 0.7f, 1.0f}, "Common"},    {0, {0.7f, 0.7f, 0.7f, 1.0f}, "Common"},
        {2, {0.3f, 0.5f, 1.0f, 1.0f}, "Rare"},       {3, {1.0f, 0.7f, 0.2f, 1.0f}, "Legendary"},
        {7, {1.0f, 0.7f, 0.2f, 1.0f}, "Legendary"},
    };
    for (const Case& c : cases) {
        const auto rarity = static_cast<CardRarity>(c.rarity);
        const CardRarityPalette::Color frame = CardRarityPalette::FrameColor(rarity);
        EXPECT_EQ(frame.r, c.frame.r) << c.rarity;
        EXPECT_EQ(frame.g, c.frame.g) << c.rarity;
        EXPECT_EQ(frame.b, c.frame.b) << c.rarity;
        EXPECT_STREQ(CardRarityPalette::RarityName(rarity), c.name);
    }
    // The text colours are a separate lookup from the frame colours, so the lower bound is checked
    // for them too.
    EXPECT_EQ(CardRarityPalette::TextColor(static_cast<CardRarity>(-5)).r, 0.85f);
}

}  // namespace
}  // namespace HN::UI::Screens
