#pragma once

#include <memory>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/canvas/Text.h"

namespace Platform::UI::Canvas {
class FontAsset;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace Hobnook::Gameplay::HUD {

// The small node, label and panel builders of the code-made HUD.
class HudUi {
public:
    using RectTransform = Platform::UI::Canvas::RectTransform;
    using Vector2 = Platform::Engine::Vector2;

    // The shared font: the built-in one (empty path) or the default font asset.
    static std::shared_ptr<Platform::UI::Canvas::FontAsset> GetFont();
    // The shared 2 x 2 white sprite.
    static const std::string& White();
    static RectTransform& Rect(const std::string& name, RectTransform* parent);
    static void Anchor(RectTransform& rect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                       Vector2 position, Vector2 size);
    static Platform::UI::Canvas::Text& Label(const std::string& name, RectTransform* parent, float fontSize,
                                             Platform::UI::Canvas::TextAlignment alignment);
    static Platform::UI::Canvas::Image& Panel(const std::string& name, RectTransform* parent,
                                              Platform::Engine::Color color);
};

}  // namespace Hobnook::Gameplay::HUD
