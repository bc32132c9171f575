#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/scenes/LevelSceneBuilder.h"

namespace Platform::Engine {
class Runtime;
}
namespace Hobnook::Gameplay::Kitchen {
struct LevelDefinition;
}

namespace Hobnook::Core {

// The scenes the app flow loads, registered with the runtime in one call:
// a scene per catalog level (co-op, versus and the tutorial when the catalog
// has one), "MainMenu" and "Lobby" with their bootstraps, and an empty
// "Results". It also stops the match networking when a non-gameplay scene
// becomes active after a gameplay one, so the next match starts clean.
class ShellScenes {
public:
    static constexpr const char* MainMenuScene = "MainMenu";
    static constexpr const char* LobbyScene = "Lobby";
    static constexpr const char* ResultsScene = "Results";

    // The kitchen data is held weakly: a level scene loaded after it went
    // logs an error and stays empty. Returns the scene names registered, in order.
    static std::vector<std::string> RegisterAll(Platform::Engine::Runtime& runtime,
                                                std::shared_ptr<Gameplay::Match::KitchenData> kitchen,
                                                LevelSceneBuilder::PeerSource peers);
    // One level scene under a name ("LevelTutorial", "KitchenGym" register this way too).
    static void RegisterLevelScene(Platform::Engine::Runtime& runtime, const std::string& sceneName,
                                   std::weak_ptr<Gameplay::Match::KitchenData> kitchen,
                                   std::shared_ptr<const Gameplay::Kitchen::LevelDefinition> level,
                                   LevelSceneBuilder::PeerSource peers);
    // Drops the networking stop (the scenes stay registered with the runtime).
    static void Unregister(Platform::Engine::Runtime& runtime);
};

}  // namespace Hobnook::Core
