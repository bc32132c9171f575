/*
 * Checks the list rules in two ways. Filters and sort orders run on the catalog that
 * CollectionCatalog creates and are compared by row counts, names and ids, so a change to the
 * catalog's rows can require new expectations here. Paging, cutting and progress text use small
 * hand-made inputs that sit on or just beyond a boundary.
 */
#include "ui/screens/collection/CollectionListRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/screens/collection/CollectionCatalog.h"

namespace HN::UI::Screens {
namespace {

// Reduces rows to their names in the same order, so one comparison checks the whole order and a
// failure prints readable lists.
std::vector<std::string> Names(const std::vector<AchievementInfo>& rows) {
    std::vector<std::string> names;
    for (const AchievementInfo& row : rows) {
        names.push_back(row.Name);
    }
    return names;
}

std::vector<std::string> Ids(const std::vector<CardInfo>& rows) {
    std::vector<std::string> ids;
    for (const CardInfo& row : rows) {
        ids.push_back(row.CardId);
    }
    return ids;
}

// Each label goes through both filters, including labels that belong to only one of them. "Common"
// finds no achievements because it falls back to the empty miscellaneous group, while "Epic" finds
// the 2 common cards. The rarities add up to the full list: 2 + 5 + 6 + 5 = 18.
TEST(CollectionListRules, FiltersKeepTheirGroupInCatalogOrder) {
    const auto achievements = CollectionCatalog::CreateAchievements();
    const auto cards = CollectionCatalog::CreateCards();
    struct Case {
        const char* filter;
        std::size_t achievements;
        std::size_t cards;
    };
    // Only Legendary (8) and Rare (4) achievements exist; cards run 2 common, 6 uncommon... by rarity.
    const Case cases[] = {{"All", 12, 18},   {"Legendary", 8, 5}, {"Rare", 4, 6},       {"Epic", 0, 2},
                          {"Social", 0, 2},  {"Food Mastery", 0, 2}, {"Misc", 0, 2},   {"Common", 0, 2},
                          {"Uncommon", 0, 5}};
    for (const Case& c : cases) {
        EXPECT_EQ(CollectionListRules::FilterAchievements(achievements, c.filter).size(), c.achievements) << c.filter;
        EXPECT_EQ(CollectionListRules::FilterCards(cards, c.filter).size(), c.cards) << c.filter;
    }
    EXPECT_EQ(Ids(CollectionListRules::FilterCards(cards, "Common")),
              (std::vector<std::string>{"careful_cook", "burger_bonus"}));
}

TEST(CollectionListRules, AchievementsSortUnlockedFirstThenEasierThenCategoryThenName) {
    const auto achievements = CollectionCatalog::CreateAchievements();
    std::vector<AchievementInfo> rows = achievements;
    CollectionListRules::ProgressMap progress = CollectionCatalog::BuildProgressMap(achievements, nullptr);
    // The index operator would add an entry for an unknown id. A mistyped id would therefore
    // unlock nothing, and the expected order below would fail.
    progress["safety_first"].IsUnlocked = true;
    // "Customer Service" comes before "Air Support" although its name sorts later, which shows
    // that category is compared before name.
    CollectionListRules::SortAchievements(rows, progress);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{
                               "Safety First",                                      // unlocked
                               "Customer Service", "Air Support", "Clutch Moment",  // easy: legendary, then rare
                               "Growing Vitality", "Living on the Edge", "Multitasking Master", "Perfect Harmony",
                               "Reliable Server",                                   // medium
                               "Full Vitality", "Untouchable", "Zero Waste Hero"}));  // hard
}

TEST(CollectionListRules, CardsSortOwnedFirstThenCommonerThenName) {
    const auto cards = CollectionCatalog::CreateCards();
    // Keeping a single rarity takes that key out of the comparison, so only ownership and name
    // decide the order.
    std::vector<CardInfo> rows = CollectionListRules::FilterCards(cards, "Rare");
    CollectionListRules::SortCards(rows, {"careful_cook3", "burger_bonus3", "pigeon_post_ii"});
    EXPECT_EQ(Ids(rows), (std::vector<std::string>{"burger_bonus3", "careful_cook3", "pigeon_post_ii",
                                                   "adrenaline_heart_ii", "last_stand", "life_insurance_ii"}));
    std::vector<CardInfo> all = cards;
    // With one owned card in the full list, the owned card leads. The next row is a common card,
    // so rarity decides again among the locked ones.
    CollectionListRules::SortCards(all, {"black_hole_bin"});
    EXPECT_EQ(all.front().CardId, "black_hole_bin");
    EXPECT_EQ(all[1].CardId, "burger_bonus");
}

TEST(CollectionListRules, PagesClampAndAnEmptyListIsOnePage) {
    struct Case {
        int count;
        int size;
        int requested;
        CollectionListRules::PageSlice slice;
    };
    // The expected values are page, total pages, first and end. In the last case the page size 0
    // becomes 1, so five rows make five pages and page 2 holds just the range 2 to 3. Requests of
    // 5 and -4 land on the last and the first page, and 18 rows on a page of 21 end at 18.
    const Case cases[] = {
        {12, 9, 0, {0, 2, 0, 9}},   {12, 9, 1, {1, 2, 9, 12}},  {12, 9, 5, {1, 2, 9, 12}},
        {0, 9, 0, {0, 1, 0, 0}},    {0, 9, 3, {0, 1, 0, 0}},    {18, 21, 0, {0, 1, 0, 18}},
        {12, 9, -4, {0, 2, 0, 9}},  {5, 0, 2, {2, 5, 2, 3}},
    };
    for (const Case& c : cases) {
        const auto slice = CollectionListRules::Slice(c.count, c.size, c.requested);
        EXPECT_EQ(slice.page, c.slice.page) << c.count << "/" << c.size << "@" << c.requested;
        EXPECT_EQ(slice.totalPages, c.slice.totalPages) << c.count << "/" << c.size;
        EXPECT_EQ(slice.first, c.slice.first) << c.count << "/" << c.size << "@" << c.requested;
        EXPECT_EQ(slice.end, c.slice.end) << c.count << "/" << c.size << "@" << c.requested;
    }
}

TEST(CollectionListRules, ADescriptionOver80CharactersIsCutTo77AndAnEllipsis) {
    // 80 is the longest text left whole and 81 the shortest one cut, so an off-by-one in the limit
    // fails one of the two checks.
    const std::string eighty(80, 'a');
    const std::string eightyOne(81, 'b');
    EXPECT_EQ(CollectionListRules::ShortDescription(eighty), eighty);
    EXPECT_EQ(CollectionListRules::ShortDescription(eightyOne), std::string(77, 'b') + "...");
    // Characters, not bytes: 81 two-byte letters keep 77 whole ones.
    std::string accented;
    for (int i = 0; i < 81; ++i) {
        accented += "\xC3\xA9";
    }
    // 77 letters of two bytes each are 154 bytes. A cut by bytes would stop at 77 and split a
    // letter in half.
    EXPECT_EQ(CollectionListRules::ShortDescription(accented), accented.substr(0, 154) + "...");
    EXPECT_EQ(CollectionListRules::ShortDescription(""), "");
}

// Rounding would show 299.99 of 300 as "300/300", a goal that looks reached before it is.
TEST(CollectionListRules, ProgressValuesAreCutTowardZero) {
    EXPECT_EQ(CollectionListRules::ProgressText(7.9f, 50.0f), "7/50");
    EXPECT_EQ(CollectionListRules::ProgressText(0.0f, 0.0f), "0/0");
    EXPECT_EQ(CollectionListRules::ProgressText(299.99f, 300.0f), "299/300");
}

}  // namespace
}  // namespace HN::UI::Screens
