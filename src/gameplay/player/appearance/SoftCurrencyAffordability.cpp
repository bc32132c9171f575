/*
 * Parses a price text and compares its amount with the balance held in the same currency. Coins
 * and gems are never summed or converted, so plenty of one cannot pay for the other. Whatever
 * cannot be settled ends as false, which ShouldBlockBuyApi turns into a block.
 */
#include "gameplay/player/appearance/SoftCurrencyAffordability.h"

#include <optional>

#include "gameplay/player/appearance/CurrencyPrice.h"

namespace Hobnook::Config {

namespace {

bool IsBlank(std::string_view text) {
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SoftCurrencyAffordability::CanAfford(int coin, int gem, std::string_view priceRaw) {
    if (IsBlank(priceRaw)) {
        return false;
    }
    const std::optional<ParsedPrice> price = CurrencyPrice::TryParse(priceRaw);
    if (!price || price->amount < 0) {
        return false;
    }
    // Settled before the currency is looked at, so a zero amount passes in whichever currency was
    // parsed.
    if (price->amount == 0) {
        return true;
    }
    if (price->currency == CurrencyPrice::Gems) {
        return price->amount <= gem;
    }
    if (price->currency == CurrencyPrice::Coins) {
        return price->amount <= coin;
    }
    return false;
}

bool SoftCurrencyAffordability::ShouldBlockBuyApi(int coin, int gem, std::string_view priceRaw) {
    return !CanAfford(coin, gem, priceRaw);
}

}  // namespace Hobnook::Config
