#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Counters {

class ISinkCounterView;

// Shows as many of the sink's dirty and clean plate models as its plate
// counts say, touching the scene only when a count changes.
class SinkPlateStack : public Platform::Engine::Component {
public:
    static constexpr const char* DirtyAnchorName = "DirtyPlates";
    static constexpr const char* CleanAnchorName = "CleanPlates";
    static constexpr int SlotCount = 4;

    // "PlateDirty1".."PlateDirty4", "PlateClean1".."PlateClean4".
    static std::string SlotName(bool dirty, int index);
    // Activates the anchor's children below count and deactivates the rest.
    static void ApplyCount(Platform::Engine::Transform* anchor, int count);

    void Start() override;
    void LateUpdate() override;

private:
    ISinkCounterView* _sink = nullptr;
    Platform::Engine::Handle<Platform::Engine::Transform> _dirtyAnchor;
    Platform::Engine::Handle<Platform::Engine::Transform> _cleanAnchor;
    int _shownDirty = -1;
    int _shownClean = -1;
};

}  // namespace Hobnook::Gameplay::Counters
