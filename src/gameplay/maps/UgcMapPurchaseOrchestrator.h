#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "gameplay/maps/UgcMapPurchasePolicy.h"
#include "platform/async/Task.h"

namespace Hobnook::Gameplay::Maps {

class UgcMapPurchaseAttemptTracker;

// The way through a priced map the player does not own: confirm, read the
// wallet, buy, or offer an ad pass when the wallet is short; one outcome.
// A purchase or a pass never plays the map in the same press: the player
// presses Play again. The tracker's busy flag holds one flow at a time and
// is cleared on every way out, an exception included. Main thread only.
class UgcMapPurchaseOrchestrator {
public:
    enum class Outcome : std::int32_t {
        PlayAllowed = 0,
        PurchasedNeedsSecondPress = 1,
        Cancelled = 2,
        WalletUnavailable = 3,
        Insufficient = 4,
        InvalidPrice = 5,
        BackendError = 6,
        Busy = 7,
        Stale = 8,
        AdPassGrantedNeedsSecondPress = 9,
        AdPassFailed = 10,
    };
    enum class AdPassOutcome : std::int32_t { Granted = 0, Declined = 1, Failed = 2 };

    struct BackendResult {
        bool Success = false;
        std::string Error;
    };
    struct Result {
        Outcome Value = Outcome::Stale;
        std::string Error;
    };

    using ConfirmAsync = std::function<Platform::Async::Task<bool>()>;
    using WalletDecisionFn = std::function<UgcMapPurchasePolicy::WalletDecision()>;
    using BuyAsync = std::function<Platform::Async::Task<BackendResult>()>;
    using IsCancelled = std::function<bool()>;
    using OfferAdPassAsync = std::function<Platform::Async::Task<AdPassOutcome>()>;

    // isCancelled and offerAdPassAsync may be empty. The tracker is shared so
    // that a flow outliving its screen still clears the busy flag safely.
    static Platform::Async::Task<Result> ResolvePaidAccessAsync(
        std::shared_ptr<UgcMapPurchaseAttemptTracker> tracker, std::string mapId, bool alreadyOwned,
        ConfirmAsync confirmAsync, WalletDecisionFn walletDecision, BuyAsync buyAsync,
        IsCancelled isCancelled, OfferAdPassAsync offerAdPassAsync);

private:
    static Platform::Async::Task<Result> ShortWalletAsync(std::string error, IsCancelled isCancelled,
                                                          OfferAdPassAsync offerAdPassAsync);
};

}  // namespace Hobnook::Gameplay::Maps
