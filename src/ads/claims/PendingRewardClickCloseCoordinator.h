#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Hobnook::Ads {

class PendingRewardClaimStore;

// Settles the race between an ad closing after a click and the app's focus-loss event: the
// SDK may report the close first. A click whose ad closed without the app losing focus within
// the ordering window never left the game, so it is dropped. Main thread only.
class PendingRewardClickCloseCoordinator {
public:
    // Throws std::invalid_argument naming "store" when it is missing.
    explicit PendingRewardClickCloseCoordinator(std::shared_ptr<PendingRewardClaimStore> store);

    void OnAdClosed(std::string_view claimId);
    // The store's MarkBackgrounded; a success settles a remembered close of this claim.
    bool OnBackgrounded(std::string_view claimId, std::int64_t nowUtcSeconds);
    // The window after the close ran out: drops the click when the app never lost focus.
    bool OnCloseOrderingWindowElapsed(std::string_view claimId);

    const std::string& ClosedClaimAwaitingFocusLoss() const { return _closedClaimId; }

private:
    std::shared_ptr<PendingRewardClaimStore> _store;
    std::string _closedClaimId;
};

}  // namespace Hobnook::Ads
