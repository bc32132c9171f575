#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/kitchen/LevelDefinition.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::MapEditor {

// The editor's small decisions about whole documents and picked objects:
// which layer a loaded entry lands on, which object a delete click takes,
// which rotation an export stores and what a load that lost objects tells
// the player. Plain inputs, plain results.
class MapEditorLoadRules {
public:
    using Vector3 = Platform::Engine::Vector3;
    using StationKind = Kitchen::LevelDefinition::StationKind;

    // The layer a loaded entry keeps: a spawn flag is a counter, floor and
    // decor kinds their own layers, any other kind the entry's own type.
    static std::int32_t LayerForLoadedEntry(std::int32_t sourceType, StationKind builtKind);

    // Decor is taken before counters, counters before the floor beneath them.
    static int DeletePriority(std::int32_t layer);

    // The builder's sibling roots beside the editor's objects parent.
    static bool IsLayerRootName(std::string_view name);

    // Upright objects store their live heading (0..360); tilted ones keep
    // their exact authored angles.
    static Vector3 PreferExportRotation(const Vector3& authoredDegrees, const Vector3& liveEulerDegrees);
    // An angle brought into -180..180.
    static float SignedAngle(float degrees);

    // How many objects of the document did not make it into the scene.
    static int DroppedCount(int documentObjects, int builtObjects);
    // What the player is told about them; empty for none.
    static std::string DroppedObjectsText(int dropped);
};

}  // namespace Hobnook::Gameplay::MapEditor
