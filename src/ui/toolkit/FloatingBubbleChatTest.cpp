/*
 * Drives a real bubble on a test canvas through simulated pointer input and frames, checking taps,
 * drags, docking and the badge. The fixture builds the bubble, counts its Clicked events and lets
 * it settle, so each test starts from the left dock with no clicks. Tests act through Gesture or
 * single pointer calls, and call Settle before reading a position that a glide leads to.
 */
#include "ui/toolkit/FloatingBubbleChat.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasPointer.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/RectTransformUtility.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/HNUIScreenRegistry.h"
#include "ui/toolkit/SystemScreens.h"
#include "ui/toolkit/ToolkitTestScene.h"

namespace HN::UI {
namespace {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::GameObject;
using Platform::Engine::Vector2;

// A bubble on a full-screen 1500 x 700 canvas, settled at its left dock.
class FloatingBubbleChatTest : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        Canvas::Canvas* canvas = HNUIFactory::CreateCanvasRoot("BubbleCanvas", 0);
        Canvas::Canvas::AttachTo(runtime);
        // SnapToEdge reads the parent's size, so the canvas is laid out before the bubble is
        // built.
        Canvas::Canvas::ForceUpdateCanvases();
        parent = &Canvas::RectTransform::Of(canvas->GetGameObject());
        bubble = FloatingBubbleChat::Build(*parent)->GetComponent<FloatingBubbleChat>();
        rect = &Canvas::RectTransform::Of(bubble->GetGameObject());
        bubble->Clicked.Subscribe([this] { ++clicks; });
        Settle();
    }

    // The default second outlasts any glide across this canvas: about 1320 units take ln(1320) /
    // 10, or 0.72 seconds.
    void Settle(float seconds = 1.0f) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
        }
    }
    // Where the bubble's centre is on the screen.
    Vector2 Centre() {
        // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre wherever the
        // pivot is.
        const auto corners = rect->GetWorldCorners();
        return Canvas::RectTransformUtility::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f);
    }
    // A press at the centre, drag steps toward the end point, and a release there.
    void Gesture(Vector2 offset, int dragSteps) {
        // Read once before the press, because the bubble moves during the drag and the later
        // points must count from where it began.
        const Vector2 start = Centre();
        Canvas::CanvasPointer::Down(start);
        for (int step = 1; step <= dragSteps; ++step) {
            Canvas::CanvasPointer::Drag(start + offset * (static_cast<float>(step) / dragSteps));
        }
        Canvas::CanvasPointer::Up(start + offset);
    }

    Canvas::RectTransform* parent = nullptr;
    Canvas::RectTransform* rect = nullptr;
    FloatingBubbleChat* bubble = nullptr;
    int clicks = 0;
};

TEST_F(FloatingBubbleChatTest, BuildsTheBubbleDockedLeftWithItsBadgeHidden) {
    EXPECT_EQ(bubble->GetGameObject().Name(), "FloatingBubbleChat");
    EXPECT_EQ(rect->SizeDelta(), (Vector2{160.0f, 159.0f}));
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 20.0f);
    // An assertion that stops the test, since the lines below go through these handles.
    ASSERT_TRUE(bubble->BubblePanel && bubble->BadgeRoot && bubble->NewMessageCountLabel);
    EXPECT_TRUE(bubble->BubblePanel->raycastTarget);
    EXPECT_FALSE(bubble->FriendsIcon->raycastTarget);
    EXPECT_FALSE(bubble->BadgeRoot->ActiveSelf());

    bubble->SetNewMessageCount(150);
    EXPECT_TRUE(bubble->BadgeRoot->ActiveSelf());
    EXPECT_EQ(bubble->NewMessageCountLabel->text, "99+");
    bubble->SetNewMessageCount(7);
    EXPECT_EQ(bubble->NewMessageCountLabel->text, "7");
    // A negative count hides the badge just as zero does.
    bubble->SetNewMessageCount(-3);
    EXPECT_FALSE(bubble->BadgeRoot->ActiveSelf());
}

TEST_F(FloatingBubbleChatTest, AReleaseNinePixelsAwayIsATapButTenOnlySnaps) {
    Canvas::CanvasPointer::Down(Centre());
    // No drag step comes in between, so only the distance from press to release decides; 9 is
    // below the threshold of 10.
    Canvas::CanvasPointer::Up(Centre() + Vector2{9.0f, 0.0f});
    EXPECT_EQ(clicks, 1);

    // Moved off the dock so that the snap has something to show; at the dock a missing snap would
    // go unnoticed.
    rect->SetAnchoredPosition({300.0f, 0.0f});
    const Vector2 start = Centre();
    Canvas::CanvasPointer::Down(start);
    Canvas::CanvasPointer::Up(start + Vector2{10.0f, 0.0f});
    EXPECT_EQ(clicks, 1) << "ten pixels is no tap";
    Settle();
    EXPECT_NEAR(rect->AnchoredPosition().x, 20.0f, 0.01f) << "it glided back to its dock";
}

TEST_F(FloatingBubbleChatTest, ADragPastAFifthOfTheWidthDocksOnTheOtherSide) {
    // The bubble goes from 20 to 470, a travel of 450 against a threshold of 0.2 * 1500 = 300.
    Gesture({450.0f, 0.0f}, 5);  // 30 % of 1500
    EXPECT_EQ(clicks, 0);
    Settle();
    EXPECT_FALSE(bubble->IsDockedLeft());
    EXPECT_NEAR(rect->AnchoredPosition().x, 1500.0f - 160.0f - 20.0f, 0.01f);

    // From 1320 to 1095 is only 225, so the side stays and the bubble glides back to 1320.
    Gesture({-225.0f, 0.0f}, 5);  // 15 %: not far enough to switch back
    Settle();
    EXPECT_FALSE(bubble->IsDockedLeft());
    EXPECT_NEAR(rect->AnchoredPosition().x, 1320.0f, 0.01f);

    Gesture({-450.0f, 0.0f}, 5);
    Settle();
    EXPECT_TRUE(bubble->IsDockedLeft());
    EXPECT_NEAR(rect->AnchoredPosition().x, 20.0f, 0.01f);
}

TEST_F(FloatingBubbleChatTest, ADragPastTheTopKeepsTheBubbleInsideAndTheSnapKeepsThatHeight) {
    Gesture({0.0f, 2000.0f}, 4);
    // Half the parent's height less half the bubble's: 350 - 79.5 = 270.5, checked both during the
    // drag's end and after the snap.
    const float top = 700.0f / 2.0f - 159.0f / 2.0f;
    EXPECT_NEAR(rect->AnchoredPosition().y, top, 0.01f);
    Settle();
    EXPECT_NEAR(rect->AnchoredPosition().y, top, 0.01f);
    EXPECT_NEAR(rect->AnchoredPosition().x, 20.0f, 0.01f);
}

TEST_F(FloatingBubbleChatTest, APressStopsASnapInProgress) {
    rect->SetAnchoredPosition({600.0f, 0.0f});
    bubble->SnapToEdge();
    Frame(0.05f);
    const float midway = rect->AnchoredPosition().x;
    // Makes sure the glide is still under way after one frame; otherwise the press would have
    // nothing to stop and the test would prove nothing.
    ASSERT_GT(midway, 20.5f);
    Canvas::CanvasPointer::Down(Centre());
    // Long enough for a surviving glide to move the bubble visibly.
    Settle(0.5f);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, midway) << "held where the press caught it";
    // Press and release at the same point count as a tap, even though the press caught a glide.
    Canvas::CanvasPointer::Up(Centre());
    EXPECT_EQ(clicks, 1);
}

TEST_F(FloatingBubbleChatTest, WhileDisabledTapsAndDragsDoNothingAndThePanelCatchesNoTouch) {
    bubble->SetInteractionEnabled(false);
    EXPECT_FALSE(bubble->BubblePanel->raycastTarget);
    const Vector2 before = rect->AnchoredPosition();
    // Both a tap and a drag are tried, as they take different paths through the handlers.
    Canvas::CanvasPointer::Down(Centre());
    Canvas::CanvasPointer::Up(Centre());
    Gesture({450.0f, 100.0f}, 3);
    Settle();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(rect->AnchoredPosition(), before);

    bubble->SetInteractionEnabled(true);
    Canvas::CanvasPointer::Down(Centre());
    Canvas::CanvasPointer::Up(Centre());
    // The count began at zero, so exactly one also shows that the ignored presses were not
    // delivered late.
    EXPECT_EQ(clicks, 1);
}

TEST_F(FloatingBubbleChatTest, TheRegistryBuildsItByName) {
    // The builders must be registered before the registry can find the bubble by name.
    SystemScreens::RegisterBuilders();
    GameObject* canvas = HNUIScreenRegistry::BuildOnCanvas("FloatingBubbleChat");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->GetComponentInChildren<FloatingBubbleChat>(), nullptr);
    // This canvas is separate from the fixture's, so the test removes it itself.
    Platform::Engine::Object::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace HN::UI
