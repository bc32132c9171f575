/*
 * Turns raw match values into what the HUD shows, with results that depend on the arguments alone.
 * Float inputs are tested for NaN and infinity before they are converted or clamped.
 */
#include "ui/screens/hud/GameHudValueRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace HN::UI::Screens {

std::string GameHudValueRules::ClockText(float secondsLeft) {
    long long whole = 0;
    // Rounding up keeps 00:01 on show until the time has fully run out: 0.1 gives 00:01 and 59.2
    // gives 01:00. Minutes are not split into hours, so the cap of 86400 reads 1440:00.
    if (std::isfinite(secondsLeft) && secondsLeft > 0.0f) {
        // The clock reads no more than a day; anything past that is a broken value.
        whole = static_cast<long long>(std::ceil(std::min(secondsLeft, 86400.0f)));
    }
    char text[32];
    std::snprintf(text, sizeof(text), "%02lld:%02lld", whole / 60, whole % 60);
    return text;
}

float GameHudValueRules::DashFill(float progress, bool onCooldown) {
    // NaN has to be caught here, as it would pass through the clamp unchanged. Infinite progress
    // also gives 0, not a full disc.
    if (!onCooldown || !std::isfinite(progress)) {
        return 0.0f;
    }
    return std::clamp(progress, 0.0f, 1.0f);
}

std::optional<Platform::Engine::Color> GameHudValueRules::FlashColor(int from, int to) {
    if (to > from) {
        return RiseFlash;
    }
    if (to < from) {
        return FallFlash;
    }
    return std::nullopt;
}

GameHudValueRules::ScoreTarget GameHudValueRules::FlyingScoreTarget(
    bool versusBarShown, Hobnook::Gameplay::Kitchen::TeamType team) {
    if (!versusBarShown) {
        return ScoreTarget::CoopScore;
    }
    return team == Hobnook::Gameplay::Kitchen::TeamType::Red ? ScoreTarget::RedScore : ScoreTarget::BlueScore;
}

}  // namespace HN::UI::Screens
