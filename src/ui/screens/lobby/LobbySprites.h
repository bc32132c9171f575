#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/Rect.h"

namespace Platform::Render {
class Sprite;
}

namespace HN::UI::Screens {

// The lobby's sprite paths, relative to the UI sprite root, and the scale of
// its player row.
class LobbySprites {
public:
    static constexpr const char* LayerLab = "Textures/LayerLab/";
    static constexpr float PlayerRowScale = 1.14f;
    static constexpr const char* Background = "Textures/Background/animal_background";
    static constexpr const char* CircleDashed = "Textures/General/CircleDashed";
    static constexpr const char* ChefAtlas =
        "Textures/SelectMode/assets_task_01jxmay0tvfr3vnp0aqgbyrtj3_1749808071_img_0";
    static constexpr const char* DemoLevelPreview =
        "Textures/SelectMode/assets_task_01jxmce7s0egtahs9kzemk6esg_1749809657_img_0";
    static constexpr const char* MicOff = "Textures/LayerLab/Pictoicon_Mic_Off";
    static constexpr const char* MicOn = "Textures/LayerLab/Pictoicon_Mic";
    static constexpr const char* VolumeMute = "Textures/LayerLab/Pictoicon_Volume_Mute";
    static constexpr const char* VolumeOn = "Textures/LayerLab/Pictoicon_Volume_On";
    static constexpr const char* Key = "Textures/LayerLab/Pictoicon_Key";
    static constexpr const char* Lock = "Textures/LayerLab/Pictoicon_Lock";
    static constexpr const char* Close = "Textures/LayerLab/Icon_PictoIcon_Close";
    static constexpr const char* Send = "Textures/LayerLab/Pictoicon_Send";
    static constexpr const char* FriendAdd = "Textures/LayerLab/Pictoicon_Friend_Add";
    static constexpr const char* Female = "Textures/LayerLab/Pictoicon_Female";
    static constexpr const char* Info = "Textures/LayerLab/Pictoicon_Info";
    static constexpr const char* StarFilled = "Textures/LayerLab/Icon_ImageIcon_Star01_l";
    static constexpr const char* StarEmpty = "Textures/LayerLab/Icon_ImageIcon_StarGrade_l_Off";
    static constexpr const char* GemGold = "Textures/LayerLab/Icon_ImageIcon_Gem01_l";
    static constexpr const char* GemPurple = "Textures/LayerLab/Icon_Gem01_Pruple";
    static constexpr const char* HexagonBlue = "Textures/LayerLab/Button_Hexagon199_Blue";
    static constexpr const char* BubbleWhite = "Textures/LayerLab/Button_Square03_White";
    static constexpr const char* ButtonOrange = "Textures/LayerLab/Button01_Orange";
    static constexpr const char* ButtonBlue = "Textures/LayerLab/Button01_Blue";
    static constexpr const char* ButtonGray = "Textures/LayerLab/Button01_Gray";
    static constexpr const char* ButtonWhite = "Textures/LayerLab/Button01_White";
    static constexpr const char* SquareGray = "Textures/LayerLab/Button_Square02_Gray";
    static constexpr const char* SquareBlue = "Textures/LayerLab/Button_Square05_Blue";
    static constexpr const char* PlusIcon = "Textures/LayerLab/ResourceBar_Btn_Icon_Add";
    static constexpr const char* CheckGreen = "Textures/LayerLab/Toggle01_Check_Green";
    static constexpr const char* TitleLine = "Textures/LayerLab/Common_Popup_TitleLIne";
    static constexpr const char* CircleFrame = "Textures/LayerLab/BasicFrame_Circle77";

    // The chef's rectangle in the chef atlas (texture pixels from the bottom
    // left): none when the atlas is at most 1292 pixels wide or too low to
    // hold it, and the whole picture is used.
    static std::optional<Platform::Engine::Rect> ChefRect(int textureWidth, int textureHeight);

    // The flat portrait of a skin's character (none when there is no picture).
    static std::shared_ptr<Platform::Render::Sprite> LoadCharacterIcon(std::string_view skinId);
};

}  // namespace HN::UI::Screens
