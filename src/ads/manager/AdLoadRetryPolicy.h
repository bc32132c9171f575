#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Hobnook::Ads {

// The bounded reloads after a failed ad load: three in a row at most, doubling from 1 s, or
// from 15 s when the mediation had no ad at all (error 509). Only a successful load resets the
// count.
class AdLoadRetryPolicy {
public:
    static constexpr std::int32_t MaxRetryAttempts = 3;
    static constexpr std::int32_t NoFillErrorCode = 509;
    static constexpr double InitialRetryDelaySeconds = 1.0;
    static constexpr double NoFillInitialRetryDelaySeconds = 15.0;

    struct Step {
        bool willRetry = false;
        std::int32_t retryCount = 0;  // the count after this failure
        double delaySeconds = 0.0;    // 0 when no reload follows
    };

    static bool IsNoFill(std::optional<std::int32_t> errorCode) { return errorCode == NoFillErrorCode; }
    static Step AfterFailure(std::int32_t retriesSoFar, std::optional<std::int32_t> errorCode);
    // The no-fill log's tail: "Retry 2/3 in 30s." or "Retry limit reached.".
    static std::string RetryText(const Step& step);
};

}  // namespace Hobnook::Ads
