#include "ads/manager/AdLoadRetryPolicy.h"

#include <algorithm>

namespace Hobnook::Ads {

AdLoadRetryPolicy::Step AdLoadRetryPolicy::AfterFailure(std::int32_t retriesSoFar,
                                                        std::optional<std::int32_t> errorCode) {
    const std::int32_t spent = std::max(0, retriesSoFar);
    if (spent >= MaxRetryAttempts) {
        return {false, spent, 0.0};
    }
    const double base = IsNoFill(errorCode) ? NoFillInitialRetryDelaySeconds : InitialRetryDelaySeconds;
    return {true, spent + 1, base * static_cast<double>(1 << spent)};
}

}  // namespace Hobnook::Ads
