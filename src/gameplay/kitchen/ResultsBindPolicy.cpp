/*
 * Pure functions of their arguments, which keep no state and can be called in any order. Star
 * counting and label text share one validity test, so a threshold shown as a dash earns no star
 * either.
 */
#include "gameplay/kitchen/ResultsBindPolicy.h"

#include <algorithm>

namespace Hobnook::Gameplay::Kitchen {

ResultsBindPolicy::ScreenKind ResultsBindPolicy::ResolveScreen(bool isPvp, bool isRoundSummary) {
    // The summary flag wins over the versus flag.
    if (isRoundSummary) {
        return ScreenKind::RoundSummary;
    }
    return isPvp ? ScreenKind::PvpFinal : ScreenKind::TeamFinal;
}

bool ResultsBindPolicy::IsValidThreshold(int threshold) {
    // The sentinel is the largest int, so valid thresholds run from 1 to 2147483646.
    return threshold >= 1 && threshold <= MissingThresholdSentinel - 1;
}

std::array<int, 3> ResultsBindPolicy::MissingLevelThresholds() {
    return {MissingThresholdSentinel, MissingThresholdSentinel, MissingThresholdSentinel};
}

int ResultsBindPolicy::ComputeStars(int score, int threshold1, int threshold2, int threshold3) {
    // Tested from the top down: 100 points against 70, missing and 90 give 3 stars.
    if (IsValidThreshold(threshold3) && score >= threshold3) {
        return 3;
    }
    if (IsValidThreshold(threshold2) && score >= threshold2) {
        return 2;
    }
    if (IsValidThreshold(threshold1) && score >= threshold1) {
        return 1;
    }
    return 0;
}

std::string ResultsBindPolicy::FormatThresholdLabel(int threshold) {
    if (!IsValidThreshold(threshold)) {
        return std::string(MissingThresholdLabel);
    }
    return std::to_string(threshold);
}

bool ResultsBindPolicy::ShouldShowStar(int starIndex0Based, int starsEarned) {
    return starIndex0Based >= 0 && starIndex0Based <= 2 && starIndex0Based < starsEarned;
}

bool ResultsBindPolicy::BlueWins(int blue, int red) {
    return blue > red;
}

bool ResultsBindPolicy::PvpLocalWins(int blue, int red, bool localIsBlue) {
    return localIsBlue ? blue > red : red > blue;
}

bool ResultsBindPolicy::PvpBlueRibbonWins(int blue, int red, bool localIsBlue) {
    // At 10:10 this is false for a Blue player and true for a Red one.
    return localIsBlue ? blue > red : blue >= red;
}

std::string ResultsBindPolicy::RoundDayLabel(int round1Based, int totalRounds) {
    // Raised to 1 first, because clamp needs an upper bound that is not below the lower one.
    const int total = std::max(totalRounds, 1);
    const int round = std::clamp(round1Based, 1, total);
    return "DAY\n" + std::to_string(round) + "/" + std::to_string(total);
}

float ResultsBindPolicy::RoundProgress01(int completedRounds, int totalRounds) {
    // Without rounds the bar is full, and the division below never sees a zero total.
    if (totalRounds <= 0) {
        return 1.0f;
    }
    if (completedRounds < 1) {
        return 0.0f;
    }
    if (completedRounds < totalRounds) {
        return static_cast<float>(completedRounds) / static_cast<float>(totalRounds);
    }
    return 1.0f;
}

bool ResultsBindPolicy::ContinueReloadsMatch(bool isRoundSummary) {
    return isRoundSummary;
}

}  // namespace Hobnook::Gameplay::Kitchen
