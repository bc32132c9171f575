/*
 * Pins the clamp and the canvas size behind it with worked sizes. A table feeds the clamp one row
 * per situation, and a second test calls the size calculation directly.
 */
#include "ui/toolkit/PopupShellClamp.h"

#include <gtest/gtest.h>

namespace HN::UI {
namespace {

using Platform::Engine::Vector2;

struct ClampCase {
    const char* what;
    Vector2 panel;
    Vector2 canvas;
    Vector2 reference;
    Vector2 screen;
    float margin;
    Vector2 expected;
};

TEST(PopupShellClampTest, PanelsStayInsideTheVisibleCanvas) {
    // The pixel-sized rect resolves to 1555.6x700, and two margins of 20 leave 1515.6x660. With a
    // margin of 800 the room is 1555.6 - 1600, below zero, so the panel comes back unchanged.
    const ClampCase cases[] = {
        {"fits", {640, 360}, {1555.6f, 700}, {1500, 700}, {2400, 1080}, 20, {640, 360}},
        {"too tall", {800, 700}, {1555.6f, 700}, {1500, 700}, {2400, 1080}, 20, {800, 660}},
        {"rect still in pixels", {2000, 700}, {2400, 1080}, {1500, 700}, {2400, 1080}, 20, {1515.6f, 660}},
        {"no reference, no rect", {800, 700}, {0, 0}, {0, 0}, {2400, 1080}, 20, {800, 700}},
        {"margin larger than the canvas", {800, 700}, {1555.6f, 700}, {1500, 700}, {2400, 1080}, 800, {800, 700}},
        {"no screen: the reference", {1600, 700}, {0, 0}, {1500, 700}, {0, 0}, 20, {1460, 660}},
    };
    for (const ClampCase& c : cases) {
        // The row's name is printed on failure, since all rows share these two checks.
        const Vector2 size = PopupShellClamp::ClampPanelSize(c.panel, c.canvas, c.reference, c.screen, c.margin);
        EXPECT_NEAR(size.x, c.expected.x, 0.1f) << c.what;
        EXPECT_NEAR(size.y, c.expected.y, 0.1f) << c.what;
    }
}

TEST(PopupShellClampTest, APixelSizedRectIsTurnedIntoCanvasUnits) {
    const Vector2 logical = PopupShellClamp::ResolveLogicalCanvasSize({2400, 1080}, {1500, 700}, {2400, 1080});
    EXPECT_NEAR(logical.x, 1555.6f, 0.05f);
    EXPECT_NEAR(logical.y, 700.0f, 0.01f);
    // With neither a reference nor a rect, the screen size alone is not enough and the result is
    // zero.
    const Vector2 none = PopupShellClamp::ResolveLogicalCanvasSize({0, 0}, {0, 0}, {2400, 1080});
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
}

}  // namespace
}  // namespace HN::UI
