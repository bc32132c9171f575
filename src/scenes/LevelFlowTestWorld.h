/*
 * Builds a whole running game for each test and takes it apart again afterwards. SetUp works from
 * the bottom up, since each layer needs the one before: statics, kitchen data, physics, network,
 * orchestrator, scenes and last the router. Time moves only through Step, which StepUntil repeats
 * until a condition holds, so tests start something and then step until its effect shows. Helpers
 * such as Kitchen look up the current scene on each call, because a scene load replaces what they
 * return.
 */
#pragma once

// The app flow around a match in one process, for the end-to-end tests that
// play one: the engine on a manual clock, the packaged kitchen, physics, a
// loopback network with its session orchestrator, every shell and level scene
// registered, and the router loaded from "Boot". The HUD raises the match's
// end, which records the result and loads "Results" as the app root does.
// A fixture that needs more (a server, clients) sets it up around SetUp and
// TearDown.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/presentation/hud/HudController.h"
#include "net/session/PlayerSpawnService.h"
#include "net/session/SessionOrchestrator.h"
#include "net/session/intent/LobbySessionIntent.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/netcode/InMemoryNetwork.h"
#include "platform/netcode/InMemoryTransport.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/TransportMultiplexer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Shader.h"
#include "scenes/LevelMatchHost.h"
#include "scenes/LevelSceneBuilder.h"
#include "scenes/LiveMatchRosterSource.h"
#include "scenes/ShellScenes.h"
#include "shell/MatchExitService.h"
#include "shell/SceneRouter.h"
#include "shell/SceneTransitionOverlay.h"
#include "shell/match/MatchResult.h"

namespace Hobnook::Core::Testing {

class LevelFlowTestWorld : public ::testing::Test {
protected:
    // Thirty frames make one second of game time; the frame counts in the tests rely on this.
    static constexpr double FrameSeconds = 1.0 / 30.0;

    void SetUp() override {
        // Statics outlive a fixture, so they are cleared here as well as in TearDown, and a test
        // does not depend on how the one before it ended.
        SceneRouter::ResetStatics();
        LevelSession::ResetStatics();
        MatchResult::Clear();
        MatchResult::SetRosterSource(&LiveMatchRosterSource::Shared());
        MatchExitService::SetEnvironment(nullptr);
        MatchExitService::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Gameplay::HUD::HudController::ResetStatics();
        SceneTransitionOverlay::RegisterShader();
        // Tasks waiting on the scheduler continue only when a frame runs, so an async load or exit
        // needs steps to finish.
        pump = runtime.AddFrameHook(Platform::Engine::FramePhase::FrameStart, "main dispatcher",
                                    [this] { scheduler.RunFrame(); });

        Gameplay::Match::KitchenData::LoadResult loaded = Gameplay::Match::KitchenData::LoadPackaged();
        ASSERT_TRUE(loaded.data) << loaded.error;
        kitchen = loaded.data;

        physics = std::make_unique<Platform::Physics::PhysicsWorld>(runtime);
        Gameplay::Kitchen::PhysicsLayerNames::Register(physics->Layers());
        Gameplay::Kitchen::PhysicsWorldLayerTable layers(physics->Layers());
        Gameplay::Kitchen::PhysicsLayers::Setup(layers);
        // Cooks pass through each other.
        physics->Layers().IgnoreLayerCollision(Gameplay::Match::MatchAssembly::PlayerLayer,
                                               Gameplay::Match::MatchAssembly::PlayerLayer);

        Platform::Engine::GameObject* networkObject = Platform::Engine::GameObject::Create("[Network]");
        network = networkObject->AddComponent<Platform::Netcode::NetworkManager>();
        auto multiplexer = std::make_unique<Platform::Netcode::TransportMultiplexer>();
        multiplexer->AddTransport(std::make_unique<Platform::Netcode::InMemoryTransport>(loopback));
        network->SetTransport(std::move(multiplexer));
        network->SetFrameTicking(true);
        // Keeps the network object through scene loads, so the network pointer stays good for the
        // whole test.
        runtime.DontDestroyOnLoad(networkObject);
        Gameplay::Match::PlayerTemplateOptions players;
        players.localControl = &characters;
        Gameplay::Match::MatchAssembly::RegisterNetworkTemplates(*network, *kitchen, players);
        orchestrator = std::make_unique<Net::Session::SessionOrchestrator>(*network, nullptr);
        Net::Session::SessionOrchestrator::SetInstance(orchestrator.get());

        // The HUD issue's component, through the builder's hook: it raises the match's end.
        LevelSceneBuilder::AddExtension("hud", [](const LevelSceneContext&) {
            Platform::Engine::GameObject* hud = Platform::Engine::GameObject::Create("HUD");
            hud->AddComponent<Gameplay::HUD::HudController>()->buildPlaceholderUi = false;
        });
        // What the app root does at a real match end (its own handler has more rules first).
        matchOver = Gameplay::HUD::HudController::MatchOver().Subscribe(
            [](const Gameplay::Kitchen::MatchOverPayload& payload) {
                MatchResult::SetFromPayload(payload);
                // The router is looked up when the event fires; at this point it does not exist
                // yet, as "Boot" creates it below.
                SceneRouter::Instance()->LoadResults();
            });
        SceneRouter::SetExitHandler([](const std::string&) { return MatchExitService::RequestExitAsync(); });

        Net::Session::SessionOrchestrator* live = orchestrator.get();
        Platform::Netcode::NetworkManager* peerNetwork = network;
        // Describes a single peer, this process's network with its orchestrator. The pointers are
        // captured raw, so the scenes must be unregistered before the orchestrator goes, as
        // TearDown does. The names are kept in the order of registration, which a test checks.
        registered = ShellScenes::RegisterAll(runtime, kitchen, [live, peerNetwork] {
            return std::vector<LevelScenePeer>{{peerNetwork, live}};
        });
        runtime.RegisterScene("Boot", [this](Platform::Engine::Scene&) {
            Platform::Engine::GameObject* object = Platform::Engine::GameObject::Create("[SceneRouter]");
            router = object->AddComponent<SceneRouter>();
            runtime.DontDestroyOnLoad(object);
        });
        // The router is created by the scene's load, so the pointer is set only after it.
        runtime.LoadScene("Boot");
        Step();
        ASSERT_NE(router, nullptr);
    }

    void TearDown() override {
        // Comes first, so that a match end raised during the teardown no longer loads a scene.
        Gameplay::HUD::HudController::MatchOver().Unsubscribe(matchOver);
        LevelSceneBuilder::ClearExtensions();
        ShellScenes::Unregister(runtime);
        if (Platform::Engine::Scene* scene = runtime.ActiveScene()) {
            // A copy of the list, because destroying a root changes the scene's own.
            const std::vector<Platform::Engine::GameObject*> roots = scene->RootObjects();
            for (Platform::Engine::GameObject* root : roots) {
                Platform::Engine::Object::DestroyImmediate(root);
            }
        }
        // Sessions stop after the scene's objects are gone and while the instance is still set;
        // only then is it cleared and freed.
        orchestrator->StopAll();
        Net::Session::SessionOrchestrator::SetInstance(nullptr);
        orchestrator.reset();
        // The hook uses the scheduler, which is destroyed before the runtime, so it must not stay
        // registered.
        runtime.RemoveFrameHook(pump);
        SceneRouter::ResetStatics();
        MatchExitService::ResetStatics();
        MatchResult::SetRosterSource(nullptr);
        MatchResult::Clear();
        LevelSession::ResetStatics();
        Net::Session::LobbySessionIntent::Clear();
        Platform::Render::Shader::ResetRegistry();
    }

    // The clock moves first, so the frame sees the new time.
    void Step() {
        clock->Advance(FrameSeconds);
        runtime.RunFrame();
    }
    // Tests the condition before the first step, so one that already holds costs no frame. It is
    // asked again for the return value and must therefore have no side effects. The default limit
    // is 1200 frames, 40 seconds of game time and not of real time.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 30 * 40) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Step();
        }
        return done();
    }
    std::string ActiveScene() const { return runtime.ActiveScene() != nullptr ? runtime.ActiveScene()->Name() : ""; }
    // Null when no level is loaded. The kitchen belongs to the scene's match host, so fetch it
    // again after a load.
    const Gameplay::Match::LevelKitchen* Kitchen() const {
        const LevelMatchHost* host = runtime.FindFirstObjectOfType<LevelMatchHost>();
        return host != nullptr ? host->KitchenOn(*network) : nullptr;
    }
    // Gives 0 while the level is still being built, so it can be polled from the start. Both solo
    // cooks belong to the one local client.
    int PlayerCount() const {
        const Gameplay::Match::LevelKitchen* built = Kitchen();
        if (built == nullptr || built->spawner == nullptr) {
            return 0;
        }
        return static_cast<int>(built->spawner->PlayersOf(network->LocalClientId()).size());
    }
    // The spawner sits on the network object, which survives scene loads; one left behind by an
    // earlier match would make this 2.
    int SpawnersOnTheNetworkObject() const {
        return static_cast<int>(network->GetGameObject().GetComponents<Net::Session::PlayerSpawnService>().size());
    }

    // Starts a solo match of the first level and waits for its cooks.
    void StartSoloMatch() {
        // Intent and level are both set before the load, which reads the selection. Coop levels
        // count from 1, so index 1 is "Level_1_1_1".
        Net::Session::LobbySessionIntent::ApplyDirectSoloMatchStarted("Singleplay");
        LevelSession::SelectCoopIndex(1);
        // A second match may begin while the router is still finishing the load of "Results".
        ASSERT_TRUE(StepUntil([&] { return !router->IsLoading(); }));
        ASSERT_TRUE(router->TryLoadSelectedGame());
        ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Level_1_1_1"; })) << "at " << ActiveScene();
        ASSERT_TRUE(StepUntil([&] { return network->IsServerStarted() && network->IsClientConnected(); }))
            << "the scene's load starts the local host";
        ASSERT_TRUE(StepUntil([&] { return PlayerCount() == Net::Session::PlayerSpawnService::DefaultSoloCharacterCount; }))
            << "both solo cooks spawn";
    }

    // Declared before the runtime, which takes it in its initializer. Members are destroyed in
    // reverse, so the physics world and the orchestrator go before the runtime they work on.
    std::shared_ptr<Platform::Engine::ManualClock> clock = std::make_shared<Platform::Engine::ManualClock>();
    Platform::Engine::Runtime runtime{clock};
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    std::uint64_t pump = 0;
    std::uint64_t matchOver = 0;
    std::shared_ptr<Gameplay::Match::KitchenData> kitchen;
    std::unique_ptr<Platform::Physics::PhysicsWorld> physics;
    std::shared_ptr<Platform::Netcode::InMemoryNetwork> loopback = std::make_shared<Platform::Netcode::InMemoryNetwork>();
    Gameplay::Player::LocalCharacterControl characters;
    // Not owned: this component lives on its engine object, as does the router below.
    Platform::Netcode::NetworkManager* network = nullptr;
    std::unique_ptr<Net::Session::SessionOrchestrator> orchestrator;
    SceneRouter* router = nullptr;
    std::vector<std::string> registered;
};

}  // namespace Hobnook::Core::Testing
