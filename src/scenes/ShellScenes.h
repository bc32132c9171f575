#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "scenes/LevelSceneBuilder.h"

namespace Platform::Engine {
class Runtime;
}
namespace Hobnook::Gameplay::Kitchen {
struct LevelDefinition;
}

namespace Hobnook::Core {

// The scenes the app flow loads, registered with the runtime in one call:
// a scene per catalog level (co-op and versus, and "LevelTutorial" with the
// tutorial's task when the catalog has a tutorial level), "KitchenGym" where user maps are played,
// and "MainMenu", "Lobby" and "Results" with their
// bootstraps. It also stops the match networking when a non-gameplay scene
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
    static constexpr const char* TutorialScene = "LevelTutorial";

    // One level scene under a name ("KitchenGym" registers this way too); the
    // scene's own setup, when given, runs after the kitchen and the extensions.
    static void RegisterLevelScene(Platform::Engine::Runtime& runtime, const std::string& sceneName,
                                   std::weak_ptr<Gameplay::Match::KitchenData> kitchen,
                                   std::shared_ptr<const Gameplay::Kitchen::LevelDefinition> level,
                                   LevelSceneBuilder::PeerSource peers,
                                   LevelSceneBuilder::Extension sceneSetup = nullptr);
    // Drops the networking stop (the scenes stay registered with the runtime).
    static void Unregister(Platform::Engine::Runtime& runtime);
};

}  // namespace Hobnook::Core
