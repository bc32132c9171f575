#include "gameplay/player/PlayerMoveSyncRules.h"

#include <algorithm>

#include "gameplay/kitchen/BalanceConfig.h"

namespace Hobnook::Gameplay::Player {

Platform::Netcode::OwnerMoveLimit PlayerMoveSyncRules::LimitFor(const Kitchen::BalanceConfig& config) {
    // A tuning asset with a negative speed or multiplier must not shut the
    // player in: those count as no faster than walking.
    const float walk = std::max(config.moveSpeed, 0.0f);
    const float fastest = walk * std::max(config.dashSpeedMultiplier, 1.0f);
    return Platform::Netcode::OwnerMoveLimit{fastest * SpeedSlackFactor + RideSpeedAllowance, SlackDistance};
}

}  // namespace Hobnook::Gameplay::Player
