#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace Hobnook::Gameplay::Maps {

// Who may play a published user map. Holds the price record and the creator
// test that the catalog rows need; the purchase and ad-pass rules build on them.
class UgcMapOwnership {
public:
    // A map's price; a valid paid price names exactly one currency.
    struct MapPrice {
        std::int32_t PriceGems = 0;
        std::int32_t PriceCoins = 0;

        MapPrice() = default;
        // Negative amounts count as 0.
        MapPrice(std::int32_t gems, std::int32_t coins);

        bool IsFree() const { return PriceGems < 1 && PriceCoins < 1; }
        bool IsPaid() const { return PriceGems >= 1 || PriceCoins > 0; }
        bool operator==(const MapPrice&) const = default;
    };

    // Whether a map may be played now, and why.
    struct AccessDecision {
        bool CanPlay = false;
        bool NeedsBuy = false;
        std::string Reason;
    };

    static constexpr const char* ReasonCreator = "creator";
    static constexpr const char* ReasonOwned = "owned";
    static constexpr const char* ReasonAdPass = "ad_pass";
    static constexpr const char* ReasonFree = "free";
    static constexpr const char* ReasonPaidUnowned = "paid_unowned";

    static MapPrice ParsePrice(std::int32_t priceGems, std::int32_t priceCoins) {
        return {priceGems, priceCoins};
    }
    static bool IsFree(std::int32_t priceGems, std::int32_t priceCoins) {
        return priceGems < 1 && priceCoins < 1;
    }
    static bool IsFree(const MapPrice& price) { return price.IsFree(); }

    // Both ids present and equal, trimmed, ignoring ASCII letter case.
    static bool IsCreator(std::string_view creatorUserId, std::string_view localUid);
    // An exact entry, else one equal ignoring ASCII letter case; never for an empty id.
    static bool IsOwned(const std::unordered_set<std::string>* ownedIds, std::string_view mapId);
    // Adds each trimmed, non-empty id not in dest yet.
    static void MergeOwnedIds(std::unordered_set<std::string>* dest, const std::vector<std::string>* mapIds);
    static bool CanPlayWithoutBuy(const MapPrice& price, bool isCreator, bool isOwned);
    // First match wins: creator, owned (or bought just now), an active ad pass, free; else a buy.
    static AccessDecision EvaluatePlayAccess(const MapPrice& price, bool isCreator, bool isOwned,
                                             bool buySucceeded, bool hasAdPass);
    // A map built with another known editor version asks the player first.
    static bool NeedsVersionConfirm(std::int32_t mapBuildVersion, std::int32_t appBuildVersion);
};

}  // namespace Hobnook::Gameplay::Maps
