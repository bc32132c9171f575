/*
 * Builds small canvases, runs layout passes and compares the resulting rects with boxes worked out
 * by hand. The tests cover a column, a row with surplus and with shortage, a grid of fixed columns
 * and a list that fits its content. Groups and elements are set up first, because the positions
 * under test are written by UpdateLayout. Later changes to sizes or children need another pass
 * before they are checked.
 */
#include "platform/ui/canvas/LayoutGroup.h"

#include <string>
#include <vector>

#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/ContentSizeFitter.h"
#include "platform/ui/canvas/GridLayoutGroup.h"
#include "platform/ui/canvas/HorizontalLayoutGroup.h"
#include "platform/ui/canvas/LayoutElement.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/canvas/VerticalLayoutGroup.h"

namespace Platform::UI::Canvas {
namespace {

using Engine::Rect;

// Edges in world coordinates with y growing upward, so top is the larger value; the initialisers
// in the tests rely on this field order.
struct Box {
    float left;
    float bottom;
    float right;
    float top;
};

// Corner 0 is the lower left and corner 2 the upper right. The tolerance covers expected values
// rounded to three decimals, such as 376.667.
void ExpectBox(RectTransform& rect, const Box& box, const std::string& label) {
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, box.left, 1e-2f) << label;
    EXPECT_NEAR(corners[0].y, box.bottom, 1e-2f) << label;
    EXPECT_NEAR(corners[2].x, box.right, 1e-2f) << label;
    EXPECT_NEAR(corners[2].y, box.top, 1e-2f) << label;
}

using LayoutGroupTest = CanvasTestScene;

// Controlled rows need 20 + 180 + 10 = 210 of the 400. Without expansion they keep their preferred
// heights from y 490 down; with it the spare 190 is split in three, so the first row is 50 +
// 63.333 = 113.333 high. Free rows need 20 + 90 + 10 = 120, so at the lower right the first starts
// 10 + 280 = 290 below the top, at y 210.
TEST_F(LayoutGroupTest, VerticalLayoutPositionsThreeChildren) {
    struct Case {
        const char* name;
        bool control;
        bool expandHeight;
        ChildAlignment alignment;
        Box boxes[3];
    };
    // The container spans x 100..300 and y 100..500; padding 10, spacing 5;
    // preferred heights 50, 60, 70; uncontrolled children are 40x30.
    const Case cases[] = {
        {"controlled",
         true,
         false,
         ChildAlignment::UpperLeft,
         {{110, 440, 290, 490}, {110, 375, 290, 435}, {110, 300, 290, 370}}},
        {"controlled and expanded",
         true,
         true,
         ChildAlignment::UpperLeft,
         {{110, 376.667f, 290, 490}, {110, 248.333f, 290, 371.667f}, {110, 110, 290, 243.333f}}},
        {"free, centred at the top",
         false,
         false,
         ChildAlignment::UpperCenter,
         {{180, 460, 220, 490}, {180, 425, 220, 455}, {180, 390, 220, 420}}},
        {"free, bottom right",
         false,
         false,
         ChildAlignment::LowerRight,
         {{250, 180, 290, 210}, {250, 145, 290, 175}, {250, 110, 290, 140}}},
    };
    for (const Case& c : cases) {
        Canvas& canvas = MakeCanvas(std::string("Canvas ") + c.name);
        RectTransform& container = Place(RectOf(canvas), "List", 100.0f, 100.0f, 200.0f, 400.0f);
        auto* group = container.GetGameObject().AddComponent<VerticalLayoutGroup>();
        group->padding = {10.0f, 10.0f, 10.0f, 10.0f};
        group->spacing = 5.0f;
        group->childAlignment = c.alignment;
        group->childControlWidth = c.control;
        group->childControlHeight = c.control;
        // The rows set no preferred width, so controlled rows get their width from this expansion:
        // it makes them flexible and they fill 200 - 20 = 180.
        group->childForceExpandWidth = c.control;
        group->childForceExpandHeight = c.expandHeight;
        std::vector<RectTransform*> children;
        const float heights[] = {50.0f, 60.0f, 70.0f};
        for (float height : heights) {
            RectTransform& child = RectTransform::Create("Row", &container);
            child.SetSizeDelta({40.0f, 30.0f});
            // Read only when the group controls height. In the free cases the 30 from the size
            // delta counts instead.
            child.GetGameObject().AddComponent<LayoutElement>()->preferredHeight = height;
            children.push_back(&child);
        }
        // An inactive child and one ignoring layout take no place.
        RectTransform::Create("Hidden", &container).GetGameObject().SetActive(false);
        RectTransform& ignored = RectTransform::Create("Badge", &container);
        ignored.GetGameObject().AddComponent<LayoutElement>()->ignoreLayout = true;

        canvas.UpdateLayout();
        for (size_t i = 0; i < children.size(); ++i) {
            ExpectBox(*children[i], c.boxes[i], std::string(c.name) + " child " + std::to_string(i));
        }
        // Leaves no canvas from an earlier case active while the next one runs.
        canvas.GetGameObject().SetActive(false);
    }
}

// Preferred sizes and spacing take 50 + 10 + 50 = 110 of 300. The surplus of 190 over a total
// flexibility of 3 is 63.333 per unit, so A gets 113.333 and B gets 50 + 126.667 = 176.667, ending
// exactly at 300.
TEST_F(LayoutGroupTest, HorizontalLayoutSharesSurplusByFlexibility) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& row = Place(RectOf(canvas), "Row", 0.0f, 0.0f, 300.0f, 100.0f);
    auto* group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    group->spacing = 10.0f;
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    RectTransform& a = RectTransform::Create("A", &row);
    RectTransform& b = RectTransform::Create("B", &row);
    auto* ea = a.GetGameObject().AddComponent<LayoutElement>();
    auto* eb = b.GetGameObject().AddComponent<LayoutElement>();
    ea->preferredWidth = eb->preferredWidth = 50.0f;
    ea->flexibleWidth = 1.0f;
    eb->flexibleWidth = 2.0f;
    canvas.UpdateLayout();
    ExpectBox(a, {0, 0, 113.333f, 100}, "A");
    ExpectBox(b, {123.333f, 0, 300, 100}, "B");

    // Too little room: children shrink from preferred toward min.
    ea->minWidth = eb->minWidth = 20.0f;
    ea->flexibleWidth = eb->flexibleWidth = 0.0f;
    // The row now needs 20 + 10 + 20 = 50 at least and prefers 110. At 70 it is a third of the way
    // between, so each child is 20 + 30 / 3 = 30 wide and the row is full.
    row.SetSizeDelta({70.0f, 100.0f});
    canvas.UpdateLayout();
    EXPECT_NEAR(a.Size().x, 30.0f, 1e-3f);
    EXPECT_NEAR(b.Size().x, 30.0f, 1e-3f);
}

// Five cells in two columns make three rows. Columns step by 50 + 10 and rows by 40 + 5, so cell
// 4, alone in the third row, has its top at 300 - 90 = 210.
TEST_F(LayoutGroupTest, GridFillsRowsOfFixedColumns) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& grid = Place(RectOf(canvas), "Grid", 100.0f, 100.0f, 200.0f, 200.0f);
    auto* group = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    group->cellSize = {50.0f, 40.0f};
    group->spacing = {10.0f, 5.0f};
    group->constraint = GridConstraint::FixedColumnCount;
    group->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&RectTransform::Create("Cell", &grid));
    }
    canvas.UpdateLayout();
    ExpectBox(*cells[0], {100, 260, 150, 300}, "cell 0");
    ExpectBox(*cells[1], {160, 260, 210, 300}, "cell 1");
    ExpectBox(*cells[4], {100, 170, 150, 210}, "cell 4");
    // Two cells and one gap give 100 + 10 = 110 across; three cells and two gaps give 120 + 10 =
    // 130 down.
    EXPECT_FLOAT_EQ(group->CalculateSizes(0).preferred, 110.0f);
    EXPECT_FLOAT_EQ(group->CalculateSizes(1).preferred, 130.0f);
}

TEST_F(LayoutGroupTest, ContentSizeFitterTakesThePreferredSize) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& list = RectTransform::Create("Tickets", &RectOf(canvas));
    list.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    // With anchor and pivot both at the top left, a change of height moves only the bottom edge.
    list.SetPivot({0.0f, 1.0f});
    list.SetAnchoredPosition({0.0f, 0.0f});
    list.SetSizeDelta({200.0f, 10.0f});
    auto* group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group->padding = {10.0f, 10.0f, 10.0f, 10.0f};
    group->spacing = 5.0f;
    group->childControlHeight = true;
    group->childControlWidth = true;
    // Heights come from the text alone, so the fitted height is the plain sum of lines, spacing
    // and padding.
    group->childForceExpandHeight = false;
    list.GetGameObject().AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    for (int i = 0; i < 2; ++i) {
        RectTransform& line = RectTransform::Create("Line", &list);
        auto* text = line.GetGameObject().AddComponent<Text>();
        text->text = i == 0 ? "Tomato soup" : "Two\nlines";
        text->fontSize = 20.0f;
    }
    canvas.UpdateLayout();
    // 10 + 24 + 5 + 48 + 10
    EXPECT_FLOAT_EQ(list.Size().y, 97.0f);
    // The top stays at 700 and the bottom lands at 700 - 97 = 603; the width keeps its 200.
    ExpectBox(list, {0, 603, 200, 700}, "list hangs from the top");
    // Removing a ticket reflows at the next pass.
    Engine::Object::DestroyImmediate(&list.ChildRects()[0]->GetGameObject());
    canvas.UpdateLayout();
    // Only the two-line row remains, and its gap went with the other: 10 + 48 + 10 = 68.
    EXPECT_FLOAT_EQ(list.Size().y, 68.0f);
}

}  // namespace
}  // namespace Platform::UI::Canvas
