/*
 * Turns stored selections, ownership data, prices and level ids into what a level picker shows,
 * and picks a scene-load outcome from a set of flags. The functions keep no state and do not call
 * one another, so they can be used in any order. Unlock checks go to LobbyMatchPolicy and price
 * parsing to CurrencyPrice; the index, text and scene choices are made here.
 */
#include "ui/screens/lobby/LobbyLevelPickerRules.h"

#include <algorithm>

#include "gameplay/player/appearance/CurrencyPrice.h"
#include "net/session/LobbyMatchPolicy.h"

namespace HN::UI::Screens {

using Hobnook::Net::Session::LobbyMatchPolicy;

int LobbyLevelPickerRules::ClampCoopIndex(int index, int count) { return index < 1 || index > count ? 1 : index; }

LobbyLevelPickerRules::PvpSelection LobbyLevelPickerRules::ResolvePvpSelection(int storedIndex0, int count) {
    // With count 3, stored index 2 gives tile 3, while 3 would give tile 4 and so lands on {1, 0},
    // as does any index when count is 0.
    if (storedIndex0 >= 0 && storedIndex0 + 1 <= count) {
        return {storedIndex0 + 1, storedIndex0};
    }
    return {1, 0};
}

bool LobbyLevelPickerRules::CanPlayLevel(int level, const std::optional<std::vector<int>>& owned, int previousStars,
                                         bool bundleLevel) {
    return LobbyMatchPolicy::IsLevelUnlocked(level, FreeThroughLevel, owned, previousStars, bundleLevel);
}

std::optional<std::vector<int>> LobbyLevelPickerRules::ToOwnedList(const std::set<int>& owned) {
    // The set makes the list ascending and free of duplicates. An empty set still yields an
    // engaged optional holding an empty vector, not nullopt.
    return std::vector<int>(owned.begin(), owned.end());
}

std::string LobbyLevelPickerRules::StarLine(int stars) {
    std::string line;
    for (int i = 0; i < std::clamp(stars, 0, 3); ++i) {
        line += "\u2605";
    }
    return line;
}

std::string LobbyLevelPickerRules::PriceLine(const std::string& price) { return price + " \u2666"; }

std::string LobbyLevelPickerRules::BundleTilePrice(std::string_view configuredPrice) {
    const int amount = Hobnook::Config::CurrencyPrice::GetAmount(configuredPrice);
    return amount < 1 ? std::string(BundlePriceFallback) : std::to_string(amount);
}

std::string LobbyLevelPickerRules::ReviewSpritePath(std::string_view levelId) {
    if (levelId.empty()) {
        return {};
    }
    std::string id(levelId);
    // Searching back from position 0 can match only at the start, and 6 is the prefix's length:
    // level_1_1_2 becomes 1_1_2, then 1-1-2.
    if (id.rfind("level_", 0) == 0) {
        id.erase(0, 6);
    }
    std::replace(id.begin(), id.end(), '_', '-');
    return "Textures/MapReview/" + id;
}

LobbyLevelPickerRules::CampaignLoad LobbyLevelPickerRules::ResolveCampaignLoad(bool refuseForPvp, bool hasRouter,
                                                                               bool selectedIsBuildScene,
                                                                               bool twoVsTwo,
                                                                               bool fallbackIsBuildScene) {
    // An explicit refusal comes first, so it wins even when the selected scene could be loaded.
    if (refuseForPvp) {
        return CampaignLoad::RefusePvp;
    }
    if (hasRouter && selectedIsBuildScene) {
        return CampaignLoad::Selected;
    }
    // Tested before the fallback, so a 2 vs 2 match whose selected scene cannot load is refused
    // instead of starting on the fallback level.
    if (twoVsTwo) {
        return CampaignLoad::RefusePvp;
    }
    if (hasRouter && fallbackIsBuildScene) {
        return CampaignLoad::Fallback;
    }
    return CampaignLoad::NoScene;
}

}  // namespace HN::UI::Screens
