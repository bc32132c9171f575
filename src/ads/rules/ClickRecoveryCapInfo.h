#pragma once

#include <cstdint>
#include <string>

namespace Hobnook::Config {

// Why a click-recovery claim was refused: when it may be tried again, how many recoveries were
// used today out of how many, and the server's claim day (UTC, as the server writes it; empty
// when not given). Counts are never negative.
class ClickRecoveryCapInfo {
public:
    ClickRecoveryCapInfo() = default;
    ClickRecoveryCapInfo(std::int32_t retryAfterSeconds, std::int32_t count, std::int32_t limit, std::string claimDayUtc);

    std::int32_t RetryAfterSeconds() const { return _retryAfterSeconds; }
    std::int32_t Count() const { return _count; }
    std::int32_t Limit() const { return _limit; }
    const std::string& ClaimDayUtc() const { return _claimDayUtc; }

    bool operator==(const ClickRecoveryCapInfo& other) const = default;

private:
    std::int32_t _retryAfterSeconds = 0;
    std::int32_t _count = 0;
    std::int32_t _limit = 0;
    std::string _claimDayUtc;
};

}  // namespace Hobnook::Config
