/*
 * Checks layout results against rects worked out by hand. Most tests build a small tree from
 * inline style strings, run FlexLayout directly on the root with a fixed size, and compare world
 * bounds. The geometry event test goes through a Panel instead, because events are raised by
 * Panel::Layout and not by FlexLayout. The last test covers only the screen scale arithmetic and
 * needs no elements.
 */
#include "platform/ui/document/FlexLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/document/Element.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/PanelScaleMath.h"
#include "platform/ui/document/StyleParser.h"

namespace Platform::UI::Document {
namespace {

using Engine::Rect;

// A style string that does not parse is reported with EXPECT, since ASSERT cannot be used in a
// function that returns a value; the child is returned either way and the test goes on.
Element* AddStyled(Element& parent, const char* name, const char* style) {
    Element* child = parent.AddNew<Element>();
    child->SetName(name);
    EXPECT_FALSE(StyleParser::ApplyInline(child->GetStyle(), style).has_value()) << style;
    return child;
}

// Compares the world bound, which includes translate and scale, so the expected rects of moved or
// scaled elements differ from their layout rects.
void ExpectRect(const Element& element, const Rect& expected) {
    const Rect& r = element.WorldBound();
    EXPECT_NEAR(r.x, expected.x, 1e-3f) << element.Name();
    EXPECT_NEAR(r.y, expected.y, 1e-3f) << element.Name();
    EXPECT_NEAR(r.width, expected.width, 1e-3f) << element.Name();
    EXPECT_NEAR(r.height, expected.height, 1e-3f) << element.Name();
}

TEST(FlexLayout, ColumnStacksChildrenInsidePaddingAndMargins) {
    Element root;
    ASSERT_FALSE(StyleParser::ApplyInline(root.GetStyle(), "padding: 10px").has_value());
    Element* a = AddStyled(root, "A", "height: 50px");
    Element* b = AddStyled(root, "B", "height: 20%; margin: 5px");
    Element* c = AddStyled(root, "C", "height: 30px; width: 100px");
    Element* hidden = AddStyled(root, "Hidden", "height: 500px; display: none");

    FlexLayout::Run(root, {400.0f, 300.0f});

    ExpectRect(*a, {10.0f, 10.0f, 380.0f, 50.0f});
    // B starts at 10 padding + 50 for A + 5 margin = 65, and is 380 - 2 * 5 = 370 wide. C follows
    // at 65 + 56 + 5 = 126.
    ExpectRect(*b, {15.0f, 65.0f, 370.0f, 56.0f});  // 20% of the 280px content height
    ExpectRect(*c, {10.0f, 126.0f, 100.0f, 30.0f});
    // An undisplayed child gets no rect and takes no room: its 500px would have overflowed the
    // 280px column.
    EXPECT_FALSE(hidden->HasLayout());
}

TEST(FlexLayout, RowGrowsShrinksJustifiesAndAligns) {
    struct Case {
        const char* container;
        const char* first;
        const char* second;
        Rect firstRect;
        Rect secondRect;
    };
    // Growing: the free 200px splits 1:3, giving 100 + 50 and 100 + 150. Shrinking: 600px in 400px
    // is 200px too much, and the first child takes all of it because the second has flex-shrink 0.
    // Centring: half of the free 200px goes in front, and the heights sit at (100 - 20) / 2 = 40
    // and (100 - 40) / 2 = 30. The last case is a column, so its free 70px goes above both
    // children.
    const Case cases[] = {
        {"flex-direction: row",
         "width: 100px; flex-grow: 1",
         "width: 100px; flex-grow: 3",
         {0, 0, 150, 100},
         {150, 0, 250, 100}},
        {"flex-direction: row",
         "width: 300px",
         "width: 300px; flex-shrink: 0",
         {0, 0, 100, 100},
         {100, 0, 300, 100}},
        {"flex-direction: row; justify-content: center; align-items: center",
         "width: 100px; height: 20px",
         "width: 100px; height: 40px",
         {100, 40, 100, 20},
         {200, 30, 100, 40}},
        {"flex-direction: row; justify-content: space-between; align-items: flex-end",
         "width: 50px; height: 10px",
         "width: 50px; height: 10px",
         {0, 90, 50, 10},
         {350, 90, 50, 10}},
        {"justify-content: flex-end", "height: 10px", "height: 20px", {0, 70, 400, 10}, {0, 80, 400, 20}},
    };
    for (const Case& c : cases) {
        Element root;
        ASSERT_FALSE(StyleParser::ApplyInline(root.GetStyle(), c.container).has_value());
        Element* first = AddStyled(root, "First", c.first);
        Element* second = AddStyled(root, "Second", c.second);
        FlexLayout::Run(root, {400.0f, 100.0f});
        // Names the failing case, as ExpectRect alone prints only First or Second.
        SCOPED_TRACE(c.container);
        ExpectRect(*first, c.firstRect);
        ExpectRect(*second, c.secondRect);
    }
}

TEST(FlexLayout, AbsoluteChildrenSitByTheirOffsetsAndTranslateMovesSubtrees) {
    Element root;
    Element* stretched =
        AddStyled(root, "Stretched", "position: absolute; left: 10%; right: 20px; top: 5px; height: 30px");
    Element* corner =
        AddStyled(root, "Corner", "position: absolute; right: 0; bottom: 0; width: 40px; height: 40px");
    Element* moved = AddStyled(root, "Moved", "height: 50px; translate: 7px 3px");
    Element* inner = AddStyled(*moved, "Inner", "height: 10px; scale: 2");

    FlexLayout::Run(root, {200.0f, 100.0f});

    // Left is 10% of 200 = 20, and with no width given the two offsets set it: 200 - 20 - 20 =
    // 160.
    ExpectRect(*stretched, {20.0f, 5.0f, 160.0f, 30.0f});
    ExpectRect(*corner, {160.0f, 60.0f, 40.0f, 40.0f});
    // Moved would start at the top of the column, as the two absolute children before it take no
    // room there.
    ExpectRect(*moved, {7.0f, 3.0f, 200.0f, 50.0f});
    EXPECT_FLOAT_EQ(moved->LayoutRect().x, 0.0f);        // layout itself is not moved
    // Inner is first placed at (7, 3), 200 by 10, with its centre at (107, 8). Doubled to 400 by
    // 20 around that point it starts at (107 - 200, 8 - 10).
    ExpectRect(*inner, {-93.0f, -2.0f, 400.0f, 20.0f});  // scaled about its centre
}

TEST(FlexLayout, AutoSizesFollowContent) {
    Element root;
    // Without flex-start the children would stretch across the 500px root and hide their content
    // widths.
    ASSERT_FALSE(StyleParser::ApplyInline(root.GetStyle(), "align-items: flex-start").has_value());
    Element* box = AddStyled(root, "Box", "padding: 4px; flex-direction: row");
    AddStyled(*box, "L", "width: 30px; height: 10px");
    AddStyled(*box, "R", "width: 20px; height: 25px; margin-left: 5px");
    auto* label = root.AddNew<Label>();
    label->SetText("Twelve chars");
    label->GetStyle().fontSize = 10.0f;

    FlexLayout::Run(root, {500.0f, 500.0f});

    // Width is 30 + 5 + 20 plus 8 of padding; height is the taller child, 25, plus 8.
    ExpectRect(*box, {0.0f, 0.0f, 63.0f, 33.0f});
    EXPECT_FLOAT_EQ(label->ResolvedWidth(), 60.0f);
    EXPECT_FLOAT_EQ(label->ResolvedHeight(), 12.0f);
}

TEST(FlexLayout, ResolvedSizeIsNaNUntilLaidOutAndChangesRaiseGeometryEvents) {
    Panel panel;
    panel.SetScreenSize({300.0f, 200.0f});
    Element* box = AddStyled(panel.Root(), "Box", "height: 40px");
    EXPECT_TRUE(std::isnan(box->ResolvedHeight()));

    int changes = 0;
    Rect lastNew;
    panel.Root().RegisterCallback(EventType::GeometryChanged, [&](Event& e) {
        // The callback sits on the root, which events for other elements also pass through, so
        // only those aimed at the box are counted.
        if (e.target == box) {
            ++changes;
            lastNew = e.newRect;
        }
    });
    panel.Layout();
    panel.Layout();  // nothing changed: no event
    EXPECT_EQ(changes, 1);
    box->GetStyle().height = Length::Px(60.0f);
    panel.Layout();
    EXPECT_EQ(changes, 2);
    EXPECT_FLOAT_EQ(lastNew.height, 60.0f);
    EXPECT_FLOAT_EQ(box->ResolvedHeight(), 60.0f);
}

TEST(PanelScaleMath, ScaleFollowsTheScreenAsSettingsAsk) {
    struct Case {
        PanelScaleMode mode;
        ScreenMatchMode match;
        float matchValue;
        Engine::Vector2 screen;
        float scale;
    };
    // The expectations fit a reference of 1500 by 700: 3000 by 700 gives ratios 2 and 1, of which
    // Expand takes the smaller and Shrink the larger. A match of 0.5 on ratios 4 and 1 gives 2,
    // the geometric mean and not 2.5. An empty screen gives 1, which keeps divisions by the scale
    // finite.
    const Case cases[] = {
        {PanelScaleMode::ConstantPixelSize, ScreenMatchMode::Expand, 0.0f, {3000, 1400}, 1.0f},
        {PanelScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {3000, 1400}, 2.0f},
        {PanelScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {3000, 700}, 1.0f},
        {PanelScaleMode::ScaleWithScreenSize, ScreenMatchMode::Shrink, 0.0f, {3000, 700}, 2.0f},
        {PanelScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.0f, {3000, 700}, 2.0f},
        {PanelScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 1.0f, {3000, 700}, 1.0f},
        {PanelScaleMode::ScaleWithScreenSize, ScreenMatchMode::MatchWidthOrHeight, 0.5f, {6000, 700}, 2.0f},
        {PanelScaleMode::ScaleWithScreenSize, ScreenMatchMode::Expand, 0.0f, {0, 0}, 1.0f},
    };
    for (const Case& c : cases) {
        PanelSettings settings;
        settings.scaleMode = c.mode;
        settings.screenMatchMode = c.match;
        settings.match = c.matchValue;
        EXPECT_NEAR(PanelScaleMath::ScaleFactor(settings, c.screen), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.matchValue;
    }
}

}  // namespace
}  // namespace Platform::UI::Document
