#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform::Engine {
class Scene;
}
namespace Platform::Netcode {
class NetworkManager;
}
namespace Hobnook::Gameplay::Kitchen {
struct LevelDefinition;
}
namespace Hobnook::Gameplay::Match {
struct KitchenData;
}
namespace Hobnook::Net::Session {
class SessionOrchestrator;
}

namespace Hobnook::Core {

class LevelMatchHost;

// One networking peer of this process a level scene is built on.
struct LevelScenePeer {
    Platform::Netcode::NetworkManager* network = nullptr;
    Net::Session::SessionOrchestrator* orchestrator = nullptr;
};

// What a level scene's extensions (the HUD, the tutorial) see once the
// kitchen stands.
struct LevelSceneContext {
    Platform::Engine::Scene& scene;
    const Gameplay::Kitchen::LevelDefinition& level;
    LevelMatchHost& match;
};

// Builds a level's scene from its data: on each peer the match assembly's
// kitchen (object manager, match object, counters with their visuals, spawn
// points, moving platforms; one floor), the match host that gives a running
// server its player spawner, then every installed extension.
class LevelSceneBuilder {
public:
    static constexpr const char* MatchObjectName = "LevelMatch";

    using PeerSource = std::function<std::vector<LevelScenePeer>()>;
    using Extension = std::function<void(const LevelSceneContext& context)>;

    // An extension by name; a later one under the same name replaces it.
    static void AddExtension(const std::string& name, Extension extension);
    static void RemoveExtension(const std::string& name);
    static void ClearExtensions();

    // The scene name a level is registered under: its built scene's file name,
    // else the one its id's form gives ("level_x" -> "Level_x", "pvp_x" -> "Pvp_x").
    static std::string SceneNameOf(const Gameplay::Kitchen::LevelDefinition& level);

    // Peers are built in the order given (the host's first when several
    // share this process).
    static LevelMatchHost* Build(Platform::Engine::Scene& scene, Gameplay::Match::KitchenData& kitchen,
                                 const Gameplay::Kitchen::LevelDefinition& level,
                                 const std::vector<LevelScenePeer>& peers);
};

}  // namespace Hobnook::Core
