#pragma once

#include <functional>

#include <nlohmann/json.hpp>

#include "ads/manager/RewardClaimWalletApplyOutcome.h"
#include "backend/LambdaJson.h"
#include "platform/async/Task.h"

namespace Hobnook::Ads {

class RewardClaimApplyContext;

// Puts a claim reply's authoritative wallet on the player the claim started for: the reply's
// balance over an unchanged local wallet, else a fresh read from the backend. A reward is thus
// never added on top of a balance that already holds it. Main thread only.
class RewardClaimWalletApplyCoordinator {
public:
    using Refresh = std::function<Platform::Async::Task<bool>()>;

    static Platform::Async::Task<RewardClaimWalletApplyOutcome> ApplyAsync(
        Backend::Json payload, const RewardClaimApplyContext& context, Refresh stronglyConsistentRefresh);
};

}  // namespace Hobnook::Ads
