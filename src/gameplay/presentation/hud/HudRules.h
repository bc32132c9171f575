#pragma once

#include <optional>
#include <string>

#include "platform/engine/Color.h"

namespace Hobnook::Gameplay::Kitchen {
struct RecipeEntry;
}

namespace Hobnook::Gameplay::HUD {

// The pure text and number rules of the code-made match HUD.
class HudRules {
public:
    using Color = Platform::Engine::Color;

    // "mm:ss" of the remaining seconds rounded up, never below 00:00.
    static std::string ClockText(float secondsRemaining);

    // One frame of the score display closing in on the target: an eighth of
    // the gap (at least 1), never past the target.
    static int NextShownScore(int shown, int target);
    // The label tint of a flash (+1 gain .. -1 loss); none at exactly 0.
    static std::optional<Color> ScoreTint(float flash);
    // The flash moved toward 0 by twice dt.
    static float DecayScoreFlash(float flash, float dt);
    static std::string ScoreText(int shown);

    // "MATCH OVER\nScore: s\n" and the stars, black for earned, white for the rest.
    static std::string EndText(int score, int finalStars);
    // The message of a forced-out room member; "Connection lost" when empty.
    static std::string ForcedOutText(const std::string& message);

    // The ticket's title: the output, and the ingredients other than "plate"
    // with their counts when the recipe lists any.
    static std::string TicketTitle(const std::string& output, const Kitchen::RecipeEntry* recipe);
};

}  // namespace Hobnook::Gameplay::HUD
