#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/Text.h"

namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {
class BasePopupPanel;
}

namespace HN::UI::Screens {

class HNProgressBar;

// The building blocks the collection's popups share: outlined texts, the
// corner close button, progress bars, icons that hide without art, and the
// star row of a card's level.
class CollectionUiKit {
public:
    static constexpr const char* TabActiveTexture = "Textures/LayerLab/Button01_Sky";
    static constexpr const char* TabInactiveTexture = "Textures/LayerLab/Button01_Gray";
    static constexpr const char* StarSprite = "Textures/LayerLab/Icon_ImageIcon_Star01_s";
    static constexpr const char* SliderBackground = "Textures/LayerLab/Slider_Basic02_Bg";
    static constexpr const char* SliderFill = "Textures/LayerLab/Slider_Basic02_Fill_Yellow";
    static constexpr float OutlineWidth = 0.4f;
    static constexpr Platform::Engine::Color PlainFill{0.42f, 0.65f, 0.95f, 1.0f};
    static constexpr Platform::Engine::Color PlainTrack{0.16f, 0.16f, 0.18f, 0.85f};

    // A bar at ratio 0.5: plain rounded, or on the slider art.
    static HNProgressBar* CreateProgressBar(const std::string& name, Platform::UI::Canvas::RectTransform* parent,
                                            float width, float height, bool useSliderTextures);
    static Platform::UI::Canvas::Text* CreateOutlinedText(
        const std::string& name, Platform::UI::Canvas::RectTransform* parent, const std::string& text, float size,
        Platform::UI::Canvas::TextAlignment alignment = Platform::UI::Canvas::TextAlignment::Center);
    // A size x size frame at the parent's top-right corner, (-6, -6) in unless given.
    static Platform::UI::Canvas::Button* CreateCloseButton(Platform::UI::Canvas::RectTransform* parent,
                                                           std::function<void()> onClick, float size,
                                                           std::optional<Platform::Engine::Vector2> offset = {});
    // The sprite at path (none for an empty path) on image, aspect kept; the
    // image shows only when there is a sprite. Whether it does.
    static bool ShowIcon(Platform::UI::Canvas::Image& image, std::string_view path);
    // The row's children replaced by count star images of side x side.
    static void RebuildStars(Platform::UI::Canvas::RectTransform& row, int count, float side);
    // A sliced background named name at path, with a full-size flat button over it.
    static Platform::UI::Canvas::Button* CreateSlicedButton(const std::string& name,
                                                            Platform::UI::Canvas::RectTransform* parent,
                                                            std::string_view path, Platform::Engine::Vector2 size,
                                                            Platform::UI::Canvas::Image** background = nullptr);
    // Where a popup opened without a parent goes: the given parent; else the UI
    // manager's popup root (its own node without one); else the first canvas
    // in the scene; else a new canvas named canvasName at sorting order 6.
    static Platform::UI::Canvas::RectTransform* ResolvePopupParent(Platform::UI::Canvas::RectTransform* parent,
                                                                   const std::string& canvasName);
    // Pushes popup on the UI manager's stack, or shows it where it is without one.
    static void PresentPopup(BasePopupPanel& popup);
    // Places rect by its top-left corner at (x, -y) from the parent's top-left, size w x h.
    static void PlaceTopLeft(Platform::UI::Canvas::RectTransform& rect, float x, float y, float w, float h);
};

}  // namespace HN::UI::Screens
