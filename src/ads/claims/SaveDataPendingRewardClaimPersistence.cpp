/*
 * Forwards each persistence call to the save's static functions, so an instance holds no state and
 * all instances share one entry.
 */
#include "ads/claims/SaveDataPendingRewardClaimPersistence.h"

#include "save/SaveData.h"

namespace Hobnook::Ads {

std::string SaveDataPendingRewardClaimPersistence::Load() {
    return Save::SaveData::GetPendingAdRewardClaim();
}

bool SaveDataPendingRewardClaimPersistence::Save(std::string_view json) {
    return Save::SaveData::SetPendingAdRewardClaim(json);
}

bool SaveDataPendingRewardClaimPersistence::Clear() {
    return Save::SaveData::ClearPendingAdRewardClaim();
}

}  // namespace Hobnook::Ads
