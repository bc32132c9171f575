/*
 * Collects the problems of a level definition in one pass and reports them as texts. Checks on the
 * whole level come first, then one loop over the placements, then the findings that need the
 * complete loop. Apart from a null definition, no problem stops the later checks, so one run can
 * list several.
 */
#include "gameplay/kitchen/LevelValidator.h"

#include <set>

#include "gameplay/kitchen/KitchenObjectCatalog.h"
#include "gameplay/kitchen/LevelDefinition.h"

namespace Hobnook::Gameplay::Kitchen {

std::string LevelValidator::Result::ToString() const {
    std::string text = ok ? "OK" : "FAIL";
    for (const std::string& error : errors) {
        text += "\n  ERR: " + error;
    }
    for (const std::string& warning : warnings) {
        text += "\n  WARN: " + warning;
    }
    return text;
}

LevelValidator::Result LevelValidator::Validate(const LevelDefinition* def, const KitchenObjectCatalog* catalog) {
    Result result;
    // Returns at once because the checks below read through the pointer; ok keeps its initial
    // false.
    if (def == nullptr) {
        result.errors.push_back("LevelDefinition is null");
        return result;
    }
    using Kind = LevelDefinition::StationKind;
    if (def->levelId.empty()) {
        result.errors.push_back("levelId is empty");
    }
    if (def->levelConfig == nullptr) {
        result.errors.push_back("levelConfig missing");
    }
    if (def->counters.empty()) {
        result.errors.push_back("no counters");
    }
    if (def->playerSpawns.empty()) {
        result.warnings.push_back("no player spawns");
    }
    bool hasDeliver = false;
    int unknownCount = 0;
    std::set<int> seenIds;
    for (const LevelDefinition::CounterPlacement& placement : def->counters) {
        hasDeliver = hasDeliver || placement.stationKind == Kind::Deliver;
        if (placement.stationKind == Kind::FoodSpawn && placement.itemType.empty()) {
            result.errors.push_back("FoodSpawn '" + placement.name + "' missing itemType");
        }
        if (placement.stationKind == Kind::Unknown) {
            ++unknownCount;
        }
        // Negative ids mean no id and may repeat freely. Each repeat after the first adds a
        // warning, so three counters with id 4 give two.
        if (placement.counterId >= 0 && !seenIds.insert(placement.counterId).second) {
            result.warnings.push_back("duplicate counterId " + std::to_string(placement.counterId));
        }
        // An empty item type was already reported above, so it is left out here to avoid a second
        // error for the same placement.
        if (catalog != nullptr && placement.stationKind == Kind::FoodSpawn && !placement.itemType.empty() &&
            !catalog->TryGet(placement.itemType)) {
            result.errors.push_back("itemType '" + placement.itemType + "' not in KitchenObjectCatalog");
        }
    }
    // An empty layout gets this error in addition to the one for having no counters.
    if (!hasDeliver) {
        result.errors.push_back("missing Deliver counter");
    }
    if (unknownCount > 0) {
        result.warnings.push_back(std::to_string(unknownCount) + " Unknown stationKind placements");
    }
    // Warnings do not affect the verdict; a level without player spawns can still be ok.
    result.ok = result.errors.empty();
    return result;
}

}  // namespace Hobnook::Gameplay::Kitchen
