#pragma once

#include <memory>

namespace Platform::Engine {
class ResourceStore;
}
namespace Hobnook::Gameplay::Kitchen {
struct LevelDefinition;
}

namespace Hobnook::Core {

struct LevelSceneContext;

// "KitchenGym", the scene user maps are played in: a stock kitchen (a few
// counters under "Counters", the shell floor "Floor") whose layout the map
// replaces, with the bootstrap that applies the pending map. Its level is a
// file of its own, outside the campaign catalog.
class KitchenGymScene {
public:
    static constexpr const char* SceneName = "KitchenGym";
    static constexpr const char* LevelResource = "Levels/kitchen_gym";
    static constexpr const char* BootstrapObjectName = "MapTestPlayBootstrap";

    // The gym's level; none (logged) when the file is missing or refused.
    static std::shared_ptr<const Gameplay::Kitchen::LevelDefinition> LoadLevel(Platform::Engine::ResourceStore& store);

    // Runs once the kitchen stands: the stock counters go under "Counters",
    // where the map's build replaces them, and the bootstrap is added.
    static void Setup(const LevelSceneContext& context);
};

}  // namespace Hobnook::Core
