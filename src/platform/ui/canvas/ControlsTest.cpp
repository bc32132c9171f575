/*
 * Drives toggles, sliders, input fields and scroll rects through simulated pointer input and
 * direct calls, and checks both their state and the events they raise. The canvases are unscaled
 * and Place measures from the bottom left, so pointer positions can be read straight off the
 * placed rects. Tests that use the pointer call UpdateLayout first, and give each control an Image
 * for the raycast to hit. Callbacks append to vectors, so the number and order of events are
 * checked along with their values.
 */
#include <cmath>
#include <string>
#include <vector>

#include "platform/input/EventSystem.h"
#include "platform/ui/canvas/CanvasTestScene.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/ScrollRect.h"
#include "platform/ui/canvas/Selection.h"
#include "platform/ui/canvas/Slider.h"
#include "platform/ui/canvas/Toggle.h"

namespace Platform::UI::Canvas {
namespace {

using ControlsTest = CanvasTestScene;

TEST_F(ControlsTest, ToggleFlipsOnClickAndShowsItsCheckmark) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = Place(RectOf(canvas), "Mute", 0.0f, 0.0f, 50.0f, 50.0f);
    rect.GetGameObject().AddComponent<Image>();
    auto* toggle = rect.GetGameObject().AddComponent<Toggle>();
    RectTransform& check = Place(rect, "Check", 0.0f, 0.0f, 10.0f, 10.0f);
    auto* checkmark = check.GetGameObject().AddComponent<Image>();
    // The checkmark lies over the toggle; out of raycasts, it cannot take a press meant for the
    // toggle's own image.
    checkmark->raycastTarget = false;
    toggle->graphic = checkmark;
    std::vector<bool> changes;
    toggle->onValueChanged.Subscribe([&changes](bool on) { changes.push_back(on); });
    canvas.UpdateLayout();

    CanvasPointer::Click({25.0f, 25.0f});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(checkmark->Enabled());
    // Turns the toggle and its checkmark off without raising onValueChanged, so the list gains no
    // entry.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(checkmark->Enabled());
    // A toggle that is not interactable ignores the click, so the list still ends with the first
    // change alone.
    toggle->interactable = false;
    CanvasPointer::Click({25.0f, 25.0f});
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = Place(RectOf(canvas), "Volume", 100.0f, 100.0f, 200.0f, 20.0f);
    rect.GetGameObject().AddComponent<Image>();
    auto* slider = rect.GetGameObject().AddComponent<Slider>();
    RectTransform& fill = RectTransform::Create("Fill", &rect);
    RectTransform& handle = RectTransform::Create("Handle", &rect);
    // The slider moves these two through their anchors, which hold the value as a fraction of the
    // range.
    slider->fillRect = &fill;
    slider->handleRect = &handle;
    std::vector<float> values;
    slider->onValueChanged.Subscribe([&values](float v) { values.push_back(v); });
    canvas.UpdateLayout();

    // The slider spans x 100 to 300, so pressing at 150 gives 50 / 200 = 0.25 at once, before any
    // drag.
    CanvasPointer::Down({150.0f, 110.0f});
    // Only x counts: 250 gives 0.75 although y is far above the slider. The next drag, to 900, is
    // held at 1.
    CanvasPointer::Drag({250.0f, 400.0f});
    CanvasPointer::Drag({900.0f, 110.0f});
    CanvasPointer::Up({900.0f, 110.0f});
    // The release happens where the last drag ended, so it adds no fourth value.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.0f);

    slider->SetRange(0.0f, 10.0f);
    slider->SetWholeNumbers(true);
    // Whole numbers round 2.4 to 2, and the handle's anchor goes to 2 / 10 = 0.2 even though no
    // event is raised.
    slider->SetValueWithoutNotify(2.4f);
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
    EXPECT_FLOAT_EQ(handle.AnchorMin().x, 0.2f);
    // NaN is refused and the last value stays.
    slider->SetValue(NAN);
    EXPECT_FLOAT_EQ(slider->Value(), 2.0f);
}

TEST_F(ControlsTest, InputFieldKeepsToItsLimitValidatesAndSubmits) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = Place(RectOf(canvas), "Name", 0.0f, 0.0f, 200.0f, 40.0f);
    rect.GetGameObject().AddComponent<Image>();
    auto* field = rect.GetGameObject().AddComponent<InputField>();
    RectTransform& label = Place(rect, "Text", 0.0f, 0.0f, 200.0f, 40.0f);
    auto* text = label.GetGameObject().AddComponent<Text>();
    // The label covers the whole field, so it must let the click through to the field's image.
    text->raycastTarget = false;
    field->textComponent = text;
    field->characterLimit = 4;
    field->contentType = ContentType::Password;
    // Returning '\0' drops the character; this validator refuses spaces and passes the rest
    // unchanged.
    field->onValidateInput = [](const std::string&, size_t, char c) { return c == ' ' ? '\0' : c; };
    std::vector<std::string> submitted;
    std::vector<std::string> ended;
    field->onSubmit.Subscribe([&submitted](const std::string& t) { submitted.push_back(t); });
    field->onEndEdit.Subscribe([&ended](const std::string& t) { ended.push_back(t); });
    canvas.UpdateLayout();

    field->TypeText("ignored");  // not focused yet
    CanvasPointer::Click({10.0f, 10.0f});
    ASSERT_TRUE(field->IsFocused());
    // The space is refused, and p, ä, s, s fill the limit of four, so nothing after them gets in.
    // The limit counts characters, not bytes: ä takes two bytes, so the stored text is five bytes
    // long.
    field->TypeText("p \xC3\xA4ss\twords");
    EXPECT_EQ(field->GetText(), "p\xC3\xA4ss");
    // The mask also has one asterisk per character, four for these five bytes.
    EXPECT_EQ(text->text, "****");
    // Enter both submits and ends the editing, so the two lists receive the same text.
    field->ProcessEnter();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"p\xC3\xA4ss"}));
    EXPECT_EQ(ended, submitted);

    field->contentType = ContentType::IntegerNumber;
    // Empties the field without an event, so the typing below starts from nothing.
    field->SetTextWithoutNotify("");
    field->ActivateInputField();
    // An integer field drops the letter and accepts a minus only at the start, which leaves "-12".
    field->TypeText("-1a2-");
    EXPECT_EQ(field->GetText(), "-12");
    Selection::Set(nullptr);  // selecting nothing ends the editing
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"p\xC3\xA4ss", "-12"}));
}

TEST_F(ControlsTest, OnlyOneInputFieldIsFocusedAndPressingElsewhereEndsEditing) {
    Canvas& canvas = MakeCanvas("Canvas");
    std::vector<std::string> ended;
    const auto makeField = [&](const char* name, float x) {
        RectTransform& rect = Place(RectOf(canvas), name, x, 0.0f, 100.0f, 40.0f);
        rect.GetGameObject().AddComponent<Image>();
        auto* field = rect.GetGameObject().AddComponent<InputField>();
        // Copies the name pointer, which stays valid because both callers pass string literals;
        // the list is shared by reference.
        field->onEndEdit.Subscribe([&ended, name](const std::string&) { ended.push_back(name); });
        return field;
    };
    // The fields cover x 0 to 100 and 200 to 300, so the clicks at 10 and 210 each hit one of
    // them.
    InputField* first = makeField("first", 0.0f);
    InputField* second = makeField("second", 200.0f);
    // A press target that belongs to no control, clear of both fields at y 300 to 400.
    Place(RectOf(canvas), "Backdrop", 0.0f, 300.0f, 100.0f, 100.0f).GetGameObject().AddComponent<Image>();
    canvas.UpdateLayout();

    CanvasPointer::Click({10.0f, 10.0f});
    EXPECT_TRUE(first->IsFocused());
    // The selected object is the field, a child of the canvas, so this checks the search through
    // parents.
    EXPECT_TRUE(Selection::IsWithin(RectOf(canvas).GetGameObject()));
    CanvasPointer::Click({210.0f, 10.0f});
    EXPECT_FALSE(first->IsFocused());
    EXPECT_TRUE(second->IsFocused());
    CanvasPointer::Click({10.0f, 310.0f});  // on a plain image
    EXPECT_FALSE(second->IsFocused());
    EXPECT_EQ(Selection::Current(), nullptr);
    // Each field ends its editing once, in the order in which they lost focus.
    EXPECT_EQ(ended, (std::vector<std::string>{"first", "second"}));
}

TEST_F(ControlsTest, TheSceneEventSystemHoldsTheCanvasSelection) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& rect = Place(RectOf(canvas), "Field", 0.0f, 0.0f, 100.0f, 40.0f);
    rect.GetGameObject().AddComponent<Image>();
    auto* field = rect.GetGameObject().AddComponent<InputField>();
    canvas.UpdateLayout();
    Input::EventSystem* eventSystem = Input::EventSystem::EnsureExists();

    CanvasPointer::Click({10.0f, 10.0f});
    EXPECT_TRUE(field->IsFocused());
    // The click selected through the canvas, and the event system reports the same object.
    EXPECT_EQ(eventSystem->SelectedObject(), &rect.GetGameObject());
    EXPECT_TRUE(eventSystem->SelectedHas<InputField>());
    // Code that clears the event system's selection clears the canvas's too.
    eventSystem->SetSelectedObject(nullptr);
    EXPECT_EQ(Selection::Current(), nullptr);
    // The link works in this direction too: a selection made here shows in the event system.
    Selection::Set(&rect.GetGameObject());
    EXPECT_EQ(eventSystem->SelectedObject(), &rect.GetGameObject());
}

TEST_F(ControlsTest, ScrollRectNormalizedPositionStaysInRange) {
    Canvas& canvas = MakeCanvas("Canvas");
    RectTransform& view = Place(RectOf(canvas), "Scroll", 0.0f, 0.0f, 200.0f, 100.0f);
    auto* scroll = view.GetGameObject().AddComponent<ScrollRect>();
    RectTransform& content = RectTransform::Create("Content", &view);
    // Anchor and pivot at the top left make anchored y 0 the top of the content, with y growing as
    // it scrolls down. Content of 500 in a view of 100 leaves 400 to travel.
    content.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    content.SetPivot({0.0f, 1.0f});
    content.SetSizeDelta({200.0f, 500.0f});
    scroll->content = &content;
    scroll->horizontal = false;
    scroll->scrollSensitivity = 30.0f;
    std::vector<float> positions;
    scroll->onValueChanged.Subscribe([&positions](Engine::Vector2 p) { positions.push_back(p.y); });

    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);  // at the top
    // Normalized 0 is the bottom, the full 400 away from the top.
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 400.0f);
    scroll->Scroll({0.0f, 4.0f});  // up by 4 notches of 30
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 280.0f);
    // 7 is held at 1, which is the top.
    scroll->SetVerticalNormalizedPosition(7.0f);
    EXPECT_FLOAT_EQ(content.AnchoredPosition().y, 0.0f);
    scroll->Scroll({0.0f, 1.0f});  // already at the top: nothing changes
    // One event each for the jump to the bottom, the wheel and the jump to the top; a scroll that
    // moves nothing raises none.
    ASSERT_EQ(positions.size(), 3u);
    // After the wheel, y is 280 of 400, so the position is 1 - 280 / 400 = 0.3.
    EXPECT_FLOAT_EQ(positions[1], 0.3f);
}

}  // namespace
}  // namespace Platform::UI::Canvas
