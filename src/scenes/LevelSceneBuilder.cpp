/*
 * Assembles a level scene in a fixed order: camera, match host, one kitchen per usable peer, then
 * the registered extensions. The extensions live in one process-wide list, and Build hands each of
 * them the same context, which refers to the finished match. Names are unique in that list, as
 * adding under a known name replaces the entry.
 */
#include "scenes/LevelSceneBuilder.h"

#include <utility>

#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/levels/LevelSceneRules.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/netcode/NetworkManager.h"
#include "scenes/LevelMatchHost.h"
#include "scenes/LevelSceneCamera.h"

namespace Hobnook::Core {

namespace {

// A function-local static is built on first use, so registering does not depend on the order in
// which files initialise their statics.
std::vector<std::pair<std::string, LevelSceneBuilder::Extension>>& Extensions() {
    static std::vector<std::pair<std::string, LevelSceneBuilder::Extension>> extensions;
    return extensions;
}

}  // namespace

void LevelSceneBuilder::AddExtension(const std::string& name, Extension extension) {
    for (auto& entry : Extensions()) {
        if (entry.first == name) {
            // The entry keeps its place: after A, B and a new A, the run order is still A, B.
            entry.second = std::move(extension);
            return;
        }
    }
    Extensions().emplace_back(name, std::move(extension));
}

void LevelSceneBuilder::RemoveExtension(const std::string& name) {
    std::erase_if(Extensions(), [&name](const auto& entry) { return entry.first == name; });
}

void LevelSceneBuilder::ClearExtensions() {
    Extensions().clear();
}

std::string LevelSceneBuilder::SceneNameOf(const Gameplay::Kitchen::LevelDefinition& level) {
    if (!level.builtScenePath.empty()) {
        const std::string fromPath = LevelSceneRules::SceneNameFromPath(level.builtScenePath);
        // A path that yields no name falls through to the level id, as an empty path does.
        if (!fromPath.empty()) {
            return fromPath;
        }
    }
    return LevelSceneRules::ResolveSceneNameForLevelId(level.levelId, nullptr);
}

LevelMatchHost* LevelSceneBuilder::Build(Platform::Engine::Scene& scene, Gameplay::Match::KitchenData& kitchen,
                                         const Gameplay::Kitchen::LevelDefinition& level,
                                         const std::vector<LevelScenePeer>& peers) {
    // The match's follow camera goes onto the scene's camera.
    LevelSceneCamera::Create();
    Platform::Engine::GameObject* root = Platform::Engine::GameObject::Create(MatchObjectName);
    LevelMatchHost* match = root->AddComponent<LevelMatchHost>();
    bool floorBuilt = false;
    for (const LevelScenePeer& peer : peers) {
        // The skip comes before floorBuilt is touched, so the floor goes to the first usable peer:
        // for null, A, B that is A.
        if (peer.network == nullptr) {
            continue;
        }
        Gameplay::Match::LevelKitchenOptions options;
        // One physics world in this process: one floor.
        options.withFloor = !floorBuilt;
        options.withVisuals = true;
        floorBuilt = true;
        match->Add(*peer.network, peer.orchestrator,
                   Gameplay::Match::MatchAssembly::BuildLevelKitchen(*peer.network, kitchen, level, options));
    }
    // Only a warning: the extensions still run and the empty host is returned.
    if (match->Peers().empty()) {
        Platform::Engine::Log::Warning("[LevelScene] " + scene.Name() + ": no network peer to build the match on");
    }
    // A local made of references, so an extension must not keep a pointer to the context past its
    // call.
    const LevelSceneContext context{scene, level, *match};
    // A copy, so an extension that adds or removes entries cannot upset this loop; its change
    // counts from the next Build.
    const auto extensions = Extensions();
    for (const auto& [name, extension] : extensions) {
        // The catch sits inside the loop, so after one standard exception the remaining extensions
        // still get their turn.
        try {
            extension(context);
        } catch (const std::exception& error) {
            Platform::Engine::Log::Error("[LevelScene] extension " + name + " failed in " + scene.Name() + ": " +
                                         error.what());
        }
    }
    return match;
}

}  // namespace Hobnook::Core
