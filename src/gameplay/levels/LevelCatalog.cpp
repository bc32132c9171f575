/*
 * Finds a level by its exact id; the result points into the catalog and lasts only as long as its
 * lists stay unchanged.
 */
#include "gameplay/levels/LevelCatalog.h"

namespace Hobnook::Core {

namespace {

const LevelDefinition* FindIn(const std::optional<std::vector<LevelDefinition>>& levels,
                              std::string_view levelId) {
    if (!levels.has_value()) {
        return nullptr;
    }
    for (const LevelDefinition& level : *levels) {
        if (level.levelId == levelId) {
            return &level;
        }
    }
    return nullptr;
}

}  // namespace

const LevelDefinition* LevelCatalog::FindById(std::string_view levelId) const {
    // Missing definitions carry an empty id, so without this test an empty search could return one
    // of them.
    if (levelId.empty()) {
        return nullptr;
    }
    if (tutorialLevel.has_value() && tutorialLevel->levelId == levelId) {
        return &*tutorialLevel;
    }
    if (const LevelDefinition* coop = FindIn(coopLevels, levelId)) {
        return coop;
    }
    return FindIn(pvpLevels, levelId);
}

}  // namespace Hobnook::Core
