#pragma once

#include "BackendAction.h"

namespace Hobnook::DevServer {

// The daily calendar, the daily missions and the referral status:
// canReceiveDailyReward, claimDailyReward, getDailyMissions,
// reportDailyMissionEvent, claimDailyMissionReward, getReferralStatus.
// Days are the player's local days (the sign-up timezone, UTC without one).
class BackendDailyActions {
public:
    static constexpr int CatalogVersion = 1;
    static constexpr std::size_t MaxEventIdLength = 128;

    static void Register(BackendActionTable& table, BackendContext& context);
};

}  // namespace Hobnook::DevServer
