#pragma once

#include <cstdint>

#include "gameplay/maps/UgcMapPurchasePolicy.h"

namespace Hobnook::Gameplay::Maps {

// When a rewarded-ad pass is offered for a map, and whether a pass holds.
class UgcMapAdPassPolicy {
public:
    // Only for a wallet known to be short: an unknown wallet or a bad price never leads to an ad.
    static bool ShouldOffer(bool adsEnabled, bool mapAdPassEnabled,
                            UgcMapPurchasePolicy::WalletDecision wallet) {
        return adsEnabled && mapAdPassEnabled && wallet == UgcMapPurchasePolicy::WalletDecision::Insufficient;
    }
    // Active from any time before the expiry up to, not including, the expiry.
    static bool IsActive(std::int64_t expiresAtUtc, std::int64_t nowUtc) {
        return expiresAtUtc > 0 && nowUtc >= 0 && nowUtc < expiresAtUtc;
    }
};

}  // namespace Hobnook::Gameplay::Maps
