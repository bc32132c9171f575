#pragma once

namespace Hobnook::Config {

// How a refused or failed ad-reward claim is explained to the player.
enum class AdRewardFailKind : int { DailyLimit = 0, Cooldown = 1, Generic = 2 };

}  // namespace Hobnook::Config
