/*
 * Runs the placement checks of the map editor one after another and hands back the first
 * rejection, or an Ok decision if none objects. EvaluatePlace chains the single checks, which
 * depend on nothing but their arguments, and ends in one of two cell checks, for floor or for
 * non-floor objects.
 */
#include "gameplay/maps/UgcMapPlaceGate.h"

#include <algorithm>

namespace Hobnook::Gameplay::Maps {

using Decision = UgcMapPlaceGate::Decision;
using RejectReason = UgcMapPlaceGate::RejectReason;

Decision UgcMapPlaceGate::EvaluatePlace(bool isReadOnly, bool hasSelection, bool isUnlimited, int placedOfType,
                                        int maxCount, std::string_view objectType, bool isFloor,
                                        int floorStackOnCell, int maxFloorStack, bool cellHasNonFloor) {
    if (Decision d = EvaluateReadOnly(isReadOnly); !d.Allowed) {
        return d;
    }
    if (Decision d = EvaluateSelection(hasSelection); !d.Allowed) {
        return d;
    }
    if (Decision d = EvaluateMaxCount(placedOfType, maxCount, isUnlimited, objectType); !d.Allowed) {
        return d;
    }
    // The count limit above holds for floors too. From here a floor looks only at the stack and
    // other objects only at occupancy, so a floor can still go on a cell that holds an object.
    if (isFloor) {
        return EvaluateFloorStack(floorStackOnCell, maxFloorStack);
    }
    return EvaluateNonFloorOccupancy(cellHasNonFloor);
}

Decision UgcMapPlaceGate::EvaluateReadOnly(bool isReadOnly) {
    return isReadOnly ? Decision::Reject(RejectReason::ReadOnly, "Preview mode \u2014 cannot place") : Decision::Ok();
}

Decision UgcMapPlaceGate::EvaluateSelection(bool hasSelection) {
    return hasSelection ? Decision::Ok() : Decision::Reject(RejectReason::NoSelection, "No selection");
}

Decision UgcMapPlaceGate::EvaluateMaxCount(int placedOfType, int maxCount, bool isUnlimited,
                                           std::string_view objectType) {
    if (isUnlimited) {
        return Decision::Ok();
    }
    // The clamped limit also goes into the message: a maximum of -3 with nothing placed is
    // rejected with "(0)".
    const int limit = std::max(maxCount, 0);
    if (placedOfType < limit) {
        return Decision::Ok();
    }
    const std::string name = objectType.empty() ? std::string("object") : std::string(objectType);
    return Decision::Reject(RejectReason::MaxCount,
                            "Max count reached for " + name + " (" + std::to_string(limit) + ")");
}

Decision UgcMapPlaceGate::EvaluateFloorStack(int currentStackOnCell, int maxStack) {
    // With maxStack 0 the limit is 1, so a stack of 0 passes and a stack of 1 is refused.
    const int limit = std::max(maxStack, 1);
    return currentStackOnCell < limit ? Decision::Ok()
                                      : Decision::Reject(RejectReason::FloorStackFull, "Floor stack full on cell");
}

Decision UgcMapPlaceGate::EvaluateNonFloorOccupancy(bool cellHasNonFloor) {
    return cellHasNonFloor ? Decision::Reject(RejectReason::CellOccupied, "Cell occupied") : Decision::Ok();
}

}  // namespace Hobnook::Gameplay::Maps
