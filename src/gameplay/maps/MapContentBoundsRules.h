#pragma once

#include <optional>
#include <string>

#include "gameplay/maps/MapDocument.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Maps {

// What a user map may hold: every object inside the map area around the
// centre and at a scale near the editor's own. The editor refuses a
// placement past the area, so whatever it exports passes; the reader refuses
// anything else, so a downloaded map, a room's map and a draft meet one rule
// before they are built. Without it a single counter of scale 1e30 or a flag
// a million metres out throws the cooks out of the kitchen.
class MapContentBoundsRules {
public:
    using Vector3 = Platform::Engine::Vector3;

    // Ground-plane reach from the centre on x and on z: 64 floor cells or 128
    // counter cells each way, far more than the object limit can cover.
    static constexpr float HalfExtent = 256.0f;
    // Height reach above and below the ground; the catalog's tallest offset is 3.
    static constexpr float MaxHeight = 32.0f;
    // The editor places every object at scale 1; a stored map may carry
    // another scale in this range on each axis.
    static constexpr float MinScale = 0.1f;
    static constexpr float MaxScale = 10.0f;

    // A scale the builder accepts: each axis in the range, or the unset (near
    // zero) scale that every reader of a map takes as one.
    static bool IsScaleAllowed(const Vector3& scale);
    static bool IsPositionInArea(const Vector3& worldPosition);
    // The farthest the object can be built from its entry: its world position
    // when set, else its cell times the largest grid size.
    static Vector3 FarthestBuildPosition(const MapDocument::MapObjectEntry& entry);
    // Why an entry is out of bounds; nothing when it is within them.
    static std::optional<std::string> Check(const MapDocument::MapObjectEntry& entry);
};

}  // namespace Hobnook::Gameplay::Maps
