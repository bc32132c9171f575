#pragma once

#include <string_view>

#include "BackendAction.h"

namespace Hobnook::DevServer {

// The rewarded-ad claim, "claimAdReward", and its check-only form. A claim
// id seen before replays the stored reply with "claim_replayed" true and
// credits nothing; a claim's credit, progress, counts and record commit
// together. Refusals the game syncs on ("cooldown_active",
// "daily_limit_reached", "click_recovery_daily_limit_reached") are answered
// 200 with that "message"; malformed claims 400.
class BackendAdActions {
public:
    static constexpr const char* SourceRewarded = "rewarded";
    static constexpr const char* SourceClickRecovery = "click_recovery";

    static void Register(BackendActionTable& table, BackendContext& context);

    // 32 hexadecimal digits.
    static bool IsClaimId(std::string_view text);
};

}  // namespace Hobnook::DevServer
