#pragma once

namespace Hobnook::Ads {

// How a claim reply's authoritative wallet reached the player.
enum class RewardClaimWalletApplyOutcome : int {
    Applied = 0,
    // The player changed since the claim began; nothing was applied.
    Detached = 1,
    // The wallet was not brought up to date; the claim is kept.
    Retry = 2,
};

}  // namespace Hobnook::Ads
