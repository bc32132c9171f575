#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Vector2.h"

namespace Platform::Render {
class Sprite;
}

namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// Canvas building blocks shared by the shop's sibling popups and by other
// screens that sell or show soft currency: top-left placement, the standard
// close button, the outlined title text, a horizontal scroll strip and the
// price read-out. Main thread only.
class ShopUiKit {
public:
    static constexpr const char* GemIcon = "Textures/LayerLab/ResourceBar_Icon_Gem";
    static constexpr const char* GoldIcon = "Textures/LayerLab/ResourceBar_Icon_Gold";
    static constexpr const char* NoPrice = "\xE2\x80\x94";  // an em dash

    // Anchors and pivot at the parent's top-left, placed at (x, -y), w x h.
    static Platform::UI::Canvas::RectTransform* PlaceTopLeft(Platform::UI::Canvas::RectTransform* rect, float x,
                                                             float y, float w, float h);
    // size x size in the parent's top-right corner, moved by offset (-10, -10 by default).
    static Platform::UI::Canvas::Button* CreateCloseButton(
        Platform::UI::Canvas::RectTransform* parent, std::function<void()> onClick, float size,
        std::optional<Platform::Engine::Vector2> offset = std::nullopt);
    static Platform::UI::Canvas::Text* CreateTitleText(const std::string& name,
                                                       Platform::UI::Canvas::RectTransform* parent,
                                                       const std::string& text, float size);
    // The content node of a horizontal scroll view with centred content.
    static Platform::UI::Canvas::RectTransform* CreateHScroll(const std::string& name,
                                                              Platform::UI::Canvas::RectTransform* parent,
                                                              Platform::UI::Canvas::ScrollRect** scroll = nullptr);
    // A parsed price shows its amount and the gem or gold icon; anything else
    // shows its normalised text and hides the icon.
    static void ApplyPrice(std::string_view price, Platform::UI::Canvas::Text* label,
                           Platform::UI::Canvas::Image* icon);
    // The row's children replaced by one size x size "RecipeIcon" per sprite;
    // no sprites (or none given) leave it empty. A null row is left alone.
    static void FillRecipeIcons(Platform::UI::Canvas::RectTransform* row,
                                const std::vector<std::shared_ptr<Platform::Render::Sprite>>* icons,
                                float size);
    // Trimmed; blank, the dash or "..." become the dash.
    static std::string NormalizePriceText(std::string_view price);
};

}  // namespace HN::UI::Screens
