#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"

namespace Hobnook::Gameplay::Player {

class TouchInputPanel;

// Styles the touch panel's joysticks and can build a whole touch HUD in
// code: the stick zone at the bottom left, the five action buttons and the
// dash dial at the bottom right, and the pause button at the top right.
class TouchHudBuilder {
public:
    static constexpr float ButtonSize = 131.0f;
    static constexpr float LiveJoystickSize = 252.0f;
    static constexpr float LiveHandleSize = 100.0f;
    static constexpr float LiveBaseRadius = 126.0f;
    static constexpr float RowBottom = 155.5f;
    static constexpr float RowTop = 291.5f;
    static constexpr const char* ButtonFrame = "Textures/InGameSkin/joystick_knob";
    static constexpr const char* JoystickBase = "Textures/InGameSkin/joystick_base";
    static constexpr const char* JoystickKnob = "Textures/InGameSkin/joystick_knob";
    static constexpr const char* SettingsIcon = "Textures/LayerLab/Icon_PictoIcon_Setting";
    static constexpr Platform::Engine::Vector2 ColLeft{-308.5f, 0.0f};
    static constexpr Platform::Engine::Vector2 ColRight{-162.5f, 0.0f};
    static constexpr Platform::Engine::Color IconMonoTint{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr const char* HudName = "TouchHud";

    static void ApplyLiveJoystickSkin(TouchInputPanel& panel);
    static void Rebuild(TouchInputPanel& panel);
    // The packaged sprite "UI/" + path, or none (with a warning) when missing.
    static std::optional<std::string> LoadSprite(std::string_view path);
};

}  // namespace Hobnook::Gameplay::Player
