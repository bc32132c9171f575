#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace HN::UI::Screens {

// The decisions behind the catalog's preview column and its row actions,
// on plain inputs: the pop-in curve, when Like is offered, the count a like
// shows before the backend answers, the keys read from a map record and a
// like reply, and the texts built from them. Never throws.
class CatalogPreviewRules {
public:
    static constexpr float RevealSeconds = 0.35f;
    static constexpr float RevealOvershootSeconds = 0.22f;
    static constexpr float RevealSettleSeconds = 0.12f;
    static constexpr float RevealStartScale = 0.92f;
    static constexpr float RevealPeakScale = 1.03f;

    struct RevealSample {
        float opacity = 1.0f;
        float scale = 1.0f;
    };

    // normalizedTime 0..1 over the 0.35 s pop-in (clamped): opacity eases out
    // from 0, the scale overshoots from 0.92 to 1.03 by 0.22 s and settles at 1.
    static RevealSample PreviewRevealSample(float normalizedTime);

    // Like is offered for a listed remote map that is not already liked
    // (outside the Liked tab a liked map cannot be unliked) and that has no
    // like request under way.
    static bool LikeEnabled(bool hasMapId, bool isDraft, bool liked, bool onLikedTab, bool likeInFlight);
    // The count shown while the request runs: one more for a new like, one
    // fewer for an unlike of a liked map, never below 0.
    static std::int32_t OptimisticLikeCount(std::int32_t count, bool like, bool wasLiked);

    // A map record's "liked", else "isLiked"; false when neither is a boolean.
    static bool ReadLiked(const nlohmann::json* raw);
    // A map record's "likesCount", else "likes_count"; 0 when neither.
    static std::int32_t ReadLikesCount(const nlohmann::json* raw);
    // A like reply's new count under "likesCount", "likes_count" or "likes"
    // (inside "body" when the reply wraps it); none when absent.
    static std::optional<std::int32_t> ReadReplyLikeCount(const nlohmann::json* data);
    // The creator's earnings shown beside the price: the first integer under
    // "revenue_gems", "revenueGems", "revenue_coins", "revenueCoins"; 0 when none.
    static std::int32_t ReadRevenue(const nlohmann::json* raw);
    // The map document carried on the record ("mapJson", else "json"); empty when none.
    static std::string InlineMapJson(const nlohmann::json* raw);
    // The record's "title", else the map id.
    static std::string TitleOr(const nlohmann::json* raw, const std::string& mapId);

    // "<price>  ·  Revenue: <n>" for the creator's own map.
    static std::string PriceWithRevenue(std::string_view priceLabel, std::int32_t revenue);
    // A map built by another editor version asks before it is used; an
    // unknown version (0 or below) asks nothing.
    static bool AsksVersionQuestion(std::int32_t mapBuildVersion, std::int32_t appBuildVersion);
    static std::string VersionQuestion(std::int32_t mapBuildVersion, std::int32_t appBuildVersion);
    // True when the ids name the same map: trimmed, ignoring letter case.
    static bool SameMapId(std::string_view a, std::string_view b);
};

}  // namespace HN::UI::Screens
