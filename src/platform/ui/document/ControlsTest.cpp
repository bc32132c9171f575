/*
 * Drives text fields, toggles, sliders, scroll views and painted elements through their public
 * calls and compares the events they raise with the values they end up holding. Tests that depend
 * on geometry add the control under a Panel's root and run Layout before they check positions or
 * ranges. Most events are collected in local vectors, so a missing, extra or misplaced
 * notification fails the comparison.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/ui/document/Panel.h"
#include "platform/ui/document/ScrollView.h"
#include "platform/ui/document/Slider.h"
#include "platform/ui/document/StyleParser.h"
#include "platform/ui/document/TextField.h"
#include "platform/ui/document/Toggle.h"

namespace Platform::UI::Document {
namespace {

TEST(TextField, ValueKeepsToMaxLengthWithoutSplittingCharacters) {
    struct Case {
        int maxLength;
        std::string typed;
        std::string value;
    };
    // The two emoji take eight bytes but count as two characters, so both fit a limit of 2 and
    // only the "!" is dropped. Tab and \x01 are left out even when the length is unlimited.
    const Case cases[] = {
        {5, "abcdefg", "abcde"},
        {3, "h\xC3\xA9llo", "h\xC3\xA9l"},  // é is one character
        {2, "\xF0\x9F\x8D\xB3\xF0\x9F\x8D\x95!", "\xF0\x9F\x8D\xB3\xF0\x9F\x8D\x95"},
        {0, "x", ""},
        {TextField::Unlimited, "tab\tand\x01 control", "taband control"},
    };
    for (const Case& c : cases) {
        TextField field;
        field.SetMaxLength(c.maxLength);
        field.InsertTyped(c.typed);
        EXPECT_EQ(field.Value(), c.value) << c.typed;
        // SetValue is a second way in and must keep to the same limit. A negative limit has no
        // count to compare with, so 1000 serves as the bound.
        field.SetValue(c.typed);
        EXPECT_LE(TextElement::CountCharacters(field.Value()), c.maxLength < 0 ? 1000 : c.maxLength)
            << c.typed;
    }
}

TEST(TextField, PasswordsShowMasksAndChangesAreReported) {
    TextField field;
    field.SetPassword(true);
    std::vector<std::string> changes;
    field.ValueChanged.Subscribe([&changes](const std::string& before, const std::string& after) {
        changes.push_back(before + ">" + after);
    });
    field.SetValue("p\xC3\xA4ss");
    field.SetValue("p\xC3\xA4ss");  // unchanged: no event
    // Raises no event, yet becomes the "before" of the next one: the deletion reports
    // "quiet>quie", and the four characters left show as four masks.
    field.SetValueWithoutNotify("quiet");
    field.DeleteBackward();
    EXPECT_EQ(field.DisplayText(), "****");
    EXPECT_EQ(changes, (std::vector<std::string>{">p\xC3\xA4ss", "quiet>quie"}));
    field.DeleteBackward();
    // The last character takes two bytes; one deletion must remove both and leave "p", not half a
    // character.
    field.SetValue("p\xC3\xA4");
    field.DeleteBackward();
    EXPECT_EQ(field.Value(), "p");
}

TEST(Toggle, ClickFlipsAndSetWithoutNotifyIsSilent) {
    Panel panel;
    auto* toggle = panel.Root().AddNew<Toggle>();
    toggle->GetStyle().height = Length::Px(20.0f);
    std::vector<bool> changes;
    toggle->ValueChanged.Subscribe([&changes](bool, bool now) { changes.push_back(now); });
    panel.Click(*toggle);
    // Turns the toggle off again without an event, so the second click switches it on once more
    // and SetValue(true) finds nothing to change. That leaves two events, both true.
    toggle->SetValueWithoutNotify(false);
    panel.Click(*toggle);
    toggle->SetValue(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, true}));
}

TEST(Slider, DraggingSetsTheValueWithinRangeAndWholeNumbersRound) {
    Panel panel;
    auto* slider = panel.Root().AddNew<Slider>();
    ASSERT_FALSE(StyleParser::ApplyInline(slider->GetStyle(), "height: 20px; width: 200px").has_value());
    slider->SetRange(0.0f, 1.0f);
    std::vector<float> values;
    slider->ValueChanged.Subscribe([&values](float, float now) { values.push_back(now); });
    panel.Layout();
    // The slider is 200 px wide, so x = 50 gives 50 / 200 = 0.25 and x = 150 gives 0.75, whatever
    // the y while the pointer is held. The release at 500 lies past the right end and sets the
    // value to the limit, 1.0.
    panel.PointerDown({50.0f, 10.0f});
    panel.PointerMove({150.0f, 300.0f});  // off the slider, still held
    panel.PointerUp({500.0f, 10.0f});
    panel.PointerMove({20.0f, 10.0f});  // released: no change
    ASSERT_EQ(values.size(), 3u);
    EXPECT_FLOAT_EQ(values[0], 0.25f);
    EXPECT_FLOAT_EQ(values[1], 0.75f);
    EXPECT_FLOAT_EQ(values[2], 1.0f);

    slider->SetRange(0.0f, 10.0f);
    slider->SetWholeNumbers(true);
    // With whole numbers on, 3.6 rounds to 4 rather than being cut to 3.
    slider->SetValue(3.6f);
    EXPECT_EQ(slider->IntValue(), 4);
    // 99 is held to the upper limit of 10, which puts the thumb at 100 percent of the track.
    slider->SetValue(99.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    EXPECT_EQ(slider->Thumb().GetStyle().left, Length::Percent(100.0f));
}

TEST(ScrollView, OffsetStaysInRangeAndScrollsElementsIntoView) {
    Panel panel;
    panel.SetScreenSize({200.0f, 300.0f});
    auto* view = panel.Root().AddNew<ScrollView>();
    view->GetStyle().height = Length::Px(100.0f);
    std::vector<Element*> rows;
    for (int i = 0; i < 10; ++i) {
        Element* row = view->AddNew<Element>();
        row->GetStyle().height = Length::Px(40.0f);
        rows.push_back(row);
    }
    std::vector<float> offsets;
    view->VerticalValueChanged.Subscribe([&offsets](float offset) { offsets.push_back(offset); });
    // Rows added to the view itself end up in its content container.
    EXPECT_EQ(view->ContentContainer()->ChildCount(), 10);
    panel.Layout();
    // Ten rows of 40 px make 400 px of content; a view 100 px high leaves 300 px to scroll.
    EXPECT_FLOAT_EQ(view->VerticalHighValue(), 300.0f);
    EXPECT_TRUE(view->VerticalScrollerShown());

    // The first two calls are clamped to 300 and 0. Row 5 ends at 240, so bringing its bottom into
    // view takes an offset of 240 - 100 = 140, and its top then lies 200 - 140 = 60 px below the
    // view's top.
    view->SetVerticalValue(1000.0f);
    view->SetVerticalValue(-5.0f);
    view->ScrollTo(*rows[5]);  // rows[5] spans 200..240: bottom must reach 100
    panel.Layout();
    EXPECT_FLOAT_EQ(rows[5]->WorldBound().y - view->WorldBound().y, 60.0f);
    // Row 1 starts at 40, which is less than the offset of 140, so the offset becomes 40;
    // ScrollToTop then adds the final 0 to the recorded offsets.
    view->ScrollTo(*rows[1]);  // above the viewport now: its top goes to the top
    view->ScrollToTop();
    EXPECT_EQ(offsets, (std::vector<float>{300.0f, 0.0f, 140.0f, 40.0f, 0.0f}));

    // Content shrinks: the offset follows the new high value.
    view->SetVerticalValue(300.0f);
    // Rows 0 to 2 remain, 120 px in all, so the high value drops to 120 - 100 = 20 and the layout
    // pulls the offset from 300 down to it.
    for (int i = 9; i >= 3; --i) {
        view->Remove(rows[static_cast<size_t>(i)]);
    }
    panel.Layout();
    EXPECT_FLOAT_EQ(view->VerticalHighValue(), 20.0f);
    EXPECT_FLOAT_EQ(view->VerticalValue(), 20.0f);
}

}  // namespace
}  // namespace Platform::UI::Document

namespace Platform::UI::Document {
namespace {

TEST(Painter2D, PaintRunsAfterLayoutWhenNewChangedOrAskedAndRecordsState) {
    Panel panel;
    Element* ring = panel.Root().AddNew<Element>();
    ring->GetStyle().height = Length::Px(40.0f);
    int paints = 0;
    ring->SetPaintCallback([ring, &paints](Painter2D& painter) {
        ++paints;
        // The width can be read here because painting follows layout; a callback run earlier would
        // have no rectangle to draw to.
        const float w = ring->ContentRect().width;
        painter.strokeColor = Engine::Color::Red();
        painter.lineWidth = 3.0f;
        painter.lineJoin = LineJoin::Round;
        painter.lineCap = LineCap::Round;
        painter.BeginPath();
        painter.MoveTo({0.0f, 0.0f});
        painter.LineTo({w, 0.0f});
        painter.ClosePath();
        painter.Stroke();
        // Only the third paint throws, to show that an exception in a callback is logged and does
        // not escape from Layout.
        if (paints == 3) {
            throw std::runtime_error("smudged");
        }
    });
    panel.Layout();
    panel.Layout();  // nothing changed: no repaint
    EXPECT_EQ(paints, 1);
    const std::vector<PaintCommand>& commands = ring->LastPaint().Commands();
    // BeginPath, MoveTo, LineTo, ClosePath and Stroke make five commands, so index 2 is the line
    // and index 4 the stroke. Setting a colour, width or cap adds no command; the stroke carries
    // the values in force when it was called.
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_EQ(commands[2].kind, PaintCommand::Kind::LineTo);
    EXPECT_FLOAT_EQ(commands[2].point.x, 1500.0f);
    EXPECT_EQ(commands[4].color, Engine::Color::Red());
    EXPECT_FLOAT_EQ(commands[4].lineWidth, 3.0f);
    EXPECT_EQ(commands[4].lineCap, LineCap::Round);

    // Asks for a repaint with the geometry unchanged; the next Layout carries it out.
    ring->MarkDirtyRepaint();
    panel.Layout();
    EXPECT_EQ(paints, 2);
    // Must exist before the Layout whose paint throws, or the error would go unrecorded.
    Engine::LogCapture log;
    panel.SetScreenSize({800.0f, 600.0f});  // geometry change repaints
    panel.Layout();
    EXPECT_EQ(paints, 3);
    EXPECT_TRUE(log.Contains("smudged", Engine::LogLevel::Error));
}

}  // namespace
}  // namespace Platform::UI::Document
