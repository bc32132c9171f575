#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Core {

// The parts of a level definition the shell reads: its id ("level_1_1_1",
// "pvp_1", "level_tutorial", "sai_gon") and the path of its scene in the build
// (may be empty).
struct LevelDefinition {
    std::string levelId;
    std::string builtScenePath;
};

// The level catalog data asset as the shell sees it; either list may be missing.
// A definition missing from a list is one with an empty id.
struct LevelCatalog {
    std::optional<std::vector<LevelDefinition>> coopLevels;
    std::optional<std::vector<LevelDefinition>> pvpLevels;
    std::optional<LevelDefinition> tutorialLevel;

    // Searched in the tutorial level, then the co-op list, then the versus list;
    // none for an empty id or one not in the catalog.
    const LevelDefinition* FindById(std::string_view levelId) const;
};

}  // namespace Hobnook::Core
