/*
 * Keeps one text in memory and can imitate two kinds of failure: a save that throws, or a write
 * that returns false and keeps the old text.
 */
#include "ads/claims/MemoryPendingRewardClaimPersistence.h"

#include <stdexcept>

namespace Hobnook::Ads {

std::string MemoryPendingRewardClaimPersistence::Load() {
    return _text;
}

bool MemoryPendingRewardClaimPersistence::Save(std::string_view json) {
    if (_failSaves) {
        throw std::runtime_error("the pending claim could not be saved");
    }
    // Refused writes are counted, thrown saves are not.
    ++_saveCount;
    if (_failWrites) {
        return false;
    }
    _text = std::string(json);
    return true;
}

bool MemoryPendingRewardClaimPersistence::Clear() {
    ++_clearCount;
    if (_failWrites) {
        return false;
    }
    _text.clear();
    return true;
}

}  // namespace Hobnook::Ads
