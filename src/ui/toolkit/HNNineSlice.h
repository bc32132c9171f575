#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Button;
class Image;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// Nine-sliced art: the sprite maker that gives borderless art a uniform border,
// and the images, buttons, panel skins and close button built on it.
class HNNineSlice {
public:
    using ClickAction = std::function<void()>;

    static constexpr const char* CloseFrameArt = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* CloseIconArt = "Textures/LayerLab/Icon_PictoIcon_Close";

    // The sprite at path; borderless art gets the border min(border, 0.4 x its
    // shorter side) on all four sides. Kept per path and border.
    static std::shared_ptr<Platform::Render::Sprite> Slice(std::string_view path, float border);
    // The border Slice gives borderless art of this size.
    static float ClampedBorder(float border, float width, float height);
    static void ReleaseCacheReferences();
    // The start-up reset (at subsystem registration).
    static void ResetStatics();

    static Platform::UI::Canvas::Image* CreateNineImage(const std::string& name, Platform::UI::Canvas::RectTransform* parent,
                                                        std::string_view path, float border);
    // A transparent full-stretch "Button" child that turns any node into a click area.
    static Platform::UI::Canvas::Button* CreateFlatButton(Platform::UI::Canvas::RectTransform* parent,
                                                          ClickAction onClick = nullptr);
    // Reskins a panel made by the factory with sliced art; hides its "Border"
    // (and "CloseButton" when asked). Its image, or none.
    static Platform::UI::Canvas::Image* SkinPanel(Platform::UI::Canvas::RectTransform* panel, std::string_view artPath,
                                                  float border = 20.0f,
                                                  std::optional<Platform::Engine::Color> tint = std::nullopt,
                                                  bool hideCloseButton = false);
    static Platform::UI::Canvas::Button* CreateCloseButton(
        Platform::UI::Canvas::RectTransform* parent, ClickAction onClick, Platform::Engine::Vector2 size,
        Platform::Engine::Vector2 offset, float border, Platform::Engine::Vector2 iconOffset = {0.0f, 0.0f},
        std::optional<Platform::Engine::Vector2> iconSize = std::nullopt, bool scaleFrame = false);
};

}  // namespace HN::UI
