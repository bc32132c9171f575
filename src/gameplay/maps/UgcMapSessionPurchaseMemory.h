#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "gameplay/maps/UgcMapPurchaseAttemptTracker.h"

namespace Hobnook::Gameplay::Maps {

// The maps one signed-in player bought during this run of the app, so a
// later screen need not ask again. Bound to one user id: binding another
// forgets everything. Nothing is written to disk. Main thread only.
class UgcMapSessionPurchaseMemory {
public:
    static const std::shared_ptr<UgcMapPurchaseAttemptTracker>& Tracker();
    static void BindUid(std::string_view uid);
    static const std::string& BoundUid();
    static bool WasPurchased(std::string_view mapId);
    // Bound to uid first, so the memory of another player is forgotten and
    // never answers for this one.
    static bool WasPurchasedBy(std::string_view uid, std::string_view mapId);
    static void RecordPurchase(std::string_view mapId);
    // Records only while expectedUid is still the bound user.
    static bool TryRecordPurchaseForUid(std::string_view expectedUid, std::string_view mapId);
    static void ResetStatics();
};

}  // namespace Hobnook::Gameplay::Maps
