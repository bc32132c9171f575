/*
 * Runs one press on a priced map as a coroutine: ownership, busy flag, confirmation and wallet,
 * then the buy or the ad pass offer. Callbacks can outlast the screen that started them, so
 * cancellation is asked again after each awaited one. ShortWalletAsync ends the flow both when the
 * wallet reads short and when the backend refuses for lack of funds. The shared tracker carries
 * bought ids from one press to the next.
 */
#include "gameplay/maps/UgcMapPurchaseOrchestrator.h"

#include <utility>

#include "gameplay/maps/UgcMapPurchaseAttemptTracker.h"

namespace Hobnook::Gameplay::Maps {

namespace {

using Platform::Async::Task;
using Outcome = UgcMapPurchaseOrchestrator::Outcome;
using Result = UgcMapPurchaseOrchestrator::Result;

// Clears the busy flag however the flow ends: a result, an exception, or its
// frame going with a wait that will never be answered.
class BusyScope {
public:
    explicit BusyScope(std::shared_ptr<UgcMapPurchaseAttemptTracker> tracker) : _tracker(std::move(tracker)) {
        // The result is dropped, so the caller must have seen IsBusy() false with no suspension in
        // between; otherwise End() would clear another flow's flag.
        _tracker->TryBegin();
    }
    ~BusyScope() { _tracker->End(); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    std::shared_ptr<UgcMapPurchaseAttemptTracker> _tracker;
};

bool Fired(const UgcMapPurchaseOrchestrator::IsCancelled& isCancelled) {
    return isCancelled && isCancelled();
}

}  // namespace

// Parameters come by value so that the coroutine frame owns them across each co_await, after the
// caller's own arguments are gone.
Task<Result> UgcMapPurchaseOrchestrator::ResolvePaidAccessAsync(
    std::shared_ptr<UgcMapPurchaseAttemptTracker> tracker, std::string mapId, bool alreadyOwned,
    ConfirmAsync confirmAsync, WalletDecisionFn walletDecision, BuyAsync buyAsync, IsCancelled isCancelled,
    OfferAdPassAsync offerAdPassAsync) {
    if (alreadyOwned || tracker->WasPurchased(mapId)) {
        co_return Result{Outcome::PlayAllowed, {}};
    }
    // Must come before BusyScope: a refused second flow that built one would clear the first
    // flow's flag on its way out.
    if (tracker->IsBusy()) {
        co_return Result{Outcome::Busy, {}};
    }
    const BusyScope busy(tracker);
    if (Fired(isCancelled)) {
        co_return Result{Outcome::Stale, {}};
    }
    const bool confirmed = co_await confirmAsync();
    if (Fired(isCancelled)) {
        co_return Result{Outcome::Stale, {}};
    }
    if (!confirmed) {
        co_return Result{Outcome::Cancelled, {}};
    }
    const std::string noError;
    switch (walletDecision()) {
        case UgcMapPurchasePolicy::WalletDecision::CanAfford: {
            const BackendResult bought = co_await buyAsync();
            if (bought.Success) {
                // Recorded before the cancellation check, because the purchase stands even if the
                // screen has closed; the next press then gets PlayAllowed.
                tracker->RecordPurchase(mapId);
                if (Fired(isCancelled)) {
                    co_return Result{Outcome::Stale, {}};
                }
                co_return Result{Outcome::PurchasedNeedsSecondPress, {}};
            }
            if (Fired(isCancelled)) {
                co_return Result{Outcome::Stale, {}};
            }
            // The backend can find the wallet short after the local balance looked sufficient;
            // that refusal gets the same ad pass offer.
            if (UgcMapPurchasePolicy::IsInsufficientFundsError(bought.Error)) {
                co_return co_await ShortWalletAsync(bought.Error, isCancelled, offerAdPassAsync);
            }
            co_return Result{Outcome::BackendError, bought.Error};
        }
        case UgcMapPurchasePolicy::WalletDecision::Insufficient:
            // Awaited from here, so this frame's BusyScope keeps the flag up while the offer is
            // open.
            co_return co_await ShortWalletAsync(noError, isCancelled, offerAdPassAsync);
        case UgcMapPurchasePolicy::WalletDecision::Unavailable:
            co_return Result{Outcome::WalletUnavailable, {}};
        case UgcMapPurchasePolicy::WalletDecision::InvalidPrice:
            break;
    }
    co_return Result{Outcome::InvalidPrice, {}};
}

Task<Result> UgcMapPurchaseOrchestrator::ShortWalletAsync(std::string error, IsCancelled isCancelled,
                                                          OfferAdPassAsync offerAdPassAsync) {
    // The error is empty when the local wallet check found the shortage, else it is the backend's
    // text.
    if (!offerAdPassAsync) {
        co_return Result{Outcome::Insufficient, error};
    }
    const AdPassOutcome offered = co_await offerAdPassAsync();
    if (Fired(isCancelled)) {
        co_return Result{Outcome::Stale, error};
    }
    switch (offered) {
        case AdPassOutcome::Granted:
            co_return Result{Outcome::AdPassGrantedNeedsSecondPress, error};
        case AdPassOutcome::Failed:
            co_return Result{Outcome::AdPassFailed, error};
        case AdPassOutcome::Declined:
            break;
    }
    co_return Result{Outcome::Insufficient, error};
}

}  // namespace Hobnook::Gameplay::Maps
