// Hit-stop through the game itself: Game binds the effects service's
// local-player and server queries at start-up, so the default policy (only
// the machine of the player who chopped freezes) decides from the real
// peers and the real spawned player.
#include <gtest/gtest.h>

#include <optional>

#include "app/Game.h"
#include "app/GamePeer.h"
#include "app/GameTestRig.h"
#include "gameplay/kitchen/KitchenFeelHooks.h"
#include "gameplay/match/MatchAssembly.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetworkConnection.h"
#include "platform/netcode/NetworkManager.h"

namespace Hobnook::App {
namespace {

using Gameplay::Feel::GameFeelService;

TEST(GameHitStop, AChopImpactOfTheLocalPlayerHitStopsAndAnotherPlayersDoesNot) {
    Platform::Engine::LogCapture quiet;
    Testing::GameTestRig rig;
    Game& game = rig.Make();
    ASSERT_TRUE(game.Start()) << game.StartError();
    GamePeer& host = game.MainPeer();
    ASSERT_TRUE(host.StartLocalHost());
    rig.Frames(4);
    ASSERT_TRUE(GameFeelService::HasLocalPlayerIdQuery());
    ASSERT_TRUE(GameFeelService::HasServerProcessQuery());

    Gameplay::Match::LevelKitchen kitchen = host.BuildLevel(*game.Kitchen().levels->coopLevels.at(0), {});
    ASSERT_NE(kitchen.spawner, nullptr);
    rig.Frames(4);
    Net::Session::PlayerSpawnService& spawner = *kitchen.spawner;
    spawner.SetSoloPlay(false);
    spawner.SetLoadedPredicate([](const Platform::Netcode::NetworkConnection&) { return true; });
    spawner.SetJoinOrderResolver([](const Platform::Netcode::NetworkConnection&) { return std::optional<int>(0); });
    ASSERT_EQ(spawner.RunSpawnPass(), 1);
    rig.Frames(4);

    const int local = Gameplay::Match::MatchAssembly::LocalPlayerObjectId(host.Network());
    ASSERT_GE(local, 0);
    GameFeelService* feel = GameFeelService::Ensure();
    ASSERT_NE(feel, nullptr);
    EXPECT_TRUE(feel->ShouldApplyHitStop(local));
    EXPECT_FALSE(feel->ShouldApplyHitStop(local + 1000)) << "another player's chop freezes only their machine";

    // The impact a cutting board broadcasts to every peer, as the kitchen plays it.
    Gameplay::Kitchen::KitchenFeelHooks::Current().PlayChopImpact(nullptr, false, local + 1000);
    EXPECT_FALSE(feel->IsHitStopActive());
    Gameplay::Kitchen::KitchenFeelHooks::Current().PlayChopImpact(nullptr, false, local);
    EXPECT_TRUE(feel->IsHitStopActive());
    rig.Frames(10);
    EXPECT_FALSE(feel->IsHitStopActive()) << "the freeze lasts a few hundredths of a second";
}

}  // namespace
}  // namespace Hobnook::App
