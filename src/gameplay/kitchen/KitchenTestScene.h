/*
 * Builds a multi-peer kitchen in one constructor call and lets a test drive it by hand. The
 * harness calls back into BuildPeer, which registers the templates, makes the peer's object
 * manager and turns the CounterSpec list into counters, all stored under that peer's
 * NetworkManager. A test then spawns players on the host, advances with Frames, Seconds or Sync,
 * and compares the server's objects with a client's copies. The peers share one KitchenData and
 * one RecordingFeelHooks, which collects effects as plain strings to count.
 */
#pragma once

// A small kitchen for the kitchen's tests: a host and clients in one
// process, each peer with its own object manager and its own copy of the
// counters, the item and player templates, a recording of every effect the
// peers ask for, and a floor, all on the engine's physics world. Frames and network steps advance only
// when a test steps them.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectCatalog.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/KitchenPlayer.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldKitchenPhysics.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Hobnook::Gameplay::Kitchen::Testing {

namespace Match = Hobnook::Gameplay::Match;

using Platform::Engine::Vector3;

// What the effects layer was asked for, on any peer.
class RecordingFeelHooks : public KitchenFeelHooks {
public:
    std::vector<std::string> calls;

    // Matches from the start of an entry, as rfind with position 0 can only find the prefix at
    // index 0. "squash" counts pickups and places together, "cue 1" also counts "cue 12", and an
    // empty prefix counts the whole list.
    int Count(const std::string& prefix) const {
        int count = 0;
        for (const std::string& call : calls) {
            count += call.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    void PlayDestroyShrink(Transform& visual, float duration) override {
        (void)visual;
        // to_string writes a float with six decimals, so a duration of 0.25 is recorded as shrink
        // 0.250000.
        calls.push_back("shrink " + std::to_string(duration));
    }
    void PlayCue(KitchenCue cue) override { calls.push_back("cue " + std::to_string(static_cast<int>(cue))); }
    void PlayCueAt(KitchenCue cue, const Vector3& position) override {
        (void)position;
        calls.push_back("cue " + std::to_string(static_cast<int>(cue)));
    }
    void SquashPickupBody(int playerObjectId) override { calls.push_back("squash pickup " + std::to_string(playerObjectId)); }
    void SquashPlaceBody(int playerObjectId) override { calls.push_back("squash place " + std::to_string(playerObjectId)); }
    void SpawnBurst(int count, const Vector3& position, float lifetime, float speed) override {
        (void)position;
        (void)lifetime;
        (void)speed;
        calls.push_back("burst " + std::to_string(count));
    }
    void PlayChopPlayerAnim(int playerObjectId, Transform& surface, Transform* ingredient, bool finalSwing) override {
        (void)playerObjectId;
        (void)surface;
        (void)ingredient;
        calls.push_back(std::string("swing ") + (finalSwing ? "final" : "more"));
    }
    void StopChopPlayerAnim(int playerObjectId) override {
        (void)playerObjectId;
        calls.push_back("stop swing");
    }
    void PlayChopImpact(Transform* ingredient, bool completed, int chopper) override {
        (void)ingredient;
        (void)chopper;
        calls.push_back(std::string("chop ") + (completed ? "done" : "more"));
    }
    void PlayPlaceImpact(Transform& visual) override {
        (void)visual;
        calls.push_back("place impact");
    }
    bool StartLoop(KitchenLoopCue cue) override {
        ++loops[static_cast<int>(cue)];
        return true;
    }
    void StopLoop(KitchenLoopCue cue) override { --loops[static_cast<int>(cue)]; }
    void SetWashPlayerAnim(int playerObjectId, bool active) override {
        calls.push_back("wash anim " + std::to_string(playerObjectId) + (active ? " on" : " off"));
    }
    void PlayDeliveryReject(const Vector3& position) override {
        (void)position;
        calls.push_back("reject");
    }

    void PlayPlateFoodHop(Transform& food, float height, float halfDuration) override {
        (void)food;
        (void)halfDuration;
        calls.push_back("plate hop " + std::to_string(height));
    }
    void PlayPlateScaleIn(Transform& plate, float duration) override {
        (void)plate;
        calls.push_back("plate scale " + std::to_string(duration));
    }
    bool ReduceMotion() const override { return reduceMotion; }
    // Nothing is animated and onComplete is not run here: the callback is parked in insertDone,
    // which the test calls when it wants the insert to finish. A second insert before that
    // replaces the parked callback, while inserts keeps both motions.
    bool PlayAssemblyInsert(const AssemblyInsertMotion& motion, std::function<void()> onComplete) override {
        inserts.push_back(motion);
        insertDone = std::move(onComplete);
        return true;
    }

    // A balance for each cue: StartLoop adds one and StopLoop takes one off, so 0 means as many
    // stops as starts, and a stop without a start gives -1. Loops leave no entry in calls.
    std::map<int, int> loops;
    bool reduceMotion = false;
    std::vector<AssemblyInsertMotion> inserts;
    std::function<void()> insertDone;
};

// Builds each counter of a peer's scene; index is its place in the list.
using CounterFactory = std::function<CounterBase*(Platform::Engine::GameObject& object, int index)>;

struct CounterSpec {
    Vector3 position;
    int containerId = -1;
    // Has to be set, for example with Make; an empty function throws when it is invoked.
    CounterFactory make;
    bool withoutConfig = false;
    // The solid box around the counter's position.
    Vector3 size{1.0f, 1.0f, 1.0f};
};

// Wraps adding a T and then applying configure into a CounterFactory that ignores the index. The
// same factory serves each peer, so anything configure captures by reference is shared between
// them.
template <typename T>
CounterFactory Make(std::function<void(T&)> configure = {}) {
    return [configure](Platform::Engine::GameObject& object, int) -> CounterBase* {
        T* counter = object.AddComponent<T>();
        if (configure) {
            configure(*counter);
        }
        return counter;
    };
}

class KitchenTestScene {
public:
    static constexpr const char* ItemTemplate = "KitchenObject";
    static constexpr const char* PlayerTemplate = "KitchenPlayer";
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    // What every peer's kitchen reads, shared as the game shares it.
    Match::KitchenData data;
    // The config pointers of the players on all peers lead to this one object, so a test tunes
    // them together.
    BalanceConfig& tuning = data.tuning;
    // Item looks; empty unless a test adds rows before the items spawn.
    KitchenObjectCatalog& catalog = data.catalog;
    std::shared_ptr<RecipeBook>& book = data.book;
    RecordingFeelHooks feel;

    // The order matters. The recipe book and the hooks are in place before the harness, because
    // building it leads to BuildPeer, which hands data to the game's assembly. The world needs the
    // harness's Runtime, and the floor comes after both.
    KitchenTestScene(int clientCount, std::vector<CounterSpec> counters, RecipeBook recipes)
        : _counters(std::move(counters)) {
        book = std::make_shared<RecipeBook>(std::move(recipes));
        KitchenFeelHooks::Install(&feel);
        _harness = std::make_unique<Platform::Netcode::NetTestHarness>(
            clientCount, [this](Platform::Netcode::NetworkManager& network) { BuildPeer(network); });
        world = std::make_unique<Platform::Physics::PhysicsWorld>(_harness->Runtime());
        PhysicsLayerNames::Register(world->Layers());
        Platform::Engine::GameObject* floor = Platform::Engine::GameObject::Create("Floor");
        // The slab is 1 high, so a centre at -0.5 puts its top at -0.5 + 0.5 = 0.
        floor->GetTransform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
        _floor = floor->AddComponent<Platform::Physics::BoxCollider>();
        SetFloorHalfSize(1000.0f);
        physics = floor->AddComponent<PhysicsWorldKitchenPhysics>();
        _harness->Step(4);
    }

    // The hooks are a member of this scene, so the global pointer is cleared before that member
    // goes. The world is dropped before the harness because it was built on the harness's Runtime;
    // without the explicit resets _harness would be destroyed first, being declared after world.
    ~KitchenTestScene() {
        KitchenFeelHooks::Install(nullptr);
        world.reset();
        _harness.reset();
        IKitchenPhysics::Install(nullptr);
    }

    // The floor is a square slab centred on the origin with its top at y = 0;
    // past its edge an item keeps falling.
    void SetFloorHalfSize(float halfSize) { _floor->SetSize(Vector3(2.0f * halfSize, 1.0f, 2.0f * halfSize)); }

    Platform::Netcode::NetTestHarness& Harness() { return *_harness; }
    Platform::Netcode::NetworkManager& Host() { return _harness->Host(); }
    Platform::Netcode::NetworkManager& Client(int index) { return _harness->Client(index); }
    KitchenObjectManager& ServerManager() { return *_managers.at(&Host()); }
    KitchenObjectManager& ManagerOf(Platform::Netcode::NetworkManager& network) { return *_managers.at(&network); }

    template <typename T = CounterBase>
    T& ServerCounter(int index) {
        // T has to be the type the factory made or a base of it, since the cast result is
        // dereferenced directly. An index outside the list throws from at, and so does a negative
        // one, which becomes a huge size_t.
        return *dynamic_cast<T*>(_peerCounters.at(&Host()).at(static_cast<std::size_t>(index)));
    }
    template <typename T = CounterBase>
    T& ClientCounter(int client, int index) {
        return *dynamic_cast<T*>(_peerCounters.at(&Client(client)).at(static_cast<std::size_t>(index)));
    }

    // A player object owned by the given client (-1: the host's own client).
    KitchenPlayer& SpawnPlayer(const Vector3& position, int client = -1) {
        // Players exist on the host first: made from the pooled template, spawned for the owner's
        // connection, then announced to the server's manager. Run Sync or Frames before asking
        // OnClient for the copy.
        Platform::Netcode::NetworkObject* made =
            Host().InstantiatePooled(PlayerTemplate, position, Platform::Engine::Quaternion::Identity());
        const int clientId = client < 0 ? Host().LocalClientId() : Client(client).LocalClientId();
        Host().Spawn(made, Host().FindConnection(clientId));
        KitchenPlayer* player = made->GetComponent<KitchenPlayer>();
        ServerManager().ServerOnPlayerSpawned(player);
        return *player;
    }

    // The client's copy of a server object.
    template <typename T>
    T* OnClient(int client, const T* serverSide) {
        if (serverSide == nullptr) {
            return nullptr;
        }
        // The object id is what host and client share; the pointers differ. The result is null
        // when the client has no such object yet or when that object has no T.
        Platform::Netcode::NetworkObject* found = Client(client).FindClientObject(serverSide->ObjectId());
        return found != nullptr ? found->GetComponent<T>() : nullptr;
    }

    // One frame of 1/60 s of real time, then the network step.
    void Frames(int count = 1, float seconds = FrameSeconds) {
        for (int i = 0; i < count; ++i) {
            // The clock moves first so that the frame sees the new time, and the network step
            // follows the frame so that it comes after the frame's changes.
            _harness->FrameClock().Advance(seconds);
            _harness->Runtime().RunFrame();
            _harness->Step();
        }
    }
    // Adding 0.5 before the cut to int rounds to the nearest frame: 0.5 s gives about 30.5, cut to
    // 30, where a quotient of 29.999 alone would lose a frame. Less than half a frame, such as
    // 0.005 s, gives 0.3 + 0.5 and runs none.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / FrameSeconds + 0.5f)); }
    // Lets what the server sent reach every client.
    void Sync() { _harness->Step(2); }

    std::unique_ptr<Platform::Physics::PhysicsWorld> world;
    PhysicsWorldKitchenPhysics* physics = nullptr;

private:
    // The item template, object manager and counters come from the game's
    // own assembly; only the bare player stand-in is the kitchen tests' own.
    void BuildPeer(Platform::Netcode::NetworkManager& network) {
        Match::MatchAssembly::RegisterItemTemplate(network, data);
        network.RegisterTemplate({PlayerTemplate, [this](Platform::Engine::GameObject& root) {
                                      root.AddComponent<Platform::Netcode::NetworkObject>();
                                      KitchenPlayer* player = root.AddComponent<KitchenPlayer>();
                                      player->config = &tuning;
                                      Platform::Engine::GameObject* hand =
                                          Platform::Engine::GameObject::Create("Hand", &root.GetTransform());
                                      hand->GetTransform().SetLocalPosition(Vector3(0.0f, 1.0f, 0.5f));
                                      player->holdPoint = &hand->GetTransform();
                                  }});
        _managers[&network] = Match::MatchAssembly::BuildObjectManager(network, data, 1);

        std::vector<CounterBase*>& built = _peerCounters[&network];
        for (std::size_t i = 0; i < _counters.size(); ++i) {
            const CounterSpec& spec = _counters[i];
            Match::CounterBuild build;
            build.name = "Counter" + std::to_string(i);
            build.position = spec.position;
            build.size = spec.size;
            build.containerId = spec.containerId;
            build.withConfig = !spec.withoutConfig;
            const int index = static_cast<int>(i);
            // spec may be captured by reference because it is an element of _counters, which is
            // filled before the harness is built and not resized later. index is copied, as it
            // ends with the iteration.
            build.make = [&spec, index](Platform::Engine::GameObject& object) { return spec.make(object, index); };
            // The last argument is 10 for counter 0 and 13 for counter 3, the same on each peer
            // and apart from the 1 given to the object manager. Pushing in list order keeps a
            // counter's index equal to its place in _counters, which ServerCounter and
            // ClientCounter rely on.
            built.push_back(
                Match::MatchAssembly::BuildCounter(network, data, build, static_cast<std::uint32_t>(10 + i)));
        }
    }

    std::vector<CounterSpec> _counters;
    std::unique_ptr<Platform::Netcode::NetTestHarness> _harness;
    Platform::Physics::BoxCollider* _floor = nullptr;
    // Non-owning, keyed by the address of the peer's NetworkManager; at throws for a manager that
    // BuildPeer has not been given.
    std::map<Platform::Netcode::NetworkManager*, KitchenObjectManager*> _managers;
    std::map<Platform::Netcode::NetworkManager*, std::vector<CounterBase*>> _peerCounters;
};

}  // namespace Hobnook::Gameplay::Kitchen::Testing
