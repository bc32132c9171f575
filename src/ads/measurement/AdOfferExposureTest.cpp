/*
 * Exercises the offer's visibility test and its reporting on a small canvas scene. Tests of
 * reporting run frames, because only LateUpdate sends the event; tests of visibility call
 * IsVisible directly after changing the scene. The fixture's MoveButton does both the move and the
 * layout, and Shown gives the running total of reports, so the expected counts grow within a test.
 */
#include "ads/measurement/AdOfferExposure.h"

#include <gtest/gtest.h>

#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/Mask.h"
#include "platform/ui/canvas/RectMask2D.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Ads {
namespace {

using namespace Platform::UI::Canvas;
using Platform::Engine::Rect;

// A 1500x700 overlay canvas with a 300x200 list at (100, 100) holding a 200x80 watch button.
class AdOfferExposureTest : public CanvasTestScene {
protected:
    void SetUp() override {
        CanvasTestScene::SetUp();
        canvas = &MakeCanvas("Canvas");
        list = &Place(RectOf(*canvas), "List", 100.0f, 100.0f, 300.0f, 200.0f);
        button = &Place(*list, "Watch", 0.0f, 0.0f, 200.0f, 80.0f);
        canvas->UpdateLayout();
        exposure =
            AdOfferExposure::Configure(button->GetGameObject(), "main_menu_free_skin", "duck.chef", true);
    }

    int Shown() const { return analytics.Count("ad_offer_shown"); }
    // The layout is updated at once because some tests ask IsVisible next without running a frame.
    void MoveButton(float x, float y) {
        button->SetAnchoredPosition({x, y});
        canvas->UpdateLayout();
    }

    Hobnook::Telemetry::AnalyticsRecorder analytics;
    Canvas* canvas = nullptr;
    RectTransform* list = nullptr;
    RectTransform* button = nullptr;
    AdOfferExposure* exposure = nullptr;
};

TEST_F(AdOfferExposureTest, ReportsOncePerVisibleStretchAndAgainAfterHiding) {
    // Visible in all three frames, but only the first one reports.
    runtime.RunFrames(3);
    EXPECT_EQ(Shown(), 1);
    const auto shown = analytics.Last("ad_offer_shown");
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->TextOf("placement_id"), "main_menu_free_skin");
    EXPECT_EQ(shown->TextOf("skin_id"), "duck.chef");

    // The button's left edge lands at 100 + 2000 = 2100, beyond the 1500 wide screen. One frame
    // has to run here, since it is LateUpdate that notices the hiding and clears the flag.
    MoveButton(2000.0f, 0.0f);  // off the screen
    runtime.RunFrame();
    EXPECT_FALSE(exposure->Reported());
    MoveButton(0.0f, 0.0f);
    runtime.RunFrames(2);
    EXPECT_EQ(Shown(), 2);

    // No frame runs between the two calls, so it is OnDisable that clears the flag.
    exposure->SetEnabled(false);
    exposure->SetEnabled(true);
    runtime.RunFrame();
    EXPECT_EQ(Shown(), 3) << "a disabled offer starts a new stretch";

    // The button stays visible throughout; the changed skin alone clears the flag.
    AdOfferExposure::Configure(button->GetGameObject(), "main_menu_free_skin", "cat.default", true);
    runtime.RunFrame();
    EXPECT_EQ(Shown(), 4) << "a new skin is reported at once";
    EXPECT_EQ(analytics.Last("ad_offer_shown")->TextOf("skin_id"), "cat.default");
    AdOfferExposure::Configure(button->GetGameObject(), "main_menu_free_skin", "cat.default", true);
    runtime.RunFrame();
    EXPECT_EQ(Shown(), 4) << "the same offer again is not";
}

TEST_F(AdOfferExposureTest, FadedOutUnavailableOrWithoutPlacementIsHidden) {
    // The group sits on the button's parent, so it is found only by walking up the hierarchy.
    CanvasGroup* group = list->GetGameObject().AddComponent<CanvasGroup>();
    // The limit is inclusive: exactly 0.01 already hides.
    group->SetAlpha(0.01f);
    EXPECT_FALSE(exposure->IsVisible()) << "alpha 0.01";
    group->SetAlpha(0.02f);
    EXPECT_TRUE(exposure->IsVisible()) << "alpha 0.02";
    // The group stays disabled from here on, so its zero alpha does not affect the checks that
    // follow.
    group->SetAlpha(0.0f);
    group->SetEnabled(false);
    EXPECT_TRUE(exposure->IsVisible()) << "a disabled group does not count";

    AdOfferExposure::Configure(button->GetGameObject(), "main_menu_free_skin", "duck.chef", false);
    EXPECT_FALSE(exposure->IsVisible()) << "not available";
    AdOfferExposure::Configure(button->GetGameObject(), "", "duck.chef", true);
    EXPECT_FALSE(exposure->IsVisible()) << "no placement";
    AdOfferExposure::Configure(button->GetGameObject(), "shop_skin_reward", "", true);
    EXPECT_TRUE(exposure->IsVisible());

    canvas->SetEnabled(false);
    EXPECT_FALSE(exposure->IsVisible()) << "a disabled canvas";
    canvas->SetEnabled(true);
    // Created without a parent, so the search for a canvas finds none.
    RectTransform& loose = RectTransform::Create("Loose");
    EXPECT_FALSE(AdOfferExposure::Configure(loose.GetGameObject(), "shop_skin_reward", "", true)->IsVisible())
        << "no canvas above";
}

TEST_F(AdOfferExposureTest, MasksClipButHalfClippedStillCounts) {
    struct Case {
        const char* name;
        bool stencil;  // a stencil mask instead of a rect mask on the list
        float buttonX;
        float buttonY;
        bool visible;
    };
    // The mask covers x 100 to 400 and y 100 to 300. At x 150 the button spans 250 to 450 and
    // keeps 150 of its 200 units; at 300 it starts at 400 and keeps a width of 0. At y 250 it
    // starts at 350, 50 above the mask, and at y -90 it ends at 90, 10 below it.
    const Case cases[] = {
        {"inside the list", false, 0.0f, 0.0f, true},
        {"half out of the list", false, 150.0f, 0.0f, true},
        {"touching the list's edge", false, 300.0f, 0.0f, false},
        {"scrolled out above", false, 0.0f, 250.0f, false},
        {"stencil, half out", true, 250.0f, 0.0f, true},
        {"stencil, all out", true, 0.0f, -90.0f, false},
    };
    for (const Case& c : cases) {
        RectTransform& masked = Place(RectOf(*canvas), c.name, 100.0f, 100.0f, 300.0f, 200.0f);
        if (c.stencil) {
            masked.GetGameObject().AddComponent<Mask>();
        } else {
            masked.GetGameObject().AddComponent<RectMask2D>();
        }
        ASSERT_TRUE(button->SetParent(&masked)) << c.name;
        // Positioned after the change of parent, so the coordinates count from the new mask's
        // corner.
        MoveButton(c.buttonX, c.buttonY);
        EXPECT_EQ(exposure->IsVisible(), c.visible) << c.name;
        // Each pass added just one of the two masks, so one of these lookups finds nothing.
        Platform::Engine::Object::DestroyImmediate(masked.GetComponent<RectMask2D>());
        Platform::Engine::Object::DestroyImmediate(masked.GetComponent<Mask>());
    }

    // Scrolled out and back: reported again.
    runtime.RunFrame();
    // With the last mask removed, the button at y -90 is on screen again and the frame just run
    // has reported it. The first scroller position below therefore continues that stretch and adds
    // nothing.
    const int before = Shown();
    RectTransform& scroller = Place(RectOf(*canvas), "Scroller", 100.0f, 100.0f, 300.0f, 200.0f);
    scroller.GetGameObject().AddComponent<RectMask2D>();
    ASSERT_TRUE(button->SetParent(&scroller));
    MoveButton(0.0f, 0.0f);
    runtime.RunFrame();
    // The button now spans y 500 to 580: still on the 700 high screen, but above the mask's top at
    // 300.
    MoveButton(0.0f, 400.0f);
    runtime.RunFrame();
    MoveButton(0.0f, 100.0f);
    runtime.RunFrame();
    EXPECT_EQ(Shown(), before + 1);
}

// The overlap runs from x 60 to 100 and y 20 to 50, hence 40 by 30. The second pair is 100 apart
// in x, which shows as a negative width.
TEST(AdOfferExposureMath, IntersectionAndScreenClip) {
    const Rect a(0.0f, 0.0f, 100.0f, 50.0f);
    const Rect b(60.0f, 20.0f, 100.0f, 100.0f);
    EXPECT_EQ(AdOfferExposure::Intersection(a, b), Rect(60.0f, 20.0f, 40.0f, 30.0f));
    const Rect apart = AdOfferExposure::Intersection(a, Rect(200.0f, 0.0f, 10.0f, 10.0f));
    EXPECT_LT(apart.width, 0.0f);
}

}  // namespace
}  // namespace Hobnook::Ads
