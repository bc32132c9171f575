/*
 * Checks the rect math end to end: layout values go in, and world corners, sizes, local points and
 * the safe area come out. The canvas tests set the screen size, run UpdateLayout so the root rect
 * takes its size, and then place rects under it. The screen size is shared static state, which is
 * why the test without the fixture resets it at both ends.
 */
#include "platform/ui/canvas/RectTransform.h"

#include <cmath>

#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/RectTransformUtility.h"

namespace Platform::UI::Canvas {
namespace {

using Engine::Vector2;

using RectTransformTest = CanvasTestScene;

TEST_F(RectTransformTest, AnchoredAndStretchedRectsInAScaledCanvas) {
    Screen::Set(3000.0f, 1400.0f);  // twice the reference: scale 2
    Canvas& canvas = MakeCanvas("Canvas", 0, true);
    canvas.UpdateLayout();
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_EQ(RectOf(canvas).Size(), Vector2(1500.0f, 700.0f));

    // Layout values are in canvas units, expected corners in screen pixels, at scale 2.
    struct Case {
        const char* name;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 pivot;
        Vector2 anchoredPosition;
        Vector2 sizeDelta;
        Vector2 screenBottomLeft;
        Vector2 screenTopRight;
    };
    // The top right case, worked through: the pivot lies 5 units inside the corner at (1495, 695),
    // so the 100 by 50 rect starts at (1395, 645). Doubled, that is (2790, 1290) to (2990, 1390).
    const Case cases[] = {
        // Stretched with insets left 10, bottom 20, right 30, top 40 (offsetMin (10, 20), offsetMax (-30,
        // -40)).
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -10}, {-40, -60}, {20, 40}, {2940, 1320}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {2790, 1290}, {2990, 1390}},
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {1400, 600}, {1600, 800}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-100, 50}, {100, 20}, {2900, 120}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = RectTransform::Create(c.name, &RectOf(canvas));
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);
        // No layout pass is needed after the setters, as this call places the parent chain itself.
        const auto corners = rect.GetWorldCorners();
        EXPECT_NEAR(corners[0].x, c.screenBottomLeft.x, 1e-2f) << c.name;
        EXPECT_NEAR(corners[0].y, c.screenBottomLeft.y, 1e-2f) << c.name;
        EXPECT_NEAR(corners[2].x, c.screenTopRight.x, 1e-2f) << c.name;
        EXPECT_NEAR(corners[2].y, c.screenTopRight.y, 1e-2f) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsAndStretchAgreeWithPositionAndSize) {
    Canvas& canvas = MakeCanvas("Canvas");
    canvas.UpdateLayout();
    RectTransform& rect = RectTransform::Create("Panel", &RectOf(canvas));
    rect.Stretch(10.0f, 20.0f, 30.0f, 40.0f);
    EXPECT_EQ(rect.OffsetMin(), Vector2(10.0f, 20.0f));
    EXPECT_EQ(rect.OffsetMax(), Vector2(-30.0f, -40.0f));
    // 1500 - 10 - 30 wide and 700 - 20 - 40 high; the centre pivot then puts the left edge at
    // -730.
    EXPECT_EQ(rect.Size(), Vector2(1460.0f, 640.0f));
    const Engine::Rect local = rect.GetRect();
    EXPECT_FLOAT_EQ(local.x, -730.0f);
    EXPECT_FLOAT_EQ(local.height, 640.0f);

    // Resizing the screen re-lays the stretched rect out.
    Screen::Set(1000.0f, 500.0f);
    // Hands the new screen size to the root; the same insets then leave 1000 - 40 by 500 - 60.
    canvas.UpdateLayout();
    EXPECT_EQ(rect.Size(), Vector2(960.0f, 440.0f));

    // The finite 5 is dropped along with the NaN, so the height stays 440 as well.
    rect.SetSizeDelta({NAN, 5.0f});  // refused: not finite
    EXPECT_EQ(rect.Size(), Vector2(960.0f, 440.0f));
}

TEST_F(RectTransformTest, ScreenPointsConvertToLocalPoints) {
    Screen::Set(3000.0f, 1400.0f);
    Canvas& canvas = MakeCanvas("Canvas", 0, true);
    canvas.UpdateLayout();
    RectTransform& box = Place(RectOf(canvas), "Box", 100.0f, 100.0f, 200.0f, 100.0f);
    box.SetPivot({0.5f, 0.5f});
    box.SetAnchoredPosition({200.0f, 150.0f});  // centre at canvas (200, 150), screen (400, 300)

    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    // The offset from the centre is halved by the scale: (200 - 400) / 2 = -100. The second point
    // is exactly the bottom left corner and counts as inside; the third gives 105, past the right
    // edge at 100.
    const Case cases[] = {
        {{400, 300}, {0, 0}, true},
        {{200, 200}, {-100, -50}, true},
        {{610, 300}, {105, 0}, false},
    };
    for (const Case& c : cases) {
        const std::optional<Vector2> local =
            RectTransformUtility::ScreenPointToLocalPointInRectangle(box, c.screen);
        ASSERT_TRUE(local.has_value());
        EXPECT_NEAR(local->x, c.local.x, 1e-3f) << c.screen.x;
        EXPECT_NEAR(local->y, c.local.y, 1e-3f) << c.screen.x;
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(box, c.screen), c.inside) << c.screen.x;
    }
    box.GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {400, 300}).has_value());
}

TEST(Screen, SafeAreaIsClippedToTheScreen) {
    Screen::Reset();
    EXPECT_EQ(Screen::SafeArea(), Engine::Rect(0, 0, 1500, 700));
    Screen::Set(1000.0f, 500.0f);
    // Edges are clipped, not the size: y runs from -10 to 470 and becomes 0 to 470, while the
    // right edge at 2040 stops at 1000, leaving a width of 960.
    Screen::SetSafeArea({40.0f, -10.0f, 2000.0f, 480.0f});
    EXPECT_EQ(Screen::SafeArea(), Engine::Rect(40, 0, 960, 470));
    Screen::Set(0.0f, NAN);
    EXPECT_EQ(Screen::Size(), Vector2(1.0f, 1.0f));
    Screen::Reset();
}

}  // namespace
}  // namespace Platform::UI::Canvas
