#pragma once

#include "ads/claims/IPendingRewardClaimPersistence.h"

namespace Hobnook::Ads {

// The pending claim in the encrypted save's entry "pending_ad_reward_claim". Each change is
// written to the save file at once (the save replaces its file atomically), so a claim stored
// before a crash is there in the next run.
class SaveDataPendingRewardClaimPersistence : public IPendingRewardClaimPersistence {
public:
    std::string Load() override;
    // False when the save file was not replaced (the save keeps the text in memory).
    bool Save(std::string_view json) override;
    // Stores the empty text.
    bool Clear() override;
};

}  // namespace Hobnook::Ads
