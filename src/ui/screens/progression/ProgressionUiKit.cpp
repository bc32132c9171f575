/*
 * Builds the widgets of the progression popups by passing fixed fonts, colours, borders and insets
 * to the toolkit's factory and nine-slice helpers. Most functions are a single forwarded call, so
 * a change of style here reaches every popup that uses them. The progress bar is the exception: it
 * is assembled from a slider, a background and a fill, and the order of those steps matters.
 */
#include "ui/screens/progression/ProgressionUiKit.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Image.h"
#include "platform/ui/canvas/InputField.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/canvas/Slider.h"
#include "ui/toolkit/BasePopupPanel.h"
#include "ui/toolkit/HNNineSlice.h"
#include "ui/toolkit/HNTheme.h"
#include "ui/toolkit/HNUIFactory.h"

namespace HN::UI::Screens {

namespace Canvas = Platform::UI::Canvas;
using Platform::Engine::Color;

// Works on popup.MainPanel, so the popup's shell must already exist when this is called.
Canvas::Image* ProgressionUiKit::SkinPanel(BasePopupPanel& popup, std::string_view artPath, float border,
                                           std::optional<Color> tint) {
    return HNNineSlice::SkinPanel(popup.MainPanel.Get(), artPath, border, tint, true);
}

Canvas::Text* ProgressionUiKit::CreateTitleWhite(const std::string& name, Canvas::RectTransform* parent,
                                                 const std::string& text, float size,
                                                 Canvas::TextAlignment alignment) {
    return HNUIFactory::CreateOutlinedText(name, parent, text, size, TitleOutlineWidth, true, alignment);
}

// Sets plain white in the body font, without the outline that titles get.
Canvas::Text* ProgressionUiKit::CreateBodyWhite(const std::string& name, Canvas::RectTransform* parent,
                                                const std::string& text, float size,
                                                Canvas::TextAlignment alignment) {
    return HNUIFactory::CreateText(name, parent, text, size, Color{1.0f, 1.0f, 1.0f, 1.0f},
                                   HNTheme::FontBody(), alignment);
}

Canvas::Text* ProgressionUiKit::CreateBlackText(const std::string& name, Canvas::RectTransform* parent,
                                                const std::string& text, float size,
                                                Canvas::TextAlignment alignment) {
    return HNUIFactory::CreateText(name, parent, text, size, Color{0.0f, 0.0f, 0.0f, 1.0f},
                                   HNTheme::FontBlack(), alignment);
}

Canvas::InputField* ProgressionUiKit::CreateInputField(const std::string& name, Canvas::RectTransform* parent,
                                                       const std::string& placeholder, bool isPassword,
                                                       float fontSize) {
    HNUIFactory::InputFieldOptions options;
    options.fontSize = fontSize;
    options.font = HNTheme::FontBlack();
    // The placeholder shares the font of the typed text, so the look stays the same once the
    // player starts typing.
    options.placeholderFont = options.font;
    options.alignment = Canvas::TextAlignment::Center;
    options.isPassword = isPassword;
    return HNUIFactory::CreateInputField(name, parent, placeholder, options);
}

Canvas::Slider* ProgressionUiKit::CreateTextureProgressBar(const std::string& name,
                                                           Canvas::RectTransform* parent, float maxValue) {
    Canvas::RectTransform* root = HNUIFactory::CreateRect(name, parent);
    auto* slider = root->GetGameObject().AddComponent<Canvas::Slider>();
    // The bar takes no input, and with no transition its non-interactable state brings no change
    // of look.
    slider->transition = Canvas::Transition::None;
    slider->interactable = false;
    slider->SetRange(0.0f, maxValue);

    // Made before the fill area, so the fill is the later sibling and lies over it.
    Canvas::Image* background =
        HNNineSlice::CreateNineImage("Background", root, SliderBackgroundArt, SliderBorder);
    HNUIFactory::FullStretch(&Canvas::RectTransform::Of(background->GetGameObject()));

    Canvas::RectTransform* fillArea = HNUIFactory::FullStretch(HNUIFactory::CreateRect("FillArea", root));
    // Keeps the fill 3 units inside the background on all four sides: a bar of 400 by 40 leaves a
    // fill area of 394 by 34.
    fillArea->SetOffsetMin({SliderFillInset, SliderFillInset});
    fillArea->SetOffsetMax({-SliderFillInset, -SliderFillInset});

    Canvas::Image* fill = HNNineSlice::CreateNineImage("Fill", fillArea, SliderFillArt, SliderBorder);
    Canvas::RectTransform& fillRect = Canvas::RectTransform::Of(fill->GetGameObject());
    // Both x anchors start at the left edge, which gives the fill no width. The slider then moves
    // the right anchor to value / maxValue: 2 of 5 puts it at 0.4. The offsets stay zero so that
    // the edges lie exactly on the anchors; any other offset would show a sliver at 0 or miss the
    // end at the maximum.
    fillRect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    fillRect.SetOffsetMin({0.0f, 0.0f});
    fillRect.SetOffsetMax({0.0f, 0.0f});
    slider->fillRect = &fillRect;
    // Comes after the range and fillRect are set, and starts the bar at 0 without telling
    // listeners of a change.
    slider->SetValueWithoutNotify(0.0f);
    return slider;
}

}  // namespace HN::UI::Screens
