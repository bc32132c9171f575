// Level 1 played through the game itself: a host and a client peer started
// by Game, the kitchen built from the level's data by the match assembly on
// each peer, two cooks driven by their input alone, the round run to its end.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/GamePeer.h"
#include "app/GameTestRig.h"
#include "gameplay/kitchen/CounterBase.h"
#include "gameplay/kitchen/KitchenObject.h"
#include "gameplay/kitchen/KitchenObjectManager.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "gameplay/kitchen/ScoreService.h"
#include "gameplay/match/KitchenData.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::App {
namespace {

using Gameplay::Match::LevelKitchen;
using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using ScriptedInput = Gameplay::Player::Testing::ScriptedPlayerInput;

// Level 1's stations by their place in the level data.
enum Station {
    BreadCrate = 0,
    MeatCrate = 1,
    PlateCrate = 2,
    Stove = 3,
    Stove2 = 4,
    Table = 5,
    Table2 = 6,
    Window = 8
};

// The lane the cooks walk along in front of the back row, and the one before the window.
constexpr float BackLane = -0.6f;
constexpr float FrontLane = 0.6f;

struct Cook {
    Gameplay::Player::PlayerController* server = nullptr;
    Gameplay::Player::PlayerController* owner = nullptr;
    ScriptedInput* input = nullptr;
    Station stove = Stove;
    Station table = Table;
    Vector3 target;
};

class GameMatchTest : public ::testing::Test {
protected:
    Testing::GameTestRig rig;
    Game* game = nullptr;
    GamePeer* host = nullptr;
    GamePeer* client = nullptr;
    LevelKitchen hostKitchen;
    LevelKitchen clientKitchen;
    std::vector<Cook> cooks;

    void Frames(int count) { rig.Frames(count); }

    bool FramesUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    Gameplay::Kitchen::CounterBase& ServerCounter(Station station) {
        return *hostKitchen.counters.at(station);
    }

    std::string Held(const Cook& cook) {
        const Gameplay::Kitchen::KitchenObject* held = hostKitchen.objects->GetHeld(cook.server);
        return held != nullptr ? held->ObjectType.Value() : std::string();
    }

    // Every cook walks to its target point; false when one did not get there.
    bool WalkAll() {
        return FramesUntil(
            [&] {
                bool arrived = true;
                for (Cook& cook : cooks) {
                    const Vector3 at = cook.owner->GetTransform().Position();
                    const float dx = cook.target.x - at.x;
                    const float dz = cook.target.z - at.z;
                    const bool close = std::fabs(dx) < 0.15f && std::fabs(dz) < 0.15f;
                    arrived = arrived && close;
                    const auto axis = [](float d) { return std::fmax(-1.0f, std::fmin(1.0f, d * 2.0f)); };
                    cook.input->move = close ? Vector2::Zero() : Vector2(axis(dx), axis(dz));
                }
                return arrived;
            },
            60 * 6);
    }
    // Every cook turns to the direction (walking into the counter there), comes to rest and presses interact.
    void UseAll(const Vector2& direction) {
        for (Cook& cook : cooks) {
            cook.input->move = direction;
        }
        Frames(20);
        for (Cook& cook : cooks) {
            cook.input->move = Vector2::Zero();
        }
        Frames(20);
        for (Cook& cook : cooks) {
            cook.input->interact = true;
        }
        Frames(40);
    }
    bool StepAll(const std::function<float(const Cook&)>& x, float lane, const Vector2& facing) {
        for (Cook& cook : cooks) {
            cook.target = Vector3(x(cook), 0.0f, lane);
        }
        if (!WalkAll()) {
            return false;
        }
        UseAll(facing);
        return true;
    }
    float StationX(Station station) { return ServerCounter(station).GetTransform().Position().x; }

    // One burger each: meat on the stove, bread on a plate on the table,
    // the cooked meat onto it, then the dish to the window. False when the
    // round ended before the dishes were out.
    bool CookBurgers() {
        const Vector2 back(0.0f, -1.0f);
        const Vector2 front(0.0f, 1.0f);
        if (!StepAll([&](const Cook&) { return StationX(MeatCrate); }, BackLane, back) ||
            !StepAll([&](const Cook& cook) { return StationX(cook.stove); }, BackLane, back) ||
            !StepAll([&](const Cook&) { return StationX(PlateCrate); }, BackLane, back) ||
            !StepAll([&](const Cook&) { return StationX(BreadCrate); }, BackLane, back) ||
            !StepAll([&](const Cook& cook) { return StationX(cook.table); }, BackLane, back)) {
            return false;
        }
        for (Cook& cook : cooks) {
            cook.target = Vector3(StationX(cook.stove), 0.0f, BackLane);
        }
        if (!WalkAll()) {
            return false;
        }
        const bool cooked = FramesUntil(
            [&] {
                for (const Cook& cook : cooks) {
                    const Gameplay::Kitchen::KitchenObject* meat = ServerCounter(cook.stove).CurrentObject();
                    if (meat == nullptr || meat->ObjectType.Value() != "meat_cooked") {
                        return false;
                    }
                }
                return true;
            },
            60 * 8);
        if (!cooked) {
            return false;
        }
        UseAll(back);
        if (!StepAll([&](const Cook& cook) { return StationX(cook.table); }, BackLane, back)) {
            return false;
        }
        UseAll(back);
        for (const Cook& cook : cooks) {
            EXPECT_EQ(Held(cook), "meat_burger_complete");
        }
        if (!StepAll([&](const Cook&) { return StationX(Window); }, FrontLane, front)) {
            return false;
        }
        // The window takes a dish only for an order it is showing; a cook
        // whose dish found none waits at the window for the next order.
        for (int attempt = 0; attempt < 3 && AnyCookHolds(); ++attempt) {
            if (!FramesUntil([&] { return hostKitchen.match.orders->PendingCount() > 0 || !RoundActive(); },
                             60 * 30) ||
                !RoundActive()) {
                return false;
            }
            UseAll(front);
        }
        return !AnyCookHolds();
    }
    bool AnyCookHolds() {
        for (const Cook& cook : cooks) {
            if (!Held(cook).empty()) {
                return true;
            }
        }
        return false;
    }
    bool RoundActive() { return hostKitchen.match.round->MatchActive.Value(); }
};

TEST_F(GameMatchTest, AHostAndAClientPlayLevelOneToTheEndByTheirInput) {
    Platform::Engine::LogCapture quiet;
    game = &rig.Make();
    ASSERT_TRUE(game->Start()) << game->StartError();
    host = &game->MainPeer();
    client = &game->AddPeer("Client");
    ASSERT_TRUE(host->StartLocalHost());
    ASSERT_TRUE(client->JoinLocalHost());
    ASSERT_TRUE(FramesUntil([&] { return client->Network().IsClientConnected(); }, 120));

    const Gameplay::Kitchen::LevelCatalog::Definition level = game->Kitchen().levels->coopLevels.at(0);
    ASSERT_EQ(level->levelId, "level_1_1_1");
    // The host's first: in one process a client's object manager, not yet
    // spawned, would otherwise be taken for a second copy on the host's
    // peer. Both are built before the next network step.
    hostKitchen = host->BuildLevel(*level, {});
    Gameplay::Match::LevelKitchenOptions clientOptions;
    clientOptions.withFloor = false;
    clientKitchen = client->BuildLevel(*level, clientOptions);
    ASSERT_EQ(hostKitchen.counters.size(), level->counters.size());
    ASSERT_EQ(clientKitchen.counters.size(), level->counters.size());
    ASSERT_NE(hostKitchen.spawner, nullptr);
    EXPECT_EQ(clientKitchen.spawner, nullptr) << "only the server spawns players";
    Frames(4);
    // The room's join order: the host's own client first.
    Net::Session::PlayerSpawnService& spawner = *hostKitchen.spawner;
    const int hostClient = host->Network().LocalClientId();
    const int remoteClient = client->Network().LocalClientId();
    spawner.SetSoloPlay(false);
    spawner.SetLoadedPredicate([](const Platform::Netcode::NetworkConnection&) { return true; });
    spawner.SetJoinOrderResolver([hostClient](const Platform::Netcode::NetworkConnection& connection) {
        return std::optional<int>(connection.ClientId() == hostClient ? 0 : 1);
    });
    ASSERT_EQ(spawner.RunSpawnPass(), 2);
    Frames(4);
    // The host's round began with its server; begin again now that both cooks are in.
    Gameplay::Kitchen::RoundController& round = *hostKitchen.match.round;
    round.EndMatch(false);
    Frames(2);
    round.StartMatch();
    Frames(2);

    for (const auto& [clientId, peer, stove, table] :
         {std::tuple{hostClient, host, Stove, Table}, std::tuple{remoteClient, client, Stove2, Table2}}) {
        const std::vector<Platform::Netcode::NetworkObject*> players = spawner.PlayersOf(clientId);
        ASSERT_EQ(players.size(), 1u);
        Cook cook;
        cook.server = players.front()->GetComponent<Gameplay::Player::PlayerController>();
        Platform::Netcode::NetworkObject* own = peer->Network().FindClientObject(cook.server->ObjectId());
        ASSERT_NE(own, nullptr);
        cook.owner = own->GetComponent<Gameplay::Player::PlayerController>();
        ASSERT_TRUE(cook.owner->IsOwner());
        auto input = std::make_unique<ScriptedInput>();
        cook.input = input.get();
        cook.owner->UseInput(std::move(input));
        cook.stove = stove;
        cook.table = table;
        cooks.push_back(cook);
    }
    EXPECT_EQ(Gameplay::Match::MatchAssembly::LocalPlayerObjectId(client->Network()),
              cooks[1].server->ObjectId());

    ASSERT_TRUE(FramesUntil([&] { return hostKitchen.match.orders->PendingCount() >= 1; }, 60 * 15))
        << "the countdown ends and the first order comes in";
    int rounds = 0;
    while (round.MatchActive.Value() && rounds < 40 && CookBurgers()) {
        ++rounds;
    }
    ASSERT_GE(rounds, 1) << "at least one pair of burgers went out";
    ASSERT_TRUE(FramesUntil([&] { return !round.MatchActive.Value(); }, 60 * 200)) << "the clock runs out";
    Frames(6);

    Gameplay::Kitchen::RoundController& clientRound = *clientKitchen.match.round;
    EXPECT_FALSE(clientRound.MatchActive.Value()) << "the client saw the round end";
    const int hostScore = hostKitchen.match.score->BlueScore();
    EXPECT_GE(hostScore, level->levelConfig->baseTargetScore) << "after " << rounds << " rounds of burgers";
    EXPECT_GE(round.FinalStars.Value(), 1);
    EXPECT_EQ(clientKitchen.match.score->BlueScore(), hostScore) << "both peers show one score";
    EXPECT_EQ(clientRound.FinalStars.Value(), round.FinalStars.Value()) << "and the same stars";
    EXPECT_EQ(clientKitchen.match.orders->SuccessCount(), hostKitchen.match.orders->SuccessCount());
    EXPECT_EQ(round.FinalPlayerCount.Value(), 2);
}

}  // namespace
}  // namespace Hobnook::App
