#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/rules/AdSkinOfferPresentation.h"
#include "ads/rules/AdsJsonRead.h"
#include "ads/rules/AdsSkinRow.h"
#include "platform/engine/Vector2.h"

namespace Hobnook::Config {

// Which skins can be earned by watching ads, how the main menu presents that offer, and how a
// claim reply's reward and ad-skin progress are read. Pure; callable from any thread.
class AdsSkinOfferPolicy {
public:
    static constexpr std::int32_t LevelsRequiredToWatch = 2;
    static constexpr float LockedOuterAlpha = 0.55f;
    static constexpr std::string_view LockedNoticeTitleKey = "Free Skin";
    static constexpr std::string_view LockedNoticeMessageKey = "Play 2 levels to unlock Free Skin.";
    // The ad skins while the server names none, in this order.
    static const std::vector<std::string>& DefaultAdSkinIds();

    // The ad-skin rows of a reply, or why they could not be read.
    struct SnapshotRead {
        std::vector<AdsSkinRow> rows;
        std::string error;  // empty when the rows were read
        bool Ok() const { return error.empty(); }
    };

    // A claim reply's reward and ad-skin rows, or why they could not be read. On an error every
    // field keeps its empty start value, so nothing half-read is credited.
    struct ClaimReward {
        std::int32_t coins = 0;
        std::int32_t gems = 0;
        std::string skin;  // empty when no skin was granted
        std::vector<AdsSkinRow> rows;
        std::string error;  // empty when the reply was read
        bool Ok() const { return error.empty(); }
    };

    // The object holding a claim reply's fields: the reply itself when it has "reward",
    // "ads_skins" or "limits"; else its "body" object; else the object parsed from a "body"
    // text; else the reply itself. None when data is null or not an object.
    static std::optional<Json> ResolveClaimPayload(const Json* data);

    // The server's ad skins when it names any, else the default ones.
    static std::vector<std::string> ResolveCatalog(const std::vector<std::string>& adSkinIds);
    // Exact, case-sensitive membership of the resolved catalog; false for an empty id.
    static bool IsAdSkin(std::string_view skinId, const std::vector<std::string>& adSkinIds);
    // Shown while ads are on and some ad skin is not owned yet (or no rows have come yet).
    static bool IsMainMenuOfferVisible(bool adsEnabled, const std::vector<std::string>& adSkinIds,
                                       const std::vector<AdsSkinRow>& rows);
    static bool IsPlayUnlockMet(std::int32_t clearedDistinctCount);
    static AdSkinOfferPresentation ResolveMainMenuPresentation(bool adsEnabled,
                                                               const std::vector<std::string>& adSkinIds,
                                                               const std::vector<AdsSkinRow>& rows,
                                                               std::int32_t clearedDistinctCount);
    static float ResolveOuterAlpha(AdSkinOfferPresentation presentation);
    // An ad skin not owned yet is earned by watching ads, never sold.
    static bool ShouldWatchAdsInsteadOfBuy(bool isAdSkin, bool alreadyOwned);
    static bool ShouldCloseClaimModal(bool offerVisible, bool modalOpen);
    // The size of each of tileCount tiles in a row of rowSize with gap between tiles: the
    // authored size, shrunk uniformly to fit, never grown.
    static Platform::Engine::Vector2 ResolveTileSize(std::int32_t tileCount, Platform::Engine::Vector2 rowSize,
                                                     float gap, Platform::Engine::Vector2 authoredTile);
    static bool IsGenericGemOfferVisible(bool adsEnabled, bool rewardIsGem, std::int32_t rewardAmount);

    // One row per object entry with a non-empty "id", in order; "progress", "required" and
    // "owned" default to 0, 5 and false. A value that cannot be read ends the read with an error
    // and no rows.
    static SnapshotRead ParseSnapshot(const Json* adsSkins);
    // The payload's "reward" {"coins", "gems", "skin"} and its "ads_skins" rows.
    static ClaimReward ParseClaimReward(const Json* data);
};

}  // namespace Hobnook::Config
