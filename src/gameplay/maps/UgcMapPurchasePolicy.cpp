/*
 * Turns a price and the two balances into a wallet decision, picks the shop tab for the price's
 * currency, and recognises a shortage in the backend's error text.
 */
#include "gameplay/maps/UgcMapPurchasePolicy.h"

#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::AsciiText;

UgcMapPurchasePolicy::WalletDecision UgcMapPurchasePolicy::EvaluateWallet(
    const UgcMapOwnership::MapPrice& price, std::optional<std::int32_t> coins,
    std::optional<std::int32_t> gems) {
    const bool inGems = price.PriceGems >= 1;
    const bool inCoins = price.PriceCoins >= 1;
    // The price is judged before the balances, so a bad price with an unread wallet is still
    // InvalidPrice.
    if (price.IsFree() || (inGems && inCoins)) {
        return WalletDecision::InvalidPrice;
    }
    // Both balances must be known, even though just one is compared.
    if (!coins.has_value() || !gems.has_value()) {
        return WalletDecision::Unavailable;
    }
    const std::int32_t balance = inGems ? *gems : *coins;
    const std::int32_t amount = inGems ? price.PriceGems : price.PriceCoins;
    return balance < amount ? WalletDecision::Insufficient : WalletDecision::CanAfford;
}

int UgcMapPurchasePolicy::ShopTab(const UgcMapOwnership::MapPrice& price) {
    // Without a gem price the coin tab is chosen, also for a free map.
    return price.PriceGems >= 1 ? GemShopTab : CoinShopTab;
}

bool UgcMapPurchasePolicy::IsInsufficientFundsError(std::string_view error) {
    const std::string_view trimmed = MapText::Trim(error);
    return !trimmed.empty() && (AsciiText::ContainsIgnoringCase(trimmed, "not enough") ||
                                AsciiText::ContainsIgnoringCase(trimmed, "not_enough") ||
                                AsciiText::ContainsIgnoringCase(trimmed, "insufficient"));
}

}  // namespace Hobnook::Gameplay::Maps
