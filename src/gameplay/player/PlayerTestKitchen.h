/*
 * Assembles the peers and steps them together. The constructor prepares the shared data and
 * physics layers, then hands BuildPeer to the network harness, which uses it to give each peer its
 * templates, managers and counters. Per-peer objects are kept in maps keyed by network manager,
 * and accessors look them up by client index, with -1 for the host. A test spawns players, writes
 * to their scripted input and calls Frames, which advances the clock, runs the game frame and then
 * steps the network.
 */
#pragma once

// A kitchen played by player characters, for the player tests: a host and
// clients in one process, each peer with its own object manager, counters
// (with solid boxes the players bump into and probe), player template and
// registry of its own characters, optionally a match object with orders, a
// round and scores, and a floor. Characters are driven by scripted input.
// Frames and network steps advance only when a test steps them.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/DataParseResult.h"
#include "gameplay/kitchen/IDeliveryOrderBoard.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectCatalog.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsWorldKitchenPhysics.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/IPlayerInput.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/netcode/NetworkTransform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

namespace Hobnook::Gameplay::Player::Testing {

namespace Match = Hobnook::Gameplay::Match;

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;

// Input a test scripts: a held move axis and one-shot presses that fire on
// the next tick.
class ScriptedPlayerInput : public IPlayerInput {
public:
    // Tests write these public fields; the game reads the private copies, which change only in
    // Tick. A value set between ticks therefore stays unseen until the next one.
    Vector2 move;
    bool interact = false, chop = false, dash = false, throwItem = false, swap = false;
    int ticks = 0;

    Vector2 MoveAxis() const override { return _move; }
    bool InteractPressed() const override { return _interact; }
    bool ChopPressed() const override { return _chop; }
    bool DashPressed() const override { return _dash; }
    bool ThrowPressed() const override { return _throw; }
    bool SwapPressed() const override { return _swap; }
    void Tick() override {
        ++ticks;
        _move = move;
        // The exchange reads and clears the request in one go, so a press lasts for exactly one
        // tick and must be set again to repeat. The move axis above is copied without clearing and
        // stays held.
        _interact = std::exchange(interact, false);
        _chop = std::exchange(chop, false);
        _dash = std::exchange(dash, false);
        _throw = std::exchange(throwItem, false);
        _swap = std::exchange(swap, false);
    }

private:
    Vector2 _move;
    bool _interact = false, _chop = false, _dash = false, _throw = false, _swap = false;
};

using CounterFactory = std::function<Kitchen::CounterBase*(Platform::Engine::GameObject& object)>;

// A recipe for a counter, not the counter itself: every peer runs the factory on an object of its
// own.
struct CounterSpec {
    Vector3 position;
    CounterFactory make;
    // The solid box around the counter's position.
    Vector3 size{1.0f, 1.0f, 1.0f};
};

// Gives a factory that adds a T to the object and then configures it. The configure function is
// captured by value, because the factory runs later, once per peer; an empty one is skipped. T
// must derive from CounterBase.
template <typename T>
CounterFactory Make(std::function<void(T&)> configure = {}) {
    return [configure](Platform::Engine::GameObject& object) -> Kitchen::CounterBase* {
        T* counter = object.AddComponent<T>();
        if (configure) {
            configure(*counter);
        }
        return counter;
    };
}

// The clients are counted besides the host, so the default makes two peers. The recipes must be
// JSON that RecipeBook accepts, as the constructor takes the parsed book straight out of the
// result.
struct PlayerKitchenOptions {
    int clients = 1;
    // When false, no orders, round or score are stored, and their accessors throw
    // std::out_of_range from map::at.
    bool withMatch = false;
    // The skin synchronisation and the model's skin applier on each player.
    bool withAppearance = false;
    std::string recipesJson = R"({"recipes": []})";
    std::vector<CounterSpec> counters;
};

class PlayerTestKitchen {
public:
    static constexpr const char* ItemTemplate = "KitchenObject";
    static constexpr const char* PlayerTemplate = Match::MatchAssembly::PlayerTemplate;
    static constexpr std::uint32_t ManagerSceneId = 1;
    static constexpr std::uint32_t MatchSceneId = 2;
    static constexpr int CounterLayer = 8;
    static constexpr int PlayerLayer = Match::MatchAssembly::PlayerLayer;
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // Declared before the references below, which are bound to its members; tests and the assembly
    // code thus work on the same tuning, catalog and book.
    Match::KitchenData data;
    Kitchen::BalanceConfig& tuning = data.tuning;
    Kitchen::KitchenObjectCatalog& catalog = data.catalog;
    std::shared_ptr<Kitchen::RecipeBook>& book = data.book;
    // One level object is handed to every peer's match, and a test can adjust it after
    // construction.
    std::shared_ptr<Kitchen::LevelConfig> level = std::make_shared<Kitchen::LevelConfig>();
    Platform::Physics::PhysicsWorld world;

    // The book and the layers are set up before the harness receives BuildPeer, since that reads
    // the data. Both callbacks capture this, so the kitchen has to stay at one address.
    explicit PlayerTestKitchen(PlayerKitchenOptions options) : _options(std::move(options)) {
        Kitchen::DataParseResult<Kitchen::RecipeBook> parsed = Kitchen::RecipeBook::FromJson(_options.recipesJson);
        book = std::make_shared<Kitchen::RecipeBook>(std::move(*parsed.value));
        Kitchen::PhysicsLayerNames::Register(world.Layers());
        // Players pass through one another, so two cooks cannot block each other's way.
        world.Layers().IgnoreLayerCollision(PlayerLayer, PlayerLayer);
        _harness = std::make_unique<Platform::Netcode::NetTestHarness>(
            _options.clients, [this](Platform::Netcode::NetworkManager& network) { BuildPeer(network); });
        // The world steps after each fixed step's FixedUpdate calls, before the kitchen reads its items back.
        _harness->Runtime().AddFrameHook(Platform::Engine::FramePhase::PhysicsStep, "physics",
                                         [this] { world.Simulate(_harness->Runtime().FixedDeltaTime()); });
        // The box is 1 high and centred at y = -0.5, which puts the walking surface at y = 0.
        Platform::Engine::GameObject* floor = Platform::Engine::GameObject::Create("Floor");
        floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        floor->AddComponent<Platform::Physics::BoxCollider>()->SetSize(Vector3(200.0f, 1.0f, 200.0f));
        floor->AddComponent<Kitchen::PhysicsWorldKitchenPhysics>();
        _harness->Step(4);
    }

    // The harness goes first, while the world and the registries its players point to still exist;
    // by member order alone the registries would be destroyed before it. The two installed
    // services are then cleared, so that no later test finds one left over from this kitchen.
    ~PlayerTestKitchen() {
        _harness.reset();
        Kitchen::IKitchenPhysics::Install(nullptr);
        Kitchen::IDeliveryOrderBoard::Install(nullptr);
    }

    Platform::Netcode::NetTestHarness& Harness() { return *_harness; }
    Platform::Netcode::NetworkManager& Host() { return _harness->Host(); }
    Platform::Netcode::NetworkManager& Client(int index) { return _harness->Client(index); }
    // -1 is the host's own peer.
    Platform::Netcode::NetworkManager& Peer(int client) { return client < 0 ? Host() : Client(client); }
    LocalCharacterControl& RegistryOf(int client) { return *_registries.at(&Peer(client)); }
    Kitchen::KitchenObjectManager& ServerManager() { return *_managers.at(&Host()); }

    // The index follows the order of the options' counters, and T must match the type made there,
    // because the cast result is dereferenced directly.
    template <typename T = Kitchen::CounterBase>
    T& ServerCounter(int index) {
        return *dynamic_cast<T*>(_counters.at(&Host()).at(static_cast<std::size_t>(index)));
    }
    Kitchen::OrderService& ServerOrders() { return *_orders.at(&Host()); }
    Kitchen::RoundController& ServerRound() { return *_rounds.at(&Host()); }
    Kitchen::ScoreService& ServerScore() { return *_scores.at(&Host()); }
    Kitchen::RoundController& RoundOn(int client) { return *_rounds.at(&Peer(client)); }
    Kitchen::ScoreService& ScoreOn(int client) { return *_scores.at(&Peer(client)); }

    struct Spawned {
        PlayerController* server = nullptr;  // the server's copy
        PlayerController* owner = nullptr;   // the owning peer's copy
        ScriptedPlayerInput* input = nullptr;
    };

    // A player owned by a client (-1: the host's own client), driven by
    // scripted input on its owner.
    Spawned SpawnPlayer(const Vector3& position, int client = -1) {
        Platform::Netcode::NetworkObject* made =
            Host().InstantiatePooled(PlayerTemplate, position, Platform::Engine::Quaternion::Identity());
        const int clientId = Peer(client).LocalClientId();
        // Spawning with the client's connection makes that client the owner. The Sync after it
        // lets the owner's peer receive its copy before OnPeer looks for it.
        Host().Spawn(made, Host().FindConnection(clientId));
        Sync();
        Spawned spawned;
        spawned.server = made->GetComponent<PlayerController>();
        // For the host's own player both pointers name the same object, since the host is server
        // and owner at once.
        spawned.owner = client < 0 ? spawned.server : OnPeer(client, spawned.server);
        auto input = std::make_unique<ScriptedPlayerInput>();
        spawned.input = input.get();
        if (spawned.owner != nullptr) {
            spawned.owner->UseInput(std::move(input));
        }
        return spawned;
    }

    // The peer's copy of a server object (-1: the host's).
    template <typename T>
    T* OnPeer(int client, const T* serverSide) {
        if (serverSide == nullptr) {
            return nullptr;
        }
        if (client < 0) {
            return const_cast<T*>(serverSide);
        }
        // Copies on different peers are matched by network object id. The result is null when the
        // client has no such object or it lacks the component.
        Platform::Netcode::NetworkObject* found = Client(client).FindClientObject(serverSide->ObjectId());
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    // One frame is 1/60 s, so Frames(45) plays 0.75 s. The clock moves first, so that the frame
    // sees the new time, and the network step then carries what the frame changed.
    void Frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            _harness->FrameClock().Advance(FrameSeconds);
            _harness->Runtime().RunFrame();
            _harness->Step();
        }
    }
    // Runs frames until the condition holds; false when it did not within the limit.
    bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
        // The condition is tested before each frame, so one that already holds costs no frames.
        // The check after the loop counts the effect of the last frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) {
                return true;
            }
            Frames();
        }
        return done();
    }
    // Steps only the network: messages travel, but this call neither advances the frame clock nor
    // runs a game frame.
    void Sync() { _harness->Step(2); }

private:
    // Templates, object manager, match object and counters come from the
    // game's own assembly, so the player tests play the game's objects.
    void BuildPeer(Platform::Netcode::NetworkManager& network) {
        // The registry is made first because the player template is given a pointer to it. The map
        // holds it through a unique_ptr, so its address stays the same as peers are added.
        auto registry = std::make_unique<LocalCharacterControl>();
        LocalCharacterControl* peerRegistry = registry.get();
        _registries[&network] = std::move(registry);
        Match::MatchAssembly::RegisterItemTemplate(network, data);
        Match::PlayerTemplateOptions players;
        players.localControl = peerRegistry;
        players.withAppearance = _options.withAppearance;
        Match::MatchAssembly::RegisterPlayerTemplate(network, data, players);
        _managers[&network] = Match::MatchAssembly::BuildObjectManager(network, data, ManagerSceneId);
        if (_options.withMatch) {
            BuildMatch(network);
        }
        // Filled in the order of the options on every peer, so an index means the same counter
        // everywhere.
        std::vector<Kitchen::CounterBase*>& built = _counters[&network];
        for (std::size_t i = 0; i < _options.counters.size(); ++i) {
            const CounterSpec& spec = _options.counters[i];
            Match::CounterBuild build;
            build.name = "Counter" + std::to_string(i);
            build.position = spec.position;
            build.size = spec.size;
            build.make = spec.make;
            // Counter i gets scene id 10 + i, the same on each peer and clear of the ids 1 and 2
            // used by the object manager and the match.
            built.push_back(
                Match::MatchAssembly::BuildCounter(network, data, build, static_cast<std::uint32_t>(10 + i)));
        }
    }

    void BuildMatch(Platform::Netcode::NetworkManager& network) {
        Match::MatchObjectOptions options;
        options.sceneId = MatchSceneId;
        options.levelAssetName = "level_test";
        // A constant roll in place of chance keeps the match repeatable from run to run.
        options.roll = [] { return 0.0f; };
        const Match::MatchObject made = Match::MatchAssembly::BuildMatchObject(network, data, level, options);
        _orders[&network] = made.orders;
        _rounds[&network] = made.round;
        _scores[&network] = made.score;
    }

    PlayerKitchenOptions _options;
    std::unique_ptr<Platform::Netcode::NetTestHarness> _harness;
    // The registries are the only per-peer objects owned here; the maps below hold plain pointers
    // to what the assembly built.
    std::map<Platform::Netcode::NetworkManager*, std::unique_ptr<LocalCharacterControl>> _registries;
    std::map<Platform::Netcode::NetworkManager*, Kitchen::KitchenObjectManager*> _managers;
    std::map<Platform::Netcode::NetworkManager*, std::vector<Kitchen::CounterBase*>> _counters;
    std::map<Platform::Netcode::NetworkManager*, Kitchen::OrderService*> _orders;
    std::map<Platform::Netcode::NetworkManager*, Kitchen::RoundController*> _rounds;
    std::map<Platform::Netcode::NetworkManager*, Kitchen::ScoreService*> _scores;
};

}  // namespace Hobnook::Gameplay::Player::Testing
