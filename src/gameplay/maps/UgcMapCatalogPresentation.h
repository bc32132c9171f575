#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "gameplay/maps/UgcMapOwnership.h"
#include "gameplay/maps/UgcMapRecord.h"

namespace Hobnook::Gameplay::Maps {

// One backend map row made into what the map browser shows: price,
// ownership, likes, plays, version and the two button labels. Reads
// leniently (a missing or mistyped value falls back to the next key or to
// zero) except for the price: a price that cannot be read exactly is
// unknown, and an unknown price never sells or plays a map. Never throws.
class UgcMapCatalogPresentation {
public:
    static constexpr std::string_view OwnedLabel = "OWNED";
    static constexpr std::string_view UnknownPriceLabel = "PRICE \u2014";
    static constexpr std::string_view FreeLabel = "FREE";
    static constexpr std::string_view PlayLabelText = "Play";
    static constexpr std::string_view BuyLabelText = "Buy";
    static constexpr std::string_view CheckLabelText = "Check";

    struct Model {
        bool PriceKnown = false;
        UgcMapOwnership::MapPrice Price;
        bool IsCreator = false;
        // Always true for the creator.
        bool IsOwned = false;
        bool IsLiked = false;
        std::int32_t LikeCount = 0;
        std::int32_t PlayCount = 0;
        std::int32_t Version = 0;
        std::string PriceLabel;
        std::string PlayLabel;
    };

    // ownedHint: the browser already knows the map is owned (its owned list,
    // a purchase in this run); creatorHint: it is among the viewer's own maps.
    static Model Parse(const nlohmann::json* raw, std::string_view localUid, bool ownedHint, bool creatorHint);

    // Fails (leaving (0, 0)) for a price in both currencies, a price key
    // whose value is not a whole number in 0..2,147,483,647, and a record
    // that names no price and no free flag.
    static bool TryParsePrice(const nlohmann::json* raw, UgcMapOwnership::MapPrice* price);
    // The build version; 0 when unknown.
    static std::int32_t ParseVersion(const nlohmann::json* raw);

    // The first alias holding a JSON integer decides: below 1 gives 0, above
    // the 32-bit range its top. No integer gives 0.
    static std::int32_t ReadIntAlias(const nlohmann::json* raw, UgcMapRecord::Keys aliases);
    // The first present alias (JSON null included) decides; false when it is
    // no whole number in range, or when no alias is present.
    static bool TryReadPriceAlias(const nlohmann::json* raw, std::int32_t* value, UgcMapRecord::Keys aliases);
    static bool HasAlias(const nlohmann::json* raw, UgcMapRecord::Keys aliases);
};

}  // namespace Hobnook::Gameplay::Maps
