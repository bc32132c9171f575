/*
 * Holds the player's level choice in static fields and answers questions about it from a catalog
 * loaded on first need. The Select methods write the id and the index of the matching mode, and
 * ResolveSceneName later turns the stored id into a scene. SetCatalogLoader has to run before the
 * catalog can be used; until then the fallbacks apply.
 */
#include "gameplay/levels/LevelSession.h"

#include <vector>

#include "gameplay/levels/LevelSceneRules.h"

namespace Hobnook::Core {

namespace {

struct CatalogCache {
    LevelSession::CatalogLoader loader;
    std::optional<LevelCatalog> catalog;
};

// A local static is built on first use, so a loader can be set even while other statics are being
// initialised.
CatalogCache& Cache() {
    static CatalogCache cache;
    return cache;
}

}  // namespace

void LevelSession::SetCatalogLoader(CatalogLoader loader) {
    Cache().loader = std::move(loader);
    // Dropping the old catalog makes the next Catalog call use the new loader. Pointers obtained
    // from Catalog earlier are invalid from here on.
    Cache().catalog.reset();
}

const LevelCatalog* LevelSession::Catalog() {
    CatalogCache& cache = Cache();
    // A load that yields no catalog leaves the cache empty, so the next call tries again.
    if (!cache.catalog.has_value() && cache.loader) {
        cache.catalog = cache.loader();
    }
    return cache.catalog.has_value() ? &*cache.catalog : nullptr;
}

int LevelSession::CoopLevelCount() {
    const LevelCatalog* catalog = Catalog();
    // Only a missing list gets the fallback; a list that is present but empty counts as 0.
    if (catalog == nullptr || !catalog->coopLevels.has_value()) {
        return FallbackCoopLevelCount;
    }
    return static_cast<int>(catalog->coopLevels->size());
}

int LevelSession::PvpLevelCount() {
    const LevelCatalog* catalog = Catalog();
    if (catalog == nullptr || !catalog->pvpLevels.has_value()) {
        return 0;
    }
    return static_cast<int>(catalog->pvpLevels->size());
}

void LevelSession::SelectCoopIndex(int index1Based) {
    // Indexes below 1 become 1; the upper end is left to the resolver, which takes the last level.
    SelectedCoopIndex1Based = index1Based < 2 ? 1 : index1Based;
    SelectedLevelId = ResolveLevelIdForCoopIndex(SelectedCoopIndex1Based);
}

bool LevelSession::SelectPvpIndex(int index0Based) {
    const LevelCatalog* catalog = Catalog();
    if (catalog == nullptr || !catalog->pvpLevels.has_value() || catalog->pvpLevels->empty()) {
        return false;
    }
    std::vector<std::string> levelIds;
    for (const LevelDefinition& level : *catalog->pvpLevels) {
        levelIds.push_back(level.levelId);
    }
    const std::optional<std::string> levelId = LevelSceneRules::TryResolvePvpLevelId(index0Based, levelIds);
    // Nothing has been written yet, so a refused pick keeps the earlier selection whole.
    if (!levelId.has_value()) {
        return false;
    }
    SelectedPvpIndex0Based = index0Based;
    SelectedLevelId = *levelId;
    return true;
}

bool LevelSession::ApplyLobbyPickerSelection(bool versusMode, int pickerIndex1Based) {
    if (versusMode) {
        // The picker counts from 1 in both modes: entry 1 is versus index 0, and entry 0 becomes
        // -1, which is refused.
        return SelectPvpIndex(pickerIndex1Based - 1);
    }
    SelectCoopIndex(pickerIndex1Based);
    return true;
}

void LevelSession::SelectById(std::string_view levelId) {
    if (levelId.empty()) {
        return;
    }
    // The id is kept even when no list contains it, and the indexes then stay as they were. The
    // co-op list goes first, so an id in both lists sets only the co-op index.
    SelectedLevelId = std::string(levelId);
    const LevelCatalog* catalog = Catalog();
    if (catalog == nullptr) {
        return;
    }
    if (catalog->coopLevels.has_value()) {
        const std::vector<LevelDefinition>& levels = *catalog->coopLevels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].levelId == levelId) {
                SelectedCoopIndex1Based = static_cast<int>(i) + 1;
                return;
            }
        }
    }
    if (catalog->pvpLevels.has_value()) {
        const std::vector<LevelDefinition>& levels = *catalog->pvpLevels;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            if (levels[i].levelId == levelId) {
                SelectedPvpIndex0Based = static_cast<int>(i);
                return;
            }
        }
    }
}

std::string LevelSession::ResolveLevelIdForCoopIndex(int index1Based) {
    return LevelSceneRules::ResolveLevelIdForCoopIndex(index1Based, Catalog());
}

std::string LevelSession::ResolveSceneName() {
    return ResolveSceneNameForLevelId(SelectedLevelId);
}

std::string LevelSession::ResolveSceneNameForLevelId(std::string_view levelId) {
    return LevelSceneRules::ResolveSceneNameForLevelId(levelId, Catalog());
}

// Gives the scene for an index without touching the current selection.
std::string LevelSession::PeekSceneNameForCoopIndex(int index1Based) {
    return ResolveSceneNameForLevelId(ResolveLevelIdForCoopIndex(index1Based));
}

// Resets the selection only; the loader and a catalog already loaded stay in the cache.
void LevelSession::ResetStatics() {
    SelectedLevelId = "level_1_1_1";
    SelectedCoopIndex1Based = 1;
    SelectedPvpIndex0Based = 0;
}

}  // namespace Hobnook::Core
