/*
 * Tests one map entry against the allowed scale range and map area and, when it fails, returns a
 * readable reason. The scale is judged first, then the farthest position the entry could be built
 * at, so an entry that breaks both rules reports only its scale. Vectors close to zero count as
 * unset and take a default path instead of failing.
 */
#include "gameplay/maps/MapContentBoundsRules.h"

#include <cmath>
#include <cstdio>

#include "gameplay/maps/MapEditorGrid.h"

namespace Hobnook::Gameplay::Maps {

namespace {

// The reader's and the builder's threshold for an unset vector.
constexpr float UnsetSquaredLength = 9.9999994e-11f;

bool IsUnset(const Platform::Engine::Vector3& v) {
    // A NaN makes this comparison false and 1e30 squares to infinity, so neither passes as unset;
    // both go on to the range checks, which refuse them.
    return v.x * v.x + v.y * v.y + v.z * v.z < UnsetSquaredLength;
}

bool AxisScaleAllowed(float value) {
    return std::isfinite(value) && value >= MapContentBoundsRules::MinScale &&
           value <= MapContentBoundsRules::MaxScale;
}

// Short enough for one status line: 1e+30, 0.25, -3.
std::string Show(float value) {
    // With %g a float shows at most six significant digits, so even -1.17549e-38 fits easily.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return buffer;
}

std::string Show(const Platform::Engine::Vector3& v) {
    return "(" + Show(v.x) + ", " + Show(v.y) + ", " + Show(v.z) + ")";
}

bool Within(float value, float limit) {
    return std::isfinite(value) && std::fabs(value) <= limit;
}

}  // namespace

bool MapContentBoundsRules::IsScaleAllowed(const Vector3& scale) {
    if (IsUnset(scale)) {
        return true;
    }
    // Each axis must pass by itself: (1, 1, 0) is not unset, since its squared length is 2, but
    // fails on z.
    return AxisScaleAllowed(scale.x) && AxisScaleAllowed(scale.y) && AxisScaleAllowed(scale.z);
}

bool MapContentBoundsRules::IsPositionInArea(const Vector3& worldPosition) {
    return Within(worldPosition.x, HalfExtent) && Within(worldPosition.z, HalfExtent) &&
           Within(worldPosition.y, MaxHeight);
}

MapContentBoundsRules::Vector3 MapContentBoundsRules::FarthestBuildPosition(
    const MapDocument::MapObjectEntry& entry) {
    if (!IsUnset(entry.worldPosition)) {
        return entry.worldPosition;
    }
    // Without a catalog the cell's own size is not known for sure: the largest one bounds it.
    return MapEditorGrid::GridToWorld(entry.gridPosition, MapEditorGrid::FloorGridSize);
}

std::optional<std::string> MapContentBoundsRules::Check(const MapDocument::MapObjectEntry& entry) {
    if (!IsScaleAllowed(entry.scale)) {
        return "scale " + Show(entry.scale) + " is outside " + Show(MinScale) + " to " + Show(MaxScale);
    }
    const Vector3 farthest = FarthestBuildPosition(entry);
    if (!IsPositionInArea(farthest)) {
        return "position " + Show(farthest) + " is outside the map area (" + Show(HalfExtent) +
               " m from the centre, " + Show(MaxHeight) + " m up or down)";
    }
    return std::nullopt;
}

}  // namespace Hobnook::Gameplay::Maps
