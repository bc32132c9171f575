#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "gameplay/kitchen/LevelDefinition.h"

namespace Hobnook::Gameplay::Maps {

using StationKind = Kitchen::LevelDefinition::StationKind;
using CounterPlacement = Kitchen::LevelDefinition::CounterPlacement;

// Name rules for kitchen objects. Map documents, the object catalog and the
// earlier edition's level files name objects by free text ("stove counter",
// "pin_counter", "Base_Counter"); these rules turn such a name, with the
// station kind and item that may already be known, into what to build.
class CounterPlacementResolver {
public:
    // The name decides over the kind passed in: the kind is kept only when
    // no rule recognises the name.
    static StationKind CorrectStationKind(std::string_view godotType, StationKind kind,
                                          std::string_view itemType);
    // Template path relative to the counter and decor resource folders;
    // none for spawn flags and decorations.
    static std::optional<std::string> ResolvePrefabRelativePath(StationKind kind, std::string_view godotType,
                                                                std::string_view itemType);
    static bool IsDecorPrefabRelativePath(std::string_view relativePath, std::string_view godotType);
    static std::optional<std::string> InferItemTypeFromGodotType(std::string_view godotType);

    // "Stove", "Stove__1", "Stove__2" for counters without an id (or when
    // ids are ignored), "Stove#7" for the counter with id 7. nameUse counts
    // the uses of each base name over one build.
    static std::string UniqueInstanceName(std::string_view baseName, std::int32_t counterId,
                                          std::map<std::string, std::int32_t, std::less<>>& nameUse,
                                          bool ignoreCounterId);
    static std::int32_t ResolveContainerId(std::int32_t counterId, std::int32_t placedIndex);
    static std::optional<std::string> ResolveFoodSpawnItemType(const CounterPlacement& p,
                                                               StationKind effectiveKind);
    // Pin counters cut with the pan action instead of chopping.
    static bool RequiresPanAction(std::string_view godotType, std::string_view prefabRelativePath);

    static bool IsSpawnFlag(std::string_view objectTypeOrGodotType);
    static bool IsFloorType(std::string_view objectTypeOrGodotType);
    static bool IsPlateCounter(std::string_view lowerGodotType);
    static bool IsCounterStation(StationKind kind);
    // Without spaces, hyphens, full stops and underscores, in lower case:
    // "Base_Counter" and "base counter" both give "basecounter".
    static std::string Compact(std::string_view s);
    static bool LooksLikeFoodName(std::string_view lowerGodotType);

    // "Base", "FoodSpawn", ... "Unknown": the kind's name as templates and
    // exported maps use it.
    static std::string_view StationKindName(StationKind kind);
};

}  // namespace Hobnook::Gameplay::Maps
