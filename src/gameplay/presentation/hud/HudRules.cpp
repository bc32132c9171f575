/*
 * Turns match values into the HUD's texts, colours and per-frame steps. The functions keep no
 * state: the caller holds the shown score and the flash, and feeds each result back in on the next
 * frame.
 */
#include "gameplay/presentation/hud/HudRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "gameplay/kitchen/RecipeEntry.h"

namespace Hobnook::Gameplay::HUD {

std::string HudRules::ClockText(float secondsRemaining) {
    // NaN and infinity count as 0. The upper limit is applied before the cast, because converting
    // a float outside int's range is undefined; 5999999 gives 99999:59. An input of 61.2 becomes
    // 62, shown as 01:02.
    const float rounded = std::isfinite(secondsRemaining) ? std::ceil(secondsRemaining) : 0.0f;
    const int seconds = rounded > 0.0f ? static_cast<int>(std::min(rounded, 5999999.0f)) : 0;
    char text[32];
    std::snprintf(text, sizeof(text), "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

int HudRules::NextShownScore(int shown, int target) {
    if (shown == target) {
        return shown;
    }
    // Widened first, since the difference of two ints can overflow. From 0 to 100 the step is 12,
    // then 88 / 8 = 11, giving 23.
    const long long gap = std::llabs(static_cast<long long>(target) - shown);
    const long long step = std::min(std::max(1LL, gap / 8), gap);
    return static_cast<int>(target > shown ? shown + step : shown - step);
}

std::optional<HudRules::Color> HudRules::ScoreTint(float flash) {
    if (flash > 0.0f) {
        const float f = std::min(flash, 1.0f);
        // A gain takes away red and blue alike, so 0.5 gives (0.5, 1, 0.5). A loss below does the
        // same with green and blue.
        return Color{1.0f - f, 1.0f, 1.0f - f, 1.0f};
    }
    if (flash < 0.0f) {
        const float b = std::min(-flash, 1.0f);
        return Color{1.0f, 1.0f - b, 1.0f - b, 1.0f};
    }
    return std::nullopt;
}

float HudRules::DecayScoreFlash(float flash, float dt) {
    // A negative dt counts as 0, so the flash cannot grow. The max and min below stop it at 0
    // instead of letting it change sign.
    const float step = 2.0f * std::max(dt, 0.0f);
    if (flash > 0.0f) {
        return std::max(0.0f, flash - step);
    }
    if (flash < 0.0f) {
        return std::min(0.0f, flash + step);
    }
    return 0.0f;
}

std::string HudRules::ScoreText(int shown) {
    return "Score: " + std::to_string(shown);
}

std::string HudRules::EndText(int score, int finalStars) {
    // Clamped so that the two loops together write exactly three stars.
    const int stars = std::clamp(finalStars, 0, 3);
    std::string text = "MATCH OVER\nScore: " + std::to_string(score) + "\n";
    for (int i = 0; i < stars; ++i) {
        text += "\u2605";
    }
    for (int i = stars; i < 3; ++i) {
        text += "\u2606";
    }
    return text;
}

std::string HudRules::ForcedOutText(const std::string& message) {
    return message.empty() ? std::string("Connection lost") : message;
}

std::string HudRules::TicketTitle(const std::string& output, const Kitchen::RecipeEntry* recipe) {
    if (recipe == nullptr || recipe->ingredients.empty()) {
        return output;
    }
    // A vector rather than a map, so ingredients keep the order in which the recipe first names
    // them.
    std::vector<std::pair<std::string, int>> counts;
    for (const std::string& token : recipe->ingredients) {
        if (token == "plate") {
            continue;
        }
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&token](const auto& entry) { return entry.first == token; });
        if (found == counts.end()) {
            counts.emplace_back(token, 1);
        } else {
            ++found->second;
        }
    }
    // A recipe of nothing but plates gets past the check for an empty list and ends up with empty
    // brackets.
    std::string title = output + "  (";
    for (size_t i = 0; i < counts.size(); ++i) {
        if (i > 0) {
            title += ", ";
        }
        title += counts[i].first;
        if (counts[i].second >= 2) {
            title += " x" + std::to_string(counts[i].second);
        }
    }
    return title + ")";
}

}  // namespace Hobnook::Gameplay::HUD
