#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace HN::UI::Screens {

// What the lobby's purchase popups offer for a locked tile. Pure.
class LobbyLevelPurchaseRules {
public:
    static constexpr const char* DefaultLevelPrice = "100:g";
    static constexpr const char* DefaultBundlePrice = "399:g";

    struct Offer {
        std::string price;  // empty for a preview only
        bool purchasable = false;
    };

    // A level that is playable, or that the server does not price, is only
    // previewed; otherwise the configured price (the default when it has none).
    static Offer ResolveSingleLevelOffer(bool playable, bool hasPriceEntry, const std::string& configuredPrice);

    // The pool's recipe ids in pool order, each once (exact comparison), empty ids left out.
    static std::vector<std::string> UniqueRecipeIds(const std::vector<std::string>& orderPool);

    // After level n was bought: the tiles to unlock are n and every level the player owns.
    static bool UnlocksAfterLevelPurchase(int tile, int bought, const std::function<bool(int)>& owned);
};

}  // namespace HN::UI::Screens
