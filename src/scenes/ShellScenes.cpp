/*
 * Registers the app's scenes with a runtime and stops match networking when play leaves the
 * gameplay scenes. RegisterAll walks the level catalog and passes each usable level to
 * RegisterLevelScene, whose callback builds the scene only when it is loaded, then adds the menu,
 * lobby and results scenes. It also subscribes to the runtime's active scene change, which leads
 * to StopNetworkingAfterMatch. The subscription ids live in one static map keyed by runtime,
 * shared by RegisterAll and Unregister. Peers are asked for at each load or scene change, not at
 * registration.
 */
#include "scenes/ShellScenes.h"

#include <map>

#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/tutorial/TutorialSceneSetup.h"
#include "net/session/SessionOrchestrator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ResourceStore.h"
#include "scenes/KitchenGymScene.h"
#include "scenes/LevelMatchHost.h"
#include "scenes/LobbySceneBootstrap.h"
#include "scenes/MainMenuSceneBootstrap.h"
#include "scenes/ResultsSceneBootstrap.h"
#include "shell/SceneRouter.h"

namespace Hobnook::Core {

namespace {

using Platform::Engine::Log;

// Keyed by the runtime's address, with the id needed to unsubscribe as the value. An entry does
// not keep its runtime alive, and Unregister reaches through the runtime, so it has to be called
// while the runtime still exists.
std::map<Platform::Engine::Runtime*, std::uint64_t>& StopSubscriptions() {
    static std::map<Platform::Engine::Runtime*, std::uint64_t> subscriptions;
    return subscriptions;
}

// After a match the persistent networking stops once the player is out of
// the gameplay scenes; the exit stops it itself, a finished match does not.
void StopNetworkingAfterMatch(const LevelSceneBuilder::PeerSource& peers, Platform::Engine::Scene* previous,
                              Platform::Engine::Scene& next) {
    // Three cases leave networking running: the first scene, which has no previous one; a change
    // that starts outside gameplay; and a change from one gameplay scene to another, where the
    // connection is still in use.
    if (previous == nullptr || !SceneRouter::IsGameplayScene(previous->Name()) ||
        SceneRouter::IsGameplayScene(next.Name())) {
        return;
    }
    std::vector<Net::Session::SessionOrchestrator*> orchestrators;
    // Calling an empty std::function throws, so a missing peer source is treated as an empty list.
    for (const LevelScenePeer& peer : peers ? peers() : std::vector<LevelScenePeer>{}) {
        if (peer.orchestrator != nullptr) {
            orchestrators.push_back(peer.orchestrator);
        }
    }
    // The shared instance is only a fallback. With two peers of which one has an orchestrator,
    // that one alone is stopped and the instance is not consulted.
    if (orchestrators.empty() && Net::Session::SessionOrchestrator::Instance() != nullptr) {
        orchestrators.push_back(Net::Session::SessionOrchestrator::Instance());
    }
    Log::Info("[ShellScenes] left gameplay scene " + previous->Name() + " for " + next.Name() +
              "; stopping the match networking");
    for (Net::Session::SessionOrchestrator* orchestrator : orchestrators) {
        orchestrator->StopAll();
    }
}

// The tutorial's task runs over the kitchen of the first peer (the host's).
void AddTutorialTask(const LevelSceneContext& context, const std::weak_ptr<Gameplay::Match::KitchenData>& kitchen) {
    // The locked pointer is held until the function returns, so the book stays alive during the
    // call below.
    const std::shared_ptr<Gameplay::Match::KitchenData> data = kitchen.lock();
    if (!data || context.match.Peers().empty()) {
        Log::Warning("[ShellScenes] the tutorial scene has no kitchen; its task is left out");
        return;
    }
    Gameplay::Tutorial::TutorialSceneSetup::AddTutorialTask(context.match.Peers().front().kitchen.counters,
                                                            data->book.get());
}

}  // namespace

void ShellScenes::RegisterLevelScene(Platform::Engine::Runtime& runtime, const std::string& sceneName,
                                     std::weak_ptr<Gameplay::Match::KitchenData> kitchen,
                                     std::shared_ptr<const Gameplay::Kitchen::LevelDefinition> level,
                                     LevelSceneBuilder::PeerSource peers,
                                     LevelSceneBuilder::Extension sceneSetup) {
    runtime.RegisterScene(sceneName, [sceneName, kitchen, level, peers, sceneSetup](Platform::Engine::Scene& scene) {
        // Locked at load time and held only for this callback, so a registered scene never extends
        // the kitchen data's life between loads.
        const std::shared_ptr<Gameplay::Match::KitchenData> data = kitchen.lock();
        if (!data) {
            Log::Error("[LevelScene] " + sceneName + ": the kitchen data is gone; the scene stays empty");
            return;
        }
        // The level is dereferenced without a check, so callers must register a non-null one; both
        // loops and branches in RegisterAll test it first.
        LevelMatchHost* match =
            LevelSceneBuilder::Build(scene, *data, *level, peers ? peers() : std::vector<LevelScenePeer>{});
        // Runs after Build because the context refers to the match host that Build returns. The
        // context holds references, so a setup must not keep it past the scene's own life.
        if (sceneSetup) {
            sceneSetup(LevelSceneContext{scene, *level, *match});
        }
    });
}

// Names come back as co-op levels, versus levels, tutorial, gym, then the three shell scenes. Two
// co-op levels, one versus level, a tutorial and a gym give eight names. Without a kitchen only
// the three shell scenes are registered, after an error is logged.
std::vector<std::string> ShellScenes::RegisterAll(Platform::Engine::Runtime& runtime,
                                                  std::shared_ptr<Gameplay::Match::KitchenData> kitchen,
                                                  LevelSceneBuilder::PeerSource peers) {
    std::vector<std::string> names;
    if (kitchen && kitchen->levels) {
        // A copy, so that appending the versus levels leaves the catalog's own co-op list
        // unchanged.
        std::vector<Gameplay::Kitchen::LevelCatalog::Definition> levels = kitchen->levels->coopLevels;
        levels.insert(levels.end(), kitchen->levels->pvpLevels.begin(), kitchen->levels->pvpLevels.end());
        for (const Gameplay::Kitchen::LevelCatalog::Definition& level : levels) {
            if (!level || level->levelId.empty()) {
                continue;
            }
            const std::string sceneName = LevelSceneBuilder::SceneNameOf(*level);
            RegisterLevelScene(runtime, sceneName, kitchen, level, peers);
            names.push_back(sceneName);
        }
        if (const Gameplay::Kitchen::LevelCatalog::Definition& tutorial = kitchen->levels->tutorialLevel) {
            // The closure is stored with the scene, so it captures a weak pointer; capturing the
            // shared one would keep the kitchen data alive as long as the scene is registered.
            std::weak_ptr<Gameplay::Match::KitchenData> data = kitchen;
            RegisterLevelScene(runtime, TutorialScene, kitchen, tutorial, peers,
                               [data](const LevelSceneContext& context) { AddTutorialTask(context, data); });
            names.push_back(TutorialScene);
        }
    } else {
        Log::Error("[ShellScenes] no level catalog; no level scene is registered");
    }
    // Tested apart from the catalog: a kitchen without one can still get the gym, provided its
    // level loads.
    if (kitchen) {
        if (std::shared_ptr<const Gameplay::Kitchen::LevelDefinition> gym =
                KitchenGymScene::LoadLevel(Platform::Engine::ResourceStore::Shared())) {
            RegisterLevelScene(runtime, KitchenGymScene::SceneName, kitchen, gym, peers, &KitchenGymScene::Setup);
            names.push_back(KitchenGymScene::SceneName);
        }
    }

    // The bootstrap object is created inside the callback, so each load of the scene gets a fresh
    // one. The lobby and results scenes work the same way.
    runtime.RegisterScene(MainMenuScene, [](Platform::Engine::Scene&) {
        Platform::Engine::GameObject::Create("MainMenuSceneBootstrap")->AddComponent<MainMenuSceneBootstrap>();
    });
    runtime.RegisterScene(LobbyScene, [](Platform::Engine::Scene&) {
        Platform::Engine::GameObject::Create("LobbySceneBootstrap")->AddComponent<LobbySceneBootstrap>();
    });
    runtime.RegisterScene(ResultsScene, [](Platform::Engine::Scene&) {
        Platform::Engine::GameObject::Create(ResultsSceneBootstrap::ObjectName)->AddComponent<ResultsSceneBootstrap>();
    });
    names.insert(names.end(), {MainMenuScene, LobbyScene, ResultsScene});

    // Has to come before the new subscription. Without it, a second RegisterAll on the same
    // runtime would overwrite the stored id, leaving the earlier handler subscribed with no way to
    // remove it, and both would stop the networking.
    Unregister(runtime);
    StopSubscriptions()[&runtime] = runtime.ActiveSceneChanged.Subscribe(
        [peers](Platform::Engine::Scene* previous, Platform::Engine::Scene& next) {
            StopNetworkingAfterMatch(peers, previous, next);
        });
    return names;
}

// Does nothing for a runtime without an entry, so it can be called repeatedly or before
// RegisterAll. The id is read before the erase, which invalidates the iterator.
void ShellScenes::Unregister(Platform::Engine::Runtime& runtime) {
    auto found = StopSubscriptions().find(&runtime);
    if (found != StopSubscriptions().end()) {
        runtime.ActiveSceneChanged.Unsubscribe(found->second);
        StopSubscriptions().erase(found);
    }
}

}  // namespace Hobnook::Core
