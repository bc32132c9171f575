#include "ads/claims/SaveDataPendingRewardClaimPersistence.h"

#include "save/SaveData.h"

namespace Hobnook::Ads {

std::string SaveDataPendingRewardClaimPersistence::Load() {
    return Save::SaveData::GetPendingAdRewardClaim();
}

void SaveDataPendingRewardClaimPersistence::Save(std::string_view json) {
    Save::SaveData::SetPendingAdRewardClaim(json);
}

void SaveDataPendingRewardClaimPersistence::Clear() {
    Save::SaveData::ClearPendingAdRewardClaim();
}

}  // namespace Hobnook::Ads
