/*
 * Checks which button a click reaches when canvases, groups, masks and sorting compete for the
 * same point. The tests build canvases, lay them out and send presses through CanvasPointer, so
 * the raycast, the handler lookup and Button run together. Buttons write their name into clicks,
 * and comparing that list shows both who was clicked and how often. The last test covers the frame
 * hook instead, checking that layout precedes WillRenderCanvases.
 */
#include "platform/ui/canvas/CanvasRaycast.h"

#include <string>
#include <vector>

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectMask2D.h"

namespace Platform::UI::Canvas {
namespace {

class CanvasRaycastTest : public CanvasTestScene {
protected:
    Button& MakeButton(RectTransform& parent, const std::string& name, float x, float y, float size) {
        RectTransform& rect = Place(parent, name, x, y, size, size);
        // Raycasts go over graphics, so without an Image the button could not be hit.
        rect.GetGameObject().AddComponent<Image>();
        auto* button = rect.GetGameObject().AddComponent<Button>();
        // The listener keeps its own copy of the name but points at the fixture, which must
        // outlive the button.
        button->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return *button;
    }

    std::vector<std::string> clicks;
};

TEST_F(CanvasRaycastTest, TheTopButtonTakesTheClickNotTheOneUnderIt) {
    Canvas& canvas = MakeCanvas("Canvas");
    Button& under = MakeButton(RectOf(canvas), "under", 0.0f, 0.0f, 200.0f);
    Button& over = MakeButton(RectOf(canvas), "over", 50.0f, 50.0f, 100.0f);
    canvas.UpdateLayout();

    // The lower button spans 0 to 200 and the upper 50 to 150 on both axes, so (100, 100) lies in
    // both.
    const std::vector<RaycastResult> hits = CanvasRaycast::RaycastAll({100.0f, 100.0f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, &over.GetGameObject());
    EXPECT_EQ(hits[1].gameObject, &under.GetGameObject());

    CanvasPointer::Click({100.0f, 100.0f});
    // (10, 10) lies in the lower button alone and (500, 500) in neither, so three clicks log two
    // names.
    CanvasPointer::Click({10.0f, 10.0f});
    CanvasPointer::Click({500.0f, 500.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));

    // A press that leaves the button before the release is no click.
    CanvasPointer::Down({100.0f, 100.0f});
    // The release leads to the lower button, not the pressed upper one, so neither is clicked.
    CanvasPointer::Up({10.0f, 10.0f});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(CanvasRaycastTest, WhatLetsAClickThroughToTheButtonBelow) {
    struct Case {
        const char* name;
        void (*change)(Button& over);
        const char* clicked;  // nullptr: nobody
    };
    // Changes are made to the upper button alone; the click at (100, 100) then goes to it, falls
    // through to the lower one, or is swallowed.
    const Case cases[] = {
        {"nothing changed", [](Button&) {}, "over"},
        {"group stops raycasts",
         [](Button& b) { b.GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }, "under"},
        {"not a raycast target", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; }, "under"},
        {"inactive", [](Button& b) { b.GetGameObject().SetActive(false); }, "under"},
        // Still there, so still in the way: a disabled button swallows the click.
        {"not interactable", [](Button& b) { b.interactable = false; }, nullptr},
        {"group not interactable",
         [](Button& b) { b.GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false); }, nullptr},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Canvas& canvas = MakeCanvas(std::string("Canvas ") + c.name);
        MakeButton(RectOf(canvas), "under", 0.0f, 0.0f, 200.0f);
        Button& over = MakeButton(RectOf(canvas), "over", 50.0f, 50.0f, 100.0f);
        c.change(over);
        canvas.UpdateLayout();
        CanvasPointer::Click({100.0f, 100.0f});
        const std::vector<std::string> expected =
            c.clicked != nullptr ? std::vector<std::string>{c.clicked} : std::vector<std::string>{};
        EXPECT_EQ(clicks, expected) << c.name;
        // Canvases from earlier cases stay in the scene, so this one is deactivated to keep its
        // buttons out of the next raycast.
        canvas.GetGameObject().SetActive(false);
    }
}

TEST_F(CanvasRaycastTest, SortingOrderRaycastersAndDimsDecideTheTopHit) {
    Canvas& popup = MakeCanvas("Popup", 100);
    Canvas& screen = MakeCanvas("Screen", 1);  // made later, but sorted below
    MakeButton(RectOf(screen), "screen", 0.0f, 0.0f, 300.0f);
    MakeButton(RectOf(popup), "popup", 0.0f, 0.0f, 100.0f);
    Canvas::ForceUpdateCanvases();

    // Both buttons cover (50, 50); order 100 beats order 1.
    CanvasPointer::Click({50.0f, 50.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"popup"}));

    // A nested canvas overriding the sort order goes over its parent's siblings.
    RectTransform& nested = RectTransform::Create("Overlay", &RectOf(screen));
    nested.Stretch();
    auto* nestedCanvas = nested.GetGameObject().AddComponent<Canvas>();
    nested.GetGameObject().AddComponent<GraphicRaycaster>();
    nestedCanvas->SetOverrideSorting(true);
    // 390 exceeds the popup's 100, although the parent canvas is at 1.
    nestedCanvas->SetSortingOrder(390);
    // A full-screen dim with no handler catches every touch.
    nested.GetGameObject().AddComponent<Image>();
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(CanvasRaycast::TopHit({50.0f, 50.0f}), &nested.GetGameObject());
    // The dim is the top hit and leads to no handler, so the popup's count stays at one.
    CanvasPointer::Click({50.0f, 50.0f});
    EXPECT_EQ(clicks.size(), 1u);

    // Turning the nested canvas's raycaster off lets pointers through it again.
    nested.GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    CanvasPointer::Click({50.0f, 50.0f});
    // (200, 200) is outside the 100 unit popup button but inside the 300 unit screen button.
    CanvasPointer::Click({200.0f, 200.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"popup", "popup", "screen"}));
    EXPECT_EQ(nestedCanvas->EffectiveSortingOrder(), 390);
    nestedCanvas->SetOverrideSorting(false);
    EXPECT_EQ(nestedCanvas->EffectiveSortingOrder(), 1);
}

TEST_F(CanvasRaycastTest, MasksClipHitsAndReparentingKeepsLocalLayout) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& viewport = Place(RectOf(canvas), "Viewport", 0.0f, 0.0f, 100.0f, 100.0f);
    viewport.GetGameObject().AddComponent<RectMask2D>();
    Button& inside = MakeButton(viewport, "inside", 10.0f, 10.0f, 50.0f);
    MakeButton(viewport, "scrolled away", 0.0f, 150.0f, 50.0f);
    canvas.UpdateLayout();
    CanvasPointer::Click({20.0f, 20.0f});
    // The point lies in the second button, which spans y 150 to 200, but above the viewport's top
    // at 100.
    CanvasPointer::Click({20.0f, 160.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"inside"}));

    RectTransform& other = Place(RectOf(canvas), "Other", 500.0f, 0.0f, 100.0f, 100.0f);
    RectTransform& moved = RectTransform::Of(inside.GetGameObject());
    ASSERT_TRUE(moved.SetParent(&other));
    EXPECT_FALSE(other.SetParent(&moved));  // not under its own child
    EXPECT_EQ(moved.AnchoredPosition(), Engine::Vector2(10.0f, 10.0f));
    // 500 from the new parent plus the kept offset of 10 puts the 50 unit button at x 510 to 560.
    CanvasPointer::Click({520.0f, 20.0f});
    EXPECT_EQ(clicks, (std::vector<std::string>{"inside", "inside"}));
}

TEST_F(CanvasRaycastTest, FrameHookLaysOutBeforeTheRenderCallback) {
    Canvas& canvas = MakeCanvas("Canvas", 0, true);
    RectTransform& full = RectTransform::Create("Full", &RectOf(canvas));
    full.Stretch();
    float widthSeen = 0.0f;
    // Read inside the callback, so the width shows what the layout had done by then.
    const auto subscription =
        Canvas::WillRenderCanvases().Subscribe([&full, &widthSeen] { widthSeen = full.Size().x; });
    const std::uint64_t hook = Canvas::AttachTo(runtime);
    Screen::Set(750.0f, 350.0f);  // half the reference: the canvas stays 1500 units wide
    clock->Advance(0.016);
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(widthSeen, 1500.0f);
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    runtime.RemoveFrameHook(hook);
    // The event is static and the listener refers to locals, so it has to be unsubscribed before
    // they go away.
    Canvas::WillRenderCanvases().Unsubscribe(subscription);
}

}  // namespace
}  // namespace Platform::UI::Canvas
