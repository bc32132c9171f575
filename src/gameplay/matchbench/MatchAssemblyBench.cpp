// Matches built the way the game builds them: the shipped match assembly
// puts together level 1's kitchen from its data (or a 500-object user map
// read back from the map document format) on a host and its clients in one
// process, the session's spawner gives every connection its player, and
// each player's own peer drives it with scripted input, so real player
// controllers walk on the physics world and their owners' poses are
// replicated.
//
// Reported per frame (one fixed step and one network step at 60 Hz):
//   host_alone_us_per_frame  a host with only its own player: the server's own time
//   host_four_us_per_frame   a host with four players of its own (solo play): the
//                            server's time with a full kitchen of real players
//   us_per_frame             every peer of the process (the host and three clients)
//   host_net_us_per_tick     the host's network step alone
//   ms_per_match             the whole scripted match

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/IDeliveryOrderBoard.h"
#include "gameplay/kitchen/IKitchenPhysics.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapDocumentAdapter.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/LocalCharacterControl.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace Hobnook::Gameplay::MatchBench {
namespace {

using Kitchen::LevelDefinition;
using Match::MatchAssembly;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using ScriptedInput = Player::Testing::ScriptedPlayerInput;

constexpr float FrameSeconds = 1.0f / 60.0f;
constexpr int MatchFrames = 60 * 60;  // one minute of play
constexpr int MapObjects = 500;

std::shared_ptr<Match::KitchenData> Packaged() {
    static const std::shared_ptr<Match::KitchenData> data = Match::KitchenData::LoadPackaged().data;
    return data;
}

// Level 1 with extra plain counters in rows behind it, written as a map
// document of exactly 500 objects and read back as a user map is.
LevelDefinition FiveHundredObjectMap(const LevelDefinition& level) {
    std::vector<LevelDefinition::CounterPlacement> placements = level.counters;
    const Maps::MapObjectCatalog* catalog = nullptr;
    auto documentOf = [&] { return Maps::MapDocumentAdapter::FromPlacements(placements, {}, catalog); };
    int extra = 0;
    while (static_cast<int>(documentOf().objects.size()) < MapObjects) {
        LevelDefinition::CounterPlacement counter;
        counter.name = "Extra" + std::to_string(extra);
        counter.stationKind = LevelDefinition::StationKind::Base;
        counter.position = Vector3(-20.0f + 2.0f * static_cast<float>(extra % 20), 0.0f,
                                   8.0f + 2.0f * static_cast<float>(extra / 20));
        placements.push_back(counter);
        ++extra;
    }
    const std::string text = documentOf().ToJson(false, false);
    const Maps::MapDocument::ReadResult read = Maps::MapDocument::TryFromJson(text, false);
    LevelDefinition map = level;
    map.levelId = "bench_user_map";
    map.counters = Maps::MapDocumentAdapter::ToPlacements(&read.doc, catalog);
    return map;
}

struct Cook {
    Player::PlayerController* server = nullptr;
    ScriptedInput* input = nullptr;
};

// One process: a host and clientCount clients, each with its own kitchen.
class MatchRig {
public:
    // soloCharacters above one gives the host that many players of its own.
    MatchRig(const LevelDefinition& level, int clientCount, int soloCharacters = 1) : _data(Packaged()) {
        _harness = std::make_unique<Platform::Netcode::NetTestHarness>(
            clientCount, [this](Platform::Netcode::NetworkManager& network) {
                _registries.push_back(std::make_unique<Player::LocalCharacterControl>());
                Match::PlayerTemplateOptions options;
                options.localControl = _registries.back().get();
                MatchAssembly::RegisterNetworkTemplates(network, *_data, options);
            });
        StartPhysics();
        _harness->Step(4);
        _host = MatchAssembly::BuildLevelKitchen(_harness->Host(), *_data, level, {});
        for (int i = 0; i < clientCount; ++i) {
            Match::LevelKitchenOptions options;
            options.withFloor = false;
            MatchAssembly::BuildLevelKitchen(_harness->Client(i), *_data, level, options);
        }
        _harness->Step(4);
        // Begin again with everyone connected, so that the round counts every cook.
        _host.match.round->EndMatch(false);
        _harness->Step(2);
        _host.match.round->StartMatch();
        _harness->Step(2);
        SpawnCooks(clientCount, soloCharacters);
    }

    ~MatchRig() {
        _harness.reset();
        _physics.reset();
        Kitchen::IKitchenPhysics::Install(nullptr);
        Kitchen::IDeliveryOrderBoard::Install(nullptr);
    }

    bool Ready(int expectedCooks) const { return static_cast<int>(_cooks.size()) == expectedCooks; }

    // One frame of every peer and one network step; the host's step is timed on its own.
    double Frame(int frame, double& hostNetSeconds) {
        Script(frame);
        const auto start = std::chrono::steady_clock::now();
        _harness->FrameClock().Advance(FrameSeconds);
        _harness->Runtime().RunFrame();
        const auto netStart = std::chrono::steady_clock::now();
        _harness->Host().Tick();
        const auto netStop = std::chrono::steady_clock::now();
        for (int c = 0; c < _harness->ClientCount(); ++c) {
            _harness->Client(c).Tick();
        }
        const auto stop = std::chrono::steady_clock::now();
        hostNetSeconds += std::chrono::duration<double>(netStop - netStart).count();
        return std::chrono::duration<double>(stop - start).count();
    }

    int Counters() const { return static_cast<int>(_host.counters.size()); }

private:
    void StartPhysics() {
        _physics = std::make_unique<Platform::Physics::PhysicsWorld>(_harness->Runtime());
        Kitchen::PhysicsWorldLayerTable layers(_physics->Layers());
        Kitchen::PhysicsLayers::Setup(layers);
        _physics->Layers().IgnoreLayerCollision(MatchAssembly::PlayerLayer, MatchAssembly::PlayerLayer);
    }

    void SpawnCooks(int clientCount, int soloCharacters) {
        Net::Session::PlayerSpawnService& spawner = *_host.spawner;
        if (soloCharacters > 1) {
            spawner.SetSoloPlay(true, soloCharacters);
        }
        std::vector<int> clientIds{_harness->Host().LocalClientId()};
        for (int i = 0; i < clientCount; ++i) {
            clientIds.push_back(_harness->Client(i).LocalClientId());
        }
        spawner.SetLoadedPredicate([](const Platform::Netcode::NetworkConnection&) { return true; });
        spawner.SetJoinOrderResolver([clientIds](const Platform::Netcode::NetworkConnection& connection) {
            for (std::size_t slot = 0; slot < clientIds.size(); ++slot) {
                if (clientIds[slot] == connection.ClientId()) {
                    return std::optional<int>(static_cast<int>(slot));
                }
            }
            return std::optional<int>();
        });
        spawner.RunSpawnPass();
        _harness->Step(2);
        for (std::size_t slot = 0; slot < clientIds.size(); ++slot) {
            const std::vector<Platform::Netcode::NetworkObject*> players = spawner.PlayersOf(clientIds[slot]);
            if (players.size() != static_cast<std::size_t>(slot == 0 ? soloCharacters : 1)) {
                continue;
            }
            for (Platform::Netcode::NetworkObject* player : players) {
                Cook cook;
                cook.server = player->GetComponent<Player::PlayerController>();
                Player::PlayerController* owner = cook.server;
                if (slot > 0) {
                    Platform::Netcode::NetworkObject* copy =
                        _harness->Client(static_cast<int>(slot) - 1).FindClientObject(cook.server->ObjectId());
                    owner = copy != nullptr ? copy->GetComponent<Player::PlayerController>() : nullptr;
                }
                if (owner == nullptr) {
                    continue;
                }
                auto input = std::make_unique<ScriptedInput>();
                cook.input = input.get();
                owner->UseInput(std::move(input));
                _cooks.push_back(cook);
            }
        }
    }

    // Each cook walks a square of its own, turning every second and a half,
    // and reaches for what is in front of it every second.
    void Script(int frame) {
        static const Vector2 sides[] = {Vector2(1, 0), Vector2(0, 1), Vector2(-1, 0), Vector2(0, -1)};
        for (std::size_t i = 0; i < _cooks.size(); ++i) {
            const int phase = frame + static_cast<int>(i) * 23;
            _cooks[i].input->move = sides[(phase / 90 + static_cast<int>(i)) % 4];
            if (phase % 60 == 0) {
                _cooks[i].input->interact = true;
            }
        }
    }

    std::shared_ptr<Match::KitchenData> _data;
    std::vector<std::unique_ptr<Player::LocalCharacterControl>> _registries;
    std::unique_ptr<Platform::Netcode::NetTestHarness> _harness;
    std::unique_ptr<Platform::Physics::PhysicsWorld> _physics;
    Match::LevelKitchen _host;
    std::vector<Cook> _cooks;
};

void RunMatch(benchmark::State& state, bool userMap) {
    Platform::Engine::LogCapture quiet;
    const std::shared_ptr<Match::KitchenData> data = Packaged();
    if (data == nullptr) {
        state.SkipWithError("the packaged kitchen data did not load");
        return;
    }
    const Kitchen::LevelCatalog::Definition packaged = data->levels->FindById("level_1_1_1");
    const LevelDefinition level = userMap ? FiveHundredObjectMap(*packaged) : *packaged;

    double aloneSeconds = 0.0;
    double fourSeconds = 0.0;
    double allSeconds = 0.0;
    double hostNetSeconds = 0.0;
    std::int64_t frames = 0;
    int counters = 0;
    for (auto _ : state) {
        {
            MatchRig alone(level, 0);
            if (!alone.Ready(1)) {
                state.SkipWithError("the host's player was not spawned");
                return;
            }
            double unused = 0.0;
            for (int frame = 0; frame < MatchFrames; ++frame) {
                aloneSeconds += alone.Frame(frame, unused);
            }
        }
        {
            MatchRig four(level, 0, 4);
            if (!four.Ready(4)) {
                state.SkipWithError("the host's four players were not spawned");
                return;
            }
            double unused = 0.0;
            for (int frame = 0; frame < MatchFrames; ++frame) {
                fourSeconds += four.Frame(frame, unused);
            }
        }
        MatchRig match(level, 3);
        if (!match.Ready(4)) {
            state.SkipWithError("not every player was spawned");
            return;
        }
        counters = match.Counters();
        for (int frame = 0; frame < MatchFrames; ++frame) {
            allSeconds += match.Frame(frame, hostNetSeconds);
        }
        frames += MatchFrames;
    }
    const double perFrame = frames > 0 ? 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["host_alone_us_per_frame"] = aloneSeconds * perFrame;
    state.counters["host_four_us_per_frame"] = fourSeconds * perFrame;
    state.counters["us_per_frame"] = allSeconds * perFrame;
    state.counters["host_net_us_per_tick"] = hostNetSeconds * perFrame;
    state.counters["ms_per_match"] =
        state.iterations() > 0 ? allSeconds * 1e3 / static_cast<double>(state.iterations()) : 0.0;
    state.counters["counters"] = counters;
}

void MatchThroughAssemblyLevelOne(benchmark::State& state) {
    RunMatch(state, false);
}
BENCHMARK(MatchThroughAssemblyLevelOne)->Iterations(2)->Unit(benchmark::kMillisecond);

void MatchThroughAssemblyFiveHundredObjectMap(benchmark::State& state) {
    RunMatch(state, true);
}
BENCHMARK(MatchThroughAssemblyFiveHundredObjectMap)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Hobnook::Gameplay::MatchBench
