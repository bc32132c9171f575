/*
 * Decides what a shop card offers and turns that answer into button text, icon and enabled state.
 * ResolveAction picks the case and Paint dresses it, while Missing works out a wallet's shortfall
 * for NeedKey and HelpActionKey to word. The functions keep no state, so the same arguments give
 * the same answer.
 */
#include "ui/screens/shop/ShopCosmeticRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace HN::UI::Screens {

using Hobnook::Config::CurrencyPrice;

// Ownership is tested before the ad and price cases, so an owned ad skin offers Equip rather than
// Watch Ad.
ShopCosmeticRules::Action ShopCosmeticRules::ResolveAction(const Card& card) {
    if (card.owned && card.equipped) {
        return card.accessory ? Action::Remove : Action::Selected;
    }
    if (card.owned) {
        return Action::Equip;
    }
    if (card.adSkin) {
        return Action::WatchAd;
    }
    if (card.price.has_value() && card.price->amount >= 0) {
        return Action::Buy;
    }
    return Action::Unavailable;
}

ShopCosmeticRules::Button ShopCosmeticRules::Paint(const Card& card, bool actionRunning) {
    Button button;
    button.action = ResolveAction(card);
    bool pressable = true;
    switch (button.action) {
        case Action::Selected:
            button.labelKey = "Selected";
            pressable = false;
            break;
        case Action::Remove:
            button.labelKey = "Remove";
            break;
        case Action::Equip:
            button.labelKey = "Equip";
            break;
        case Action::WatchAd:
            button.labelKey = "Watch Ad";
            break;
        case Action::Buy:
            // Buy is resolved only for a card with a price, which makes the dereference valid
            // here.
            button.labelKey = std::to_string(card.price->amount);
            button.icon = card.price->currency == CurrencyPrice::Gems ? GemIcon : GoldIcon;
            button.gold = card.price->currency == CurrencyPrice::Coins;
            break;
        case Action::Unavailable:
            button.labelKey = "Unavailable";
            pressable = false;
            break;
    }
    button.enabled = pressable && card.signedIn && !actionRunning;
    return button;
}

ShopCosmeticRules::Shortfall ShopCosmeticRules::Missing(const Card& card, int coin, int gem) {
    Shortfall shortfall;
    if (!card.signedIn || card.owned || card.adSkin || !card.price.has_value()) {
        return shortfall;
    }
    const bool gems = card.price->currency == CurrencyPrice::Gems;
    shortfall.tab = gems ? 1 : 0;
    // The subtraction runs in long long so that extreme int values cannot overflow. A price of 120
    // with 80 gems gives 40; a price of 10 with 50 coins gives -40, clamped to 0 below.
    const long long lacking = static_cast<long long>(card.price->amount) - (gems ? gem : coin);
    shortfall.missing = static_cast<int>(std::max(0LL, lacking));
    if (shortfall.missing > 0) {
        shortfall.currency = card.price->currency;
    }
    return shortfall;
}

const char* ShopCosmeticRules::BusyVerb(bool owned, bool equippedAccessory) {
    if (!owned) {
        return Purchasing;
    }
    return equippedAccessory ? Removing : Equipping;
}

const char* ShopCosmeticRules::NeedKey(std::string_view currency) {
    return currency == CurrencyPrice::Gems ? "Need {0} more gems" : "Need {0} more coins";
}

const char* ShopCosmeticRules::HelpActionKey(const Shortfall& shortfall) {
    if (shortfall.missing < 1) {
        return "Retry";
    }
    return shortfall.currency == CurrencyPrice::Gems ? "Get gems" : "Get coins";
}

std::string ShopCosmeticRules::FilterOf(std::string_view categoryKey) {
    const std::size_t colon = categoryKey.rfind(':');
    // For "5:" the start equals the view's length, which substr accepts and answers with an empty
    // view.
    return colon == std::string_view::npos ? std::string() : std::string(categoryKey.substr(colon + 1));
}

float ShopCosmeticRules::SuccessScale(float remainingSeconds) {
    // The negated comparison also sends NaN to the resting scale.
    if (!(remainingSeconds > 0.0f) || remainingSeconds > SuccessSeconds) {
        return 1.0f;
    }
    // With 0.325 s left the sine is at its peak of 1, giving 1.025.
    return 1.0f + SuccessPulse * std::sin(std::numbers::pi_v<float> * (1.0f - remainingSeconds / SuccessSeconds));
}

}  // namespace HN::UI::Screens
