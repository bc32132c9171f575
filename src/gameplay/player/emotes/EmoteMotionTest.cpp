/*
 * Pins the pose curve, the easings, the frame timing, the cell rectangles and the catalog's order
 * to numbers worked out by hand. What it calls are static functions that need no scene, clock or
 * loaded sheet.
 */
#include "gameplay/player/emotes/EmoteMotion.h"

#include <gtest/gtest.h>

#include "gameplay/player/emotes/EmoteCatalog.h"
#include "gameplay/player/emotes/EmoteSheet.h"

namespace Hobnook::Gameplay::Emotes {
namespace {

TEST(EmoteMotionTest, ABubbleOfTheFullTimePopsInHoldsAndFadesOut) {
    struct Case {
        float elapsed;
        float scale, alpha, rise;
        const char* why;
    };
    // The times follow from the constants: 0.132 is 0.6 x 0.22, and 2.35 is 2.7 - 0.35. Changing a
    // duration, the overshoot or the rise distance means working these rows out again.
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f, 0.0f, "starts invisible in size"},
        {0.132f, 1.18f, 1.0f, 0.0f, "overshoot at 60% of the pop-in"},
        {0.22f, 1.0f, 1.0f, 0.0f, "settled at the end of the pop-in"},
        {1.0f, 1.0f, 1.0f, 0.0f, "holding"},
        {2.35f, 1.0f, 1.0f, 0.0f, "the fade begins 0.35 s before the end"},
        {2.7f, 0.85f, 0.0f, 36.0f, "gone at the end: risen and shrunk"},
        {5.0f, 0.85f, 0.0f, 36.0f, "time past the end counts as the end"},
        {-1.0f, 0.0f, 1.0f, 0.0f, "negative time counts as the start"},
    };
    for (const Case& c : cases) {
        const EmoteMotion::Pose pose = EmoteMotion::Envelope(c.elapsed, EmoteCatalog::BubbleSeconds);
        EXPECT_NEAR(pose.scale, c.scale, 1e-4f) << c.why;
        EXPECT_NEAR(pose.alpha, c.alpha, 1e-4f) << c.why;
        EXPECT_NEAR(pose.rise, c.rise, 1e-4f) << c.why;
    }
    // 2.525 s is 0.175 s into the 0.35 s fade, so d = 0.5. The rise is 0.75 x 36 = 27 and the
    // scale 1 - 0.15 x 0.5 = 0.925.
    const EmoteMotion::Pose fading = EmoteMotion::Envelope(2.525f, EmoteCatalog::BubbleSeconds);
    EXPECT_NEAR(fading.alpha, 0.75f, 1e-4f) << "half way through the fade: 1 - 0.5^2";
    EXPECT_NEAR(fading.rise, 27.0f, 1e-3f);
    EXPECT_NEAR(fading.scale, 0.925f, 1e-4f);
}

TEST(EmoteMotionTest, AShortBubbleFadesRightAfterThePopIn) {
    const float total = 0.5f;
    // Just before the pop-in ends the bubble must still be opaque. A fade from 0.15 s would
    // already have brought alpha down to about 0.96 here.
    EXPECT_NEAR(EmoteMotion::Envelope(0.219f, total).alpha, 1.0f, 1e-6f);
    const EmoteMotion::Pose start = EmoteMotion::Envelope(0.22f, total);
    EXPECT_NEAR(start.alpha, 1.0f, 1e-6f) << "the fade starts at 0.22 s, not at 0.15 s";
    EXPECT_NEAR(start.scale, 1.0f, 1e-6f);
    // The fade is squeezed into the 0.28 s from 0.22 to 0.5, so 0.36 s is half way: 1 - 0.5^2 =
    // 0.75.
    const EmoteMotion::Pose middle = EmoteMotion::Envelope(0.36f, total);
    EXPECT_NEAR(middle.alpha, 0.75f, 1e-4f);
    EXPECT_NEAR(EmoteMotion::Envelope(0.5f, total).alpha, 0.0f, 1e-6f);
}

TEST(EmoteMotionTest, EasingsAndBob) {
    EXPECT_FLOAT_EQ(EmoteMotion::EaseInQuad(0.5f), 0.25f);
    EXPECT_FLOAT_EQ(EmoteMotion::EaseOutQuad(0.5f), 0.75f);
    // One point on each side of the switch at 0.5: 2 x 0.25^2 = 0.125, and 1 - 0.5^2 / 2 = 0.875.
    EXPECT_FLOAT_EQ(EmoteMotion::EaseInOutQuad(0.25f), 0.125f);
    EXPECT_FLOAT_EQ(EmoteMotion::EaseInOutQuad(0.75f), 0.875f);
    EXPECT_FLOAT_EQ(EmoteMotion::EaseInOutQuad(1.0f), 1.0f);
    // At 1 Hz a quarter of a second is the peak of the sine and half a second its next zero. Pi is
    // rounded to a float, hence the tolerance.
    EXPECT_NEAR(EmoteMotion::IdleBob(0.25f, 4.0f, 1.0f), 4.0f, 1e-5f);
    EXPECT_NEAR(EmoteMotion::IdleBob(0.5f, 4.0f, 1.0f), 0.0f, 1e-5f);
}

TEST(EmoteMotionTest, FramesRunAtTwelvePerSecondAndWrap) {
    EXPECT_EQ(EmoteSheet::FrameAt(0.0f, 12.0f, 16), 0);
    // 0.09 x 12 = 1.08 gives frame 1, and 1.34 x 12 = 16.08 gives frame 16, which is 0 again.
    EXPECT_EQ(EmoteSheet::FrameAt(0.09f, 12.0f, 16), 1);
    EXPECT_EQ(EmoteSheet::FrameAt(1.34f, 12.0f, 16), 0) << "frame 16 wraps to 0";
    // No frame rate, negative time and an empty sheet each fall back to frame 0.
    EXPECT_EQ(EmoteSheet::FrameAt(1.0f, 0.0f, 16), 0);
    EXPECT_EQ(EmoteSheet::FrameAt(-0.5f, 12.0f, 16), 0);
    EXPECT_EQ(EmoteSheet::FrameAt(1.0f, 12.0f, 0), 0);
}

TEST(EmoteMotionTest, FrameRectsReadRowsFromTheTopLeft) {
    struct Case {
        int index;
        float x, y;
    };
    // A 256 x 128 sheet of 4 x 4 cells of 64 x 32; y grows upwards.
    const Case cases[] = {{0, 0, 96}, {3, 192, 96}, {4, 0, 64}, {15, 192, 0}, {16, 0, 96}, {-1, 192, 0}};
    // Index 3 is the last column of the top row: x = 3 x 64, y = 128 - 32. Index 4 starts the next
    // row at y = 64, 16 wraps to 0 and -1 to 15. Width and height differ so that a mix-up of the
    // axes shows.
    for (const Case& c : cases) {
        const Platform::Engine::Rect rect = EmoteSheet::FrameRect(c.index, 256, 128, 4, 4);
        EXPECT_FLOAT_EQ(rect.x, c.x) << c.index;
        EXPECT_FLOAT_EQ(rect.y, c.y) << c.index;
        EXPECT_FLOAT_EQ(rect.width, 64.0f);
        EXPECT_FLOAT_EQ(rect.height, 32.0f);
    }
}

TEST(EmoteCatalogTest, NineEmotesInWireOrder) {
    ASSERT_EQ(EmoteCatalog::Entries().size(), 9u);
    // Written out apart from the catalog, so that moving an entry fails here. A peer with another
    // order would read the same id as a different emote.
    const char* keys[] = {"hurry", "need_plate", "fire", "help", "throw_me", "good_job", "sorry", "laugh", "gg"};
    for (int id = 0; id < EmoteCatalog::Count; ++id) {
        EXPECT_EQ(EmoteCatalog::Get(id).Id, id);
        EXPECT_EQ(EmoteCatalog::Get(id).Key, keys[id]);
        EXPECT_EQ(EmoteCatalog::IndexOf(keys[id]), id);
        EXPECT_TRUE(EmoteCatalog::IsValid(id));
    }
    EXPECT_EQ(EmoteCatalog::ResourcePath(1), "UI/Textures/Emotes/need_plate");
    EXPECT_EQ(EmoteCatalog::Get(8).LabelVi, "GG!");
    EXPECT_FALSE(EmoteCatalog::IsValid(-1));
    EXPECT_FALSE(EmoteCatalog::IsValid(9));
    EXPECT_EQ(EmoteCatalog::ResourcePath(9), "");
    EXPECT_EQ(EmoteCatalog::IndexOf("Hurry"), -1) << "keys match exactly";
    EXPECT_EQ(EmoteCatalog::IndexOf(""), -1);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Emotes
