#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Rect.h"

namespace Platform::Render {
class Sprite;
}
namespace Platform::UI::Canvas {
class Button;
class InputField;
class RectTransform;
}  // namespace Platform::UI::Canvas

namespace HN::UI {

// Sprite paths and small builders several screens share.
class MiscSprites {
public:
    static constexpr const char* LayerLab = "Textures/LayerLab/";
    static constexpr const char* SquareGray = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* Close = "Textures/LayerLab/Icon_PictoIcon_Close";
    static constexpr const char* Lock = "Textures/LayerLab/Pictoicon_Lock";
    static constexpr const char* ButtonOrange = "Textures/LayerLab/Button01_Orange";
    static constexpr const char* ButtonBlue = "Textures/LayerLab/Button01_Blue";
    static constexpr const char* Button02Blue = "Textures/LayerLab/Button02_Blue";
    static constexpr const char* ButtonWhite = "Textures/LayerLab/Button01_White";
    static constexpr const char* EditIcon = "Textures/LayerLab/Icon_PictoIcon_Edit";
    static constexpr const char* SearchIcon = "Textures/LayerLab/Icon_PictoIcon_Search";
    static constexpr const char* InputBg = "Textures/LayerLab/InputField01_Bg_f";
    static constexpr const char* CoinIcon = "Textures/LayerLab/ResourceBar_Icon_Gold";
    static constexpr const char* GemIcon = "Textures/LayerLab/ResourceBar_Icon_Gem";
    static constexpr const char* FriendsIcon = "Textures/LayerLab/Icon_Friends";
    static constexpr const char* SliderBg = "Textures/LayerLab/Slider_Basic02_Bg";
    static constexpr const char* SliderFillYellow = "Textures/LayerLab/Slider_Basic02_Fill_Yellow";
    static constexpr const char* SelectModeAtlas =
        "Textures/SelectMode/assets_task_01jxmay0tvfr3vnp0aqgbyrtj3_1749808071_img_2";
    static constexpr const char* SplashLogo = "Textures/Icons/splash";

    // The standard text entry: bold text on the left of the middle line, body-font placeholder.
    static Platform::UI::Canvas::InputField* CreateInputField(const std::string& name,
                                                              Platform::UI::Canvas::RectTransform* parent,
                                                              const std::string& placeholder, float fontSize = 28.0f);
    // The texture rect of a region given from the atlas's top-left corner.
    static Platform::Engine::Rect AtlasRect(float x, float y, float width, float height, float textureHeight);
    // A new sprite over that region of the picture at path, named "<path>_<x>_<y>";
    // none when the picture is missing.
    static std::shared_ptr<Platform::Render::Sprite> LoadAtlasRegion(std::string_view path,
                                                                     const Platform::Engine::Rect& region);
    static Platform::UI::Canvas::Button* CreateCloseButton(Platform::UI::Canvas::RectTransform* parent,
                                                           std::function<void()> onClick);
};

}  // namespace HN::UI
