#pragma once

#include <cstdint>

namespace Hobnook::Ads {

// How a shown interstitial ended: no answer yet, closed by the player, failed (or none was
// pending), or abandoned because the close never came and the player went on.
enum class InterstitialCompletion : std::int32_t { Pending = 0, Closed = 1, Failed = 2, Abandoned = 3 };

}  // namespace Hobnook::Ads
