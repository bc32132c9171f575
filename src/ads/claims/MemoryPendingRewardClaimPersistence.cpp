#include "ads/claims/MemoryPendingRewardClaimPersistence.h"

#include <stdexcept>

namespace Hobnook::Ads {

std::string MemoryPendingRewardClaimPersistence::Load() {
    return _text;
}

void MemoryPendingRewardClaimPersistence::Save(std::string_view json) {
    if (_failSaves) {
        throw std::runtime_error("the pending claim could not be saved");
    }
    _text = std::string(json);
    ++_saveCount;
}

void MemoryPendingRewardClaimPersistence::Clear() {
    _text.clear();
    ++_clearCount;
}

}  // namespace Hobnook::Ads
