/*
 * Decides whether a locked level can be bought and at what price, reduces an order pool to its
 * distinct recipes, and tells which tiles open after a purchase, without keeping state between
 * calls.
 */
#include "ui/screens/lobby/LobbyLevelPurchaseRules.h"

#include <algorithm>

namespace HN::UI::Screens {

LobbyLevelPurchaseRules::Offer LobbyLevelPurchaseRules::ResolveSingleLevelOffer(bool playable, bool hasPriceEntry,
                                                                               const std::string& configuredPrice) {
    // The default Offer has an empty price and is not purchasable, which marks a preview.
    if (playable || !hasPriceEntry) {
        return {};
    }
    Offer offer;
    offer.price = configuredPrice.empty() ? std::string(DefaultLevelPrice) : configuredPrice;
    offer.purchasable = !offer.price.empty();
    return offer;
}

std::vector<std::string> LobbyLevelPurchaseRules::UniqueRecipeIds(const std::vector<std::string>& orderPool) {
    std::vector<std::string> unique;
    for (const std::string& id : orderPool) {
        // The linear search keeps first-seen order, which a sorted container would lose.
        if (!id.empty() && std::find(unique.begin(), unique.end(), id) == unique.end()) {
            unique.push_back(id);
        }
    }
    return unique;
}

bool LobbyLevelPurchaseRules::UnlocksAfterLevelPurchase(int tile, int bought, const std::function<bool(int)>& owned) {
    // Calling an empty std::function throws, so it is tested first; without one, only the bought
    // tile unlocks.
    return tile == bought || (owned && owned(tile));
}

}  // namespace HN::UI::Screens
