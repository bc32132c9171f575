#pragma once

#include <cstdint>

namespace Hobnook::Ads {

// How the server claim of one rewarded ad ended.
enum class RewardClaimResolution : std::int32_t {
    NotShown = 0,
    Indeterminate = 1,
    Succeeded = 2,
    Failed = 3
};

}  // namespace Hobnook::Ads
