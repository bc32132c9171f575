/*
 * Checks picture sizes and camera framing by computing them for small boxes, without rendering
 * anything.
 */
#include "gameplay/maps/editor/MapEditorPictureRules.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::MapEditor {
namespace {

using Platform::Engine::Bounds;
using Vector3 = MapEditorPictureRules::Vector3;

TEST(MapEditorPictureRules, PictureSizesAreClamped) {
    struct Case {
        int w, h, cw, ch;
    };
    // The rows cover both upper limits, a size left alone, and small or negative sides raised to
    // 64.
    const Case cases[] = {{4000, 3000, 1920, 1080}, {512, 288, 512, 288}, {10, -5, 64, 64}, {1920, 1080, 1920, 1080}};
    for (const Case& c : cases) {
        const MapEditorPictureRules::Size size = MapEditorPictureRules::ClampSize(c.w, c.h);
        EXPECT_EQ(size.width, c.cw) << c.w;
        EXPECT_EQ(size.height, c.ch) << c.h;
    }
}

TEST(MapEditorPictureRules, TheDefaultBoxIsFramedWithItsMargin) {
    MapEditorPictureRules::ViewBox box(MapEditorPictureRules::ViewRotation());
    box.Add(Bounds(Vector3::Zero(), Vector3(8, 1, 8)));
    // From 60 degrees the box is 8 wide and 2 x (0.25 + 3.464) high.
    const float halfHeight = 0.5f * 0.5f + 4.0f * 0.8660254f;
    struct Case {
        float aspect;
        float size;
    };
    // At aspect 1 the half width of 4 exceeds the half height of 3.714, giving 4.48. At 512:288
    // the width needs only 4 / 1.778 = 2.25, so the height decides and gives about 4.16.
    for (const Case c : {Case{1.0f, 4.0f * 1.12f}, Case{512.0f / 288.0f, halfHeight * 1.12f}}) {
        const MapEditorPictureRules::Framing framing = MapEditorPictureRules::Frame(box, c.aspect);
        EXPECT_NEAR(framing.orthographicSize, c.size, 1e-3f) << c.aspect;
        EXPECT_FLOAT_EQ(framing.nearClip, 0.1f);
    }
}

TEST(MapEditorPictureRules, ATinyMapStillGetsAViewOfOneUnit) {
    MapEditorPictureRules::ViewBox box(MapEditorPictureRules::ViewRotation());
    EXPECT_TRUE(box.Empty());
    // Half a side is 0.05, so even with the margin the size stays far below 1 and the lower limit
    // takes over.
    box.Add(Bounds(Vector3(5, 0, 5), Vector3(0.1f, 0.1f, 0.1f)));
    EXPECT_FALSE(box.Empty());
    const MapEditorPictureRules::Framing framing = MapEditorPictureRules::Frame(box, 1.0f);
    EXPECT_FLOAT_EQ(framing.orthographicSize, 1.0f);
    // The camera sits behind the box along the view's forward axis.
    const Vector3 toBox = Vector3(5, 0, 5) - framing.position;
    const Vector3 forward = framing.rotation * Vector3::Forward();
    // A dot product of 1 between unit vectors means the same direction, so the camera looks
    // straight at the box's centre.
    EXPECT_NEAR(Vector3::Dot(toBox.Normalized(), forward), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::MapEditor
