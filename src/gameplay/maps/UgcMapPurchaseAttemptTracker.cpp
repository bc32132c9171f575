/*
 * Keeps bought map ids in one trimmed, lower-case form, so recording and lookup meet on the same
 * key, and lets one purchase run at a time through a flag.
 */
#include "gameplay/maps/UgcMapPurchaseAttemptTracker.h"

#include <algorithm>
#include <cctype>

#include "gameplay/maps/MapText.h"

namespace Hobnook::Gameplay::Maps {

namespace {

std::string Key(std::string_view mapId) {
    std::string key(MapText::Trim(mapId));
    // The unsigned char parameter matters, since std::tolower is undefined for most negative
    // values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

}  // namespace

void UgcMapPurchaseAttemptTracker::RecordPurchase(std::string_view mapId) {
    if (!MapText::IsBlank(mapId)) {
        _purchased.insert(Key(mapId));
    }
}

bool UgcMapPurchaseAttemptTracker::WasPurchased(std::string_view mapId) const {
    return !MapText::IsBlank(mapId) && _purchased.contains(Key(mapId));
}

// A true result needs a later End(), or further purchases are refused until the identity changes.
bool UgcMapPurchaseAttemptTracker::TryBegin() {
    if (_busy) {
        return false;
    }
    _busy = true;
    return true;
}

void UgcMapPurchaseAttemptTracker::ClearForIdentityChange() {
    _purchased.clear();
    _busy = false;
}

}  // namespace Hobnook::Gameplay::Maps
