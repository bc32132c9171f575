/*
 * Holds station decisions as functions of their arguments alone, without state, so they can be
 * tested without a scene. Numbers that are not finite are replaced before they reach the chop,
 * cook and burn times.
 */
#include "gameplay/kitchen/StationRules.h"

#include <algorithm>
#include <cmath>

namespace Hobnook::Gameplay::Kitchen {

int StationRules::RequiredChops(float step) {
    // Converting NaN or infinity to int is undefined, so these never reach the cast.
    if (!std::isfinite(step)) {
        return 1;
    }
    // nearbyint sends halves to even under the default rounding mode.
    return std::max(1, static_cast<int>(std::nearbyint(step)));
}

bool StationRules::CuttingBoardAccepts(KitchenActionType boardAction, bool hasPlate, bool hasActionRecipe,
                                       bool isChopOutput) {
    if (hasPlate || !hasActionRecipe) {
        return false;
    }
    // The chop output matters for a chop board alone; a board with another action takes chopped
    // food if it has a recipe.
    return !(boardAction == KitchenActionType::Chop && isChopOutput);
}

bool StationRules::RoundAllowsWork(bool hasRound, bool matchActive, float countdownSecondsLeft) {
    if (!hasRound) {
        return true;
    }
    return matchActive && countdownSecondsLeft <= 0.0f;
}

bool StationRules::DriftedFromChopSpot(float distanceSq) {
    // The limit is a squared distance, 0.15 * 0.15, and a distance exactly on it still counts as
    // standing.
    return distanceSq > ChopStandingToleranceSq;
}

float StationRules::CookSeconds(float step) {
    // The minimum keeps the result above zero, so callers can divide by it.
    return std::isfinite(step) ? std::max(step, MinCookSeconds) : MinCookSeconds;
}

float StationRules::BurnWindowSeconds(float cookSeconds, float burnTimeMultiplier) {
    const float multiplier = std::isfinite(burnTimeMultiplier) ? burnTimeMultiplier : DefaultBurnTimeMultiplier;
    return cookSeconds * multiplier;
}

std::string_view StationRules::CookStationName(KitchenActionType action) {
    switch (action) {
        case KitchenActionType::Oven:
            return "oven";
        case KitchenActionType::NoiCom:
            return "noicom";
        default:
            return "fry";
    }
}

int StationRules::FirstPendingUpstream(int roundRobinIndex, const std::vector<bool>& hasPending) {
    const int count = static_cast<int>(hasPending.size());
    if (count == 0) {
        return -1;
    }
    // An index outside the list starts the search at 0 instead.
    const int start = roundRobinIndex >= 0 && roundRobinIndex < count ? roundRobinIndex : 0;
    for (int step = 0; step < count; ++step) {
        // With index 1 and two belts this visits 1, then (1 + 1) % 2 = 0.
        const int index = (start + step) % count;
        if (hasPending[static_cast<std::size_t>(index)]) {
            return index;
        }
    }
    return -1;
}

}  // namespace Hobnook::Gameplay::Kitchen
