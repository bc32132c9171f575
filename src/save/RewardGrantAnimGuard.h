#pragma once

namespace Hobnook::Save {

// When the coins-and-gems animation may play after a grant.
class RewardGrantAnimGuard {
public:
    struct Deltas {
        int Coin = 0;
        int Gem = 0;
        bool operator==(const Deltas&) const = default;
    };

    static bool MayPlayAnim(bool serverSuccess, int coinDelta, int gemDelta) {
        return serverSuccess && (coinDelta > 0 || gemDelta > 0);
    }
    static Deltas ClampGrantDeltas(int coin, int gem) { return {coin < 0 ? 0 : coin, gem < 0 ? 0 : gem}; }
};

}  // namespace Hobnook::Save
