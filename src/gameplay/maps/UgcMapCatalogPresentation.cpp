/*
 * Turns one backend JSON row into the values and button labels a map browser shows. Parse reads
 * the price first, then settles creator and ownership, then the like flag and the counters, and
 * derives both labels last from the fields it has filled. Two alias readers share the work but
 * treat bad input differently: counters skip unusable values and clamp large ones, while a price
 * is refused outright so that a wrong amount is never shown.
 */
#include "gameplay/maps/UgcMapCatalogPresentation.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "gameplay/maps/UgcMapJsonRead.h"

namespace Hobnook::Gameplay::Maps {

using Json = nlohmann::json;
using MapPrice = UgcMapOwnership::MapPrice;

namespace {

// Kept in 64 bits so that wide JSON integers are compared before they are narrowed to 32 bits.
constexpr std::int64_t MaxInt32 = std::numeric_limits<std::int32_t>::max();

// The order of the checks matters. Ownership hides the price, and the unknown case must come
// before the amounts because a failed price parse leaves (0, 0), which would otherwise be labelled
// as free.
std::string PriceLabelFor(bool owned, bool priceKnown, const MapPrice& price) {
    if (owned) {
        return std::string(UgcMapCatalogPresentation::OwnedLabel);
    }
    if (!priceKnown) {
        return std::string(UgcMapCatalogPresentation::UnknownPriceLabel);
    }
    if (price.PriceGems >= 1) {
        return std::to_string(price.PriceGems) + "g";
    }
    if (price.PriceCoins >= 1) {
        return std::to_string(price.PriceCoins) + "c";
    }
    return std::string(UgcMapCatalogPresentation::FreeLabel);
}

// Ownership is enough to play, even with an unreadable price. Otherwise the price must be known: a
// free map plays, a paid one is bought, and an unknown price leads to "Check".
std::string PlayLabelFor(bool owned, bool priceKnown, const MapPrice& price) {
    if (owned || (priceKnown && price.IsFree())) {
        return std::string(UgcMapCatalogPresentation::PlayLabelText);
    }
    return std::string(priceKnown ? UgcMapCatalogPresentation::BuyLabelText
                                  : UgcMapCatalogPresentation::CheckLabelText);
}

}  // namespace

UgcMapCatalogPresentation::Model UgcMapCatalogPresentation::Parse(const Json* raw, std::string_view localUid,
                                                                  bool ownedHint, bool creatorHint) {
    Model model;
    model.PriceKnown = TryParsePrice(raw, &model.Price);
    const std::string creatorId = UgcMapJsonRead::FirstPresentText(raw, UgcMapRecord::CreatorUserIdKeys);
    // The hint settles both flags without comparing ids, so a creator's row works even when it
    // carries no creator id or there is no local user.
    if (creatorHint) {
        model.IsCreator = true;
        model.IsOwned = true;
    } else {
        model.IsCreator = UgcMapOwnership::IsCreator(creatorId, localUid);
        model.IsOwned = ownedHint || model.IsCreator || UgcMapJsonRead::AnyTrue(raw, UgcMapRecord::OwnedKeys);
    }
    const Json* liked = UgcMapJsonRead::Member(raw, UgcMapRecord::LikedKey);
    // A boolean here decides even when it is false: liked false with isLiked true gives false. A
    // string or null under the first key is ignored and the second key is read.
    if (liked != nullptr && liked->is_boolean()) {
        model.IsLiked = liked->get<bool>();
    } else {
        const Json* isLiked = UgcMapJsonRead::Member(raw, UgcMapRecord::IsLikedKey);
        model.IsLiked = isLiked != nullptr && isLiked->is_boolean() && isLiked->get<bool>();
    }
    model.LikeCount = ReadIntAlias(raw, UgcMapRecord::LikeCountKeys);
    model.PlayCount = ReadIntAlias(raw, UgcMapRecord::PlayCountKeys);
    model.Version = ParseVersion(raw);
    model.PriceLabel = PriceLabelFor(model.IsOwned, model.PriceKnown, model.Price);
    model.PlayLabel = PlayLabelFor(model.IsOwned, model.PriceKnown, model.Price);
    return model;
}

bool UgcMapCatalogPresentation::TryParsePrice(const Json* raw, MapPrice* price) {
    // Cleared before any check so that each failing return leaves the caller with (0, 0) and not
    // an old price.
    if (price != nullptr) {
        *price = MapPrice();
    }
    if (raw == nullptr || !raw->is_object()) {
        return false;
    }
    const bool isFree = UgcMapJsonRead::AnyTrue(raw, UgcMapRecord::FreeKeys);
    const bool hasGems = HasAlias(raw, UgcMapRecord::GemPriceKeys);
    const bool hasCoins = HasAlias(raw, UgcMapRecord::CoinPriceKeys);
    std::int32_t gems = 0;
    std::int32_t coins = 0;
    // A key that is present but unreadable fails the whole price. Gems 0 with coins "3" is
    // unknown, not free.
    if (hasGems && !TryReadPriceAlias(raw, &gems, UgcMapRecord::GemPriceKeys)) {
        return false;
    }
    if (hasCoins && !TryReadPriceAlias(raw, &coins, UgcMapRecord::CoinPriceKeys)) {
        return false;
    }
    // A named price outranks the free flag: 5 gems together with a true free flag still costs 5
    // gems.
    if (hasGems || hasCoins) {
        if (gems >= 1 && coins >= 1) {
            return false;  // one map is sold in one currency
        }
        if (price != nullptr) {
            *price = MapPrice(gems, coins);
        }
        return true;
    }
    // A record that says nothing about its price is never taken as free.
    return isFree;
}

std::int32_t UgcMapCatalogPresentation::ParseVersion(const Json* raw) {
    return ReadIntAlias(raw, UgcMapRecord::VersionKeys);
}

std::int32_t UgcMapCatalogPresentation::ReadIntAlias(const Json* raw, UgcMapRecord::Keys aliases) {
    for (const std::string_view alias : aliases) {
        const Json* value = UgcMapJsonRead::Member(raw, alias);
        if (value == nullptr) {
            continue;
        }
        // The unsigned test has to come first, because is_number_integer is also true for unsigned
        // values. Read as signed, 9223372036854775808 would turn negative and give 0 and not the
        // 32-bit maximum.
        if (value->is_number_unsigned()) {
            const std::uint64_t number = value->get<std::uint64_t>();
            if (number < 1) {
                return 0;
            }
            return number > static_cast<std::uint64_t>(MaxInt32) ? static_cast<std::int32_t>(MaxInt32)
                                                                   : static_cast<std::int32_t>(number);
        }
        if (value->is_number_integer()) {
            const std::int64_t number = value->get<std::int64_t>();
            if (number < 1) {
                return 0;
            }
            return number > MaxInt32 ? static_cast<std::int32_t>(MaxInt32) : static_cast<std::int32_t>(number);
        }
    }
    return 0;
}

bool UgcMapCatalogPresentation::TryReadPriceAlias(const Json* raw, std::int32_t* value, UgcMapRecord::Keys aliases) {
    for (const std::string_view alias : aliases) {
        const Json* member = UgcMapJsonRead::Member(raw, alias);
        if (member == nullptr) {
            continue;
        }
        // The first present key decides, even when it cannot be read.
        std::int64_t number = -1;
        // Strings, fractions and null match neither branch and keep the -1, which the range check
        // below rejects. An unsigned value such as 2147483648 is mapped to -1 as well: unlike a
        // counter, a price is not clamped, since that would change the amount.
        if (member->is_number_unsigned()) {
            const std::uint64_t unsignedNumber = member->get<std::uint64_t>();
            number = unsignedNumber > static_cast<std::uint64_t>(MaxInt32) ? -1
                                                                            : static_cast<std::int64_t>(unsignedNumber);
        } else if (member->is_number_integer()) {
            number = member->get<std::int64_t>();
        }
        if (number < 0 || number > MaxInt32) {
            return false;
        }
        if (value != nullptr) {
            *value = static_cast<std::int32_t>(number);
        }
        return true;
    }
    return false;
}

// A key holding JSON null counts as present, so TryParsePrice goes on to read it and fails and
// does not fall back to the free flag.
bool UgcMapCatalogPresentation::HasAlias(const Json* raw, UgcMapRecord::Keys aliases) {
    for (const std::string_view alias : aliases) {
        if (UgcMapJsonRead::Member(raw, alias) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace Hobnook::Gameplay::Maps
