/*
 * Turns level ids into scene names and list positions into level ids, without keeping any state.
 * The catalog is asked first where there is one, and fixed rules or defaults fill the gaps, so the
 * scene and co-op lookups always give a text. The versus lookup can instead give no result.
 */
#include "gameplay/levels/LevelSceneRules.h"

#include "gameplay/levels/LevelCatalog.h"
#include "platform/engine/AsciiText.h"

namespace Hobnook::Core {

// Both kinds of slash count as separators, and only the last dot is cut: "a/b.c.unity" gives
// "b.c". An empty path gives an empty name.
std::string LevelSceneRules::SceneNameFromPath(std::string_view path) {
    const std::size_t separator = path.find_last_of("/\\");
    std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos) {
        name = name.substr(0, dot);
    }
    return std::string(name);
}

std::string LevelSceneRules::ResolveSceneNameForLevelId(std::string_view levelId,
                                                        const LevelCatalog* catalog) {
    if (catalog != nullptr) {
        if (const LevelDefinition* level = catalog->FindById(levelId); level != nullptr) {
            std::string sceneName = SceneNameFromPath(level->builtScenePath);
            // A level without a built scene falls through to the rules on the id's form.
            if (!sceneName.empty()) {
                return sceneName;
            }
        }
    }
    // This must precede the "level_" rule, which would give "Level_tutorial".
    if (levelId == "level_tutorial") {
        return "LevelTutorial";
    }
    if (levelId.starts_with("pvp_")) {
        return "Pvp_" + std::string(levelId.substr(4));
    }
    if (levelId == "sai_gon") {
        return "Level_SaiGon";
    }
    if (levelId.starts_with("level_")) {
        return "Level_" + std::string(levelId.substr(6));
    }
    return std::string(DefaultSceneName);
}

std::string LevelSceneRules::ResolveLevelIdForCoopIndex(int index1Based, const LevelCatalog* catalog) {
    if (catalog == nullptr || !catalog->coopLevels.has_value() || catalog->coopLevels->empty()) {
        return std::string(DefaultLevelId);
    }
    const std::vector<LevelDefinition>& levels = *catalog->coopLevels;
    // Small indexes are caught before the cast, which would turn a negative number into a huge
    // position. With 5 levels, 0 gives position 0, 3 gives 2, and 9 is cut to 4.
    std::size_t position = index1Based < 2 ? 0 : static_cast<std::size_t>(index1Based - 1);
    if (position >= levels.size()) {
        position = levels.size() - 1;
    }
    const std::string& levelId = levels[position].levelId;
    return levelId.empty() ? std::string(DefaultLevelId) : levelId;
}

bool LevelSceneRules::IsPvpLevelId(std::string_view levelId) {
    return Platform::Engine::AsciiText::StartsWithIgnoringCase(levelId, "pvp_");
}

std::optional<std::string> LevelSceneRules::TryResolvePvpLevelId(int index0Based,
                                                                 std::span<const std::string> pvpLevelIds) {
    if (index0Based < 0 || static_cast<std::size_t>(index0Based) >= pvpLevelIds.size()) {
        return std::nullopt;
    }
    const std::string& levelId = pvpLevelIds[static_cast<std::size_t>(index0Based)];
    // A list entry with an empty or non-versus id is refused even when its position is in range.
    if (!IsPvpLevelId(levelId)) {
        return std::nullopt;
    }
    return levelId;
}

}  // namespace Hobnook::Core
