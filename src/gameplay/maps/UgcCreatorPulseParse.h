#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/maps/UgcMapRecord.h"

namespace Hobnook::Gameplay::Maps {

// The creator statistics reply: earnings, likes and plays in total, their
// change since the creator last looked, and a 7-day window. Never throws.
class UgcCreatorPulseParse {
public:
    struct Metrics {
        std::int32_t TotalGems = 0;
        std::int32_t TotalCoins = 0;
        std::int32_t TotalLikes = 0;
        std::int32_t TotalPlays = 0;
        std::int32_t DeltaGems = 0;
        std::int32_t DeltaCoins = 0;
        std::int32_t DeltaLikes = 0;
        std::int32_t DeltaPlays = 0;
        std::int32_t WeeklyCoins = 0;
        std::int32_t WeeklyGems = 0;

        bool HasAnyDelta() const { return DeltaGems != 0 || DeltaCoins != 0 || DeltaLikes != 0 || DeltaPlays != 0; }
    };

    static constexpr std::array<std::string_view, 3> LikesKeys = {"likes", "likes_count", "likesCount"};
    static constexpr std::array<std::string_view, 3> PlaysKeys = {"plays", "play_count", "playCount"};
    static constexpr std::array<std::string_view, 2> GemsKeys = {"revenue_gems", "revenueGems"};
    static constexpr std::array<std::string_view, 2> CoinsKeys = {"revenue_coins", "revenueCoins"};

    // False for a reply (or its "body") that holds none of the statistics
    // keys; the metrics are then all zero.
    static bool TryParse(const nlohmann::json* data, Metrics* metrics);
    // The first key holding a number, at least 0.
    static std::int32_t ReadInt(const nlohmann::json* object, UgcMapRecord::Keys keys);
};

}  // namespace Hobnook::Gameplay::Maps
