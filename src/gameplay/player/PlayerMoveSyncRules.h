#pragma once

#include "platform/netcode/OwnerPoseGate.h"

namespace Hobnook::Gameplay::Kitchen {
struct BalanceConfig;
}

namespace Hobnook::Gameplay::Player {

// How far the server lets a player's owner move it between two poses: the
// fastest the character goes (its speed, times the dash multiplier when that
// is faster), a quarter more for clock drift, the speed of a platform it may
// ride, and half a metre of slack (one allowance, not one a pose) for frames
// sampled into ticks.
class PlayerMoveSyncRules {
public:
    static constexpr float SpeedSlackFactor = 1.25f;
    static constexpr float RideSpeedAllowance = 2.0f;  // m/s, a moving platform under the player
    static constexpr float SlackDistance = 0.5f;       // m

    static Platform::Netcode::OwnerMoveLimit LimitFor(const Kitchen::BalanceConfig& config);
};

}  // namespace Hobnook::Gameplay::Player
