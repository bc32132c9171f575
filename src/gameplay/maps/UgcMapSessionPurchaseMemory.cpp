/*
 * Keeps one process-wide purchase tracker next to the user id it was bound for, each created on
 * first use. Binding a different id clears the tracker before the new id is stored, and the
 * queries and records all go through that same tracker.
 */
#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"

#include "gameplay/maps/MapText.h"

namespace Hobnook::Gameplay::Maps {

namespace {

std::string& Bound() {
    static std::string uid;
    return uid;
}

}  // namespace

const std::shared_ptr<UgcMapPurchaseAttemptTracker>& UgcMapSessionPurchaseMemory::Tracker() {
    static const std::shared_ptr<UgcMapPurchaseAttemptTracker> tracker =
        std::make_shared<UgcMapPurchaseAttemptTracker>();
    return tracker;
}

void UgcMapSessionPurchaseMemory::BindUid(std::string_view uid) {
    const std::string_view trimmed = MapText::Trim(uid);
    // Ids are compared after trimming, so binding "u1 " while "u1" is bound keeps the purchases.
    // An empty id differs from a bound one and clears them.
    if (trimmed == Bound()) {
        return;
    }
    Tracker()->ClearForIdentityChange();
    Bound() = std::string(trimmed);
}

const std::string& UgcMapSessionPurchaseMemory::BoundUid() {
    return Bound();
}

bool UgcMapSessionPurchaseMemory::WasPurchased(std::string_view mapId) {
    return Tracker()->WasPurchased(mapId);
}

bool UgcMapSessionPurchaseMemory::WasPurchasedBy(std::string_view uid, std::string_view mapId) {
    BindUid(uid);
    return WasPurchased(mapId);
}

void UgcMapSessionPurchaseMemory::RecordPurchase(std::string_view mapId) {
    Tracker()->RecordPurchase(mapId);
}

bool UgcMapSessionPurchaseMemory::TryRecordPurchaseForUid(std::string_view expectedUid,
                                                          std::string_view mapId) {
    // A purchase that completes after the player has changed is dropped here. Unlike
    // WasPurchasedBy, this must not rebind, or a late result would wipe the current player's
    // memory.
    if (MapText::Trim(expectedUid) != Bound()) {
        return false;
    }
    Tracker()->RecordPurchase(mapId);
    return true;
}

void UgcMapSessionPurchaseMemory::ResetStatics() {
    Tracker()->ClearForIdentityChange();
    Bound().clear();
}

}  // namespace Hobnook::Gameplay::Maps
