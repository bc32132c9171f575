#pragma once

// For tests: a host and two clients over the in-process net harness, each
// with the synced "Player" template (a model child, the network object, the
// skin applier and the skin sync), and the steps their tests take.

#include <gtest/gtest.h>

#include "gameplay/player/appearance/CharacterSkinApplier.h"
#include "gameplay/player/appearance/PlayerSkinSync.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetTestHarness.h"
#include "platform/netcode/NetworkObject.h"

namespace Hobnook::Gameplay::Player::Testing {

class SkinSyncTestWorld : public ::testing::Test {
protected:
    using GameObject = Platform::Engine::GameObject;
    using NetworkManager = Platform::Netcode::NetworkManager;
    using NetworkObject = Platform::Netcode::NetworkObject;

    // Steps until a new client has connected, and for one message and its answer.
    static constexpr int ConnectSteps = 4;
    static constexpr int RoundTrip = 3;

    static void RegisterPlayer(NetworkManager& manager) {
        manager.RegisterTemplate({"Player", [](GameObject& root) {
                                      GameObject::Create("Model", &root.GetTransform());
                                      root.AddComponent<NetworkObject>();
                                      root.AddComponent<CharacterSkinApplier>();
                                      root.AddComponent<PlayerSkinSync>();
                                  }});
    }

    // The host's player, owned by the first client.
    PlayerSkinSync* SpawnPlayer() {
        NetworkObject* player =
            harness.Host().InstantiatePooled("Player", {}, Platform::Engine::Quaternion::Identity());
        auto* owner = harness.Host().FindConnection(harness.Client(0).LocalClientId());
        EXPECT_TRUE(harness.Host().Spawn(player, owner));
        return player->GetComponent<PlayerSkinSync>();
    }

    // The peer's copy of the object; null while it has none.
    static PlayerSkinSync* CopyOn(NetworkManager& manager, int objectId) {
        NetworkObject* found = manager.FindClientObject(objectId);
        return found != nullptr ? found->GetComponent<PlayerSkinSync>() : nullptr;
    }

    void RunFrame(double seconds) {
        harness.FrameClock().Advance(seconds);
        harness.Runtime().RunFrame();
    }

    Platform::Netcode::NetTestHarness harness{2, RegisterPlayer};
};

}  // namespace Hobnook::Gameplay::Player::Testing
