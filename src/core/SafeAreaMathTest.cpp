/*
 * Checks margin rounding and canvas scaling with exact values.
 */
#include "core/SafeAreaMath.h"

#include <gtest/gtest.h>

namespace Hobnook::Core {
namespace {

TEST(SafeAreaMath, MarginsRoundHalvesToEven) {
    struct Case {
        bool phone;
        int width;
        int height;
        SafeRect safe;
        PixelMargins margins;
    };
    // Margins are listed left, right, top, bottom. In the last row the right edge is 11.5 + 2377 =
    // 2388.5, leaving 11.5, which rounds to 12; the top leaves 2.5, which rounds to 2.
    const Case cases[] = {
        {false, 2400, 1080, {88, 0, 2224, 1080}, {0, 0, 0, 0}},
        {true, 0, 1080, {88, 0, 2224, 1080}, {0, 0, 0, 0}},
        {true, 2400, 1080, {88, 0, 2224, 1060}, {88, 88, 20, 0}},
        {true, 2400, 1080, {10.5f, 0, 2379.5f, 1080}, {10, 10, 0, 0}},
        {true, 2400, 1080, {11.5f, 2.5f, 2377.0f, 1075.0f}, {12, 12, 2, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SafeAreaMath::DisplayMargins(c.phone, c.width, c.height, c.safe), c.margins) << c.safe.x;
    }
}

TEST(SafeAreaMath, CanvasMarginsDivideByPositiveScale) {
    const PixelMargins margins{88, 40, 20, 10};
    // CanvasMargins starts with top, not left, so the top margin of 20 at scale 2 comes first as
    // 10.
    EXPECT_EQ(SafeAreaMath::ForCanvas(margins, 2.0f), (CanvasMargins{10, 44, 5, 20}));
    EXPECT_EQ(SafeAreaMath::ForCanvas(margins, 0.0f), (CanvasMargins{20, 88, 10, 40}));
    EXPECT_EQ(SafeAreaMath::ForCanvas(margins, -1.0f), (CanvasMargins{20, 88, 10, 40}));
}

}  // namespace
}  // namespace Hobnook::Core
