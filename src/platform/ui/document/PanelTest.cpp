/*
 * Drives panels without a window: the tests build small trees, feed in points, keys and frame
 * time, then check which handlers ran, in what order, and where elements were placed. Handlers
 * note what happened in local counters and lists, which are compared at the end. Tests that send
 * raw points call Layout first, because picking needs placed elements, while Click takes an
 * element and finds the point itself. The later tests use a menu scene of their own to check how
 * much work a frame does after a change and when nothing changed.
 */
#include "platform/ui/document/Panel.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/ui/document/Button.h"
#include "platform/ui/document/Label.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/StyleParser.h"
#include "platform/ui/document/StyleSheet.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/Toggle.h"

namespace Platform::UI::Document {
namespace {

// Adds a child that the parent owns and hands back a plain pointer to it. ApplyInline returns a
// value only when the style text is wrong, so a mistyped style fails the test and prints the text.
template <typename T>
T* AddStyled(Element& parent, const char* name, const char* style) {
    T* child = parent.AddNew<T>();
    child->SetName(name);
    EXPECT_FALSE(StyleParser::ApplyInline(child->GetStyle(), style).has_value()) << style;
    return child;
}

class PanelTest : public ::testing::Test {
protected:
    // With the default settings one panel unit is one pixel, so the root is 400 by 300 units and
    // the points in the tests can be read as pixels from the top left.
    void SetUp() override { panel.SetScreenSize({400.0f, 300.0f}); }

    // Declared before the panel and so destroyed after it, which keeps the capture in place while
    // the tree is torn down.
    Engine::LogCapture log;
    Panel panel;
};

TEST_F(PanelTest, DisabledElementsIgnoreClicks) {
    struct Case {
        bool buttonEnabled;
        bool parentEnabled;
        int clicks;
    };
    // The third row disables only the parent: a button that is itself enabled must still refuse
    // input below a disabled ancestor.
    const Case cases[] = {{true, true, 1}, {false, true, 0}, {true, false, 0}};
    for (const Case& c : cases) {
        Panel local;
        auto* group = AddStyled<Element>(local.Root(), "Group", "height: 100px");
        auto* button = AddStyled<Button>(*group, "Go", "height: 50px");
        int clicks = 0;
        button->Clicked.Subscribe([&clicks] { ++clicks; });
        button->SetEnabled(c.buttonEnabled);
        group->SetEnabled(c.parentEnabled);
        const std::string label =
            "button " + std::to_string(c.buttonEnabled) + " parent " + std::to_string(c.parentEnabled);
        local.Click(*button);  // through picking
        EXPECT_EQ(clicks, c.clicks) << label;
        // The press also moves focus, so a dropped press must leave the panel with no focused
        // element.
        EXPECT_EQ(local.FocusedElement(), c.clicks == 0 ? nullptr : button) << label;
        EXPECT_EQ(local.SendClick(*button), c.clicks == 1) << label;  // straight to the element
        // Click and SendClick count once each when input is allowed, giving 2; otherwise both are
        // dropped and the count stays 0.
        EXPECT_EQ(clicks, 2 * c.clicks) << label;
    }
}

TEST_F(PanelTest, TheTopElementTakesTheClickNotTheOneUnderIt) {
    auto* under = AddStyled<Button>(panel.Root(), "Under",
                                    "position: absolute; left: 0; top: 0; width: 200px; height: 200px");
    auto* over = AddStyled<Button>(panel.Root(), "Over",
                                   "position: absolute; left: 50px; top: 50px; width: 100px; height: 100px");
    auto* ghost = AddStyled<Element>(panel.Root(), "Ghost",
                                     "position: absolute; left: 0; top: 0; width: 400px; height: 300px");
    // Ghost is the last sibling and covers the whole panel, so it would take each click below if
    // picking did not pass through it.
    ghost->SetPickingMode(PickingMode::Ignore);
    std::vector<std::string> clicked;
    under->Clicked.Subscribe([&clicked] { clicked.push_back("under"); });
    over->Clicked.Subscribe([&clicked] { clicked.push_back("over"); });
    panel.Layout();

    panel.ClickAt({100.0f, 100.0f});  // both cover it: the later sibling is on top
    panel.ClickAt({20.0f, 20.0f});    // only the lower one
    panel.ClickAt({300.0f, 250.0f});  // neither
    over->BringToFront();
    // Each call moves its element to the end of the siblings, so the order becomes Ghost, Over,
    // Under and the last one moved lies on top.
    under->BringToFront();
    panel.ClickAt({100.0f, 100.0f});  // now the first one lies on top

    EXPECT_EQ(clicked, (std::vector<std::string>{"over", "under", "under"}));
    // Only Ghost covers this point, and it is ignored, so the pick falls back to the root.
    EXPECT_EQ(panel.Pick({300.0f, 250.0f}), &panel.Root());
}

TEST_F(PanelTest, ContentScrolledOutOfItsViewportTakesNoPress) {
    auto* header = AddStyled<Button>(panel.Root(), "Header", "height: 50px");
    auto* scroll = AddStyled<ScrollView>(panel.Root(), "List", "height: 100px");
    std::vector<std::string> clicked;
    header->Clicked.Subscribe([&clicked] { clicked.push_back("header"); });
    for (int i = 0; i < 6; ++i) {
        // Six rows of 50 make 300 units of content in a viewport of 100. Without flex-shrink 0 the
        // rows could be squeezed to fit, leaving nothing to scroll.
        auto* row = AddStyled<Button>(*scroll, "Row", "height: 50px; flex-shrink: 0");
        row->Clicked.Subscribe([&clicked, i] { clicked.push_back("row " + std::to_string(i)); });
    }
    panel.Layout();
    // The list starts at y 50, so row i now has its top at 50 + 50 * i - 100: row 1 at 0, row 2 at
    // 50, row 4 at 150, where the viewport ends. The list is a later sibling than the header, so
    // only clipping to the viewport keeps row 1 from taking the click at y 25.
    scroll->SetVerticalValue(100.0f);
    panel.Layout();

    panel.ClickAt({100.0f, 25.0f});   // row 1 is scrolled up behind the header
    panel.ClickAt({100.0f, 75.0f});   // row 2, now at the viewport's top
    panel.ClickAt({100.0f, 175.0f});  // row 4 would be here, below the viewport

    EXPECT_EQ(clicked, (std::vector<std::string>{"header", "row 2"}));
}

TEST_F(PanelTest, PressAndReleaseOnDifferentElementsIsNoClick) {
    auto* a = AddStyled<Button>(panel.Root(), "A", "height: 100px");
    auto* b = AddStyled<Button>(panel.Root(), "B", "height: 100px");
    int clicks = 0;
    a->Clicked.Subscribe([&clicks] { ++clicks; });
    b->Clicked.Subscribe([&clicks] { ++clicks; });
    panel.Layout();
    // A spans y 0 to 100 and B 100 to 200, so the press lands on A and the release on B. Both
    // buttons share one counter, so a click on either would show.
    panel.PointerDown({10.0f, 50.0f});
    panel.PointerUp({10.0f, 150.0f});
    EXPECT_EQ(clicks, 0);
}

TEST_F(PanelTest, EventsTrickleDownThenBubbleUpAndCanBeStopped) {
    auto* outer = AddStyled<Element>(panel.Root(), "Outer", "height: 100px");
    auto* button = AddStyled<Button>(*outer, "Inner", "height: 50px");
    std::vector<std::string> order;
    int clicked = 0;
    button->Clicked.Subscribe([&clicked] { ++clicked; });
    // The returned handler keeps the text pointer by value, which is fine for the string literals
    // passed here, and the list by reference.
    const auto note = [&order](const char* what) {
        return [&order, what](Event&) { order.push_back(what); };
    };
    panel.Root().RegisterCallback(EventType::Click, note("root-trickle"), Phase::TrickleDown);
    outer->RegisterCallback(EventType::Click, note("outer-trickle"), Phase::TrickleDown);
    button->RegisterCallback(EventType::Click, note("target"));
    outer->RegisterCallback(EventType::Click, note("outer-bubble"));
    // The id is kept because it is the only handle for removing this callback later.
    const std::uint64_t rootBubble = panel.Root().RegisterCallback(EventType::Click, note("root-bubble"));

    panel.Click(*button);
    EXPECT_EQ(order, (std::vector<std::string>{"root-trickle", "outer-trickle", "target", "outer-bubble",
                                               "root-bubble"}));
    EXPECT_EQ(clicked, 1);

    // Stopping keeps later handlers from running but not the button's own action;
    // preventing the default keeps the action from running.
    order.clear();
    panel.Root().UnregisterCallback(rootBubble);
    // This handler is added after the noting one on the same element, so "outer-trickle" is still
    // recorded before propagation stops; the target and the bubble-up phase are then skipped.
    outer->RegisterCallback(
        EventType::Click, [](Event& e) { e.StopPropagation(); }, Phase::TrickleDown);
    panel.Click(*button);
    EXPECT_EQ(order, (std::vector<std::string>{"root-trickle", "outer-trickle"}));
    EXPECT_EQ(clicked, 2);
    panel.Root().RegisterCallback(
        EventType::Click, [](Event& e) { e.PreventDefault(); }, Phase::TrickleDown);
    panel.Click(*button);
    // The count is 1 from the first click, 1 from the stopped one and 0 from the prevented one.
    EXPECT_EQ(clicked, 2);
}

TEST_F(PanelTest, TheInnermostControlTakesTheDefaultActionAndAThrowingHandlerIsLogged) {
    auto* button = AddStyled<Button>(panel.Root(), "Big", "height: 100px");
    auto* toggle = AddStyled<Toggle>(*button, "Check", "height: 40px");
    auto* caption = AddStyled<Element>(*button, "Caption", "height: 40px");
    int clicked = 0;
    button->Clicked.Subscribe([&clicked] { ++clicked; });
    // The click bubbles through the button from either child, so this throws on each click in the
    // test. The later counts show that the exception neither escapes the panel nor cancels the
    // default action.
    button->RegisterCallback(EventType::Click, [](Event&) { throw std::runtime_error("burnt"); });
    panel.Click(*toggle);
    // The toggle took the click as its own; the button around it does not also act.
    EXPECT_TRUE(toggle->Value());
    // Default actions are offered from the target outwards and end with the first element that
    // takes one, here the toggle.
    EXPECT_EQ(clicked, 0);
    // A plain element inside the button passes the click on to it.
    panel.Click(*caption);
    EXPECT_EQ(clicked, 1);
    // With the toggle out of picking, a click near the button's top goes to the button itself, and
    // the toggle keeps the value it got from the first click.
    toggle->SetPickingMode(PickingMode::Ignore);
    panel.ClickAt({10.0f, 10.0f});
    EXPECT_EQ(clicked, 2);
    EXPECT_TRUE(toggle->Value());
    EXPECT_TRUE(log.Contains("burnt", Engine::LogLevel::Error));
}

TEST_F(PanelTest, EnterSubmitsAFocusedFieldUnlessComposingOrPrevented) {
    auto* field = AddStyled<TextField>(panel.Root(), "Chat", "height: 30px");
    std::vector<std::string> submitted;
    field->Submitted.Subscribe([&submitted](const std::string& text) { submitted.push_back(text); });
    panel.Click(*field);
    ASSERT_EQ(panel.FocusedElement(), field);
    panel.TypeText("hi");
    panel.KeyDown(KeyCode::Return);
    // While composition text is pending, Enter belongs to the composition, so the next key press
    // must not submit.
    field->SetComposition("ni");
    panel.KeyDown(KeyCode::KeypadEnter);
    field->SetComposition("");
    bool blocking = true;
    // Registered on the root for the trickle-down phase, so it sees the key before the field does.
    // Preventing the default is what holds back the submit that would follow Return.
    panel.Root().RegisterCallback(
        EventType::KeyDown,
        [&blocking](Event& e) {
            if (blocking && e.keyCode == KeyCode::Return) {
                e.StopPropagation();
                e.PreventDefault();
            }
        },
        Phase::TrickleDown);
    panel.KeyDown(KeyCode::Return);
    blocking = false;
    panel.KeyDown(KeyCode::KeypadEnter);
    // Of four Enter presses only the first and the last submit. Both carry "hi": submitting leaves
    // the text in the field, and the composed "ni" never became part of it.
    EXPECT_EQ(submitted, (std::vector<std::string>{"hi", "hi"}));
}

TEST_F(PanelTest, EscapeSendsNavigationCancelAndFocusMoves) {
    auto* first = AddStyled<TextField>(panel.Root(), "First", "height: 30px");
    auto* second = AddStyled<Button>(panel.Root(), "Second", "height: 30px");
    std::vector<std::string> events;
    first->RegisterCallback(EventType::FocusIn, [&events](Event&) { events.push_back("first in"); });
    first->RegisterCallback(EventType::FocusOut, [&events](Event&) { events.push_back("first out"); });
    second->RegisterCallback(EventType::FocusIn, [&events](Event&) { events.push_back("second in"); });
    panel.Root().RegisterCallback(EventType::NavigationCancel, [&events](Event& e) {
        events.push_back("cancel at " + e.target->Name());
        e.StopPropagation();
    });
    first->Focus();
    second->Focus();
    panel.KeyDown(KeyCode::Escape);
    // With nothing focused, keys go to the root, so the second Escape names Root as its target.
    // Second has no focus-out handler, so the blur itself adds no entry.
    second->Blur();
    panel.KeyDown(KeyCode::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"first in", "first out", "second in", "cancel at Second",
                                                "cancel at Root"}));
    EXPECT_EQ(panel.FocusedElement(), nullptr);
}

TEST_F(PanelTest, CapturedPointerEventsGoToTheCapturingElement) {
    auto* handle = AddStyled<Element>(panel.Root(), "Handle", "height: 50px");
    AddStyled<Element>(panel.Root(), "Other", "height: 50px");
    std::vector<std::string> events;
    // Capturing from inside the press handler is the usual drag pattern: later moves of that
    // pointer come here wherever it goes.
    handle->RegisterCallback(EventType::PointerDown,
                             [handle](Event& e) { handle->CapturePointer(e.pointerId); });
    handle->RegisterCallback(EventType::PointerMove, [&events](Event& e) {
        events.push_back("move " + std::to_string(static_cast<int>(e.position.y)));
    });
    handle->RegisterCallback(EventType::PointerCaptureOut,
                             [&events](Event&) { events.push_back("capture out"); });
    panel.Layout();
    // Pointer 3 rather than the default 0 is used throughout, since captures are held per pointer
    // id.
    panel.PointerDown({10.0f, 10.0f}, 3);
    panel.PointerMove({10.0f, 80.0f}, 3);  // over Other, still captured
    EXPECT_TRUE(handle->HasPointerCapture(3));
    handle->ReleasePointer(3);
    // Once released, the move is picked normally and goes to Other, which has no handler, so "move
    // 90" is not recorded.
    panel.PointerMove({10.0f, 90.0f}, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"move 80", "capture out"}));
}

TEST_F(PanelTest, RemovingAnElementClearsFocusAndCaptureAndRaisesDetach) {
    auto* field = AddStyled<TextField>(panel.Root(), "Field", "height: 30px");
    int detached = 0;
    int focusLost = 0;
    field->RegisterCallback(EventType::DetachFromPanel, [&detached](Event&) { ++detached; });
    field->RegisterCallback(EventType::FocusOut, [&focusLost](Event& e) {
        // Focus must be given up before the element is cut loose, so that a handler can still
        // reach the panel from its target.
        EXPECT_TRUE(e.target->IsAttachedToPanel());
        ++focusLost;
    });
    field->Focus();
    field->CapturePointer(1);
    // Ownership passes to the test here. The panel keeps plain pointers for focus and captures, so
    // both must be cleared on removal or they would dangle once the element is destroyed.
    std::unique_ptr<Element> removed = field->RemoveFromHierarchy();
    EXPECT_EQ(detached, 1);
    EXPECT_EQ(focusLost, 1);
    EXPECT_EQ(panel.FocusedElement(), nullptr);
    EXPECT_EQ(panel.CapturingElement(1), nullptr);
    EXPECT_FALSE(removed->IsAttachedToPanel());
    panel.Root().Add(std::move(removed));
    // The same element went back in with its callbacks, so clearing raises detach a second time.
    // It is destroyed here, and the field pointer must not be used afterwards.
    panel.Root().Clear();  // destroyed while attached
    EXPECT_EQ(panel.Root().ChildCount(), 0);
    EXPECT_EQ(detached, 2);
}

TEST_F(PanelTest, ScreenPointsFlipIntoPanelUnits) {
    PanelSettings settings;
    settings.scaleMode = PanelScaleMode::ScaleWithScreenSize;
    settings.referenceResolution = {200.0f, 150.0f};
    settings.screenMatchMode = ScreenMatchMode::Expand;
    panel.SetSettings(settings);
    // 400 / 200 and 300 / 150 both give 2, so the scale does not depend on which side the match
    // mode prefers.
    EXPECT_FLOAT_EQ(panel.ScaleFactor(), 2.0f);
    // x is 100 / 2 = 50; y is first flipped from the bottom to the top edge, then scaled: (300 -
    // 50) / 2 = 125.
    const Engine::Vector2 point = panel.ScreenToPanel({100.0f, 50.0f});
    EXPECT_FLOAT_EQ(point.x, 50.0f);
    EXPECT_FLOAT_EQ(point.y, 125.0f);
    panel.Layout();
    EXPECT_FLOAT_EQ(panel.Root().ResolvedWidth(), 200.0f);
}


// A menu whose rows are styled by class and by their parent's class, as wide as their text.
struct RestyleMenu {
    RestyleMenu() {
        panel.SetScreenSize({400.0f, 300.0f});
        // The compact rule comes before the plain Label rule but has the more specific selector,
        // so its 10px wins once the menu has both classes. Aligning items to flex-start keeps a
        // row from stretching across the menu, so its width follows its text.
        const StyleSheet::Result sheet =
            StyleSheet::Parse("menu.uss",
                              ".menu { flex-direction: column; align-items: flex-start; }\n"
                              ".wide { width: 300px; }\n"
                              ".menu.compact Label { font-size: 10px; }\n"
                              "Label { font-size: 20px; height: 40px; }\n");
        EXPECT_TRUE(sheet.Ok()) << sheet.error;
        menu = panel.Root().AddNew<Element>();
        menu->AddToClassList("menu");
        menu->AddStyleSheet(sheet.sheet);
        row = menu->AddNew<Label>();
        row->SetText("Play");
        other = menu->AddNew<Label>();
        other->SetText("Shop");
        // Runs the first layout here, so that a test starts from a settled scene and sees only the
        // work its own change causes.
        panel.Update(16.0);
    }

    Engine::LogCapture log;
    Panel panel;
    Element* menu = nullptr;
    Label* row = nullptr;
    Label* other = nullptr;
};

TEST(PanelRestyleTest, AnIdleFrameResolvesNoStyleAndPlacesNothing) {
    RestyleMenu scene;
    for (int frame = 0; frame < 3; ++frame) {
        scene.panel.Update(16.0);
        EXPECT_EQ(scene.panel.LastLayoutWork().restyled, 0) << "frame " << frame;
        EXPECT_FALSE(scene.panel.LastLayoutWork().arranged) << "frame " << frame;
    }
    // Text here measures half the font size per character: "Play" at 20px is 4 * 10 = 40.
    EXPECT_EQ(scene.row->LayoutRect().width, 40.0f) << "laid out once, and kept";
}

TEST(PanelRestyleTest, EachChangeRestylesOrRelaysOutOnTheNextFrame) {
    struct Case {
        const char* change;
        std::function<void(RestyleMenu&)> apply;
        std::function<bool(const RestyleMenu&)> shows;
    };
    // The predicates must also be callable before the change. That is why the last one tests the
    // child count first: with two rows, the && stops before ChildAt(2).
    const Case cases[] = {
        {"a class on the row", [](RestyleMenu& m) { m.row->AddToClassList("wide"); },
         [](const RestyleMenu& m) { return m.row->LayoutRect().width == 300.0f; }},
        {"a class on the parent that a descendant selector reads",
         [](RestyleMenu& m) { m.menu->AddToClassList("compact"); },
         [](const RestyleMenu& m) {
             // At 10px "Play" is 4 * 5 = 20 wide. The second row is checked too, because a class
             // on the parent has to restyle each label below it.
             return m.row->ResolvedStyle().fontSize == 10.0f && m.row->LayoutRect().width == 20.0f &&
                    m.other->ResolvedStyle().fontSize == 10.0f;
         }},
        {"the text", [](RestyleMenu& m) { m.row->SetText("A much longer caption"); },
         [](const RestyleMenu& m) { return m.row->LayoutRect().width == 210.0f; }},
        {"the inline style written directly", [](RestyleMenu& m) { m.row->GetStyle().height = Length::Px(70.0f); },
         [](const RestyleMenu& m) {
             // Growing the first row from 40 to 70 must also push the second one down, from y 40
             // to y 70.
             return m.row->LayoutRect().height == 70.0f && m.other->LayoutRect().y == 70.0f;
         }},
        {"the order of the rows", [](RestyleMenu& m) { m.other->SendToBack(); },
         [](const RestyleMenu& m) { return m.other->LayoutRect().y == 0.0f && m.row->LayoutRect().y == 40.0f; }},
        {"a new row", [](RestyleMenu& m) { m.menu->AddNew<Label>()->SetText("Quit"); },
         [](const RestyleMenu& m) { return m.menu->ChildCount() == 3 && m.menu->ChildAt(2)->LayoutRect().y == 80.0f; }},
    };
    for (const Case& c : cases) {
        RestyleMenu scene;
        // A predicate that already held would prove nothing about the change, so the case stops
        // here if it does.
        ASSERT_FALSE(c.shows(scene)) << c.change << ": shown before the change";
        c.apply(scene);
        scene.panel.Update(16.0);
        EXPECT_TRUE(scene.panel.LastLayoutWork().arranged) << c.change;
        EXPECT_TRUE(c.shows(scene)) << c.change;
        // A second frame without changes must find nothing to do; otherwise a single change would
        // cost a layout on later frames as well.
        scene.panel.Update(16.0);
        EXPECT_EQ(scene.panel.LastLayoutWork().restyled, 0) << c.change << ": idle again after";
        EXPECT_FALSE(scene.panel.LastLayoutWork().arranged) << c.change << ": idle again after";
    }
}

}  // namespace
}  // namespace Platform::UI::Document
