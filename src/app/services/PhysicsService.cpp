/*
 * Builds the physics world on the game's runtime and prepares its layer table. Start goes from
 * names to the general setup to one extra rule, all before another service can find a
 * half-prepared world through Start's return.
 */
#include "app/services/PhysicsService.h"

#include <memory>

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "gameplay/kitchen/PhysicsLayerNames.h"
#include "gameplay/kitchen/PhysicsLayers.h"
#include "gameplay/kitchen/PhysicsWorldLayerTable.h"
#include "gameplay/match/MatchAssembly.h"
#include "platform/physics/PhysicsWorld.h"

namespace Hobnook::App {

std::string PhysicsService::Start(GameContext& context) {
    context.physics = std::make_unique<Platform::Physics::PhysicsWorld>(context.runtime);
    // Taken by reference, so the registration below writes into the world's own table.
    Platform::Physics::LayerTable& table = context.physics->Layers();
    Gameplay::Kitchen::PhysicsLayerNames::Register(table);
    Gameplay::Kitchen::PhysicsWorldLayerTable layers(table);
    Gameplay::Kitchen::PhysicsLayers::Setup(layers);
    // The same layer stands on both sides, so players do not collide with one another. It follows
    // Setup so that the general setup cannot overwrite it.
    context.physics->Layers().IgnoreLayerCollision(Gameplay::Match::MatchAssembly::PlayerLayer,
                                                   Gameplay::Match::MatchAssembly::PlayerLayer);
    return {};
}

void PhysicsService::DeclarePorts(PortChecklist&, const GameContext&) const {
    // The world is the game's own object, reached through it; the service binds no port.
}

void PhysicsService::Stop(GameContext& context) {
    context.physics.reset();
}

}  // namespace Hobnook::App
