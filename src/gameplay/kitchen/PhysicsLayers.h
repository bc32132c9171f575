#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "gameplay/kitchen/IPhysicsLayerTable.h"

namespace Hobnook::Gameplay::Kitchen {

// The kitchen's physics layers and the one collision rule it needs:
// players and kitchen items never push each other.
class PhysicsLayers {
public:
    static constexpr std::string_view PlayerLayerName = "Player";
    static constexpr std::string_view KitchenObjectLayerName = "KitchenObject";
    static constexpr std::string_view MapBoundaryLayerName = "MapBoundary";

    // Counters and kitchen items: the two layers the interaction probe hits.
    static constexpr int CounterLayer = 8;
    static constexpr int KitchenObjectLayer = 11;

    static constexpr std::string_view MissingLayersWarning =
        "[PhysicsLayers] Player/KitchenObject layers not defined \u2014 objects may push the player.";

    // Run once at start-up, before the first scene loads. Returns whether
    // the rule was applied (false, with the warning, when a layer is missing).
    static bool Setup(IPhysicsLayerTable& layers);

    // The layers a flying kitchen item can hit: all but players and the map boundary.
    static std::uint32_t FlightObstacleMask(const IPhysicsLayerTable& layers);
    // The layers a support probe under a loose or thrown item can hit: all
    // but kitchen items, players and the map boundary.
    static std::uint32_t SupportProbeMask(const IPhysicsLayerTable& layers);
    static std::uint32_t InteractionProbeMask();

    // Every layer except the named ones; a name the project does not define
    // removes nothing.
    static std::uint32_t AllLayersExcept(const IPhysicsLayerTable& layers,
                                         std::initializer_list<std::string_view> leftOut);
};

}  // namespace Hobnook::Gameplay::Kitchen
