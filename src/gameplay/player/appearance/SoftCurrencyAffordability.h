#pragma once

#include <string_view>

namespace Hobnook::Config {

// Whether a wallet of coins and gems can pay a price text (CurrencyPrice).
// A blank or unreadable price is never affordable, so a buy with a broken
// price is never sent; 0 is free whatever the wallet; a negative amount is
// never affordable; holding exactly the price is enough.
class SoftCurrencyAffordability {
public:
    static bool CanAfford(int coin, int gem, std::string_view priceRaw);
    // Buy flows ask this before sending a request: the negation of CanAfford.
    static bool ShouldBlockBuyApi(int coin, int gem, std::string_view priceRaw);
};

}  // namespace Hobnook::Config
