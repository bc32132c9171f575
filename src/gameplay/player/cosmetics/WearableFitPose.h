#pragma once

#include <string>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Hobnook::Gameplay::Player {

class GeneratedCosmeticEquipment;

// A scope in which a model is measured and fitted: it stands at the world
// origin, unrotated, in the first frame of its skin's idle clip. Closing
// (also by an exception leaving the scope) puts back its parent, sibling
// place and every transform's local pose that was there when it opened;
// objects made inside the scope keep their own values.
class WearableFitPose {
public:
    // An empty skinId uses the equipment's SkinId.
    WearableFitPose(GeneratedCosmeticEquipment* equipment, const std::string& skinId);
    ~WearableFitPose();
    WearableFitPose(const WearableFitPose&) = delete;
    WearableFitPose& operator=(const WearableFitPose&) = delete;

    void Dispose();

private:
    struct Recorded {
        Platform::Engine::Handle<Platform::Engine::Transform> transform;
        Platform::Engine::Vector3 position;
        Platform::Engine::Quaternion rotation;
        Platform::Engine::Vector3 scale;
    };

    void RePoseSockets() const;

    Platform::Engine::Handle<GeneratedCosmeticEquipment> _equipment;
    Platform::Engine::Handle<Platform::Engine::Transform> _parent;
    int _siblingIndex = 0;
    std::vector<Recorded> _recorded;
    bool _open = false;
};

}  // namespace Hobnook::Gameplay::Player
