/*
 * Builds the parts that the system popups share, by calling the nine-slice helpers and the UI
 * factory with one common set of sizes, fonts and colours. Each builder hangs its nodes under the
 * parent it is given and returns a plain pointer; nothing is remembered between calls.
 */
#include "ui/toolkit/SystemUiKit.h"

#include "platform/ui/canvas/Button.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Text.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;
using Platform::Engine::Vector2;

void SystemUiKit::ApplyPanelTexture(Canvas::RectTransform* mainPanel, const std::string& artPath, float border,
                                    std::optional<Color> tint) {
    HNNineSlice::SkinPanel(mainPanel, artPath, border, tint, false);
}

Canvas::Button* SystemUiKit::CreateCloseButton(Canvas::RectTransform* parent, ClickAction onClick, float size,
                                               std::optional<Vector2> offset) {
    // The height is 5 more than the width and the last size is 0.55 of it: the default 64 gives 64
    // by 69 and 35.2 by 35.2.
    return HNNineSlice::CreateCloseButton(parent, std::move(onClick), {size, size + 5.0f},
                                          offset.value_or(Vector2{0.0f, 0.0f}), 10.0f, {0.0f, 3.0f},
                                          Vector2{0.55f * size, 0.55f * size});
}

Canvas::Text* SystemUiKit::CreateTitleText(const std::string& name, Canvas::RectTransform* parent,
                                           const std::string& text, float size) {
    return HNUIFactory::CreateOutlinedText(name, parent, text, size, 0.35f, true, Canvas::TextAlignment::Center,
                                           Color::White(), HNTheme::FontBlack());
}

Canvas::Button* SystemUiKit::CreateNineButton(const std::string& name, Canvas::RectTransform* parent,
                                              const std::string& artPath, const std::string& label, float fontSize,
                                              Canvas::Text** labelText, ClickAction onClick, float border) {
    Canvas::Image* frame = HNNineSlice::CreateNineImage(name, parent, artPath, border);
    Canvas::RectTransform* frameRect = &Canvas::RectTransform::Of(frame->GetGameObject());
    Canvas::Text* text = HNUIFactory::CreateOutlinedText("Label", frameRect, label, fontSize, 0.35f, true,
                                                         Canvas::TextAlignment::Center, Color::White(),
                                                         HNTheme::FontBlack());
    // The label stretches with the frame instead of having a size of its own, so callers can
    // resize the frame afterwards.
    Canvas::RectTransform::Of(text->GetGameObject()).Stretch(10.0f, 8.0f, 10.0f, 4.0f);
    // Callers that never change the label may pass null.
    if (labelText != nullptr) {
        *labelText = text;
    }
    return HNNineSlice::CreateFlatButton(frameRect, std::move(onClick));
}

Canvas::Image* SystemUiKit::CreateTitleLine(Canvas::RectTransform* parent, float topOffset, std::optional<Color> tint) {
    Canvas::Image* line = HNUIFactory::CreateTitleLineImage(parent, tint);
    Canvas::RectTransform& rect = Canvas::RectTransform::Of(line->GetGameObject());
    // Spans 5% to 95% of the parent's width along its top edge: 720 units in a parent 800 wide.
    rect.SetAnchors({0.05f, 1.0f}, {0.95f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // A zero width here means nothing is added to the span set by the anchors; the height is a
    // fixed 20.
    rect.SetSizeDelta({0.0f, 20.0f});
    rect.SetAnchoredPosition({0.0f, -topOffset});
    return line;
}

}  // namespace HN::UI::Screens
