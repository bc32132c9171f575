#pragma once

namespace Hobnook::Core {

// Gives the session orchestrator the loader its room flow calls when a room
// match must load its level: the level number's scene through the router,
// or an error naming both when the build lacks the scene.
class MatchSceneLoaderWiring {
public:
    // Sets the orchestrator's level loader (when there is an orchestrator).
    static void Wire();
    // The loader itself.
    static void LoadLevel(int levelNumber);
};

}  // namespace Hobnook::Core
