#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Hobnook::Core {

struct LevelCatalog;

// From level ids to scene names and catalog positions. A null catalog stands
// for one that could not be loaded.
class LevelSceneRules {
public:
    static constexpr std::string_view DefaultLevelId = "level_1_1_1";
    static constexpr std::string_view DefaultSceneName = "Level_1_1_1";

    // The catalog's scene for the id when it names one, else by the id's form:
    // "level_tutorial" -> "LevelTutorial", "pvp_x" -> "Pvp_x", "sai_gon" ->
    // "Level_SaiGon", "level_x" -> "Level_x", anything else "Level_1_1_1".
    static std::string ResolveSceneNameForLevelId(std::string_view levelId, const LevelCatalog* catalog);

    // Index 1 (and below) is the first co-op level; past the end, the last.
    static std::string ResolveLevelIdForCoopIndex(int index1Based, const LevelCatalog* catalog);

    // "Assets/Scenes/Level_1_1_2.unity" -> "Level_1_1_2".
    static std::string SceneNameFromPath(std::string_view path);

    // A versus level or scene id starts with "pvp_" in any case.
    static bool IsPvpLevelId(std::string_view levelId);
    // The id at that position when in range and a versus id.
    static std::optional<std::string> TryResolvePvpLevelId(int index0Based,
                                                           std::span<const std::string> pvpLevelIds);
};

}  // namespace Hobnook::Core
