/*
 * Plays one whole round with a host cook and a client cook, from the countdown through fetching,
 * chopping and delivering to the final stars. Cook pairs a player's server copy with its scripted
 * input, so a test acts through the owner's input and reads results from the server. The fixture's
 * Adopt, Face and Press turn spawned players into cooks and move them in step. Each corner's three
 * counters must be added in a fixed order, because a cook finds its board by index.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerSpawnTestSteps.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetworkConnection.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using Testing::Make;
using Testing::PlayerKitchenOptions;
using Testing::PlayerTestKitchen;

// One cook's corner: a tomato crate to the north, a cutting board to the
// east and a delivery window to the west of where the cook starts.
void AddCorner(PlayerKitchenOptions& options, float x) {
    const auto tomatoes = [](Kitchen::FoodSpawnCounter& crate) { crate.ConfigureItemType("tomato"); };
    // Long sides, so that a cook who walked up to one counter runs into the next.
    options.counters.push_back(
        {Vector3(x, 0.5f, 2.5f), Make<Kitchen::FoodSpawnCounter>(tomatoes), Vector3(2.0f, 1.0f, 1.0f)});
    // The order crate, board, window is relied on by Cook::Board. The board's near side is at x +
    // 2 and it spans z from -1.5 to 2.5, while the crate's front is at z = 2, so a cook stopped by
    // the crate can walk straight east or west into the next counter.
    options.counters.push_back(
        {Vector3(x + 2.5f, 0.5f, 0.5f), Make<Kitchen::CuttingCounter>(), Vector3(1.0f, 1.0f, 4.0f)});
    options.counters.push_back(
        {Vector3(x - 2.5f, 0.5f, 0.5f), Make<Kitchen::DeliverCounter>(), Vector3(1.0f, 1.0f, 4.0f)});
}

// A cook played through its input alone, as a person at the keys would.
class Cook {
public:
    Cook(PlayerTestKitchen& kitchen, PlayerTestKitchen::Spawned player, int firstCounter)
        : _kitchen(kitchen), _player(player), _first(firstCounter) {}

    // Asks the server's object manager, so the checks see what the server decided and not what the
    // owner's copy shows.
    Kitchen::KitchenObject* Held() const { return _kitchen.ServerManager().GetHeld(_player.server); }
    std::string HeldType() const {
        const Kitchen::KitchenObject* held = Held();
        return held != nullptr ? held->ObjectType.Value() : std::string();
    }
    // The board is the second counter of a corner: index 1 for a cook whose first counter is 0,
    // index 4 for one that starts at 3.
    Kitchen::CuttingCounter& Board() const { return _kitchen.ServerCounter<Kitchen::CuttingCounter>(_first + 1); }
    Testing::ScriptedPlayerInput& Input() const { return *_player.input; }
    PlayerController& Owner() const { return *_player.owner; }
    // Must be true before the other accessors are used, as Owner dereferences the owner copy and
    // Held looks up the server copy.
    bool HasOwner() const { return _player.owner != nullptr && _player.server != nullptr; }

private:
    PlayerTestKitchen& _kitchen;
    PlayerTestKitchen::Spawned _player;
    int _first;
};

class PlayerMatchTest : public ::testing::Test {
protected:
    // The spawned player of a connection, driven by scripted input on its owner (-1: the host's peer).
    static PlayerTestKitchen::Spawned Adopt(PlayerTestKitchen& kitchen, Net::Session::PlayerSpawnService& spawner,
                                           int clientId, int ownerPeer) {
        PlayerTestKitchen::Spawned spawned;
        const std::vector<Platform::Netcode::NetworkObject*> players = spawner.PlayersOf(clientId);
        // Anything but exactly one player gives an empty result, which the caller notices through
        // HasOwner.
        if (players.size() != 1) {
            return spawned;
        }
        spawned.server = players.front()->GetComponent<PlayerController>();
        spawned.owner = kitchen.OnPeer(ownerPeer, spawned.server);
        auto input = std::make_unique<Testing::ScriptedPlayerInput>();
        // The raw pointer is taken before the move empties the unique_ptr; the test keeps
        // scripting the input through it.
        spawned.input = input.get();
        if (spawned.owner != nullptr) {
            spawned.owner->UseInput(std::move(input));
        }
        return spawned;
    }

    // Walks every cook toward a direction until the counter there stops them
    // and they face it, then lets them come to rest.
    static void Face(PlayerTestKitchen& kitchen, std::vector<Cook>& cooks, const Vector2& direction) {
        for (Cook& cook : cooks) {
            cook.Input().move = direction;
        }
        // At 60 frames a second this is 0.75 s of walking and then 1 s of rest. The move axis is
        // held until changed, unlike the key presses, so it has to be zeroed by hand.
        kitchen.Frames(45);
        for (Cook& cook : cooks) {
            cook.Input().move = Vector2::Zero();
        }
        kitchen.Frames(60);
    }
    // The member pointer picks which key to press for every cook. The first input tick consumes
    // the flag, and the further frames give the action network steps to reach the server.
    static void Press(PlayerTestKitchen& kitchen, std::vector<Cook>& cooks, bool Testing::ScriptedPlayerInput::*key) {
        for (Cook& cook : cooks) {
            cook.Input().*key = true;
        }
        kitchen.Frames(3);
    }
};

TEST_F(PlayerMatchTest, AHostAndAClientCookDeliverAndTheRoundEndsWithStars) {
    PlayerKitchenOptions options;
    options.withMatch = true;
    options.recipesJson = R"({"recipes": [
        {"output": "tomato_sliced", "ingredients": ["tomato"], "actionType": "Chop", "step": 3,
         "point": 40, "waitingTime": 60, "addPlate": false, "justCompareOutput": true}
    ]})";
    AddCorner(options, 0.0f);
    AddCorner(options, 10.0f);
    PlayerTestKitchen kitchen(options);
    // The level is adjusted before the match restarts below, so the counted round runs with this
    // order pool and a 40 second clock.
    kitchen.level->orderPool = {{"tomato_sliced", 1.0f}};
    kitchen.level->roundSeconds = 40.0f;
    Platform::Engine::LogCapture quiet;

    Testing::RestartMatchForBothCooks(kitchen);
    Kitchen::RoundController& round = kitchen.ServerRound();
    Net::Session::PlayerSpawnService* spawner = Testing::AddJoinOrderSpawner(kitchen);
    const int hostClient = kitchen.Host().LocalClientId();
    const int remoteClient = kitchen.Client(0).LocalClientId();
    ASSERT_EQ(spawner->RunSpawnPass(), 2);
    // The client's copies must exist before Adopt looks them up, otherwise the remote cook would
    // have no owner.
    kitchen.Sync();
    std::vector<Cook> cooks;
    cooks.emplace_back(kitchen, Adopt(kitchen, *spawner, hostClient, -1), 0);
    // The remote cook plays on client peer 0 at x = 10, where the second corner's counters begin
    // at index 3.
    cooks.emplace_back(kitchen, Adopt(kitchen, *spawner, remoteClient, 0), 3);
    for (const Cook& cook : cooks) {
        ASSERT_TRUE(cook.HasOwner());
        EXPECT_EQ(cook.Owner().Registry().Active(), &cook.Owner()) << "each peer drives its own cook";
    }
    // The limit is 1800 frames, or 30 s of game time.
    ASSERT_TRUE(kitchen.FramesUntil([&] { return kitchen.ServerOrders().PendingCount() >= 2; }, 60 * 30))
        << "the countdown ends and two orders come in";
    EXPECT_GE(kitchen.RoundOn(0).CountdownSecondsLeft.Value(), -1.0f);
    EXPECT_LE(kitchen.RoundOn(0).CountdownSecondsLeft.Value(), 0.0f) << "the client saw the countdown end";

    Face(kitchen, cooks, Vector2(0.0f, 1.0f));
    Press(kitchen, cooks, &Testing::ScriptedPlayerInput::interact);
    for (const Cook& cook : cooks) {
        EXPECT_EQ(cook.HeldType(), "tomato") << "a tomato from the crate";
    }

    Face(kitchen, cooks, Vector2(1.0f, 0.0f));
    Press(kitchen, cooks, &Testing::ScriptedPlayerInput::interact);
    for (const Cook& cook : cooks) {
        EXPECT_EQ(cook.HeldType(), "") << "the tomato went onto the board";
        ASSERT_NE(cook.Board().CurrentObject(), nullptr);
    }
    Press(kitchen, cooks, &Testing::ScriptedPlayerInput::chop);
    ASSERT_TRUE(kitchen.FramesUntil(
        [&] {
            for (const Cook& cook : cooks) {
                const Kitchen::KitchenObject* item = cook.Board().CurrentObject();
                // An empty board counts as not ready, so the wait goes on until both boards hold
                // the sliced item.
                if (item == nullptr || item->ObjectType.Value() != "tomato_sliced") {
                    return false;
                }
            }
            return true;
        },
        60 * 3))
        << "three chops of the swing cycle slice both tomatoes";
    Press(kitchen, cooks, &Testing::ScriptedPlayerInput::interact);
    for (const Cook& cook : cooks) {
        EXPECT_EQ(cook.HeldType(), "tomato_sliced");
    }

    Face(kitchen, cooks, Vector2(-1.0f, 0.0f));
    Press(kitchen, cooks, &Testing::ScriptedPlayerInput::interact);
    // Carries the new score to the client before its copy is read below.
    kitchen.Sync();
    for (const Cook& cook : cooks) {
        EXPECT_EQ(cook.HeldType(), "") << "delivered";
    }
    // Two deliveries at the recipe's 40 points each.
    EXPECT_EQ(kitchen.ServerScore().BlueScore(), 80);
    EXPECT_EQ(kitchen.ScoreOn(0).BlueScore(), 80) << "the client sees the score";

    // 45 s is longer than the whole 40 s round, so the limit holds however much of the clock the
    // cooking used.
    ASSERT_TRUE(kitchen.FramesUntil([&] { return !round.MatchActive.Value(); }, 60 * 45)) << "the clock runs out";
    kitchen.Sync();
    // 80 reaches 70 but not 105, hence one star.
    EXPECT_EQ(round.FinalStars.Value(), 1) << "80 points against the two-player targets 70, 105 and 140";
    EXPECT_EQ(kitchen.RoundOn(0).FinalStars.Value(), 1) << "the client hears the stars";
    EXPECT_EQ(round.FinalPlayerCount.Value(), 2);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
