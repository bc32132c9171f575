/*
 * Shows one chosen string in a box and lets the player pick another from a list that exists only
 * while it is open. Create builds the box, label and arrow once; a click on the box toggles the
 * list, which OpenOptions builds afresh from the stored options and CloseOptions destroys. A click
 * on a row goes through Select, which sets the index and label and raises ValueChanged, and then
 * closes the list.
 */
#include "ui/screens/collection/SimpleDropdown.h"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::Handle;

SimpleDropdown* SimpleDropdown::Create(const std::string& name, Canvas::RectTransform* parent, float width,
                                       float height) {
    Canvas::Image* box = HNNineSlice::CreateNineImage(name, parent, BoxArt, 24.0f);
    Canvas::RectTransform* rect = &Canvas::RectTransform::Of(box->GetGameObject());
    rect->SetSizeDelta({width, height});
    HNUIFactory::SetLayoutSize(box, width, height);
    auto* dropdown = box->GetGameObject().AddComponent<SimpleDropdown>();
    // Kept because OpenOptions sizes the list and its rows from them.
    dropdown->_width = width;
    dropdown->_height = height;

    // Option texts are the game's filter names, shown as they are.
    Canvas::Text* label = HNUIFactory::CreateLiteralText("Label", rect, "", 0.42f * height, HNTheme::TextDark,
                                                         HNTheme::FontBold(), Canvas::TextAlignment::Left);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(label->GetGameObject()))->Stretch(14.0f, 4.0f, 14.0f, 0.0f);
    dropdown->Label = label;

    Canvas::RectTransform* arrowBox = HNUIFactory::CreateRect("ArrowBox", rect);
    HNUIFactory::SetAnchored(arrowBox, {1.0f, 0.5f}, {height, height}, {-6.0f - height / 2.0f, 0.0f});
    Canvas::Text* arrow = HNUIFactory::CreateLiteralText("Arrow", arrowBox, "\xE2\x96\xBC", 0.34f * height,
                                                         Color{0.25f, 0.25f, 0.25f, 1.0f}, HNTheme::FontBold());
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(arrow->GetGameObject()));

    // The click holds a handle, not the pointer, so that a click arriving after the drop-down is
    // destroyed finds null and does nothing.
    const Handle<SimpleDropdown> self(dropdown);
    HNNineSlice::CreateFlatButton(rect, [self] {
        if (SimpleDropdown* live = self.Get()) {
            live->ToggleOptions();
        }
    });
    return dropdown;
}

void SimpleDropdown::SetOptions(std::vector<std::string> options, int selected) {
    _options = std::move(options);
    // With no options the upper bound would be -1, below the lower one, which std::clamp doesn't
    // allow. With three options, a selected of 7 picks index 2.
    if (!_options.empty()) {
        Select(std::clamp(selected, 0, static_cast<int>(_options.size()) - 1), false);
    }
    CloseOptions();
}

void SimpleDropdown::Select(int index, bool notify) {
    if (_options.empty()) {
        return;
    }
    _selected = std::clamp(index, 0, static_cast<int>(_options.size()) - 1);
    if (Canvas::Text* label = Label.Get()) {
        label->text = _options[static_cast<std::size_t>(_selected)];
    }
    // Raised last, so that listeners already read the new index and label. Picking the same option
    // again raises it too.
    if (notify) {
        ValueChanged.Raise(_selected);
    }
}

std::string SimpleDropdown::SelectedOption() const {
    if (_selected < 0 || _selected >= static_cast<int>(_options.size())) {
        return "";
    }
    return _options[static_cast<std::size_t>(_selected)];
}

void SimpleDropdown::ToggleOptions() {
    if (IsOpen()) {
        CloseOptions();
    } else {
        OpenOptions();
    }
}

void SimpleDropdown::CloseOptions() {
    if (Canvas::RectTransform* panel = OptionsPanel.Get()) {
        // Deferred: the list is closed from its own option's click.
        Platform::Engine::Object::Destroy(&panel->GetGameObject());
    }
    // The object lives on until the deferred destroy runs, so the handle is cleared by hand:
    // IsOpen is false at once, and a new list can be opened right away.
    OptionsPanel = Handle<Canvas::RectTransform>();
}

void SimpleDropdown::OpenOptions() {
    const float row = RowShare * _height;
    const int count = static_cast<int>(_options.size());
    Canvas::Image* panel =
        HNUIFactory::CreatePanel("Options", &Canvas::RectTransform::Of(GetGameObject()), HNTheme::PanelBg, true, 12.0f);
    panel->raycastTarget = true;
    Canvas::RectTransform* rect = &Canvas::RectTransform::Of(panel->GetGameObject());
    // Anchor at the box's bottom edge and pivot at the panel's top edge make the list hang down
    // from the box, 4 units below it.
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetPivot({0.5f, 1.0f});
    // Each row is 0.86 of the box height, with 4 units spare above and below the rows. For a box
    // 40 high and 5 options: rows of 34.4, a panel of 180, and the row of index 2 starting 72.8
    // below the panel's top.
    rect->SetSizeDelta({_width, row * static_cast<float>(count) + 8.0f});
    rect->SetAnchoredPosition({0.0f, -4.0f});
    OptionsPanel = rect;

    const Handle<SimpleDropdown> self(this);
    for (int i = 0; i < count; ++i) {
        const std::string& option = _options[static_cast<std::size_t>(i)];
        Canvas::RectTransform* item = HNUIFactory::CreateRect("Option_" + option, rect);
        item->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        item->SetPivot({0.5f, 1.0f});
        item->SetSizeDelta({0.0f, row});
        item->SetAnchoredPosition({0.0f, -(4.0f + row * static_cast<float>(i))});
        const Color tint = i == _selected ? HNTheme::Accent : HNTheme::TextDark;
        Canvas::Text* label = HNUIFactory::CreateText("Label", item, option, 0.5f * row, tint, HNTheme::FontBold());
        HNUIFactory::FullStretch(&Canvas::RectTransform::Of(label->GetGameObject()));
        HNNineSlice::CreateFlatButton(item, [self, i] {
            if (SimpleDropdown* live = self.Get()) {
                live->Select(i, true);
            }
            // The handler may have rebuilt or destroyed the drop-down.
            if (SimpleDropdown* live = self.Get()) {
                live->CloseOptions();
            }
        });
    }
}

}  // namespace HN::UI::Screens
