#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
class Button;
class FontAsset;
class Graphic;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The kit the match HUD and its overlays are built from: outlined labels,
// pictures by resource path and the square action buttons with their soft
// drop shadow and the dark rim around their icons. It also puts that look
// back on buttons that already exist (a HUD saved with a level scene).
// Stateless; main thread only.
class GameHudCommon {
public:
    using Color = Platform::Engine::Color;
    using Vector2 = Platform::Engine::Vector2;

    static constexpr float OutlineWidth = 0.35f;
    static constexpr const char* ActionButtonFrame = "Textures/InGameSkin/joystick_knob";
    static constexpr float ActionSoftShadowSize = 14.0f;
    static constexpr float ActionSoftShadowSpread = 0.05f;
    static constexpr float ActionSoftShadowOffsetDistance = 5.0f;
    static constexpr float ActionSoftShadowOffsetAngle = 90.0f;
    static constexpr float ActionIconOutlineHaloSize = 4.0f;
    static constexpr float ActionIconOutlineHaloSpread = 0.2f;

    static constexpr Color ActionSoftShadowColor{0.0f, 0.0f, 0.0f, 0.38f};
    static constexpr Color ActionIconOutlineHaloColor{0.12f, 0.08f, 0.04f, 0.55f};
    static constexpr Color ActionIconOutlineStrokeColor{0.1f, 0.06f, 0.02f, 0.9f};
    static constexpr Vector2 ActionIconOutlineStrokeDistance{1.4f, -1.4f};

    // Centred, without underlay; a missing colour, font or outline colour
    // takes the widget kit's default (white, the black font, opaque black).
    static Platform::UI::Canvas::Text* CreateOutlinedText(
        const std::string& name, Platform::UI::Canvas::RectTransform* parent, const std::string& text,
        float size, std::optional<Color> color = std::nullopt,
        std::shared_ptr<Platform::UI::Canvas::FontAsset> font = nullptr, float outlineWidth = OutlineWidth,
        std::optional<Color> outlineColor = std::nullopt);

    // A bordered sprite is always drawn sliced (multiplier 2) and never keeps
    // its aspect; anything else keeps the aspect as asked.
    static Platform::UI::Canvas::Image* CreateTextureImage(const std::string& name,
                                                           Platform::UI::Canvas::RectTransform* parent,
                                                           const std::string& spritePath,
                                                           std::optional<Color> tint = std::nullopt,
                                                           bool preserveAspect = true);

    struct SquareIconButton {
        Platform::UI::Canvas::Image* background = nullptr;
        Platform::UI::Canvas::Button* button = nullptr;
        Platform::UI::Canvas::Image* icon = nullptr;
    };
    // The centre is measured from the parent's bottom-right corner.
    static SquareIconButton CreateSquareIconButton(const std::string& name,
                                                   Platform::UI::Canvas::RectTransform* parent, Vector2 size,
                                                   Vector2 centre, const std::string& iconPath,
                                                   std::optional<Color> iconTint, Vector2 iconInsetMin,
                                                   Vector2 iconInsetMax);

    // Leaves exactly one soft shadow, set to the action-button look, and no
    // other shadow or outline effect on the graphic's object.
    static void EnsureSoftDropShadow(Platform::UI::Canvas::Graphic* graphic);
    // A halo without offset plus a thin stroke.
    static void EnsureIconOutline(Platform::UI::Canvas::Graphic* icon);
    static void ApplyActionButtonChrome(const std::vector<Platform::UI::Canvas::Button*>& buttons);
};

}  // namespace HN::UI::Screens
