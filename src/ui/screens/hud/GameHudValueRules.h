#pragma once

#include <optional>
#include <string>

#include "gameplay/kitchen/TeamType.h"
#include "platform/engine/Color.h"

namespace HN::UI::Screens {

// The pure side of the HUD's value displays: the clock's text, the dash
// disc's fill, the flash of a changed score and where a delivery's points fly.
class GameHudValueRules {
public:
    static constexpr Platform::Engine::Color RiseFlash{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Platform::Engine::Color FallFlash{1.0f, 0.0f, 0.0f, 1.0f};

    // "mm:ss" of the whole seconds rounded up, never below 00:00.
    static std::string ClockText(float secondsLeft);
    // The clamped progress while cooling down, else 0 (an empty disc).
    static float DashFill(float progress, bool onCooldown);
    // Green when the score rose, red when it fell, none when it held.
    static std::optional<Platform::Engine::Color> FlashColor(int from, int to);

    enum class ScoreTarget { CoopScore, BlueScore, RedScore };
    // With the versus bar up, the delivering team's bar label; else the co-op score.
    static ScoreTarget FlyingScoreTarget(bool versusBarShown, Hobnook::Gameplay::Kitchen::TeamType team);
};

}  // namespace HN::UI::Screens
