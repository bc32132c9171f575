/*
 * Runs the collection screen rules over small tables: percentage rounding, capped progress, card
 * locks, list and stat cleaning, and the payload check. The cleaning tests feed deliberately messy
 * input and compare whole containers, so order, dropped entries and overwritten values are all
 * covered. Stat lookups run on the cleaned map, the same order in which the two functions fit
 * together.
 */
#include "save/CollectionDisplayPolicy.h"

#include <limits>

#include <gtest/gtest.h>

namespace Hobnook::Save {
namespace {

TEST(CollectionDisplayPolicy, PercentageRoundsHalvesToTheEvenNeighbour) {
    struct Case {
        float current;
        float target;
        int percent;
    };
    // Eighths are exact in binary, so 1, 3, 5 and 7 of 8 are true halves: 12.5, 37.5, 62.5 and
    // 87.5 go to 12, 38, 62 and 88. Plain rounding up would give 13 and 63. The other rows cover
    // ordinary rounding, targets of zero or less, results past either end, and NaN.
    const Case cases[] = {
        {1, 8, 12},  {3, 8, 38},  {5, 8, 62},  {7, 8, 88},
        {1, 3, 33},  {2, 3, 67},  {5, 0, 0},   {5, -2, 0},
        {9, 8, 100}, {8, 8, 100}, {0, 8, 0},   {-1, 8, 0},
        {1, 200, 0}, {1, 400, 0}, {3, 400, 1}, {std::numeric_limits<float>::quiet_NaN(), 8, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CollectionDisplayPolicy::ProgressPercentage(c.current, c.target), c.percent)
            << c.current << " of " << c.target;
    }
}

TEST(CollectionDisplayPolicy, ProgressIsCappedAtTheTargetAndFullOnceUnlocked) {
    struct Case {
        bool unlocked;
        float stat;
        float target;
        float current;
        float resolvedTarget;
    };
    // Stat 50 is capped at target 20, and an unlocked stat of 5 is raised to 20. A negative stat
    // or target becomes 0, and a zero target gives 0 even when unlocked.
    const Case cases[] = {
        {false, 50, 20, 20, 20}, {true, 5, 20, 20, 20}, {false, 5, 20, 5, 20},   {false, -3, 20, 0, 20},
        {false, 5, -1, 0, 0},    {true, 5, 0, 0, 0},    {false, 20, 20, 20, 20},
    };
    for (const Case& c : cases) {
        const auto progress = CollectionDisplayPolicy::ResolveProgress(c.unlocked, c.stat, c.target);
        EXPECT_FLOAT_EQ(progress.CurrentValue, c.current) << "stat " << c.stat << " target " << c.target;
        EXPECT_FLOAT_EQ(progress.ResolvedTarget, c.resolvedTarget)
            << "stat " << c.stat << " target " << c.target;
        EXPECT_EQ(progress.Unlocked, c.unlocked);
    }
}

TEST(CollectionDisplayPolicy, CardsLockedOnlyByANamedAchievement) {
    // The empty entry stands for an achievement that names no card; it must not lock a card whose
    // id is empty.
    const std::vector<std::string> locking = {"", "card_gold", "card_chef"};
    struct Case {
        const char* card;
        bool unlocked;
        bool locked;
        bool owned;
    };
    const Case cases[] = {
        {"card_plain", false, false, true},  // no achievement locks it
        {"card_gold", false, true, false},  {"card_gold", true, true, true},
        {"CARD_GOLD", false, false, true},  // ids compare exactly
        {"", false, false, true},           // an empty id never matches the empty entry
    };
    for (const Case& c : cases) {
        // The lock result feeds the ownership check, so a row tests the two rules together:
        // card_gold is locked in both of its rows but owned only in the one with an unlock.
        const bool locked = CollectionDisplayPolicy::IsCardLockedByAchievement(c.card, locking);
        EXPECT_EQ(locked, c.locked) << c.card;
        EXPECT_EQ(CollectionDisplayPolicy::IsCardOwned(c.unlocked, locked), c.owned) << c.card;
    }
    EXPECT_FALSE(CollectionDisplayPolicy::IsCardLockedByAchievement("card_gold", {}));
}

TEST(CollectionDisplayPolicy, IdListIsTrimmedDeduplicatedAndKeepsFirstOrder) {
    // Padding is removed before comparing, so both spellings of chef collapse into one and the
    // blank entries vanish.
    EXPECT_EQ(CollectionDisplayPolicy::NormalizeIdList({"chef", " chef ", "", "   "}),
              (std::vector<std::string>{"chef"}));
    // The first b fixes its place ahead of a, and A survives beside a because ids are
    // case-sensitive.
    EXPECT_EQ(CollectionDisplayPolicy::NormalizeIdList({" b", "a", "b", "A", "\ta\n"}),
              (std::vector<std::string>{"b", "a", "A"}));
    EXPECT_TRUE(CollectionDisplayPolicy::NormalizeIdList({}).empty());
}

TEST(CollectionDisplayPolicy, StatsAreCleanedAndTheLaterKeyWins) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The padded burgers key lands on the same entry as the plain one and its 9 replaces the 4,
    // while Burgers stays a separate key.
    const auto stats = CollectionDisplayPolicy::NormalizeStats({
        {"burgers", 4},
        {" burgers ", 9},
        {"fires", -2},
        {"  ", 5},
        {"", 5},
        {"nan", nan},
        {"inf", inf},
        {"Burgers", 1},
    });
    const std::map<std::string, float> expected = {
        {"burgers", 9}, {"fires", 0}, {"nan", 0}, {"inf", 0}, {"Burgers", 1}};
    EXPECT_EQ(stats, expected);

    EXPECT_FLOAT_EQ(CollectionDisplayPolicy::GetStat(stats, "burgers"), 9);
    EXPECT_FLOAT_EQ(CollectionDisplayPolicy::GetStat(stats, "missing"), 0);
    // An empty key reads as 0, the same answer as a missing one.
    EXPECT_FLOAT_EQ(CollectionDisplayPolicy::GetStat(stats, ""), 0);
    EXPECT_FLOAT_EQ(CollectionDisplayPolicy::GetStat({}, "burgers"), 0);
}

TEST(CollectionDisplayPolicy, PayloadAppliesWhenAnyPartIsPresent) {
    // Only a reply with none of the three parts is ignored; each part alone is enough.
    EXPECT_FALSE(CollectionDisplayPolicy::ShouldApplyAchievementPayload(false, false, false));
    EXPECT_TRUE(CollectionDisplayPolicy::ShouldApplyAchievementPayload(true, false, false));
    EXPECT_TRUE(CollectionDisplayPolicy::ShouldApplyAchievementPayload(false, true, false));
    EXPECT_TRUE(CollectionDisplayPolicy::ShouldApplyAchievementPayload(false, false, true));
}

}  // namespace
}  // namespace Hobnook::Save
