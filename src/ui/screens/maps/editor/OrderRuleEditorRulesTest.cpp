/*
 * Checks the order-rule decisions as plain function calls, with no scene or popup. The cases sit
 * on the edges: rounding halves, values out of range, a full list and ids that try to leave the
 * icon folder.
 */
#include "ui/screens/maps/editor/OrderRuleEditorRules.h"

#include <gtest/gtest.h>

namespace HN::UI::Screens {
namespace {

TEST(OrderRuleEditorRules, StoredRatesShowAsWholePercents) {
    struct Case {
        float rate;
        int percent;
    };
    // 0.125 and 0.375 land on exact halves and go to the even percent. 0.005 as a float lies just
    // under its decimal value, giving slightly less than 0.5, and shows as 0.
    const Case cases[] = {{0.125f, 12}, {0.375f, 38}, {1.5f, 100}, {-0.2f, 0}, {0.7f, 70}, {0.005f, 0}, {0.5f, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(OrderRuleEditorRules::PercentFromRate(c.rate), c.percent) << c.rate;
    }
}

TEST(OrderRuleEditorRules, PercentsWriteBackAsRatesAndZeroMeansTheDefault) {
    EXPECT_FLOAT_EQ(OrderRuleEditorRules::RateFromPercent(0), 0.5f);
    EXPECT_FLOAT_EQ(OrderRuleEditorRules::RateFromPercent(1), 0.01f);
    EXPECT_FLOAT_EQ(OrderRuleEditorRules::RateFromPercent(100), 1.0f);
    // Percents above 100 are clamped before the division, so no rate above 1 is written.
    EXPECT_FLOAT_EQ(OrderRuleEditorRules::RateFromPercent(250), 1.0f);
}

TEST(OrderRuleEditorRules, RowsAreUniqueIgnoringCaseAndStopAtTheReadersLimit) {
    std::vector<std::string> ids = {"cheese_burger"};
    EXPECT_FALSE(OrderRuleEditorRules::MayAddRow(ids, "Cheese_Burger"));
    EXPECT_FALSE(OrderRuleEditorRules::MayAddRow(ids, ""));
    // One letter more makes a different dish: ids must match in full length, not by prefix.
    EXPECT_TRUE(OrderRuleEditorRules::MayAddRow(ids, "cheese_burgers"));
    ids.clear();
    for (int i = 0; i < OrderRuleEditorRules::MaxRows; ++i) {
        ids.push_back("dish_" + std::to_string(i));
    }
    // A 65th rule would be dropped by the map reader on the next load.
    EXPECT_FALSE(OrderRuleEditorRules::MayAddRow(ids, "one_more"));
}

TEST(OrderRuleEditorRules, ListShowsOneToThreeRows) {
    // Zero rows still take the height of one.
    EXPECT_FLOAT_EQ(OrderRuleEditorRules::ListHeight(0), 136.0f);
    EXPECT_FLOAT_EQ(OrderRuleEditorRules::ListHeight(1), 136.0f);
    EXPECT_FLOAT_EQ(OrderRuleEditorRules::ListHeight(4), 408.0f);
}

TEST(OrderRuleEditorRules, IconIdsFromMapDataStayInsideTheIconFolder) {
    EXPECT_EQ(OrderRuleEditorRules::IconPathFor("cheese_burger"), "Textures/BakedIcons/cheese_burger");
    // Covers both slash kinds, a parent step alone and inside a path, a drive form and a leading
    // tilde. The empty id is refused too, as it would name the folder itself.
    for (const char* id : {"", "../Localization/en", "a/b", "a\\b", "..", "/etc/passwd", "C:\\x", "~root"}) {
        EXPECT_EQ(OrderRuleEditorRules::IconPathFor(id), "") << id;
    }
}

TEST(OrderRuleEditorRules, ClosingWritesOnlyWhenSomethingChanged) {
    using Row = OrderRuleEditorRules::RowValue;
    const std::vector<Row> opening = {{"cheese_burger", 12}, {"pizza", 50}};
    // Same rows and as many rows as document rules: the one combination that skips the write.
    EXPECT_FALSE(OrderRuleEditorRules::ShouldWrite(opening, opening, 2));
    EXPECT_TRUE(OrderRuleEditorRules::ShouldWrite(opening, {{"cheese_burger", 13}, {"pizza", 50}}, 2));
    // Removing a row counts as a change even though the remaining row is untouched.
    EXPECT_TRUE(OrderRuleEditorRules::ShouldWrite(opening, {{"cheese_burger", 12}}, 2));
    // A duplicate or empty id dropped while loading, or the default row shown.
    EXPECT_TRUE(OrderRuleEditorRules::ShouldWrite(opening, opening, 3));
    // The rows are equal here as well; one default row against zero document rules forces the
    // write.
    EXPECT_TRUE(OrderRuleEditorRules::ShouldWrite({{"meat_burger_complete", 70}}, {{"meat_burger_complete", 70}}, 0));

    // Rules keep the order of the rows. 0 percent becomes the default 0.5 and 38 becomes 0.38, so
    // a rate stored as 0.375 would lose its last digit once written.
    const std::vector<OrderRuleEditorRules::Rule> rules = OrderRuleEditorRules::RulesFromRows({{"a", 0}, {"b", 38}});
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_FLOAT_EQ(rules[0].itemRate, 0.5f);
    EXPECT_FLOAT_EQ(rules[1].itemRate, 0.38f);
}

}  // namespace
}  // namespace HN::UI::Screens
