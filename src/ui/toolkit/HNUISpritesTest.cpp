/*
 * Checks the size, borders, names and caching of the drawn sprites, and the distance and coverage
 * maths behind them. The maths is called directly with plain numbers, while the sprite tests read
 * their values back from the finished sprite. The cache is shared by the whole process, so an
 * equal pointer shows a cache hit.
 */
#include "ui/toolkit/HNUISprites.h"

#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

using SpritesTest = ToolkitTestScene;

TEST_F(SpritesTest, RoundedRectSizesAndBordersFollowTheRoundedRadius) {
    struct Case {
        float radius;
        int side;
        float border;
    };
    // Radii 3.5 and 4.5 both round to 4, giving side 2 * 4 + 8 = 16 and border 6; this pins halves
    // to even. Radii 2.5 and 0 both land on 2.
    for (const Case& c : {Case{25.0f, 58, 27.0f}, Case{2.5f, 12, 4.0f}, Case{0.0f, 12, 4.0f}, Case{3.5f, 16, 6.0f},
                          Case{4.5f, 16, 6.0f}}) {
        SCOPED_TRACE(c.radius);
        std::shared_ptr<Platform::Render::Sprite> sprite = HNUISprites::RoundedRect(c.radius, 0.0f);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->GetTexture()->Width(), c.side);
        EXPECT_EQ(sprite->GetTexture()->Height(), c.side);
        EXPECT_FALSE(sprite->GetTexture()->HasMipChain());
        EXPECT_EQ(sprite->Border(), (Platform::Engine::Vector4{c.border, c.border, c.border, c.border}));
    }
    std::shared_ptr<Platform::Render::Sprite> first = HNUISprites::RoundedRect(25.0f, 0.0f);
    EXPECT_EQ(first->Name(), "rr_25_0");
    EXPECT_EQ(HNUISprites::RoundedRect(25.0f, 0.0f), first);
    EXPECT_EQ(HNUISprites::RoundedRectKey(25.0f, 3.0f), "rr_25_3");
    EXPECT_EQ(HNUISprites::RoundedRectKey(2.5f, 0.0f), "rr_2.5_0");
}

TEST_F(SpritesTest, ARingIsOpaqueInsideTheEdgeAndHalfOnIt) {
    // Distances inside the edge are negative.
    EXPECT_FLOAT_EQ(HNUISprites::Coverage(-1.5f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(HNUISprites::Coverage(0.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(HNUISprites::Coverage(-3.0f, 3.0f), 0.5f);
    // Deep inside, a ring is empty, while the filled shape two lines below its edge case stays
    // opaque.
    EXPECT_FLOAT_EQ(HNUISprites::Coverage(-25.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(HNUISprites::Coverage(-10.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(HNUISprites::Coverage(0.0f, 0.0f), 0.5f);
    // The texture's distance: centre of a 58 square with radius 25 lies 29 inside.
    EXPECT_FLOAT_EQ(HNUISprites::SdRoundBox(29.0f, 29.0f, 58.0f, 58.0f, 25.0f), -29.0f);
    EXPECT_FLOAT_EQ(HNUISprites::SdRoundBox(0.0f, 29.0f, 58.0f, 58.0f, 25.0f), 0.0f);
    // Here qx and qy are both 25, so the distance is about 35.4 - 25 = 10.4.
    EXPECT_GT(HNUISprites::SdRoundBox(0.0f, 0.0f, 58.0f, 58.0f, 25.0f), 0.0f);  // the cut corner
}

TEST_F(SpritesTest, ACircleIsTwiceItsRadiusWithoutBorders) {
    std::shared_ptr<Platform::Render::Sprite> circle = HNUISprites::Circle(32);
    EXPECT_EQ(circle->GetTexture()->Width(), 64);
    EXPECT_FALSE(circle->HasBorder());
    EXPECT_EQ(circle->Name(), "circle_32");
    EXPECT_EQ(HNUISprites::Circle(32), circle);
    // The test still holds the old disc, so the new one cannot reuse its address and the
    // inequality proves a redraw.
    HNUISprites::ReleaseCacheReferences();
    EXPECT_NE(HNUISprites::Circle(32), circle);
}

}  // namespace
}  // namespace HN::UI
