#pragma once

namespace Hobnook::Ads {

// The screen a rewarded ad is watched from. It only names the attempt in analytics: the SDK is
// always asked for its one rewarded placement.
struct AdPlacementId {
    static constexpr const char* ShopGemsReward = "shop_gems_reward";
    static constexpr const char* MainMenuGemsReward = "main_menu_gems_reward";
    static constexpr const char* ShopSkinReward = "shop_skin_reward";
    static constexpr const char* MainMenuFreeSkin = "main_menu_free_skin";
    static constexpr const char* UgcMapAdPass = "ugc_map_ad_pass";
    static constexpr const char* ResultsMatchBonus = "results_match_bonus";
};

}  // namespace Hobnook::Ads
