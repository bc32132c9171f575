#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gameplay/kitchen/LevelDefinition.h"

namespace Hobnook::Gameplay::Maps {

// How the map builder sorts one document entry and whether the per-type
// limit holds it back. Plain inputs, plain answers: the builder asks, the
// scene work stays in the builder.
class MapBuildEntryRules {
public:
    using StationKind = Kitchen::LevelDefinition::StationKind;

    enum class EntryClass { Floor, SpawnFlag, Decor, Counter };

    // What the catalog says of an entry's type, when it has a row for it.
    struct CatalogRow {
        bool found = false;
        std::string objectType;
        std::int32_t layer = 1;
        StationKind stationKind = StationKind::Base;
        std::int32_t maxCount = 50;
        bool unlimited = false;
    };

    // Floors first, then spawn flags, then decorations; the rest are counters.
    static EntryClass Classify(std::int32_t layerType, std::string_view objectType, const CatalogRow& row);
    // The key placements of one type are counted under: the catalog's own
    // name for the type, so aliases share one limit.
    static std::string LimitKey(std::string_view objectType, const CatalogRow& row);
    // True once as many of the type as the catalog allows have been built;
    // types the catalog does not know have no limit.
    static bool IsOverLimit(const CatalogRow& row, std::int32_t builtSoFar);
};

}  // namespace Hobnook::Gameplay::Maps
