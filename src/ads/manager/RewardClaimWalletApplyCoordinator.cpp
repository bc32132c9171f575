/*
 * Tries the claim reply's snapshot first and falls back to the caller's refresh, checking the
 * player both before the snapshot and after the refresh.
 */
#include "ads/manager/RewardClaimWalletApplyCoordinator.h"

#include <exception>
#include <memory>
#include <utility>

#include "ads/manager/RewardClaimApplyContext.h"
#include "backend/WalletReconciler.h"
#include "profile/UserData.h"

namespace Hobnook::Ads {

// The context is taken by reference and read again after the await, so the caller must keep it
// alive until the task ends.
Platform::Async::Task<RewardClaimWalletApplyOutcome> RewardClaimWalletApplyCoordinator::ApplyAsync(
    Backend::Json payload, const RewardClaimApplyContext& context, Refresh stronglyConsistentRefresh) {
    const std::shared_ptr<Save::UserData> user = context.CurrentUserIfSame();
    if (!user) {
        co_return RewardClaimWalletApplyOutcome::Detached;
    }
    if (Backend::WalletReconciler::TryApplySnapshotIfWalletUnchanged(
            &payload, user.get(), context.Coin(), context.Gem(), context.WalletRevision(), false)) {
        co_return RewardClaimWalletApplyOutcome::Applied;
    }
    bool refreshed = false;
    try {
        // A missing refresh counts as a failed one, and so does one that throws; both end in Retry
        // while the player is the same.
        if (stronglyConsistentRefresh) {
            refreshed = co_await stronglyConsistentRefresh();
        }
    } catch (...) {
        refreshed = false;
    }
    // The player may have changed during the await, so a switch gives Detached even when the
    // refresh succeeded.
    if (!context.IsSameCurrentUser()) {
        co_return RewardClaimWalletApplyOutcome::Detached;
    }
    co_return refreshed ? RewardClaimWalletApplyOutcome::Applied : RewardClaimWalletApplyOutcome::Retry;
}

}  // namespace Hobnook::Ads
