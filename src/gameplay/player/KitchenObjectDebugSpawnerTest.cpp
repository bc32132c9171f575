/*
 * In a kitchen with one client, the test follows the spawner's index from a press with no player,
 * through a key press and a pointer press, to the host's count of dropped requests.
 */
#include "gameplay/player/KitchenObjectDebugSpawner.h"

#include <gtest/gtest.h>

#include "gameplay/player/PlayerController.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "platform/engine/GameObject.h"
#include "platform/input/InputSystem.h"

namespace Hobnook::Gameplay::Player {
namespace {

using Platform::Engine::Vector3;
using Testing::PlayerKitchenOptions;
using Testing::PlayerTestKitchen;

TEST(KitchenObjectDebugSpawner, GAndPointerPressesAskThisClientsPlayerForTheNextTypeInTurn) {
    PlayerKitchenOptions options;
    options.clients = 1;
    PlayerTestKitchen kitchen(options);
    // Built on the kitchen's own runtime, so that kitchen.Frames also steps the keyboard.
    Platform::Input::InputSystem input(kitchen.Harness().Runtime());
    KitchenObjectDebugSpawner* spawner =
        Platform::Engine::GameObject::Create("DebugSpawner")->AddComponent<KitchenObjectDebugSpawner>();
    const auto pressG = [&] {
        input.GetKeyboard().Press(Platform::Input::Key::G);
        kitchen.Frames(1);
        // The release gets a frame of its own; without it the next call would find G still down
        // and make no new press.
        input.GetKeyboard().Release(Platform::Input::Key::G);
        kitchen.Frames(1);
    };

    pressG();
    EXPECT_EQ(spawner->NextIndex(), 0) << "no player of this client yet: nothing sent, nothing skipped";

    const PlayerTestKitchen::Spawned player = kitchen.SpawnPlayer(Vector3(), 0);
    ASSERT_NE(player.owner, nullptr);
    EXPECT_EQ(KitchenObjectDebugSpawner::FindOwnedPlayer(), player.owner) << "the server's copy is not owned here";

    pressG();
    EXPECT_EQ(spawner->NextIndex(), 1);
    kitchen.Frames(3);
    EXPECT_EQ(spawner->NextIndex(), 1) << "a held key is one press";

    Platform::UI::Canvas::PointerEventData press;
    EXPECT_TRUE(spawner->OnPointerDown(press));
    EXPECT_EQ(spawner->NextIndex(), 2);
    // The requests must have reached the host before its dropped count says anything about them.
    kitchen.Sync();
    EXPECT_EQ(kitchen.Host().DroppedServerRpcs(), 0u) << "the owner's requests are accepted";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
