#pragma once

#include <array>
#include <span>
#include <string_view>

namespace Hobnook::Gameplay::Maps {

// The keys of a backend map row (list, detail and owned-map replies). The
// same fact arrives under camelCase, snake_case or older names; readers take
// the first key present, in the order given here.
struct UgcMapRecord {
    using Keys = std::span<const std::string_view>;

    static constexpr std::array<std::string_view, 3> MapIdKeys = {"mapId", "map_id", "id"};
    static constexpr std::array<std::string_view, 3> CreatorUserIdKeys = {"creatorUserId", "creator_user_id",
                                                                          "ownerId"};
    // The map browser's hosting check accepts these after the creator keys.
    static constexpr std::array<std::string_view, 3> HostingCreatorExtraKeys = {"owner_id", "creatorUid",
                                                                                "creator_uid"};
    static constexpr std::array<std::string_view, 3> OwnedKeys = {"owned", "isOwned", "__owned"};
    static constexpr std::string_view LikedKey = "liked";
    static constexpr std::string_view IsLikedKey = "isLiked";
    static constexpr std::array<std::string_view, 3> LikeCountKeys = {"likesCount", "likes_count", "likes"};
    static constexpr std::array<std::string_view, 3> PlayCountKeys = {"playCount", "play_count", "plays"};
    static constexpr std::array<std::string_view, 3> VersionKeys = {"version", "buildVersion", "build_version"};
    static constexpr std::array<std::string_view, 3> FreeKeys = {"isFree", "is_free", "free"};
    static constexpr std::array<std::string_view, 2> GemPriceKeys = {"priceGems", "price_gems"};
    static constexpr std::array<std::string_view, 2> CoinPriceKeys = {"priceCoins", "price_coins"};
    static constexpr std::string_view TitleKey = "title";
    static constexpr std::array<std::string_view, 3> CreatorNameKeys = {"creatorName", "creator_username",
                                                                        "creator"};
    static constexpr std::array<std::string_view, 2> MapJsonKeys = {"mapJson", "json"};
    static constexpr std::array<std::string_view, 2> RevenueGemsKeys = {"revenueGems", "revenue_gems"};
    static constexpr std::array<std::string_view, 2> RevenueCoinsKeys = {"revenueCoins", "revenue_coins"};
};

}  // namespace Hobnook::Gameplay::Maps
