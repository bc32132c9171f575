#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Hobnook::Gameplay::Kitchen {

// The order configuration of one level: which dishes it orders and how
// often, its star target base, its round length and its freeze flags. Custom
// maps play with a runtime copy whose order pool comes from the map.
struct LevelConfig {
    // One dish of the order pool with its relative weight.
    struct ItemRate {
        std::string itemId;
        float rate = 1.0f;
    };

    std::vector<ItemRate> orderPool;
    std::int32_t baseTargetScore = 70;
    float roundSeconds = 180.0f;
    // The round clock never runs down (tutorial levels).
    bool freezeMatchTimer = false;
    bool freezeOrderExpiry = false;
    // When above 0, the cap of pending orders for this level.
    std::int32_t maxPendingOrdersOverride = 0;

    const std::vector<ItemRate>& OrderPool() const { return orderPool; }
    int OrderPoolCount() const { return static_cast<int>(orderPool.size()); }

    // Replaces the pool with copies of the given entries, in order.
    void SetOrderPool(const std::vector<ItemRate>& entries) { orderPool = entries; }

    std::vector<ItemRate> GetOrderPoolCopy() const { return orderPool; }

    // Weighted choice of a dish for a roll in 0..1 (clamped). Entries with
    // weight 0 or less are never chosen by the walk; when nothing is chosen
    // (all weights 0, or a roll of 1) the last entry is. None for an empty pool.
    std::optional<std::string> PickWeighted(float roll01) const {
        if (orderPool.empty()) {
            return std::nullopt;
        }
        float sum = 0.0f;
        for (const ItemRate& entry : orderPool) {
            sum += std::max(entry.rate, 0.0f);
        }
        const float target = sum * std::clamp(roll01, 0.0f, 1.0f);
        float running = 0.0f;
        for (const ItemRate& entry : orderPool) {
            running += std::max(entry.rate, 0.0f);
            if (target < running) {
                return entry.itemId;
            }
        }
        return orderPool.back().itemId;
    }

    // The score a team of the given size needs for the given star (1 to 3)
    // on this level; stars outside 1..3 are out of reach.
    int GetStarTargetScore(int players, int star) const;

    // A copy that a custom map may change without touching the level's asset.
    LevelConfig CloneRuntime() const { return *this; }
};

}  // namespace Hobnook::Gameplay::Kitchen
