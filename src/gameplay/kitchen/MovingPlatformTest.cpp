/*
 * Tests platforms in running scenes: first one stepped by hand without a network, then a copy on
 * the host and one on a client that must agree. The networked test first shows both waiting, then
 * starts a match, compares their positions with MovingPlatformMotion at the host's tick and
 * follows an item from the server's counter to the client's copy. BuildPlatform puts the counter
 * under the platform before enabling it, because OnEnable collects the riders.
 */
#include "gameplay/kitchen/MovingPlatform.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/MatchTestRig.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::KitchenTestScene;
using Testing::Make;

const Vector3 From(0.0f, 0.0f, 4.0f);
const Vector3 To(2.0f, 0.0f, 4.0f);

// A platform on a peer carrying that peer's copy of counter 0.
MovingPlatform* BuildPlatform(Platform::Netcode::NetworkManager& network, CounterBase& rider) {
    Platform::Engine::GameObject* root = Platform::Engine::GameObject::Create("Cart");
    rider.GetTransform().SetParent(&root->GetTransform(), false);
    rider.GetTransform().SetLocalPosition(Vector3(0.0f, 0.5f, 0.0f));
    MovingPlatform* platform = root->AddComponent<MovingPlatform>();
    // Ties this copy to one peer, since host and client live in the same process here.
    platform->network = &network;
    platform->Configure("cart", From, From, To, 1.0f, 1.0f);
    platform->OnEnable();  // configured after it woke: collect the riders and snap again
    return platform;
}

TEST(MovingPlatform, WithoutNetworkingItRunsOnItsOwnPhysicsClock) {
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    MovingPlatform* platform = Platform::Engine::GameObject::Create("Cart")->AddComponent<MovingPlatform>();
    platform->Configure("", From, From, To, 1.0f, -3.0f);
    EXPECT_EQ(platform->DelayAfterReach(), 0.0f) << "a negative delay is raised to 0";
    platform->OnEnable();
    // 50 steps of 0.02 s make 1 s, which at 1 m/s is half of the 2 m path.
    for (int i = 0; i < 50; ++i) {
        platform->Step(0.02f);
    }
    EXPECT_NEAR(platform->GetTransform().Position().x, 1.0f, 1e-4f);
}

TEST(MovingPlatform, EveryPeerMovesFromTheRoundsEpochAndTheServerCarriesTheItems) {
    KitchenTestScene scene(1, {{Vector3(5.0f, 0.5f, 5.0f), 0, Make<BaseCounter>()}},
                           RecipeBook(std::vector<RecipeEntry>{}));
    // Before any round has opened an epoch, platforms wait at their start.
    MovingPlatform* hostPlatform = BuildPlatform(scene.Host(), scene.ServerCounter(0));
    MovingPlatform* clientPlatform = BuildPlatform(scene.Client(0), scene.ClientCounter(0, 0));
    scene.Frames(30);
    EXPECT_EQ(hostPlatform->GetTransform().Position(), From);
    EXPECT_EQ(clientPlatform->GetTransform().Position(), From);

    auto level = std::make_shared<LevelConfig>();
    Testing::MatchOnEveryPeer match(scene, level);
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, 3.0f));
    KitchenObject* item = scene.ServerManager().SpawnToCounter(&scene.ServerCounter(0), "bread", {});
    ASSERT_NE(item, nullptr);
    (void)player;

    const RoundController& round = *match.On(scene.Host()).round;
    const std::uint32_t epoch = round.MovingPlatformEpochTick.Value();
    // 40 frames add about 1.3 s at 30 ticks per second, enough to move well off the start.
    scene.Frames(40);
    const std::uint32_t tick = scene.Host().GetTickClock()->Tick();
    const Vector3 expected =
        MovingPlatformMotion::EvaluatePosition(From, To, 1.0f, 1.0f, (tick - epoch) / 30.0);
    // Without this floor the comparisons below could pass with platforms that never moved.
    EXPECT_GT(expected.x, 0.2f);
    // At 1 m/s, 0.05 m allows for 0.05 s, or one and a half ticks.
    EXPECT_NEAR(hostPlatform->GetTransform().Position().x, expected.x, 0.05f);
    EXPECT_NEAR(clientPlatform->GetTransform().Position().x, hostPlatform->GetTransform().Position().x, 0.05f)
        << "both copies follow the same clock";

    const Vector3 holder = scene.ServerCounter(0).HolderPoint().Position();
    EXPECT_NEAR(item->GetTransform().Position().x, holder.x, 1e-4f) << "the item rides at the holder point";
    scene.Sync();
    // Published every 0.25 s, so at 1 m/s it trails by at most a quarter metre.
    EXPECT_NEAR(item->RestPosition.Value().x, holder.x, 0.26f) << "and its rest pose is published";
    // Together with the tolerance above, this shows that a pose from after the start was
    // published.
    EXPECT_GT(item->RestPosition.Value().x, From.x + 0.2f);
    KitchenObject* copy = scene.OnClient(0, item);
    ASSERT_NE(copy, nullptr);
    // The client's value is compared with the published pose, not the holder, since it can only be
    // as fresh as what the server sent.
    EXPECT_NEAR(copy->RestPosition.Value().x, item->RestPosition.Value().x, 0.1f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
