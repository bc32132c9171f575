/*
 * Drives the stick inside the real HUD by sending pointer events at points measured from the pad's
 * centre, then reads back the axis, the knob, the tracked pointer and the camera. The cases cover
 * direction and clamping, the claim of a single pointer, the mouse drag flag, and the ways the
 * stick is made to let go. Pointer events act on the stick at once, while camera movement and the
 * blocked-input check in Update need a Frame.
 */
#include "ui/screens/maps/editor/MapEditorJoystick.h"

#include <gtest/gtest.h>

#include "gameplay/maps/editor/MapEditorController.h"
#include "platform/engine/Transform.h"
#include "platform/ui/document/DocumentPointer.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/UIDocument.h"
#include "ui/screens/maps/editor/MapEditorHudTestScene.h"
#include "ui/screens/maps/editor/MapEditorToolkitView.h"

namespace HN::UI::Screens {
namespace {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Platform::UI::Document::DocumentPointer;
using Platform::UI::Document::PointerType;

class MapEditorJoystickTest : public Testing::MapEditorHudScene {
protected:
    // A fatal failure here keeps the test body from running, so the tests use the joystick without
    // checking it for null.
    void SetUp() override {
        MapEditorHudScene::SetUp();
        ASSERT_NE(AttachNewMap(), nullptr);
        joystick = hud->Joystick();
        ASSERT_NE(joystick, nullptr);
        Frame();
    }

    // A screen point this far (panel units, y down) from the pad's centre.
    Vector2 FromPad(float dx, float dy) const {
        // WorldBound is in panel units while the pointer calls take screen points, hence the
        // conversion.
        Platform::UI::Document::Panel& panel = hud->View()->Document()->GetPanel();
        const Platform::Engine::Rect bound = Find("pad")->WorldBound();
        return panel.PanelToScreen({bound.x + bound.width * 0.5f + dx, bound.y + bound.height * 0.5f + dy});
    }
    Vector3 CameraAt() const { return controller->EditorCamera->GetTransform().Position(); }

    MapEditorJoystick* joystick = nullptr;
};

TEST_F(MapEditorJoystickTest, ADragGivesAUnitDirectionWithYUpAndTheKnobStaysOnItsCircle) {
    ASSERT_TRUE(DocumentPointer::Down(FromPad(30.0f, 0.0f), 0, 0, PointerType::Touch));
    EXPECT_NEAR(joystick->Axis().x, 1.0f, 1e-4f);
    EXPECT_NEAR(joystick->Axis().y, 0.0f, 1e-4f);
    DocumentPointer::Move(FromPad(0.0f, 40.0f), 0, PointerType::Touch);
    EXPECT_NEAR(joystick->Axis().y, -1.0f, 1e-4f) << "down the screen is backwards";
    // (5, 5) is about 7.07 units from the centre, short of the dead zone's 10, yet the pointer
    // stays tracked.
    DocumentPointer::Move(FromPad(5.0f, 5.0f), 0, PointerType::Touch);
    EXPECT_EQ(joystick->Axis(), Vector2::Zero()) << "inside the dead zone";
    // Taken while the axis is zero. Update then skips MoveCameraPlanar altogether, which is why
    // the position can be compared exactly.
    const Vector3 before = CameraAt();
    Frame(5);
    EXPECT_EQ(CameraAt(), before) << "the dead zone moves no camera";

    // The knob stops at 84 while the axis is still (1, 0), so the five frames below do move the
    // camera.
    DocumentPointer::Move(FromPad(400.0f, 0.0f), 0, PointerType::Touch);
    EXPECT_NEAR(joystick->Knob()->GetStyle().translate.x, 84.0f, 0.05f);
    Frame(5);
    EXPECT_NE(CameraAt(), before);

    DocumentPointer::Up(FromPad(400.0f, 0.0f), 0, 0, PointerType::Touch);
    EXPECT_EQ(joystick->TrackedPointer(), -1);
    EXPECT_EQ(joystick->Axis(), Vector2::Zero());
    EXPECT_EQ(joystick->Knob()->GetStyle().translate, Vector2::Zero());
}

TEST_F(MapEditorJoystickTest, ASecondPointerAndTheRightButtonAreIgnored) {
    ASSERT_TRUE(DocumentPointer::Down(FromPad(0.0f, -30.0f), 1, 0, PointerType::Touch));
    EXPECT_EQ(joystick->TrackedPointer(), 1);
    (void)DocumentPointer::Down(FromPad(30.0f, 0.0f), 2, 0, PointerType::Touch);
    // Pointer 2 was never claimed, so its release fails the id check and leaves pointer 1 holding
    // an axis of (0, 1).
    DocumentPointer::Up(FromPad(30.0f, 0.0f), 2, 0, PointerType::Touch);
    EXPECT_EQ(joystick->TrackedPointer(), 1) << "the second finger changes nothing";
    EXPECT_NEAR(joystick->Axis().y, 1.0f, 1e-4f);
    DocumentPointer::Up(FromPad(0.0f, -30.0f), 1, 0, PointerType::Touch);

    (void)DocumentPointer::Down(FromPad(30.0f, 0.0f), 0, 1, PointerType::Mouse);
    EXPECT_EQ(joystick->TrackedPointer(), -1) << "a right-button press is not the stick's";
    DocumentPointer::Up(FromPad(30.0f, 0.0f), 0, 1, PointerType::Mouse);
}

// Only a mouse press sets the flag, so this case uses the mouse where the other drags use touch.
TEST_F(MapEditorJoystickTest, TheMouseStickSuppressesTheEditorsMouseDragUntilReleased) {
    ASSERT_TRUE(DocumentPointer::Down(FromPad(30.0f, 0.0f), 0, 0, PointerType::Mouse));
    EXPECT_TRUE(controller->SuppressMouseCameraDrag);
    DocumentPointer::Up(FromPad(30.0f, 0.0f), 0, 0, PointerType::Mouse);
    EXPECT_FALSE(controller->SuppressMouseCameraDrag);
}

TEST_F(MapEditorJoystickTest, BlockedInputAndLostFocusLetGoAndOnlyANewPressMovesAgain) {
    ASSERT_TRUE(DocumentPointer::Down(FromPad(30.0f, 0.0f), 0, 0, PointerType::Touch));
    hud->OpenExpandPanel();
    // No frame has run since the panel opened, so letting go does not wait for the stick's Update.
    EXPECT_EQ(joystick->TrackedPointer(), -1) << "opening the expanded palette stops the camera";
    // The stick has already let go; this ends pointer 0's press so that the next Down starts a new
    // one.
    DocumentPointer::Up(FromPad(30.0f, 0.0f), 0, 0, PointerType::Touch);
    hud->CloseExpandPanel();
    Frame(2);

    ASSERT_TRUE(DocumentPointer::Down(FromPad(30.0f, 0.0f), 0, 0, PointerType::Touch));
    ASSERT_EQ(joystick->TrackedPointer(), 0);
    hud->ArmPointerReleaseGate();  // as after a popup closed
    input.GetTouchscreen().BeginTouch(7, FromPad(30.0f, 0.0f));
    // The stick's Update sees the block during this frame and calls Release.
    Frame();
    EXPECT_EQ(joystick->TrackedPointer(), -1) << "the blocked frame releases the stick";
    DocumentPointer::Up(FromPad(30.0f, 0.0f), 0, 0, PointerType::Touch);
    input.GetTouchscreen().EndTouch(7);
    // The gate must have opened again by the next press, because OnPointerDown ignores presses
    // while input is blocked.
    Frame(3);

    ASSERT_TRUE(DocumentPointer::Down(FromPad(30.0f, 0.0f), 0, 0, PointerType::Touch));
    ASSERT_EQ(joystick->TrackedPointer(), 0);
    // Focus loss reaches the stick through the runtime and releases it without a frame.
    runtime.SendApplicationFocus(false);
    EXPECT_EQ(joystick->TrackedPointer(), -1);
    EXPECT_EQ(joystick->Axis(), Vector2::Zero());
    DocumentPointer::Up(FromPad(30.0f, 0.0f), 0, 0, PointerType::Touch);
    runtime.SendApplicationFocus(true);
}

}  // namespace
}  // namespace HN::UI::Screens
