/*
 * Turns a map document into the kitchen's placements, spawn positions and order pool, and turns
 * placements and a pool back into a document. Going in, an entry's name and layer decide whether
 * it counts, the catalog row or the name rules give its kind, and MapEditorGrid gives its place in
 * the world. Going out, the kind picks the layer, and layer and name pick the cell size. No state
 * is kept between calls, and a null document gives an empty result. Floors and plain decorations
 * do not survive the way into placements, so the two directions are not exact inverses.
 */
#include "gameplay/maps/MapDocumentAdapter.h"

#include "gameplay/maps/CounterPlacementResolver.h"
#include "gameplay/maps/MapEditorGrid.h"
#include "gameplay/maps/UgcCustomMapApplyPolicy.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {

using Platform::Engine::Vector3;

namespace {

// Compared with a squared length, so no root is needed; it stands for a scale vector shorter than
// about 0.00001.
constexpr float UnsetSquaredLength = 9.9999994e-11f;

// Reads a scale of practically no length as unset and gives 1 on each axis. The test is on the
// whole vector: (0, 0, 0) becomes (1, 1, 1), but (0, 1, 0) has length 1 and is returned unchanged.
Vector3 SanitizedScale(const Vector3& scale) {
    const float squared = scale.x * scale.x + scale.y * scale.y + scale.z * scale.z;
    return squared < UnsetSquaredLength ? Vector3{1.0f, 1.0f, 1.0f} : scale;
}

}  // namespace

// The name rule is asked first, so a flag is recognised without a catalog; a catalog row can then
// add object types whose names do not say it.
bool MapDocumentAdapter::IsSpawnFlagEntry(const MapDocument::MapObjectEntry& entry,
                                          const MapObjectCatalog* catalog) {
    if (CounterPlacementResolver::IsSpawnFlag(entry.objectType)) {
        return true;
    }
    if (catalog == nullptr) {
        return false;
    }
    const MapObjectCatalog::Entry* row = catalog->FindByObjectType(entry.objectType);
    return row != nullptr && row->stationKind == StationKind::SpawnFlag;
}

std::vector<MapDocumentAdapter::CounterPlacement> MapDocumentAdapter::ToPlacements(
    const MapDocument* doc, const MapObjectCatalog* catalog) {
    std::vector<CounterPlacement> placements;
    if (doc == nullptr) {
        return placements;
    }
    std::int32_t nextCounterId = 0;
    for (const MapDocument::MapObjectEntry& entry : doc->objects) {
        // Either sign of a floor is enough: wood_floor on the counter layer is skipped by its
        // name, floor_inside on layer 0 by its layer.
        if (entry.objectType.empty() || entry.type == LayerValue(MapObjectLayer::Floor) ||
            CounterPlacementResolver::IsFloorType(entry.objectType)) {
            continue;
        }
        // Decor entries are dropped unless the name itself marks a spawn flag; the catalog is not
        // asked at this point.
        const bool spawnFlagName = CounterPlacementResolver::IsSpawnFlag(entry.objectType);
        if (entry.type == LayerValue(MapObjectLayer::Decor) && !spawnFlagName) {
            continue;
        }

        CounterPlacement p;
        p.name = entry.objectType;
        if (IsSpawnFlagEntry(entry, catalog)) {
            p.godotType = std::string(SpawnFlagGodotType);
            p.stationKind = StationKind::SpawnFlag;
        } else {
            const MapObjectCatalog::Entry* row =
                catalog != nullptr ? catalog->FindByObjectType(entry.objectType) : nullptr;
            StationKind kind = StationKind::Base;
            if (row != nullptr) {
                kind = row->stationKind;
                p.godotType = row->EffectiveGodotType();
                p.itemType = row->itemType;
            } else {
                p.godotType = entry.objectType;
                p.itemType =
                    CounterPlacementResolver::InferItemTypeFromGodotType(entry.objectType).value_or("");
                // Unknown goes in so that the resolver works the kind out from the name and item;
                // if it still answers Unknown, the entry becomes a plain Base.
                kind = CounterPlacementResolver::CorrectStationKind(p.godotType, StationKind::Unknown,
                                                                    p.itemType);
                if (kind == StationKind::Unknown) {
                    kind = StationKind::Base;
                }
            }
            // Runs for catalog rows too, so a row's kind can still be changed to fit its godot
            // type and item.
            p.stationKind = CounterPlacementResolver::CorrectStationKind(p.godotType, kind, p.itemType);
        }
        p.position = MapEditorGrid::ResolveWorldPosition(&entry, catalog);
        p.rotationEuler = entry.rotationDegrees;
        p.scale = SanitizedScale(entry.scale);
        // Counts kept entries, not document entries, so an id equals the placement's index in the
        // result.
        p.counterId = nextCounterId++;
        placements.push_back(std::move(p));
    }
    return placements;
}

std::vector<Vector3> MapDocumentAdapter::ToSpawnPositions(const MapDocument* doc,
                                                          const MapObjectCatalog* catalog) {
    std::vector<Vector3> positions;
    if (doc == nullptr) {
        return positions;
    }
    for (const MapDocument::MapObjectEntry& entry : doc->objects) {
        // No layer test here: a flag on the floor layer still gives a spawn point, although
        // ToPlacements skips that entry.
        if (!entry.objectType.empty() && IsSpawnFlagEntry(entry, catalog)) {
            positions.push_back(MapEditorGrid::ResolveWorldPosition(&entry, catalog));
        }
    }
    return positions;
}

std::vector<MapDocumentAdapter::ItemRate> MapDocumentAdapter::ToOrderPool(const MapDocument* doc,
                                                                          const RecipeFilter& isKnownRecipe) {
    std::vector<ItemRate> pool;
    if (doc == nullptr) {
        return pool;
    }
    for (const MapDocument::MapDeliverRule& rule : doc->deliverRules) {
        // The filter is tested before it is called because calling an empty std::function throws.
        if (rule.itemId.empty() || (isKnownRecipe && !isKnownRecipe(rule.itemId))) {
            continue;
        }
        pool.push_back(ItemRate{rule.itemId, rule.itemRate > 0.0f ? rule.itemRate : DefaultRuleRate});
    }
    return pool;
}

void MapDocumentAdapter::ApplyDeliverRules(const MapDocument* doc, Kitchen::LevelConfig* config,
                                           const RecipeFilter& isKnownRecipe) {
    if (config == nullptr) {
        return;
    }
    // The unfiltered pool is kept beside the filtered one to tell a map without rules, which
    // passes silently, from one whose dishes are all unknown, which is warned about.
    const std::vector<ItemRate> all = ToOrderPool(doc);
    const std::vector<ItemRate> pool = isKnownRecipe ? ToOrderPool(doc, isKnownRecipe) : all;
    if (UgcCustomMapApplyPolicy::ShouldReplaceOrderPoolFromDocument(static_cast<int>(pool.size()))) {
        config->SetOrderPool(pool);
        return;
    }
    if (!all.empty() && isKnownRecipe) {
        Platform::Engine::Log::Warning(NoKnownRecipesWarning);
    }
}

MapDocument MapDocumentAdapter::FromPlacements(const std::vector<CounterPlacement>& placements,
                                               const std::vector<ItemRate>& orderPool,
                                               const MapObjectCatalog* catalog) {
    MapDocument doc;
    for (const CounterPlacement& p : placements) {
        MapObjectLayer layer = MapObjectLayer::Counter;
        if (p.stationKind == StationKind::Floor) {
            layer = MapObjectLayer::Floor;
        } else if (p.stationKind == StationKind::Decor) {
            layer = MapObjectLayer::Decor;
        }
        MapDocument::MapObjectEntry entry;
        entry.objectType = ResolveExportObjectType(p, catalog);
        entry.type = LayerValue(layer);
        // The entry's type and name must be set before this, since they choose the cell size. A
        // floor at x 8 lands in cell 2 with a size of 4, a counter at x 4 in cell 2 with a size of
        // 2.
        const float gridSize = MapEditorGrid::GridSizeForObjectType(entry.type, entry.objectType, catalog);
        entry.gridPosition = MapEditorGrid::WorldToGrid(p.position, gridSize);
        entry.worldPosition = p.position;
        entry.rotationDegrees = p.rotationEuler;
        entry.scale = SanitizedScale(p.scale);
        doc.objects.push_back(std::move(entry));
    }
    for (const ItemRate& rate : orderPool) {
        if (!rate.itemId.empty()) {
            // The rate is copied as it is, so 0 stays 0 in the document; ToOrderPool later reads
            // it as 0.5.
            doc.deliverRules.push_back(MapDocument::MapDeliverRule{rate.itemId, rate.rate});
        }
    }
    return doc;
}

// A spawn flag has one fixed name. Otherwise a catalog row wins, looked up by a dispenser's item
// and then by the godot type; without a row the choice falls to the bare item, the godot type and
// last the kind's name.
std::string MapDocumentAdapter::ResolveExportObjectType(const CounterPlacement& p,
                                                        const MapObjectCatalog* catalog) {
    if (p.stationKind == StationKind::SpawnFlag) {
        return std::string(SpawnFlagGodotType);
    }
    const bool dispenserWithItem = p.stationKind == StationKind::FoodSpawn && !p.itemType.empty();
    if (catalog != nullptr) {
        const MapObjectCatalog::Entry* row =
            dispenserWithItem ? catalog->FindByObjectType(p.itemType) : nullptr;
        if (row == nullptr && !p.godotType.empty()) {
            row = catalog->FindByObjectType(p.godotType);
        }
        if (row != nullptr) {
            return row->objectType;
        }
    }
    if (dispenserWithItem) {
        return p.itemType;
    }
    if (!p.godotType.empty()) {
        return p.godotType;
    }
    return std::string(CounterPlacementResolver::StationKindName(p.stationKind));
}

}  // namespace Hobnook::Gameplay::Maps
