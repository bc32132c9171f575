#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Hobnook::Gameplay::Maps {

// Whether the map editor may place the selected catalog object on a grid
// cell, with a reason code and the one-line text for the editor's status line.
// The checks run in a fixed order and the first rejection wins.
class UgcMapPlaceGate {
public:
    enum class RejectReason : std::int32_t {
        None = 0,
        ReadOnly = 1,
        NoSelection = 2,
        MaxCount = 3,
        FloorStackFull = 4,
        CellOccupied = 5,
    };

    struct Decision {
        bool Allowed = true;
        RejectReason Reason = RejectReason::None;
        std::string Message;

        static Decision Ok() { return Decision{}; }
        static Decision Reject(RejectReason reason, std::string message) {
            return Decision{false, reason, std::move(message)};
        }
    };

    static Decision EvaluatePlace(bool isReadOnly, bool hasSelection, bool isUnlimited, int placedOfType,
                                  int maxCount, std::string_view objectType, bool isFloor, int floorStackOnCell,
                                  int maxFloorStack, bool cellHasNonFloor);

    static Decision EvaluateReadOnly(bool isReadOnly);
    static Decision EvaluateSelection(bool hasSelection);
    // A negative maximum counts as 0: nothing more may be placed.
    static Decision EvaluateMaxCount(int placedOfType, int maxCount, bool isUnlimited, std::string_view objectType);
    // Every cell takes at least one floor tile, whatever the limit says.
    static Decision EvaluateFloorStack(int currentStackOnCell, int maxStack);
    static Decision EvaluateNonFloorOccupancy(bool cellHasNonFloor);

    // A rejected or failed placement must leave the draft as it was.
    static bool DraftUnchanged(int objectsBefore, int objectsAfter) { return objectsBefore == objectsAfter; }
};

}  // namespace Hobnook::Gameplay::Maps
