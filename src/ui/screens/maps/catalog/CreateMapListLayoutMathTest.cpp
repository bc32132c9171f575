#include "ui/screens/maps/catalog/CreateMapListLayoutMath.h"

#include <gtest/gtest.h>

#include <limits>

namespace HN::UI::Screens {
namespace {

using Math = CreateMapListLayoutMath;

TEST(CreateMapListLayoutMathTest, TheListShowsWholeRowsAndNeverOutgrowsTheBody) {
    struct Case {
        float body;
        int rows;
        float listHeight;
    };
    const Case cases[] = {
        {100.0f, 1, 100.0f},  // shorter than one row: one row, cut to the body
        {120.0f, 1, 120.0f},  {259.0f, 1, 120.0f}, {260.0f, 2, 260.0f},
        {420.0f, 3, 400.0f},  // three rows and their two gaps
        {0.0f, 1, 0.0f},      {std::numeric_limits<float>::quiet_NaN(), 1, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Math::VisibleRows(c.body), c.rows) << c.body;
        EXPECT_FLOAT_EQ(Math::ListHeight(c.body), c.listHeight) << c.body;
    }
}

TEST(CreateMapListLayoutMathTest, ThePreviewShrinksWithAShortBodyOnly) {
    EXPECT_FLOAT_EQ(Math::PreviewScale(231.0f), 0.5f);
    EXPECT_FLOAT_EQ(Math::PreviewScale(462.0f), 1.0f);
    EXPECT_FLOAT_EQ(Math::PreviewScale(900.0f), 1.0f);
}

TEST(CreateMapListLayoutMathTest, TheSafeAreaIsPaddedInPanelUnits) {
    // A 2000 x 1000 screen whose safe area leaves 100 px on the left and 50 at the top.
    const Platform::Engine::Rect safe{100.0f, 0.0f, 1900.0f, 950.0f};
    const auto insets = Math::SafeAreaInsets(1500.0f, 700.0f, safe, 2000.0f, 1000.0f);
    ASSERT_TRUE(insets.has_value());
    EXPECT_FLOAT_EQ(insets->left, 75.0f + 24.0f);
    EXPECT_FLOAT_EQ(insets->right, 24.0f);
    EXPECT_FLOAT_EQ(insets->top, 35.0f + 24.0f);
    EXPECT_FLOAT_EQ(insets->bottom, 24.0f);
    EXPECT_FALSE(Math::SafeAreaInsets(0.0f, 700.0f, safe, 2000.0f, 1000.0f).has_value());
}

}  // namespace
}  // namespace HN::UI::Screens
