/*
 * Sorts a map entry into one of four classes and answers which name it is counted under and
 * whether its type is used up. The tests in Classify run from floor to counter and the first hit
 * wins.
 */
#include "gameplay/maps/builder/MapBuildEntryRules.h"

#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapObjectLayer.h"

namespace Hobnook::Gameplay::Maps {

MapBuildEntryRules::EntryClass MapBuildEntryRules::Classify(std::int32_t layerType,
                                                            std::string_view objectType,
                                                            const CatalogRow& row) {
    if (layerType == LayerValue(MapObjectLayer::Floor) || CounterPlacementResolver::IsFloorType(objectType)) {
        return EntryClass::Floor;
    }
    if (CounterPlacementResolver::IsSpawnFlag(objectType) ||
        (row.found && row.stationKind == StationKind::SpawnFlag)) {
        return EntryClass::SpawnFlag;
    }
    // Layer and kind are read only from a found row, because an unfound row still holds its
    // defaults.
    const bool catalogSaysDecor = row.found && (row.layer == LayerValue(MapObjectLayer::Decor) ||
                                                row.stationKind == StationKind::Decor);
    if (Kitchen::KitchenGameplayMath::IsDecorLayer(layerType, catalogSaysDecor)) {
        return EntryClass::Decor;
    }
    return EntryClass::Counter;
}

std::string MapBuildEntryRules::LimitKey(std::string_view objectType, const CatalogRow& row) {
    if (row.found && !row.objectType.empty()) {
        return row.objectType;
    }
    return std::string(objectType);
}

bool MapBuildEntryRules::IsOverLimit(const CatalogRow& row, std::int32_t builtSoFar) {
    // With maxCount 1, a count of 0 passes and a count of 1 is over.
    return row.found && !row.unlimited && builtSoFar >= row.maxCount;
}

}  // namespace Hobnook::Gameplay::Maps
