#pragma once

#include <cstdint>
#include <string_view>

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

    // Both ids present and equal, trimmed, ignoring ASCII letter case.
    static bool IsCreator(std::string_view creatorUserId, std::string_view localUid);
};

}  // namespace Hobnook::Gameplay::Maps
