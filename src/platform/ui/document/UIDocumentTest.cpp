/*
 * Runs one document through a few hand-stepped frames and checks that its template, panel scaling,
 * sorting order and scheduled work hold together while game time stands still.
 */
#include "platform/ui/document/UIDocument.h"

#include <gtest/gtest.h>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/TemplateLibrary.h"

namespace Platform::UI::Document {
namespace {

TEST(UIDocument, FramesLayOutToTheScreenAndRunScheduledWorkOnRealTime) {
    Engine::LogCapture log;
    auto clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime(clock);
    Canvas::Screen::Set(3000.0f, 1400.0f);
    TemplateLibrary library;
    ASSERT_FALSE(library.Register("Popup", "Element name=\"Popup\"\n  Button name=\"OkButton\" text=\"OK\"")
                     .has_value());

    Engine::GameObject* host = Engine::GameObject::Create("PopupDocument");
    auto* document = host->AddComponent<UIDocument>();
    PanelSettings settings;
    settings.scaleMode = PanelScaleMode::ScaleWithScreenSize;
    settings.screenMatchMode = ScreenMatchMode::Expand;
    settings.sortingOrder = 300;
    document->SetPanelSettings(settings);
    ASSERT_FALSE(document->LoadTemplate(library, "Popup").has_value());
    EXPECT_TRUE(document->LoadTemplate(library, "Missing").has_value());
    ASSERT_NE(document->RootElement().Q<Button>("OkButton"), nullptr);  // a failed load keeps the tree

    int ran = 0;
    document->RootElement().Q("Popup")->Schedule([&ran] { ++ran; })->StartingIn(300.0);
    runtime.SetTimeScale(0.0f);  // a paused game does not stop the UI
    // Three frames of 90 ms add up to 270 ms, short of the 300 ms delay. The fourth frame below
    // reaches 360 ms, so the callback runs then, and once.
    for (int i = 0; i < 3; ++i) {
        clock->Advance(0.09);
        runtime.RunFrame();
    }
    EXPECT_EQ(ran, 0);
    clock->Advance(0.09);
    runtime.RunFrame();
    EXPECT_EQ(ran, 1);
    // The 3000x1400 screen is twice the reference size, so the root is 3000 / 2 = 1500 panel units
    // wide.
    EXPECT_FLOAT_EQ(document->RootElement().ResolvedWidth(), 1500.0f);
    EXPECT_EQ(document->SortingOrder(), 300);
    // The screen size is static and outlives this test, so it is put back for the tests that
    // follow.
    Canvas::Screen::Reset();
}

}  // namespace
}  // namespace Platform::UI::Document
