/*
 * Checks the popup rules with worked numbers, calling the static functions directly without a
 * panel or a screen. The first test covers safe-area insets, the second the reveal scale, slice
 * margins and sort order, the third template paths and screen centres. Each also covers a fallback
 * or a limit.
 */
#include "ui/toolkit/ToolkitPopupRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace HN::UI {
namespace {

TEST(ToolkitPopupRulesTest, TheSafeElementKeepsTheCutOutsPlus24) {
    // 100 px cut-out on the left of a 2400 x 1080 screen, root 1556 x 700 units.
    const auto insets = ToolkitPopupRules::SafeInsets(1556.0f, 700.0f, 2400.0f, 1080.0f, {100.0f, 0.0f, 2300.0f, 1080.0f});
    // Stops the test here when there are no insets, because the lines below dereference them.
    ASSERT_TRUE(insets.has_value());
    EXPECT_NEAR(insets->left, 88.83f, 0.01f);
    // The safe area ends at 100 + 2300 = 2400, the screen's edge, so just the margin is left.
    EXPECT_FLOAT_EQ(insets->right, 24.0f);
    EXPECT_FLOAT_EQ(insets->top, 24.0f);
    EXPECT_FLOAT_EQ(insets->bottom, 24.0f);
    EXPECT_FALSE(ToolkitPopupRules::SafeInsets(NAN, 700.0f, 2400.0f, 1080.0f, {}).has_value());
    EXPECT_FALSE(ToolkitPopupRules::SafeInsets(1556.0f, 700.0f, 0.0f, 1080.0f, {}).has_value());
}

TEST(ToolkitPopupRulesTest, RevealSkinAndSortOrder) {
    EXPECT_FLOAT_EQ(ToolkitPopupRules::RevealScale(0.0f, true), 0.8f);
    EXPECT_FLOAT_EQ(ToolkitPopupRules::RevealScale(1.0f, true), 1.0f);
    EXPECT_FLOAT_EQ(ToolkitPopupRules::RevealScale(2.0f, true), 1.0f);
    EXPECT_FLOAT_EQ(ToolkitPopupRules::RevealScale(0.0f, false), 1.0f);
    EXPECT_EQ(ToolkitPopupRules::SkinSliceMargin(60.0f, 40.0f), 16);
    // 0.4 x 200 is 80, so the cap of 20 decides.
    EXPECT_EQ(ToolkitPopupRules::SkinSliceMargin(200.0f, 200.0f), 20);
    EXPECT_EQ(ToolkitPopupRules::SkinSliceMargin(25.0f, 100.0f), 10);
    EXPECT_EQ(ToolkitPopupRules::SkinSliceMargin(31.25f, 100.0f), 12);  // 12.5 -> 12
    // The stack's order wins even though the canvas's is higher.
    EXPECT_EQ(ToolkitPopupRules::DocumentSortOrder(100, 300), 100);
    EXPECT_EQ(ToolkitPopupRules::DocumentSortOrder(std::nullopt, 120), 120);
    EXPECT_EQ(ToolkitPopupRules::DocumentSortOrder(std::nullopt, std::nullopt), 300);
}

TEST(ToolkitPopupRulesTest, TemplatePathsAndScreenCentre) {
    EXPECT_EQ(ToolkitPopupRules::PopupTemplatePath("DailyMissions"), "UI/SocialProgression/DailyMissions");
    EXPECT_EQ(ToolkitPopupRules::PopupTemplatePath("UI/Store/StoreScreen"), "UI/Store/StoreScreen");
    // Row names get the folder even when they contain a slash, unlike popup names.
    EXPECT_EQ(ToolkitPopupRules::RowTemplatePath("UI/PersonRow"), "UI/SocialProgression/UI/PersonRow");
    // A 100 x 50 element at (200, 100) in a 1500 x 700 tree on a 3000 x 1400 screen.
    const Platform::Engine::Vector2 centre =
        ToolkitPopupRules::ScreenCenter({200.0f, 100.0f, 100.0f, 50.0f}, {0.0f, 0.0f, 1500.0f, 700.0f}, {3000.0f, 1400.0f});
    EXPECT_FLOAT_EQ(centre.x, 500.0f);
    // The centre is 125 of 700 units down, which is 250 of 1400 pixels from the top.
    EXPECT_FLOAT_EQ(centre.y, 1400.0f - 250.0f);
    const Platform::Engine::Vector2 none =
        ToolkitPopupRules::ScreenCenter({1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 700.0f}, {3000.0f, 1400.0f});
    // One zero side is enough for the fallback: 3000 / 2.
    EXPECT_FLOAT_EQ(none.x, 1500.0f);
}

}  // namespace
}  // namespace HN::UI
