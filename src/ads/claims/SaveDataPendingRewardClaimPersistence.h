#pragma once

#include "ads/claims/IPendingRewardClaimPersistence.h"

namespace Hobnook::Ads {

// The pending claim in the encrypted save's entry "pending_ad_reward_claim". Each change is
// written to the save file at once (the save replaces its file atomically), so a claim stored
// before a crash is there in the next run.
class SaveDataPendingRewardClaimPersistence : public IPendingRewardClaimPersistence {
public:
    std::string Load() override;
    void Save(std::string_view json) override;
    // Stores the empty text.
    void Clear() override;
};

}  // namespace Hobnook::Ads
