#pragma once

#include <memory>

#include "platform/engine/Component.h"

namespace Hobnook::Gameplay::Kitchen {
struct LevelConfig;
}

namespace Hobnook::Gameplay::MapEditor {

// Keeps the custom map's level config reachable in the gym scene, for code
// that looks for the level through the scene rather than the services.
class LevelConfigHolder : public Platform::Engine::Component {
public:
    static constexpr const char* HostObjectName = "[UgcLevelConfig]";

    std::shared_ptr<Kitchen::LevelConfig> Config;
};

}  // namespace Hobnook::Gameplay::MapEditor
