/*
 * Gives the system popups one place for their art paths and their common widgets, so that they
 * look alike. The paths are resource names handed to the builders as artPath. The builders are
 * static and keep no state, so they can be called in whatever order a popup needs its parts.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Platform::UI::Canvas {
// The interface uses these types through pointers, so declarations are enough here. Code that
// calls methods on a returned widget has to include that widget's own header.
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI::Canvas

namespace HN::UI::Screens {

// Art paths (under "UI/") and builders shared by the system popups.
class SystemUiKit {
public:
    using ClickAction = std::function<void()>;

    // The folder alone, with its closing slash, ready for a file name to be added. The constants
    // below repeat it in full, so moving the folder means changing them too.
    static constexpr const char* LayerLab = "Textures/LayerLab/";
    // A path is matched as text, so its spelling has to change together with the art file and not
    // here alone.
    static constexpr const char* PopupWhiteBg = "Textures/LayerLab/Popoup01~03_White_Bg";
    static constexpr const char* SquareGray = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* SquareWhite = "Textures/LayerLab/Button_Square03_White";
    static constexpr const char* SquareBlue = "Textures/LayerLab/Button_Square05_Blue";
    static constexpr const char* ButtonSky = "Textures/LayerLab/Button01_Sky";
    static constexpr const char* ButtonGreen = "Textures/LayerLab/Button01_Green";
    static constexpr const char* ButtonYellow = "Textures/LayerLab/Button01_Yellow";
    static constexpr const char* ButtonPurple = "Textures/LayerLab/Button01_Purple";
    static constexpr const char* ButtonRed = "Textures/LayerLab/Button01_Red";
    static constexpr const char* ButtonOrange = "Textures/LayerLab/Button01_Orange";
    static constexpr const char* InputFieldBg = "Textures/LayerLab/InputField01_Bg_f";
    static constexpr const char* TitleLine = "Textures/LayerLab/Common_Popup_TitleLIne";
    static constexpr const char* CloseIcon = "Textures/LayerLab/Icon_PictoIcon_Close";
    static constexpr const char* IconMusic = "Textures/LayerLab/Pictoicon_Music";
    static constexpr const char* IconDisplay = "Textures/LayerLab/Pictoicon_Display";
    static constexpr const char* IconCamera = "Textures/LayerLab/Pictoicon_Camera";
    static constexpr const char* IconSecurity = "Textures/LayerLab/Pictoicon_Security";
    static constexpr const char* IconQuestion = "Textures/LayerLab/Pictoicon_Question";
    // From here on the art lies outside the LayerLab folder, so a change to that prefix does not
    // touch these.
    static constexpr const char* HeadphoneIcon = "Textures/UI/head_phone";
    static constexpr const char* SupportIcon = "Textures/Icons/customer_support";
    static constexpr const char* GmailIcon = "Textures/Icons/gmail_icon";
    static constexpr const char* TelegramIcon = "Textures/Icons/tele";
    static constexpr const char* InstagramIcon = "Textures/Icons/insta_icon";
    static constexpr const char* SupportChef = "Textures/CusSupport/Sprite-0001";
    static constexpr const char* Ducktape1 = "Textures/CusSupport/ducktape1";
    static constexpr const char* Ducktape2 = "Textures/CusSupport/ducktape2";

    // Dresses an existing panel and creates no panel of its own. Without a tint the empty value is
    // passed on, which leaves the colour to the skinning helper.
    static void ApplyPanelTexture(Platform::UI::Canvas::RectTransform* mainPanel, const std::string& artPath,
                                  float border, std::optional<Platform::Engine::Color> tint = std::nullopt);
    // The size is the button's width, from which its height and inner size follow. Leaving out the
    // offset is the same as passing zero for both axes.
    static Platform::UI::Canvas::Button* CreateCloseButton(Platform::UI::Canvas::RectTransform* parent,
                                                           ClickAction onClick, float size = 64.0f,
                                                           std::optional<Platform::Engine::Vector2> offset = std::nullopt);
    // The text is centred, white and outlined; its place is not set here, so the caller positions
    // the returned node.
    static Platform::UI::Canvas::Text* CreateTitleText(const std::string& name,
                                                       Platform::UI::Canvas::RectTransform* parent,
                                                       const std::string& text, float size);
    // The frame is the returned button's parent node.
    static Platform::UI::Canvas::Button* CreateNineButton(const std::string& name,
                                                          Platform::UI::Canvas::RectTransform* parent,
                                                          const std::string& artPath, const std::string& label,
                                                          float fontSize, Platform::UI::Canvas::Text** labelText,
                                                          ClickAction onClick = nullptr, float border = 24.0f);
    // The offset is a distance downwards from the parent's top edge, given as a positive number.
    static Platform::UI::Canvas::Image* CreateTitleLine(Platform::UI::Canvas::RectTransform* parent, float topOffset,
                                                        std::optional<Platform::Engine::Color> tint = std::nullopt);
};

}  // namespace HN::UI::Screens
