#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/kitchen/LevelConfig.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Maps {

// Translates between a map document and the kitchen's level vocabulary:
// counter placements, player spawn positions and the order pool. The catalog
// may be null everywhere; names are then read by the placement name rules.
class MapDocumentAdapter {
public:
    using CounterPlacement = Kitchen::LevelDefinition::CounterPlacement;
    using ItemRate = Kitchen::LevelConfig::ItemRate;
    using RecipeFilter = std::function<bool(std::string_view itemId)>;

    static constexpr std::string_view SpawnFlagGodotType = "spawn_flag";
    static constexpr float DefaultRuleRate = 0.5f;
    static constexpr std::string_view NoKnownRecipesWarning =
        "[MapDocumentAdapter] deliver rules had no known recipes — keeping base campaign order pool";

    // Counters, movables and spawn flags, with running counter ids from 0;
    // floors and plain decorations are left out.
    static std::vector<CounterPlacement> ToPlacements(const MapDocument* doc,
                                                      const MapObjectCatalog* catalog);
    static std::vector<Platform::Engine::Vector3> ToSpawnPositions(const MapDocument* doc,
                                                                   const MapObjectCatalog* catalog);
    // A rule weight of 0 or less enters the pool as 0.5. An empty filter
    // accepts every dish.
    static std::vector<ItemRate> ToOrderPool(const MapDocument* doc, const RecipeFilter& isKnownRecipe = {});
    // Replaces the configuration's pool when some rule names a known dish;
    // otherwise the level keeps its own pool.
    static void ApplyDeliverRules(const MapDocument* doc, Kitchen::LevelConfig* config,
                                  const RecipeFilter& isKnownRecipe);

    static MapDocument FromPlacements(const std::vector<CounterPlacement>& placements,
                                      const std::vector<ItemRate>& orderPool,
                                      const MapObjectCatalog* catalog);
    static std::string ResolveExportObjectType(const CounterPlacement& p, const MapObjectCatalog* catalog);

    static bool IsSpawnFlagEntry(const MapDocument::MapObjectEntry& entry, const MapObjectCatalog* catalog);
};

}  // namespace Hobnook::Gameplay::Maps
