#pragma once

// For tests: the steps that bring a test kitchen of a host and one client
// to a round counting both cooks, each spawned by the session's spawner.

#include <optional>
#include <vector>

#include "gameplay/kitchen/RoundController.h"
#include "gameplay/player/PlayerTestKitchen.h"
#include "net/session/PlayerSpawnService.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Transform.h"
#include "platform/netcode/NetworkConnection.h"

namespace Hobnook::Gameplay::Player::Testing {

// The host's match began with the server; starts it again now that the
// client is connected, so that it counts both cooks.
inline void RestartMatchForBothCooks(PlayerTestKitchen& kitchen) {
    Kitchen::RoundController& round = kitchen.ServerRound();
    round.EndMatch(false);
    kitchen.Sync();
    round.StartMatch();
    kitchen.Sync();
}

// The session's spawner on the host, ready to give each loaded connection
// its player in its join-order slot: the host 0 at x = 0, the client 1 at
// x = 10. The test runs the spawn pass.
inline Net::Session::PlayerSpawnService* AddJoinOrderSpawner(PlayerTestKitchen& kitchen) {
    auto* spawner = kitchen.Host().GetGameObject().AddComponent<Net::Session::PlayerSpawnService>();
    spawner->SetManager(&kitchen.Host());
    spawner->SetPlayerTemplate(PlayerTestKitchen::PlayerTemplate);
    std::vector<Platform::Engine::Handle<Platform::Engine::Transform>> points;
    for (float x : {0.0f, 10.0f}) {
        Platform::Engine::GameObject* point = Platform::Engine::GameObject::Create("Spawn");
        point->GetTransform().SetPosition(Vector3(x, 0.6f, 0.0f));
        points.emplace_back(&point->GetTransform());
    }
    spawner->SetSpawns(points);
    spawner->SetLoadedPredicate([](const Platform::Netcode::NetworkConnection&) { return true; });
    const int hostClient = kitchen.Host().LocalClientId();
    spawner->SetJoinOrderResolver([hostClient](const Platform::Netcode::NetworkConnection& connection) {
        return std::optional<int>(connection.ClientId() == hostClient ? 0 : 1);
    });
    return spawner;
}

}  // namespace Hobnook::Gameplay::Player::Testing
