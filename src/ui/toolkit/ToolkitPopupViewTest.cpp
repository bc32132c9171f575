/*
 * Runs toolkit popups through the real popup stack, one frame at a time, and checks what a player
 * would see: sorting order, clicks, focus, fade, safe-area insets, texts and skins. The fixture
 * registers a small popup template, its style sheet and a row template in memory, so the tests
 * depend on no shipped template. A test builds a popup, pushes it on the manager and runs frames
 * before it looks at styles, focus or clicks, because the view does that work per frame. Clicks
 * and typing go through UiDriver, while Escape and compositions go through the fixture's input
 * system.
 */
#include "ui/toolkit/ToolkitPopupView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "core/LocalizationManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Key.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Image.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/StyleSheetLibrary.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/UIDocument.h"
#include "platform/ui/driver/UiDriver.h"
#include "platform/ui/driver/UiRaycasters.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNUIFactory.h"
#include "ui/toolkit/ToolkitPopupPanel.h"
#include "ui/toolkit/ToolkitTemplates.h"
#include "ui/toolkit/ToolkitTestScene.h"
#include "ui/toolkit/UIManager.h"
#include "ui/toolkit/UiCancelFocusGuard.h"

namespace HN::UI {
namespace {

namespace Doc = Platform::UI::Document;
using Platform::Engine::GameObject;
using Platform::UI::UiDriver;
using Platform::UI::UiLayer;

// The tests lean on this layout. HiddenField stands before NameField so that a focus search which
// ignored the class "hidden" would stop at the wrong field. Dropped sits inside Extra so that
// removing Extra takes a bound label out of the tree. Panel carries slice margins from the sheet
// for the skin test.
const char* const PopupTemplate = R"(Element name="Frame" style="flex-grow: 1"
  Element name="Safe" style="position: absolute"
    Element name="Reveal" style="flex-grow: 1"
      Element name="MainPanel" style="width: 600px; height: 400px"
        Label name="Title" text="-"
        Label name="DayLabel" text="-"
        Element name="Extra"
          Label name="Dropped" text="-"
        TextField name="HiddenField" class="hidden"
        TextField name="NameField" style="width: 300px; height: 60px"
        Button name="Close" text="Close" style="width: 120px; height: 60px"
        Button name="Gift" text="Claim" style="width: 120px; height: 60px"
        Element name="Panel" class="framed" style="width: 100px; height: 100px"
        Element name="Rows"
)";

// The slice values differ from what Skin writes: margins of 7 can't be mistaken for the computed
// 16 or 20, and a scale of 2 can't be mistaken for 1 or 0.5.
const char* const PopupSheet = R"(.hidden { display: none; }
.framed { slice-left: 7px; slice-top: 7px; slice-right: 7px; slice-bottom: 7px; slice-scale: 2; }
)";

// Registered as "UI/SocialProgression/PersonRow", the folder the row helper looks in, so tests ask
// for "PersonRow" without a path.
const char* const RowTemplate = R"(Element name="Person"
  Label name="PersonName" text="Someone"
)";

// Adds nothing to its base; it gives CreateToolkit a concrete type to build.
class TestToolkitPopup : public ToolkitPopupPanel {};
class CanvasPopup : public BasePopupPanel {};

// Fixture with a popup manager, the in-memory templates and a simulated keyboard. Popups belong to
// the manager's popup root, so tests hold plain pointers and must stop using them once a popup has
// been hidden and destroyed.
class ToolkitPopupScene : public ToolkitTestScene {
protected:
    void SetUp() override {
        ToolkitTestScene::SetUp();
        // Building a popup view throws when the panel-settings resource is missing, so this has to
        // be in the store before the first popup is made.
        WriteShippedPanelSettings();
        // The bound-text test needs a format string that differs between the languages. The reload
        // below makes the manager read the added table.
        source.Add("Localization", "days", "keys,en,fr\nDay %d,Day %d,Jour %d\n");
        Hobnook::Core::LocalizationManager::Shared().Reload();
        // Starts from empty libraries, so registrations from an earlier test can't satisfy a
        // lookup here.
        ToolkitTemplates::Reset();
        // The two libraries report differently: registering a template gives back an error or
        // nothing, hence ASSERT_FALSE, while the style sheet result is asked with Ok().
        ASSERT_FALSE(ToolkitTemplates::Templates().Register("UI/SocialProgression/TestPopup", PopupTemplate));
        ASSERT_TRUE(ToolkitTemplates::StyleSheets().Register("UI/SocialProgression/TestPopup", PopupSheet).Ok());
        ASSERT_FALSE(ToolkitTemplates::Templates().Register("UI/SocialProgression/PersonRow", RowTemplate));
        Platform::UI::UiRaycasters::Register();
        manager = &UIManager::Instance();
    }
    // Takes things down from the top: the manager first, then one frame while raycasters and
    // templates still exist, then those two, and the base scene last.
    void TearDown() override {
        DestroyManager();
        runtime.RunFrame();
        Platform::UI::UiRaycasters::Unregister();
        ToolkitTemplates::Reset();
        ToolkitTestScene::TearDown();
    }

    // The name is the object's name; the template is "TestPopup" whatever the name. The popup
    // comes back inactive and outside the stack, so the caller still has to push it.
    TestToolkitPopup* MakeToolkitPopup(const std::string& name = "TestPopup") {
        return ToolkitPopupPanel::CreateToolkit<TestToolkitPopup>(name, manager->PopupRoot(), "TestPopup");
    }

    // A canvas popup with a centred button, whose dim covers the whole screen.
    CanvasPopup* MakeCanvasPopup(int* clicks) {
        auto* popup = BasePopupPanel::CreateShell<CanvasPopup>("Cover", manager->PopupRoot(), {640.0f, 360.0f}, false);
        // The button's action keeps the pointer to the counter, so the counter has to outlive the
        // last click on this popup.
        Canvas::Button* button = HNUIFactory::CreateButton("CoverButton", popup->MainPanel.Get(), "Ok", std::nullopt,
                                                           std::nullopt, 32.0f, [clicks] { ++*clicks; });
        HNUIFactory::SetAnchored(&Canvas::RectTransform::Of(button->GetGameObject()), {0.5f, 0.5f}, {200.0f, 80.0f});
        return popup;
    }

    // Advances in steps of 0.05 seconds instead of one long frame, so fades and the per-frame work
    // of the view run as they would in play. The default of half a second outlasts the popup fade,
    // which is still under way after 0.15 seconds.
    void Settle(float seconds = 0.5f) {
        for (float t = 0.0f; t < seconds; t += 0.05f) {
            Frame(0.05f);
        }
    }

    // Dereferences the view's root, so the popup must be alive and its template cloned.
    template <typename T>
    T* Find(ToolkitPopupPanel* popup, const std::string& name) {
        return popup->View()->Root()->Q<T>(name);
    }

    // Asks the popup's own document panel, so focus held by a canvas object doesn't show up here.
    Doc::Element* Focused(ToolkitPopupPanel* popup) { return popup->View()->Document()->GetPanel().FocusedElement(); }

    UIManager* manager = nullptr;
    // Built from the base scene's runtime, which exists before this member is initialised.
    Platform::Input::InputSystem input{runtime};
};

TEST_F(ToolkitPopupScene, AMissingTemplateIsNamedAndLeavesNothingBehind) {
    Platform::Engine::LogCapture capture;
    // Counted before the failing call, so the comparison further down shows that the half-built
    // popup object was taken off the popup root again.
    const std::size_t before = manager->PopupRoot()->ChildRects().size();
    try {
        ToolkitPopupPanel::CreateToolkit<TestToolkitPopup>("Broken", manager->PopupRoot(), "NoSuchTemplate");
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        // The message carries the name as the caller gave it, without the folder that the lookup
        // puts in front.
        EXPECT_STREQ(error.what(), "Missing popup template NoSuchTemplate");
    }
    EXPECT_EQ(manager->PopupRoot()->ChildRects().size(), before);

    TestToolkitPopup* popup = MakeToolkitPopup();
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_TRUE(popup->DestroyWhenHidden);
    ASSERT_NE(popup->MainPanel(), nullptr);
    EXPECT_EQ(popup->MainPanel()->Name(), "MainPanel");
    EXPECT_EQ(popup->View()->Root()->ResolvedStyle().flexGrow, 0.0f);  // not laid out yet
    EXPECT_EQ(popup->View()->Root()->GetStyle().font, ToolkitPopupView::RootFont);
    // No stack order has been given yet, because the popup was not pushed; the next test sees this
    // value replaced.
    EXPECT_EQ(popup->View()->Document()->SortingOrder(), 300);
}

// Over a screen: the first popup's document sorts at 100 (not the default
// 300), takes clicks and the focus; covered by a second popup it takes
// nothing; once that one closes with Escape it is enabled and focused again;
// closed in turn, the screen takes clicks again.
TEST_F(ToolkitPopupScene, TheFirstPopupSortsAt100AndIsDisabledWhileCoveredThenRefocused) {
    int screenClicks = 0, coverClicks = 0, giftClicks = 0;
    Canvas::RectTransform* screenRoot = HNUIFactory::FullStretch(HNUIFactory::CreateRect("Screen", manager->ScreenRoot()));
    HNUIFactory::CreateButton("PlayButton", screenRoot, "Play", std::nullopt, std::nullopt, 32.0f,
                              [&screenClicks] { ++screenClicks; });
    screenRoot->GetGameObject().AddComponent<UiCancelFocusGuard>();
    manager->ShowScreen(&screenRoot->GetGameObject());

    TestToolkitPopup* popup = MakeToolkitPopup();
    // The popup is destroyed when it is hidden, so the raw pointer can't be asked whether it still
    // exists. The handle can.
    Platform::Engine::Handle<TestToolkitPopup> handle(popup);
    Find<Doc::Button>(popup, "Gift")->Clicked.Subscribe([&giftClicks] { ++giftClicks; });
    manager->PushPopup(popup);
    // Checked before any frame has run: the stack hands over the order during the push itself.
    EXPECT_EQ(popup->View()->StackOrder(), 100);
    Settle();
    EXPECT_EQ(popup->View()->Document()->SortingOrder(), 100);
    EXPECT_TRUE(popup->View()->Interactive());
    EXPECT_EQ(Focused(popup), Find<Doc::Element>(popup, "NameField"));  // the hidden field is skipped
    // The driver clicks at the button's place on screen and returns the layer that took the click,
    // so naming a canvas button can give Document when a document lies over it.
    EXPECT_EQ(UiDriver::Click("PlayButton"), UiLayer::Document);       // the popup's document covers it
    EXPECT_EQ(screenClicks, 0);
    EXPECT_EQ(UiDriver::Click("Gift"), UiLayer::Document);
    EXPECT_EQ(giftClicks, 1);

    manager->PushPopup(MakeCanvasPopup(&coverClicks));
    Settle();
    EXPECT_FALSE(popup->View()->Interactive());
    EXPECT_FALSE(popup->View()->Root()->EnabledSelf());
    // Gift is covered and disabled at this point. The returned layer shows that the cover took the
    // click, and the unchanged counter shows that nothing leaked through.
    EXPECT_EQ(UiDriver::Click("Gift"), UiLayer::Canvas);  // the cover's dim lies on top
    EXPECT_EQ(giftClicks, 1);
    EXPECT_EQ(UiDriver::Click("CoverButton"), UiLayer::Canvas);
    EXPECT_EQ(coverClicks, 1);

    // Clears the focus while the popup is covered. Without this, NameField could simply have kept
    // its focus, and the check after Escape would prove nothing.
    popup->View()->Document()->GetPanel().Focus(nullptr);
    // Held for one frame and then released, so one press closes one popup: the count goes from 2
    // to 1, and the toolkit popup stays.
    input.GetKeyboard().Press(Platform::Input::Key::Escape);
    Frame();
    input.GetKeyboard().Release(Platform::Input::Key::Escape);
    Settle();
    EXPECT_EQ(manager->PopupCount(), 1);
    EXPECT_TRUE(popup->View()->Interactive());
    EXPECT_TRUE(popup->View()->Root()->EnabledSelf());
    EXPECT_EQ(Focused(popup), Find<Doc::Element>(popup, "NameField"));
    EXPECT_EQ(UiDriver::Click("Gift"), UiLayer::Document);
    EXPECT_EQ(giftClicks, 2);

    // Put away for a moment and shown again: focused again.
    popup->HideTemporarily();
    Frame();
    // Clears the focus again, so finding NameField focused after Show means it was placed anew.
    popup->View()->Document()->GetPanel().Focus(nullptr);
    popup->Show();
    Settle();
    EXPECT_EQ(Focused(popup), Find<Doc::Element>(popup, "NameField"));

    input.GetKeyboard().Press(Platform::Input::Key::Escape);
    Frame();
    input.GetKeyboard().Release(Platform::Input::Key::Escape);
    Settle();
    EXPECT_EQ(manager->PopupCount(), 0);
    // From here on popup is a dangling pointer; only the handle and lookups by name may be used.
    EXPECT_FALSE(handle.IsAlive());
    EXPECT_EQ(UiDriver::FindElement("Gift"), nullptr);
    EXPECT_EQ(UiDriver::Click("PlayButton"), UiLayer::Canvas);
    EXPECT_EQ(screenClicks, 1);
}

// Each pass uses a fresh popup and takes it through fade in, rest and fade out. The final check
// for an empty stack makes sure the second pass starts without a leftover from the first.
TEST_F(ToolkitPopupScene, TheFadeSetsOpacityAndScalesTheRevealUnlessSwitchedOff) {
    for (bool scaleReveal : {true, false}) {
        TestToolkitPopup* popup = MakeToolkitPopup();
        popup->View()->ScaleReveal = scaleReveal;
        Doc::Element* reveal = Find<Doc::Element>(popup, "Reveal");
        manager->PushPopup(popup);
        // A frame of zero length runs the view's update without moving the fade on, which makes
        // the starting values exact: opacity 0 and, with scaling on, 0.8.
        Frame(0.0f);
        EXPECT_FLOAT_EQ(popup->View()->Root()->GetStyle().opacity, 0.0f) << scaleReveal;
        EXPECT_FLOAT_EQ(reveal->GetStyle().scale.x, scaleReveal ? 0.8f : 1.0f);
        Frame(0.15f);
        // Kept for later, since the next frames change the scale. What it should be depends on the
        // pass: strictly between 0.8 and 1 with scaling, exactly 1 without.
        const float midway = reveal->GetStyle().scale.y;
        EXPECT_GT(popup->View()->Root()->GetStyle().opacity, 0.0f);
        EXPECT_LT(popup->View()->Root()->GetStyle().opacity, 1.0f);
        Settle();
        EXPECT_FLOAT_EQ(popup->View()->Root()->GetStyle().opacity, 1.0f);
        EXPECT_FLOAT_EQ(reveal->GetStyle().scale.x, 1.0f);
        if (scaleReveal) {
            EXPECT_GT(midway, 0.8f);
            EXPECT_LT(midway, 1.0f);
        } else {
            EXPECT_FLOAT_EQ(midway, 1.0f);
        }
        // Hiding fades as well: after 0.15 seconds the opacity is below 1, and the popup has left
        // the stack once the frames below have run.
        popup->Hide();
        Frame(0.15f);
        EXPECT_LT(popup->View()->Root()->GetStyle().opacity, 1.0f);
        Settle();
        EXPECT_EQ(manager->PopupCount(), 0);
    }
}

TEST_F(ToolkitPopupScene, TheSafeElementKeepsTheCutOutsPlus24InDocumentUnits) {
    Canvas::Screen::Set(2400.0f, 1080.0f);
    // The rectangle is x, y, width, height in pixels: 100 + 2300 reaches the right edge at 2400,
    // so the left side alone is cut.
    Canvas::Screen::SetSafeArea({100.0f, 0.0f, 2300.0f, 1080.0f});
    TestToolkitPopup* popup = MakeToolkitPopup();
    manager->PushPopup(popup);
    Settle(0.1f);
    Doc::Element* safe = Find<Doc::Element>(popup, "Safe");
    EXPECT_NEAR(popup->View()->Root()->ResolvedWidth(), 1555.6f, 0.1f);
    // The 2400 pixels span about 1555.6 units, or roughly 1.543 pixels per unit. The cut of 100
    // pixels is therefore about 64.8 units, and the margin of 24 brings it to 88.8. The uncut
    // sides keep the bare 24.
    EXPECT_NEAR(safe->GetStyle().left.value, 88.8f, 0.05f);
    EXPECT_FLOAT_EQ(safe->GetStyle().right.value, 24.0f);
    EXPECT_FLOAT_EQ(safe->GetStyle().top.value, 24.0f);
    EXPECT_FLOAT_EQ(safe->GetStyle().bottom.value, 24.0f);
    // Checks the laid-out position too, so the inset is known to have moved the element and not
    // just been written to its style.
    EXPECT_NEAR(safe->LayoutRect().x, 88.8f, 0.05f);

    // The cut-out goes away (the device turned): picked up on the next frame.
    Canvas::Screen::SetSafeArea({0.0f, 0.0f, 2400.0f, 1080.0f});
    Frame();
    EXPECT_FLOAT_EQ(safe->GetStyle().left.value, 24.0f);
}

TEST_F(ToolkitPopupScene, BoundTextsFollowTheLanguageAndRemovedLabelsAreDropped) {
    TestToolkitPopup* popup = MakeToolkitPopup();
    auto* title = Find<Doc::Label>(popup, "Title");
    auto* day = Find<Doc::Label>(popup, "DayLabel");
    int count = 1;
    popup->Bind(title, "Play");
    popup->BindFormat(day, "Day %d", {3});
    // The producer reads count by reference each time it runs, so the label shows which value was
    // current at its last refresh.
    popup->BindDynamic(Find<Doc::Label>(popup, "Dropped"), [&count] { return "x" + std::to_string(count); });
    popup->Bind(nullptr, "Play");
    // The texts are there straight after binding, while the popup is still inactive and no frame
    // has run.
    EXPECT_EQ(title->Text(), "Play");
    EXPECT_EQ(day->Text(), "Day 3");
    manager->PushPopup(popup);
    Settle();
    EXPECT_EQ(UiDriver::TextOf("Dropped"), "x1");

    // Changing the variable doesn't touch the label. The language change below runs the producer
    // again, which turns x1 into x2, and the checks pass without a frame in between.
    count = 2;
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    EXPECT_EQ(title->Text(), "Jouer");
    EXPECT_EQ(day->Text(), "Jour 3");
    EXPECT_EQ(UiDriver::TextOf("Dropped"), "x2");

    // The label leaves the tree: its binding goes at the next Bind and no
    // language change reaches it.
    Doc::Element* extra = Find<Doc::Element>(popup, "Extra");
    extra->Parent()->Remove(extra);
    // Binds title a second time. If the earlier binding to "Play" had survived, the language
    // change that follows could write the old text back.
    popup->Bind(title, "Settings");
    Hobnook::Core::LocalizationManager::Shared().SetLocale("en");
    EXPECT_EQ(title->Text(), "Settings");
    EXPECT_EQ(day->Text(), "Day 3");

    // Gone with its popup, the view no longer listens.
    Platform::Engine::Handle<TestToolkitPopup> handle(popup);
    popup->HideImmediately();
    Frame();
    EXPECT_FALSE(handle.IsAlive());
    // Changes the language after the popup is gone; a view still listening would write to
    // destroyed labels.
    Hobnook::Core::LocalizationManager::Shared().SetLocale("fr");
    EXPECT_EQ(UiDriver::FindElement("Title"), nullptr);
}

TEST_F(ToolkitPopupScene, EnterSubmitsOnceWithoutALineBreakAndNotDuringAComposition) {
    TestToolkitPopup* popup = MakeToolkitPopup();
    auto* field = Find<Doc::TextField>(popup, "NameField");
    // In a multiline field Enter would normally insert a line break, so the unchanged value "Bob"
    // below shows that the key was stopped.
    field->SetMultiline(true);
    int submits = 0, ownSubmits = 0;
    ToolkitPopupView::Submit(field, [&submits] { ++submits; });
    // The field has its own submit event beside the helper's action. A count of 0 after Enter
    // shows that the key never reached the field's own handling.
    field->Submitted.Subscribe([&ownSubmits](const std::string&) { ++ownSubmits; });
    manager->PushPopup(popup);
    Settle();

    ASSERT_TRUE(UiDriver::Type("NameField", "Bob"));
    ASSERT_TRUE(UiDriver::PressEnter("NameField"));
    EXPECT_EQ(submits, 1);
    EXPECT_EQ(field->Value(), "Bob");
    EXPECT_EQ(ownSubmits, 0);

    // An input method is composing: that Enter is left to the field and the
    // input method (the stand-in field knows nothing of the keyboard's
    // composition, so what it does with the key is not looked at here).
    input.GetKeyboard().SetCompositionString("\xE3\x81\x8B");
    ASSERT_TRUE(UiDriver::PressEnter("NameField"));
    EXPECT_EQ(submits, 1);
    // An empty string ends the composition, so the next Enter counts again and takes submits from
    // 1 to 2.
    input.GetKeyboard().SetCompositionString("");
    // Sent to the panel without naming a field, so it reaches whatever has the focus, which is
    // still NameField.
    popup->View()->Document()->GetPanel().KeyDown(Doc::KeyCode::KeypadEnter);
    EXPECT_EQ(submits, 2);

    // Focused again while a composition is already under way: still not submitted.
    popup->View()->Document()->GetPanel().Focus(Find<Doc::Element>(popup, "Close"));
    // The composition starts while Close has the focus. The field sees no start of it, so the
    // helper has to find out about a composition that was already running when the focus came
    // back.
    input.GetKeyboard().SetCompositionString("\xE3\x81\x8B");
    popup->View()->Document()->GetPanel().Focus(field);
    ASSERT_TRUE(UiDriver::PressEnter("NameField"));
    EXPECT_EQ(submits, 2);
}

TEST_F(ToolkitPopupScene, SkinsIconsRowsAndVisibility) {
    WritePng("Textures/Test/Wide", 60, 40);
    WritePng("Textures/Test/Big", 200, 200);
    TestToolkitPopup* popup = MakeToolkitPopup();
    manager->PushPopup(popup);
    Settle();
    Doc::Element* panel = Find<Doc::Element>(popup, "Panel");
    // One skin to apply and the resolved style expected from it: the path as passed in, the path
    // as stored with its "UI/" prefix, then slice margin and slice scale.
    struct Case {
        const char* sprite;
        const char* background;
        float margin;
        float scale;
    };
    // Wide is 60 x 40, so its margin is 0.4 x 40 = 16. Big is 200 x 200, where 0.4 x 200 = 80 is
    // capped at 20. The missing sprite comes last on purpose: it has to undo the 20 that Big left
    // on the same element.
    const Case cases[] = {
        {"Textures/Test/Wide", "UI/Textures/Test/Wide", 16.0f, 1.0f},
        {"Textures/Test/Big", "UI/Textures/Test/Big", 20.0f, 1.0f},
        // No sprite: the sheet's margins are back, at half scale.
        {"Textures/Test/Missing", "", 7.0f, 0.5f},
    };
    for (const Case& c : cases) {
        ToolkitPopupView::Skin(panel, c.sprite);
        // Styles are resolved during a frame, so the values read below would otherwise be those of
        // the previous case.
        Frame();
        EXPECT_EQ(panel->ResolvedStyle().backgroundImage, c.background) << c.sprite;
        EXPECT_FLOAT_EQ(panel->ResolvedStyle().sliceMargins.left, c.margin) << c.sprite;
        EXPECT_FLOAT_EQ(panel->ResolvedStyle().sliceMargins.bottom, c.margin) << c.sprite;
        EXPECT_FLOAT_EQ(panel->ResolvedStyle().sliceScale, c.scale) << c.sprite;
    }

    auto* gift = Find<Doc::Button>(popup, "Gift");
    int claims = 0;
    ToolkitPopupView::IconButton(gift, "Textures/Test/Wide", "Textures/Test/Big", [&claims] { ++claims; });
    Frame();
    EXPECT_EQ(gift->Text(), "");
    EXPECT_EQ(UiDriver::TextOf("Caption"), "Claim");
    auto* icon = dynamic_cast<Doc::Image*>(gift->Q("Icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Source(), "UI/Textures/Test/Big");
    EXPECT_TRUE(icon->ClassListContains(ToolkitPopupView::IconClass));
    EXPECT_EQ(icon->GetPickingMode(), Doc::PickingMode::Ignore);
    EXPECT_EQ(UiDriver::Click("Gift"), UiLayer::Document);  // caption and icon let the click through
    EXPECT_EQ(claims, 1);

    // Measured by the driver independently of the helper, so both have to agree on pixels and on
    // the origin.
    const std::optional<Platform::Engine::Vector2> centre = UiDriver::ScreenCentre("Gift");
    ASSERT_TRUE(centre.has_value());
    EXPECT_NEAR(ToolkitPopupView::ScreenCenter(gift).x, centre->x, 0.01f);
    EXPECT_NEAR(ToolkitPopupView::ScreenCenter(gift).y, centre->y, 0.01f);

    Doc::Element* rows = Find<Doc::Element>(popup, "Rows");
    Doc::Element* row = ToolkitPopupView::Template("PersonRow", rows);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->ClassListContains(ToolkitPopupView::TemplateRowClass));
    EXPECT_EQ(row->Parent(), rows);
    EXPECT_EQ(UiDriver::TextOf("PersonName"), "Someone");
    {
        // Captures the message logged for the missing row, in a scope of its own so that the
        // capture ends with this check.
        Platform::Engine::LogCapture capture;
        EXPECT_EQ(ToolkitPopupView::Template("NoSuchRow", rows), nullptr);
        // Still the one row added above: a failed clone leaves the parent unchanged.
        EXPECT_EQ(rows->ChildCount(), 1);
    }

    ToolkitPopupView::Visible(gift, false);
    ToolkitPopupView::Visible(nullptr, false);
    // The class takes effect when styles are resolved, so a frame has to pass before the driver is
    // asked what is shown.
    Frame();
    EXPECT_FALSE(UiDriver::IsShown("Gift"));
    ToolkitPopupView::Visible(gift, true);
    Frame();
    EXPECT_TRUE(UiDriver::IsShown("Gift"));
}

}  // namespace
}  // namespace HN::UI
