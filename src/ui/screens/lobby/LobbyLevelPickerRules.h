#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace HN::UI::Screens {

// The level picker's decisions: which co-op tile is playable, what a tile's
// second line says, which tile a stored selection lands on, where a level's
// review picture lives and how the match scene is loaded. Pure.
class LobbyLevelPickerRules {
public:
    static constexpr int FreeThroughLevel = 1;
    static constexpr const char* BundlePriceFallback = "399";
    static constexpr const char* BundlePriceDefault = "399:g";
    static constexpr const char* FallbackScene = "Level_1_1_1";
    static constexpr const char* PvpUnavailableStatus = "Cannot start 2 vs 2 \u2014 PvP map unavailable";
    static constexpr const char* PvpOnCoopToast = "Cannot start 2 vs 2 on a co-op map";
    static constexpr const char* NoSceneStatus = "No loadable game scene";

    // The stored co-op index, or 1 when it lies outside 1..count.
    static int ClampCoopIndex(int index, int count);
    // The versus tile (1-based) and stored index (0-based) for a stored index.
    struct PvpSelection {
        int tile = 1;
        int index0 = 0;
        bool operator==(const PvpSelection&) const = default;
    };
    static PvpSelection ResolvePvpSelection(int storedIndex0, int count);

    // Level 1 is free, an owned level is playable, and a level whose
    // previous level has a star is playable unless the bundle sells it.
    static bool CanPlayLevel(int level, const std::optional<std::vector<int>>& owned, int previousStars,
                             bool bundleLevel);
    static std::optional<std::vector<int>> ToOwnedList(const std::set<int>& owned);

    // "★" repeated for clamp(stars, 0, 3).
    static std::string StarLine(int stars);
    // The price followed by " ♦".
    static std::string PriceLine(const std::string& price);
    // The bundle's amount as a tile shows it: "399" unless the configured
    // price parses to an amount of at least 1.
    static std::string BundleTilePrice(std::string_view configuredPrice);

    // "Textures/MapReview/1-1-2" for "level_1_1_2"; empty without a level id.
    static std::string ReviewSpritePath(std::string_view levelId);

    // How a campaign level's scene is loaded.
    enum class CampaignLoad : int { Selected = 0, Fallback = 1, RefusePvp = 2, NoScene = 3 };
    static CampaignLoad ResolveCampaignLoad(bool refuseForPvp, bool hasRouter, bool selectedIsBuildScene,
                                            bool twoVsTwo, bool fallbackIsBuildScene);
};

}  // namespace HN::UI::Screens
