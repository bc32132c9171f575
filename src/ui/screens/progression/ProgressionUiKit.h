#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/ui/canvas/Text.h"

namespace Platform::UI::Canvas {
class Image;
class InputField;
class RectTransform;
class Slider;
}  // namespace Platform::UI::Canvas

namespace HN::UI {
class BasePopupPanel;
}

namespace HN::UI::Screens {

// Presets over the widget factory so that the progression popups built in
// code share one look: a reskinned panel, white outlined titles, white and
// black body texts, a centred input field and a display-only bar. Holds no
// state; every builder creates under the parent it is given and returns the
// widget for the caller to place. Texts that are localisation keys are
// translated (and follow language changes); others show as they are.
class ProgressionUiKit {
public:
    static constexpr const char* SliderBackgroundArt = "Textures/LayerLab/Slider_Basic02_Bg";
    static constexpr const char* SliderFillArt = "Textures/LayerLab/Slider_Basic02_Fill_Yellow";
    static constexpr float SliderBorder = 10.0f;
    static constexpr float SliderFillInset = 3.0f;
    static constexpr float TitleOutlineWidth = 0.35f;

    // The popup's main panel takes the sliced art and the tint (white when
    // none); its "Border" and "CloseButton" children are hidden. The image.
    static Platform::UI::Canvas::Image* SkinPanel(BasePopupPanel& popup, std::string_view artPath,
                                                  float border,
                                                  std::optional<Platform::Engine::Color> tint = std::nullopt);
    static Platform::UI::Canvas::Text* CreateTitleWhite(
        const std::string& name, Platform::UI::Canvas::RectTransform* parent, const std::string& text,
        float size,
        Platform::UI::Canvas::TextAlignment alignment = Platform::UI::Canvas::TextAlignment::Center);
    static Platform::UI::Canvas::Text* CreateBodyWhite(
        const std::string& name, Platform::UI::Canvas::RectTransform* parent, const std::string& text,
        float size,
        Platform::UI::Canvas::TextAlignment alignment = Platform::UI::Canvas::TextAlignment::Center);
    static Platform::UI::Canvas::Text* CreateBlackText(
        const std::string& name, Platform::UI::Canvas::RectTransform* parent, const std::string& text,
        float size,
        Platform::UI::Canvas::TextAlignment alignment = Platform::UI::Canvas::TextAlignment::Center);
    static Platform::UI::Canvas::InputField* CreateInputField(const std::string& name,
                                                              Platform::UI::Canvas::RectTransform* parent,
                                                              const std::string& placeholder, bool isPassword,
                                                              float fontSize);
    // A slider that only shows a value (0..maxValue, starting at 0): a
    // "Background", and a "Fill" inside a "FillArea" stretched from the left
    // edge by the value.
    static Platform::UI::Canvas::Slider* CreateTextureProgressBar(const std::string& name,
                                                                  Platform::UI::Canvas::RectTransform* parent,
                                                                  float maxValue);
};

}  // namespace HN::UI::Screens
