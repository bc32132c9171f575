/*
 * Gives the orchestrator a callback that turns a level number into a scene load. Wire installs it
 * through the current environment, and LoadLevel looks that environment up again at each call.
 */
#include "scenes/MatchSceneLoaderWiring.h"

#include <functional>
#include <string>

#include "platform/engine/Log.h"
#include "scenes/LiveSceneBootstrapEnvironment.h"

namespace Hobnook::Core {

namespace {

// Made once and handed out by every Wire.
const std::function<void(int)>& CachedLoader() {
    static const std::function<void(int)> loader = [](int levelNumber) {
        MatchSceneLoaderWiring::LoadLevel(levelNumber);
    };
    return loader;
}

}  // namespace

void MatchSceneLoaderWiring::Wire() {
    ISceneBootstrapEnvironment& environment = LiveSceneBootstrapEnvironment::Current();
    // With no orchestrator nothing is kept for later, so Wire must run again once there is one.
    if (environment.HasOrchestrator()) {
        environment.SetLevelSceneLoader(CachedLoader());
    }
}

void MatchSceneLoaderWiring::LoadLevel(int levelNumber) {
    ISceneBootstrapEnvironment& environment = LiveSceneBootstrapEnvironment::Current();
    const std::string scene = environment.SceneNameForLevel(levelNumber);
    // An unknown scene is logged and dropped before the router is asked.
    if (!environment.IsBuildScene(scene)) {
        Platform::Engine::Log::Error("[MatchSceneLoaderWiring] level " + std::to_string(levelNumber) + " scene '" +
                                     scene + "' is not in this build");
        return;
    }
    if (environment.HasRouter()) {
        (void)environment.TryLoad(scene);
    }
}

}  // namespace Hobnook::Core
