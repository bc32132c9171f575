#pragma once

#include <functional>
#include <string>

#include "platform/engine/Color.h"

namespace Platform::UI::Canvas {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// The art and colours of the social screens, and the canvas skinning the
// room-invite prompt shares with them. Sprite paths are under the UI
// resource root.
class FriendUiKit {
public:
    static constexpr const char* LayerLab = "Textures/LayerLab/";
    static constexpr const char* CloseIcon = "Textures/LayerLab/Icon_PictoIcon_Close";
    static constexpr const char* SearchIcon = "Textures/LayerLab/Icon_PictoIcon_Search";
    static constexpr const char* PlusIcon = "Textures/LayerLab/Pictoicon_Plus";
    static constexpr const char* MinusIcon = "Textures/LayerLab/Pictoicon_Minus";
    static constexpr const char* SendIcon = "Textures/LayerLab/Pictoicon_Send";
    static constexpr const char* FriendAddIcon = "Textures/LayerLab/Pictoicon_Friend_Add";
    static constexpr const char* FemaleIcon = "Textures/LayerLab/Pictoicon_Female";
    static constexpr const char* MaleIcon = "Textures/LayerLab/Pictoicon_Male";
    static constexpr const char* CircleWhite = "Textures/LayerLab/Button_Circle128_White";
    static constexpr const char* CircleFrame = "Textures/LayerLab/BasicFrame_Circle77";
    static constexpr const char* TitleLine = "Textures/LayerLab/Common_Popup_TitleLIne";
    static constexpr const char* CloseSquareTex = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* BtnWhite = "Textures/LayerLab/Button01_White";
    static constexpr const char* Btn03White = "Textures/LayerLab/Button_Square03_White";
    static constexpr const char* Btn01Gray = "Textures/LayerLab/Button01_Gray";
    static constexpr const char* BtnSky = "Textures/LayerLab/Button01_Sky";
    static constexpr const char* BtnPurple = "Textures/LayerLab/Button01_Purple";
    static constexpr const char* Btn02Blue = "Textures/LayerLab/Button02_Blue";
    static constexpr const char* Btn01Blue = "Textures/LayerLab/Button01_Blue";
    static constexpr const char* BtnRed = "Textures/LayerLab/Button01_Red";
    static constexpr const char* SendSquareBlue = "Textures/LayerLab/Button_Square05_Blue";
    static constexpr const char* InputFieldTex = "Textures/LayerLab/InputField01_Bg_f";
    static constexpr const char* PopupBgTex = "Textures/LayerLab/Popoup01~03_White_Bg";

    static constexpr Platform::Engine::Color PlaceholderGray{0.31f, 0.31f, 0.31f, 0.894f};
    static constexpr Platform::Engine::Color OnlineGreen{0.2f, 0.85f, 0.25f, 1.0f};
    static constexpr Platform::Engine::Color OfflineGray{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr Platform::Engine::Color CircleBadgeGray{0.3f, 0.32f, 0.38f, 1.0f};

    // The popup background art, border 20, untinted, the close button kept.
    static void SkinPanel(Platform::UI::Canvas::RectTransform* panel);
    // An outline of that width, no shadow, the default outline colour.
    static void ApplyOutline(Platform::UI::Canvas::Text* text, float width);
    // Outlined white text (outline 0.35, no shadow) in the default font.
    static Platform::UI::Canvas::Text* CreateTitleWhite(const std::string& name,
                                                        Platform::UI::Canvas::RectTransform* parent,
                                                        const std::string& text, float size);
    // The social screens' close button: a 63 x 68 frame at the parent's top
    // right, a 37 x 40 icon 5 units up, the frame scaling when pressed.
    static Platform::UI::Canvas::Button* CreateCloseButton(Platform::UI::Canvas::RectTransform* parent,
                                                           std::function<void()> onClick);
    // A sliced background (border 16) taking the clicks, an "Icon" child
    // inset by iconInset on each side, and the press-scale feedback.
    static Platform::UI::Canvas::Button* CreateSpriteIconButton(
        const std::string& name, Platform::UI::Canvas::RectTransform* parent, const std::string& bgSpritePath,
        const std::string& iconPath, std::function<void()> onClick, float iconInset);
    // The title underline, darkened, centred at the top, width x 18, y down from the top.
    static Platform::UI::Canvas::Image* CreateTitleLine(Platform::UI::Canvas::RectTransform* parent, float y,
                                                        float width);
    // A left-aligned body-font field, size 20, inset 21 x 6, grey placeholder.
    static Platform::UI::Canvas::InputField* CreateInputField(const std::string& name,
                                                              Platform::UI::Canvas::RectTransform* parent,
                                                              const std::string& placeholderText);
};

}  // namespace HN::UI::Screens
