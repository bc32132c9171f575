/*
 * Checks name lookup, visibility, clicking, dragging, typing and raycasting across documents and
 * canvases that share one screen. The fixture supplies a runtime with a manual clock, two
 * templates and helpers that build documents and canvas buttons; button handlers write names into
 * a shared list, which shows who really received a click. Most positions are worked out by hand
 * from a 1500x700 screen with its origin at the bottom left. Screen, pointer and raycaster state
 * is static, so it is reset around each fixture test, and tests that reuse a scene destroy its
 * objects themselves.
 */
#include "platform/ui/driver/UiDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/canvas/GraphicRaycaster.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Screen.h"
#include "platform/ui/canvas/Text.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/DocumentPointer.h"
#include "platform/ui/document/TemplateLibrary.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/UIDocument.h"
#include "platform/ui/driver/UiLayerRules.h"
#include "platform/ui/driver/UiPointer.h"
#include "platform/ui/driver/UiRaycasters.h"

namespace Platform::UI {
namespace {

using Document::UIDocument;

// Indentation makes the button and the label children of MainMenu. The padding and the button size
// are part of the expected numbers: changing them moves the centre (170, 630) that several tests
// rely on.
const char* const MenuTemplate = R"(Element name="MainMenu" class="screen" style="padding: 20px"
  Button name="StartButton" class="primary" text="Start" style="width: 300px; height: 100px"
  Label name="Version" text="v1"
)";

// The flex-grow makes Popup fill its panel, so that it covers whatever lies below it and not just
// the area around its own button.
const char* const PopupTemplate =
    R"(Element name="Popup" class="popup" style="flex-grow: 1; align-items: center; justify-content: center"
  Label name="PopupTitle" text="Choose a mode"
  Button name="OkButton" text="OK" style="width: 200px; height: 80px"
)";

class UiDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This is the reference size, so one panel unit is one pixel unless a test sets another
        // screen.
        Canvas::Screen::Set(1500.0f, 700.0f);
        // A press left over from an earlier test would otherwise direct this test's pointer
        // events.
        UiPointer::Reset();
        ASSERT_FALSE(library.Register("UI/Menu", MenuTemplate).has_value());
        ASSERT_FALSE(library.Register("UI/Popup", PopupTemplate).has_value());
    }
    void TearDown() override {
        // Done for each test, including those that never registered, so a test that stops at a
        // failed assertion leaves no raycasters behind.
        UiRaycasters::Unregister();
        UiPointer::Reset();
        Canvas::Screen::Reset();
    }

    // Builds a scaled document on its own game object. The reference stays valid until that object
    // is destroyed, which a test may do to close the document.
    UIDocument& MakeDocument(const std::string& name, const std::string& templatePath, int sortingOrder) {
        Engine::GameObject* host = Engine::GameObject::Create(name);
        auto* document = host->AddComponent<UIDocument>();
        Document::PanelSettings settings;
        settings.scaleMode = Document::PanelScaleMode::ScaleWithScreenSize;
        settings.screenMatchMode = Document::ScreenMatchMode::Expand;
        settings.sortingOrder = sortingOrder;
        document->SetPanelSettings(settings);
        // An EXPECT, because the fatal ASSERT macros can only be used in functions that return
        // void.
        EXPECT_FALSE(document->LoadTemplate(library, templatePath).has_value());
        return *document;
    }

    // A root overlay canvas with a raycaster.
    static Canvas::RectTransform& MakeCanvas(const std::string& name, int sortingOrder) {
        Canvas::RectTransform& rect = Canvas::RectTransform::Create(name);
        rect.GetGameObject().AddComponent<Canvas::Canvas>()->SetSortingOrder(sortingOrder);
        rect.GetGameObject().AddComponent<Canvas::GraphicRaycaster>();
        return rect;
    }

    // A button whose rect spans the given screen pixels from the bottom left.
    Canvas::Button& MakeCanvasButton(Canvas::RectTransform& canvas, const std::string& name, float x, float y,
                                     float w, float h) {
        Canvas::RectTransform& rect = Canvas::RectTransform::Create(name, &canvas);
        // With anchors and pivot all at the bottom left, the anchored position is the button's
        // lower left corner. The values 20, 580, 300, 100 then span x 20 to 320 and y 580 to 680.
        rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetAnchoredPosition({x, y});
        rect.SetSizeDelta({w, h});
        rect.GetGameObject().AddComponent<Canvas::Image>();
        auto* button = rect.GetGameObject().AddComponent<Canvas::Button>();
        // The name is captured by value, since the handler runs long after this call has returned.
        button->onClick.Subscribe([this, name] { clicks.push_back(name); });
        // The suffix keeps the label from matching a lookup of the button's name, while TextOf
        // still finds its text through the children.
        Canvas::RectTransform& label = Canvas::RectTransform::Create(name + "Label", &rect);
        label.GetGameObject().AddComponent<Canvas::Text>()->text = name + " text";
        // The label lies over the button's image; without this it could be reported as a hit of
        // its own and upset the hit counts.
        label.GetGameObject().GetComponent<Canvas::Text>()->raycastTarget = false;
        return *button;
    }

    void CountClicks(const std::string& name) {
        auto* button = dynamic_cast<Document::Button*>(UiDriver::FindElement(name));
        // A failed ASSERT leaves only this helper, not the calling test. The button must exist, in
        // an active document, before the call.
        ASSERT_NE(button, nullptr) << name;
        button->Clicked.Subscribe([this, name] { clicks.push_back(name); });
    }

    Engine::LogCapture log;
    // Declared before the runtime, which is initialised from it; members are built in the order
    // they are declared.
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    Engine::Runtime runtime{clock};
    Document::TemplateLibrary library;
    std::vector<std::string> clicks;
};

TEST(UiLayerRules, HigherSortingOrderIsOnTopAndDocumentsWinTies) {
    struct Case {
        std::optional<int> canvas;
        std::optional<int> document;
        UiLayer top;
    };
    // The row with document order -5 and no canvas shows that a missing layer is not treated as
    // order 0, which would win over -5. The last row shows that negative orders are compared like
    // the others.
    const Case cases[] = {
        {std::nullopt, std::nullopt, UiLayer::None},
        {0, std::nullopt, UiLayer::Canvas},
        {std::nullopt, -5, UiLayer::Document},
        {100, 1, UiLayer::Canvas},
        {0, 1, UiLayer::Document},
        {50, 50, UiLayer::Document},
        {-1, -2, UiLayer::Canvas},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UiLayerRules::TopLayer(c.canvas, c.document), c.top)
            << "canvas " << c.canvas.value_or(-999) << ", document " << c.document.value_or(-999);
    }
}

// Walks through a whole popup cycle: open from a click, block the menu, close from its own button,
// then open again.
TEST_F(UiDriverTest, StartButtonOpensAPopupThatCoversTheMenuUntilItCloses) {
    UIDocument& menu = MakeDocument("MainMenuDocument", "UI/Menu", 1);
    // Lives in the test body because both handlers refer to it. The inner one runs after the outer
    // one has returned, when the outer handler's local popup reference is gone.
    Engine::GameObject* popupHost = nullptr;
    auto* start = dynamic_cast<Document::Button*>(UiDriver::FindElement("StartButton"));
    ASSERT_NE(start, nullptr);
    start->Clicked.Subscribe([&] {
        clicks.push_back("StartButton");
        UIDocument& popup = MakeDocument("PopupDocument", "UI/Popup", 300);
        popupHost = &popup.GetGameObject();
        auto* ok = popup.RootElement().Q<Document::Button>("OkButton");
        ok->Clicked.Subscribe([&] {
            clicks.push_back("OkButton");
            Engine::Object::Destroy(popupHost);  // the popup closes itself from its own click
        });
    });

    // No frame has run yet, so this also shows that a new document is laid out on demand, as a
    // shown element needs a layout.
    EXPECT_TRUE(UiDriver::IsShown("StartButton"));
    EXPECT_FALSE(UiDriver::IsShown("Popup"));
    EXPECT_EQ(UiDriver::TextOf("StartButton"), "Start");
    // The menu is 1500x700 panel units on a 1500x700 screen: the button's
    // centre is 20 + 150 from the left and 20 + 50 from the top.
    const std::optional<Engine::Vector2> centre = UiDriver::ScreenCentre("StartButton");
    ASSERT_TRUE(centre.has_value());
    EXPECT_FLOAT_EQ(centre->x, 170.0f);
    EXPECT_FLOAT_EQ(centre->y, 630.0f);

    EXPECT_EQ(UiDriver::Click("StartButton"), UiLayer::Document);
    EXPECT_TRUE(UiDriver::IsShown("Popup"));
    EXPECT_EQ(UiDriver::TextOf("PopupTitle"), "Choose a mode");
    // Confirms that the name was found in the new document's own panel and not in the menu's.
    EXPECT_EQ(UiDriver::FindElement("Popup")->GetPanel(), &popupHost->GetComponent<UIDocument>()->GetPanel());

    // The popup's root covers the screen: the menu button under it gets nothing.
    EXPECT_EQ(UiDriver::Click("StartButton"), UiLayer::Document);
    // The click reported Document because the popup's panel took it. Only this list shows that the
    // menu button's handler did not run a second time.
    EXPECT_EQ(clicks, (std::vector<std::string>{"StartButton"}));

    EXPECT_EQ(UiDriver::Click("OkButton"), UiLayer::Document);
    // The handler asked for destruction from inside the click; the frame lets it take effect
    // before the popup is looked up again.
    runtime.RunFrame();
    EXPECT_FALSE(UiDriver::IsShown("Popup"));
    EXPECT_EQ(UiDriver::FindElement("OkButton"), nullptr);
    EXPECT_EQ(UiDriver::Click("OkButton"), UiLayer::None);

    // With the popup gone the menu takes clicks again, and a disabled menu takes none.
    EXPECT_EQ(UiDriver::Click("StartButton"), UiLayer::Document);
    EXPECT_EQ(clicks, (std::vector<std::string>{"StartButton", "OkButton", "StartButton"}));
    // The second Start click opened another popup, and popupHost now points to it. It has to go
    // first, or it would cover the menu and the disabled check below would pass for the wrong
    // reason.
    Engine::Object::DestroyImmediate(popupHost);
    menu.RootElement().SetEnabled(false);
    UiDriver::Click("StartButton");
    // Still the three entries from before: StartButton, OkButton, StartButton.
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(UiDriverTest, AClickGoesToWhicheverToolkitLiesOnTop) {
    struct Case {
        const char* name;
        int canvasOrder;
        int documentOrder;
        bool documentPicks;
        UiLayer layer;
        std::vector<std::string> clicked;
    };
    // The canvas button and the document button sit on the same screen spot.
    const Case cases[] = {
        {"a document whose elements ignore the pointer", 0, 1, false, UiLayer::Canvas, {"CanvasButton"}},
        {"a canvas popup over a document", 100, 1, true, UiLayer::Canvas, {"CanvasButton"}},
        {"a document over the canvas", 0, 1, true, UiLayer::Document, {"StartButton"}},
        {"the same sorting order", 5, 5, true, UiLayer::Document, {"StartButton"}},
    };
    // Each case builds its own document and canvas and destroys both at the end, so no leftover
    // layer can take the next case's click.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        UIDocument& menu = MakeDocument("MenuDocument", "UI/Menu", c.documentOrder);
        Canvas::RectTransform& canvas = MakeCanvas("Canvas", c.canvasOrder);
        MakeCanvasButton(canvas, "CanvasButton", 20.0f, 580.0f, 300.0f, 100.0f);
        if (!c.documentPicks) {
            // All three elements lie under the click point. If one of them still accepted the
            // pointer, the document with order 1 would keep the click from the canvas with order
            // 0.
            for (const char* name : {"Root", "MainMenu", "StartButton"}) {
                menu.RootElement().Q(name)->SetPickingMode(Document::PickingMode::Ignore);
            }
        }
        CountClicks("StartButton");

        // Clicks by position and not by name, since a name would choose one toolkit's centre; here
        // both buttons share the point (170, 630).
        EXPECT_EQ(UiPointer::Click({170.0f, 630.0f}), c.layer);
        EXPECT_EQ(clicks, c.clicked);

        Engine::Object::DestroyImmediate(&menu.GetGameObject());
        Engine::Object::DestroyImmediate(&canvas.GetGameObject());
    }
}

TEST_F(UiDriverTest, CanvasObjectsAreFoundShownReadAndClickedByName) {
    Canvas::RectTransform& canvas = MakeCanvas("PopupCanvas", 100);
    MakeCanvasButton(canvas, "CloseButton", 100.0f, 100.0f, 80.0f, 40.0f);

    EXPECT_TRUE(UiDriver::IsShown("CloseButton"));
    // The text sits on the child label, so this covers the search below the named object.
    EXPECT_EQ(UiDriver::TextOf("CloseButton"), "CloseButton text");
    const std::optional<Engine::Vector2> centre = UiDriver::ScreenCentre("CloseButton");
    ASSERT_TRUE(centre.has_value());
    // The button spans 100 to 180 across and 100 to 140 up, which puts its centre at (140, 120).
    EXPECT_FLOAT_EQ(centre->x, 140.0f);
    EXPECT_FLOAT_EQ(centre->y, 120.0f);
    EXPECT_EQ(UiDriver::Click("CloseButton"), UiLayer::Canvas);
    EXPECT_EQ(clicks, (std::vector<std::string>{"CloseButton"}));

    // Faded out by its group or inactive: not shown, and not clicked by name.
    auto* group = canvas.GetGameObject().AddComponent<Canvas::CanvasGroup>();
    group->SetAlpha(0.0f);
    EXPECT_FALSE(UiDriver::IsShown("CloseButton"));
    EXPECT_EQ(UiDriver::Click("CloseButton"), UiLayer::None);
    // The alpha is restored so that the checks below fail only because of the inactive canvas.
    group->SetAlpha(1.0f);
    canvas.GetGameObject().SetActive(false);
    EXPECT_FALSE(UiDriver::IsShown("CloseButton"));
    // An inactive object is not found at all, whereas a faded one is found but counts as not
    // shown.
    EXPECT_EQ(UiDriver::FindCanvasObject("CloseButton"), nullptr);
    EXPECT_EQ(UiDriver::Click("CloseButton"), UiLayer::None);
    EXPECT_EQ(clicks.size(), 1u);
    EXPECT_FALSE(UiDriver::IsShown("Nobody"));
    EXPECT_EQ(UiDriver::TextOf("Nobody"), std::nullopt);
}

TEST_F(UiDriverTest, DocumentsFollowTheScreenAndHiddenElementsAreNotShown) {
    UIDocument& document = MakeDocument("MenuDocument", "UI/Menu", 1);
    // Twice the reference size: each panel unit is two pixels.
    Canvas::Screen::Set(3000.0f, 1400.0f);
    const std::optional<Engine::Vector2> centre = UiDriver::ScreenCentre("StartButton");
    ASSERT_TRUE(centre.has_value());
    // Twice the panel position: (20 + 150) * 2 = 340 from the left. From the top it is (20 + 50) *
    // 2 = 140, and 1400 - 140 = 1260 from the bottom.
    EXPECT_FLOAT_EQ(centre->x, 340.0f);
    EXPECT_FLOAT_EQ(centre->y, 1260.0f);
    CountClicks("StartButton");
    UiDriver::Click("StartButton");
    EXPECT_EQ(clicks.size(), 1u);

    struct Case {
        const char* name;
        // Plain function pointers are enough, as the lambdas below capture nothing and get the
        // element passed in.
        void (*hide)(Document::Element& menu);
        void (*show)(Document::Element& menu);
    };
    const Case cases[] = {
        {"display none on a parent",
         [](Document::Element& m) { m.GetStyle().display = Document::Display::None; },
         [](Document::Element& m) { m.GetStyle().display = Document::Display::Flex; }},
        {"invisible parent", [](Document::Element& m) { m.SetVisible(false); },
         [](Document::Element& m) { m.SetVisible(true); }},
        {"parent faded out", [](Document::Element& m) { m.GetStyle().opacity = 0.0f; },
         [](Document::Element& m) { m.GetStyle().opacity = 1.0f; }},
    };
    Document::Element& menu = *document.RootElement().Q("MainMenu");
    // Each case hides the parent and asks about the child, so it tests inheritance and not the
    // button's own state. The show step undoes the change before the next case starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide(menu);
        // Laid out by hand because no frame runs here and the screen size stays the same, which is
        // what would otherwise cause a new layout.
        document.GetPanel().Layout();
        EXPECT_FALSE(UiDriver::IsShown("StartButton"));
        EXPECT_EQ(UiDriver::Click("StartButton"), UiLayer::None);
        c.show(menu);
        document.GetPanel().Layout();
        EXPECT_TRUE(UiDriver::IsShown("StartButton"));
    }
    document.SetEnabled(false);
    // A disabled document component drops out of the lookup entirely; its elements are not merely
    // reported as hidden.
    EXPECT_EQ(UiDriver::FindElement("StartButton"), nullptr);
    EXPECT_EQ(UiDriver::Click("StartButton"), UiLayer::None);
    document.SetEnabled(true);
    // The call hands over the removed element, and reset destroys it at once. The menu reference
    // stays good, since only its child is gone.
    menu.Q("StartButton")->RemoveFromHierarchy().reset();
    EXPECT_EQ(UiDriver::FindElement("StartButton"), nullptr);
    // The one click from before the hiding cases is still the only one.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(UiDriverTest, APressBelongsToItsDocumentUntilReleased) {
    UIDocument& menu = MakeDocument("MenuDocument", "UI/Menu", 1);
    Document::Element* start = UiDriver::FindElement("StartButton");
    std::vector<std::string> seen;
    start->RegisterCallback(Document::EventType::PointerDown, [&](Document::Event& e) {
        seen.push_back("down");
        // The capture keeps later events coming to the button. The move and the release below
        // happen at (750, 350), well outside its area of x 20 to 320 and y 580 to 680.
        e.target->CapturePointer(e.pointerId);
    });
    start->RegisterCallback(Document::EventType::PointerMove,
                            [&](Document::Event&) { seen.push_back("move"); });
    start->RegisterCallback(Document::EventType::PointerUp, [&](Document::Event& e) {
        seen.push_back("up");
        e.target->ReleasePointer(e.pointerId);
    });
    // Taken while the button is shown, so the optional holds a value. The point is used again
    // later without another lookup.
    const Engine::Vector2 press = *UiDriver::ScreenCentre("StartButton");

    EXPECT_EQ(UiPointer::Down(press), UiLayer::Document);
    // A popup opening mid-drag does not steal the pointer that is down.
    MakeDocument("PopupDocument", "UI/Popup", 300);
    UiPointer::Move({750.0f, 350.0f});
    UiPointer::Up({750.0f, 350.0f});
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "move", "up"}));
    EXPECT_FALSE(Document::DocumentPointer::IsPressed(0));

    // The pressed document going away mid-press leaves nothing to release.
    seen.clear();
    // The popup must go first, or the next press would land on it and not on the menu.
    Engine::Object::DestroyImmediate(Engine::GameObject::Find("PopupDocument"));
    EXPECT_EQ(UiPointer::Down(press), UiLayer::Document);
    // This destroys the button as well, so start must not be used from here on.
    Engine::Object::DestroyImmediate(&menu.GetGameObject());
    EXPECT_FALSE(Document::DocumentPointer::IsPressed(0));
    UiPointer::Move(press);
    UiPointer::Up(press);
    // Just the press from before the destruction: the later move and release reached no handler.
    EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
}

TEST_F(UiDriverTest, FieldsOfEitherToolkitAreTypedIntoAndSubmittedByName) {
    ASSERT_FALSE(library
                     .Register("UI/Join",
                               "Element name=\"Join\"\n  TextField name=\"CodeField\" max-length=\"6\""
                               " style=\"width: 300px; height: 60px\"")
                     .has_value());
    UIDocument& join = MakeDocument("JoinDocument", "UI/Join", 1);
    auto* code = join.RootElement().Q<Document::TextField>("CodeField");
    ASSERT_NE(code, nullptr);
    std::vector<std::string> submitted;
    code->Submitted.Subscribe([&submitted](const std::string& value) { submitted.push_back(value); });

    Canvas::RectTransform& canvas =
        MakeCanvas("ChatCanvas", 10);  // over the join document, whose root covers the screen
    Canvas::RectTransform& chatRect = Canvas::RectTransform::Create("ChatField", &canvas);
    // Pinned to the bottom right corner, so the chat field does not lie over the code field at the
    // top left although its canvas is above the document.
    chatRect.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    chatRect.SetPivot({1.0f, 0.0f});
    chatRect.SetSizeDelta({300.0f, 60.0f});
    chatRect.GetGameObject().AddComponent<Canvas::Image>();
    auto* chat = chatRect.GetGameObject().AddComponent<Canvas::InputField>();
    chat->onSubmit.Subscribe([&submitted](const std::string& value) { submitted.push_back(value); });

    EXPECT_FALSE(UiDriver::PressEnter("CodeField"));  // not focused yet
    EXPECT_TRUE(UiDriver::Type("CodeField", "ABCDEFGH"));
    // Eight characters were typed, and max-length keeps the first six.
    EXPECT_EQ(code->Value(), "ABCDEF");
    EXPECT_TRUE(UiDriver::PressEnter("CodeField"));
    EXPECT_TRUE(UiDriver::Type("ChatField", "hello"));
    EXPECT_EQ(chat->GetText(), "hello");
    EXPECT_TRUE(UiDriver::PressEnter("ChatField"));
    // One list serves both fields, so it also proves the order, and that the early Enter on the
    // unfocused field submitted nothing.
    EXPECT_EQ(submitted, (std::vector<std::string>{"ABCDEF", "hello"}));

    // A covered or disabled field takes no typing.
    code->SetEnabled(false);
    EXPECT_FALSE(UiDriver::Type("CodeField", "Z"));
    // Join is a plain element and not a field: clicking it leaves no focus inside it, so there is
    // nowhere to type.
    EXPECT_FALSE(UiDriver::Type("Join", "Z"));
    EXPECT_EQ(code->Value(), "ABCDEF");
    MakeDocument("CoverDocument", "UI/Popup", 300);
    // The cover has order 300 against the canvas's 10, so it takes the click and the chat field is
    // not focused afterwards.
    EXPECT_FALSE(UiDriver::Type("ChatField", "!"));
    EXPECT_EQ(chat->GetText(), "hello");
}

TEST_F(UiDriverTest, TheEventSystemSeesBothToolkitsTopFirst) {
    UiRaycasters::Register();
    UiRaycasters::Register();  // once only
    UIDocument& menu = MakeDocument("MenuDocument", "UI/Menu", 1);
    Canvas::RectTransform& hud = MakeCanvas("HudCanvas", 1);
    Canvas::Button& pause = MakeCanvasButton(hud, "PauseButton", 20.0f, 580.0f, 300.0f, 100.0f);
    Canvas::RectTransform& popup = MakeCanvas("PopupCanvas", 100);
    Canvas::Button& close = MakeCanvasButton(popup, "CloseButton", 100.0f, 600.0f, 50.0f, 50.0f);
    Input::EventSystem* eventSystem = Input::EventSystem::EnsureExists();

    // The point lies inside all three: the close button spans x 100 to 150 and y 600 to 650, the
    // pause button x 20 to 320 and y 580 to 680, and the menu's root fills the screen.
    const std::vector<Input::UiRaycastHit> hits = eventSystem->RaycastAll({120.0f, 620.0f});
    // Three hits and not more: registering twice adds no duplicates, and the document counts once
    // although several of its elements lie under the point.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, &close.GetGameObject());
    EXPECT_EQ(hits[1].gameObject, &menu.GetGameObject());  // a document over a canvas of its order
    EXPECT_EQ(hits[2].gameObject, &pause.GetGameObject());
    EXPECT_TRUE(eventSystem->RaycastAll({1400.0f, 20.0f}).size() == 1u);  // only the document root there

    UiRaycasters::Unregister();
    EXPECT_FALSE(UiRaycasters::Registered());
    // The same point that gave three hits gives none, though the documents and canvases still
    // exist; the hits came through the registered raycasters.
    EXPECT_TRUE(eventSystem->RaycastAll({120.0f, 620.0f}).empty());
}

}  // namespace
}  // namespace Platform::UI
