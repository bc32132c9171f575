/*
 * Checks how queued touch operations turn into touch states and primary-press edges. Each test
 * queues begins, moves, ends or cancels, then calls BeginFrame to have them applied, so assertions
 * describe the frame just begun. One Touchscreen runs through several frames in a test, which
 * makes the order of the blocks part of the scenario.
 */
#include "platform/input/Touchscreen.h"

#include <gtest/gtest.h>

namespace Platform::Input {
namespace {

TEST(Touchscreen, TouchGoesThroughItsPhasesFrameByFrame) {
    Touchscreen screen;
    screen.BeginTouch(7, {10, 10});
    screen.BeginFrame();
    ASSERT_EQ(screen.Touches().size(), 1u);
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(screen.Touches()[0].isInProgress);

    // Two moves in one frame count as one: delta spans from the last frame's position to the final
    // one, (20, 14) - (10, 10) = (10, 4), while startPosition stays where the finger landed.
    screen.MoveTouch(7, {15, 12});
    screen.MoveTouch(7, {20, 14});
    screen.BeginFrame();
    const TouchState* touch = screen.FindTouch(7);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->phase, TouchPhase::Moved);
    EXPECT_EQ(touch->position, (Vector2{20, 14}));
    EXPECT_EQ(touch->startPosition, (Vector2{10, 10}));
    EXPECT_EQ(touch->delta, (Vector2{10, 4}));

    // With nothing queued, a finger that is still down turns Stationary and its delta falls back
    // to zero.
    screen.BeginFrame();
    EXPECT_EQ(screen.FindTouch(7)->phase, TouchPhase::Stationary);
    EXPECT_EQ(screen.FindTouch(7)->delta, (Vector2{0, 0}));

    screen.EndTouch(7);
    screen.BeginFrame();
    EXPECT_EQ(screen.FindTouch(7)->phase, TouchPhase::Ended);
    EXPECT_FALSE(screen.FindTouch(7)->isInProgress);
    EXPECT_FALSE(screen.AnyTouchInProgress());

    screen.BeginFrame();
    EXPECT_TRUE(screen.Touches().empty()) << "an ended touch is listed for one frame";
}

TEST(Touchscreen, PrimaryTouchIsTheFirstFingerDown) {
    Touchscreen screen;
    screen.BeginTouch(1, {5, 5});
    screen.BeginFrame();
    EXPECT_TRUE(screen.PrimaryPress().WasPressedThisFrame());
    EXPECT_EQ(screen.PrimaryTouchId(), 1);

    // The other finger's begin is queued ahead of the primary's move, so the newest operation
    // order cannot decide which touch is primary.
    screen.BeginTouch(2, {50, 50});
    screen.MoveTouch(1, {6, 6});
    screen.BeginFrame();
    EXPECT_FALSE(screen.PrimaryPress().WasPressedThisFrame());
    EXPECT_TRUE(screen.PrimaryPress().IsPressed());
    EXPECT_EQ(screen.PrimaryPosition(), (Vector2{6, 6})) << "a second finger does not take over";

    screen.EndTouch(1);
    screen.BeginFrame();
    EXPECT_TRUE(screen.PrimaryPress().WasReleasedThisFrame());
    EXPECT_FALSE(screen.PrimaryTouchId().has_value());
    EXPECT_TRUE(screen.AnyTouchInProgress()) << "finger 2 is still down";

    // Finger 2 has been down since before the primary ended, so finger 3 is not the only one on
    // the screen and the primary stays empty.
    screen.BeginTouch(3, {1, 1});
    screen.BeginFrame();
    EXPECT_FALSE(screen.PrimaryPress().IsPressed()) << "no new primary while another finger is down";
}

TEST(Touchscreen, IgnoresOperationsOnTouchesThatAreNotDown) {
    Touchscreen screen;
    screen.MoveTouch(4, {1, 1});
    screen.EndTouch(4);
    screen.BeginFrame();
    EXPECT_TRUE(screen.Touches().empty());

    // Begin and cancel land in the same frame. The touch is still listed once, as Canceled, and
    // the primary button reports both a press and a release for that frame, so a very short tap is
    // not lost.
    screen.BeginTouch(4, {1, 1});
    screen.BeginTouch(4, {9, 9});
    screen.CancelTouch(4);
    screen.BeginFrame();
    ASSERT_EQ(screen.Touches().size(), 1u);
    EXPECT_EQ(screen.Touches()[0].position, (Vector2{1, 1})) << "second begin ignored";
    EXPECT_EQ(screen.Touches()[0].phase, TouchPhase::Canceled);
    EXPECT_TRUE(screen.PrimaryPress().WasPressedThisFrame());
    EXPECT_TRUE(screen.PrimaryPress().WasReleasedThisFrame());
}

}  // namespace
}  // namespace Platform::Input
