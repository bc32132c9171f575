/*
 * Remembers the claim of the last closed ad until a focus loss or the end of the ordering window
 * settles it, and leaves the record itself to the store.
 */
#include "ads/claims/PendingRewardClickCloseCoordinator.h"

#include <stdexcept>

#include "ads/claims/PendingRewardClaimStore.h"

namespace Hobnook::Ads {

PendingRewardClickCloseCoordinator::PendingRewardClickCloseCoordinator(
    std::shared_ptr<PendingRewardClaimStore> store)
    : _store(std::move(store)) {
    if (!_store) {
        throw std::invalid_argument("store");
    }
}

void PendingRewardClickCloseCoordinator::OnAdClosed(std::string_view claimId) {
    // An empty id must not displace a close that is still waiting.
    if (!claimId.empty()) {
        _closedClaimId = std::string(claimId);
    }
}

bool PendingRewardClickCloseCoordinator::OnBackgrounded(std::string_view claimId,
                                                        std::int64_t nowUtcSeconds) {
    const bool marked = _store->MarkBackgrounded(claimId, nowUtcSeconds);
    // A failed mark keeps the close remembered, so the window can still drop the click.
    if (marked && !_closedClaimId.empty() && _closedClaimId == claimId) {
        _closedClaimId.clear();
    }
    return marked;
}

bool PendingRewardClickCloseCoordinator::OnCloseOrderingWindowElapsed(std::string_view claimId) {
    if (_closedClaimId.empty() || _closedClaimId != claimId) {
        return false;
    }
    // Forgotten before the store is called, so each close is settled at most once.
    _closedClaimId.clear();
    return _store->ClearUnqualifiedClick(claimId);
}

}  // namespace Hobnook::Ads
