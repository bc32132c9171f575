#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "gameplay/player/appearance/CurrencyPrice.h"

namespace HN::UI::Screens {

// What a cosmetic card's button offers and what a short wallet needs, from
// plain facts about the card and the player. The shop paints and acts from
// these answers.
class ShopCosmeticRules {
public:
    static constexpr float SuccessSeconds = 0.65f;
    static constexpr float SuccessPulse = 0.025f;
    static constexpr const char* GemIcon = "Textures/LayerLab/ResourceBar_Icon_Gem";
    static constexpr const char* GoldIcon = "Textures/LayerLab/ResourceBar_Icon_Gold";
    static constexpr const char* Purchasing = "Purchasing";
    static constexpr const char* Equipping = "Equipping";
    static constexpr const char* Removing = "Removing";

    enum class Action { Selected, Remove, Equip, WatchAd, Buy, Unavailable };

    // What one button shows: a label key (or, for Buy, the amount), the
    // currency icon (empty for none), whether it takes a press, and whether
    // it carries the coin look.
    struct Button {
        Action action = Action::Unavailable;
        std::string labelKey;
        std::string icon;
        bool enabled = false;
        bool gold = false;
    };

    struct Card {
        bool signedIn = false;
        bool owned = false;
        bool equipped = false;
        bool accessory = false;
        bool adSkin = false;
        std::optional<Hobnook::Config::ParsedPrice> price;  // none when the price text does not parse
    };

    // The first case that holds: worn skin, worn accessory, owned, ad skin,
    // priced at 0 or more, else unavailable.
    static Action ResolveAction(const Card& card);
    // The button of a card; nothing is pressable without a player or while an action runs.
    static Button Paint(const Card& card, bool actionRunning);

    // How much of the card's currency the player lacks, and the tab that sells it.
    struct Shortfall {
        int missing = 0;
        std::string currency;  // "g" or "c"; empty when nothing is missing
        int tab = 1;           // 1 gems, 0 coins
    };
    // Nothing is missing for a card that is owned, an ad skin, or without a readable price.
    static Shortfall Missing(const Card& card, int coin, int gem);

    // "Purchasing" for a card not owned, "Removing" for the accessory worn now, else "Equipping".
    static const char* BusyVerb(bool owned, bool equippedAccessory);

    // "Need {0} more gems" / "Need {0} more coins" for a shortfall.
    static const char* NeedKey(std::string_view currency);
    // "Get gems" / "Get coins" for a shortfall, "Retry" for a failure.
    static const char* HelpActionKey(const Shortfall& shortfall);

    // The category key's filter: what follows its last ':' (empty without one).
    static std::string FilterOf(std::string_view categoryKey);

    // The preview's scale while a success shows on the selected card: up to
    // 2.5 % and back over the feedback's time; 1 otherwise.
    static float SuccessScale(float remainingSeconds);
};

}  // namespace HN::UI::Screens
