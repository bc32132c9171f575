/*
 * Decides what happens to layers, delete clicks, exported rotations and lost objects when whole
 * maps are loaded or edited. Each function works from its arguments alone and keeps no state, so
 * they can be called in any order.
 */
#include "gameplay/maps/editor/MapEditorLoadRules.h"

#include <cmath>

#include "gameplay/maps/MapObjectLayer.h"
#include "gameplay/maps/builder/MapBuilder.h"

namespace Hobnook::Gameplay::MapEditor {

using Maps::LayerValue;
using Maps::MapObjectLayer;

std::int32_t MapEditorLoadRules::LayerForLoadedEntry(std::int32_t sourceType, StationKind builtKind) {
    switch (builtKind) {
        case StationKind::SpawnFlag:
            return LayerValue(MapObjectLayer::Counter);
        case StationKind::Floor:
            return LayerValue(MapObjectLayer::Floor);
        case StationKind::Decor:
            return LayerValue(MapObjectLayer::Decor);
        default:
            // The number passes through unchecked, so a layer value unknown here is kept.
            return sourceType;
    }
}

// The lowest number is taken first. Any layer other than decor and floor, unknown ones included,
// shares the middle rank.
int MapEditorLoadRules::DeletePriority(std::int32_t layer) {
    if (layer == LayerValue(MapObjectLayer::Decor)) {
        return 1;
    }
    if (layer == LayerValue(MapObjectLayer::Floor)) {
        return 3;
    }
    return 2;
}

bool MapEditorLoadRules::IsLayerRootName(std::string_view name) {
    return name == Maps::MapBuilder::DefaultFloorsRootName || name == Maps::MapBuilder::DefaultSpawnRootName ||
           name == Maps::MapBuilder::DefaultDecorRootName;
}

float MapEditorLoadRules::SignedAngle(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, then 270, and finally -90. Both 180 and
    // -180 come out as 180.
    float angle = std::fmod(degrees, 360.0f);
    if (angle < 0.0f) {
        angle += 360.0f;
    }
    return angle > 180.0f ? angle - 360.0f : angle;
}

MapEditorLoadRules::Vector3 MapEditorLoadRules::PreferExportRotation(const Vector3& authoredDegrees,
                                                                    const Vector3& liveEulerDegrees) {
    constexpr float UprightTolerance = 0.05f;
    // Angles are compared after wrapping, so an authored tilt of 360 counts as upright.
    const bool upright = std::fabs(SignedAngle(authoredDegrees.x)) <= UprightTolerance &&
                         std::fabs(SignedAngle(authoredDegrees.z)) <= UprightTolerance;
    return upright ? Vector3(0.0f, liveEulerDegrees.y, 0.0f) : authoredDegrees;
}

int MapEditorLoadRules::DroppedCount(int documentObjects, int builtObjects) {
    // More objects built than listed counts as no loss, never as a negative number.
    return documentObjects > builtObjects ? documentObjects - builtObjects : 0;
}

std::string MapEditorLoadRules::DroppedObjectsText(int dropped) {
    if (dropped <= 0) {
        return {};
    }
    return dropped == 1 ? "1 object could not be loaded and will not be saved"
                        : std::to_string(dropped) + " objects could not be loaded and will not be saved";
}

}  // namespace Hobnook::Gameplay::MapEditor
