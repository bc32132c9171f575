/*
 * Decides whether a failed ad load is tried again and after how long, and words that decision for
 * the log.
 */
#include "ads/manager/AdLoadRetryPolicy.h"

#include <algorithm>
#include <cstdio>

namespace Hobnook::Ads {

AdLoadRetryPolicy::Step AdLoadRetryPolicy::AfterFailure(std::int32_t retriesSoFar,
                                                        std::optional<std::int32_t> errorCode) {
    const std::int32_t spent = std::max(0, retriesSoFar);
    if (spent >= MaxRetryAttempts) {
        return {false, spent, 0.0};
    }
    // With one retry spent, a no-fill waits 15 × 2 = 30 s and other errors 1 × 2 = 2 s; the limit
    // above keeps the shift at 2 or less.
    const double base = IsNoFill(errorCode) ? NoFillInitialRetryDelaySeconds : InitialRetryDelaySeconds;
    return {true, spent + 1, base * static_cast<double>(1 << spent)};
}

std::string AdLoadRetryPolicy::RetryText(const Step& step) {
    if (!step.willRetry) {
        return "Retry limit reached.";
    }
    char text[64];
    std::snprintf(text, sizeof text, "Retry %d/%d in %.0fs.", step.retryCount, MaxRetryAttempts,
                  step.delaySeconds);
    return text;
}

}  // namespace Hobnook::Ads
