#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "gameplay/maps/UgcMapOwnership.h"

namespace Hobnook::Gameplay::Maps {

// The wallet's answer for a map's price, the shop tab that sells its
// currency, and the backend's way of saying the wallet was short.
class UgcMapPurchasePolicy {
public:
    enum class WalletDecision : std::int32_t {
        CanAfford = 0,
        Insufficient = 1,
        Unavailable = 2,
        InvalidPrice = 3
    };

    static constexpr int CoinShopTab = 0;
    static constexpr int GemShopTab = 1;

    // A free price or one in both currencies is invalid; an unread balance
    // (coins are asked first) leaves the wallet unavailable.
    static WalletDecision EvaluateWallet(const UgcMapOwnership::MapPrice& price,
                                         std::optional<std::int32_t> coins, std::optional<std::int32_t> gems);
    static int ShopTab(const UgcMapOwnership::MapPrice& price);
    // "not enough", "not_enough" or "insufficient", ignoring case.
    static bool IsInsufficientFundsError(std::string_view error);
};

}  // namespace Hobnook::Gameplay::Maps
