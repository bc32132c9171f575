/*
 * Loads the packaged kitchen data into the shared context and hands two other parts of the game a
 * way to read its levels. The session side gets a loader that converts the kitchen's catalog into
 * the core shell's own type, and the lobby gets a lookup from level number to recipe ids. Both
 * callbacks hold a shared pointer to the level catalog, so they do not reach back into the
 * context. Stop removes the callbacks before the context lets go of the data.
 */
#include "app/services/LevelCatalogService.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/PortChecklist.h"
#include "app/services/GameContext.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/levels/LevelCatalog.h"
#include "gameplay/levels/LevelSession.h"
#include "gameplay/match/KitchenData.h"
#include "ui/screens/lobby/LobbyScreen.h"

namespace Hobnook::App {
namespace {

// The core shell's view of the kitchen's level catalog.
Core::LevelCatalog ShellCatalogOf(const Gameplay::Kitchen::LevelCatalog& levels) {
    // A null level becomes an empty definition instead of being dropped, so positions survive the
    // conversion: a list of level, null, level gives three entries with the middle one blank.
    const auto convert = [](const std::vector<Gameplay::Kitchen::LevelCatalog::Definition>& list) {
        std::vector<Core::LevelDefinition> out;
        for (const Gameplay::Kitchen::LevelCatalog::Definition& level : list) {
            out.push_back(level ? Core::LevelDefinition{level->levelId, level->builtScenePath}
                                : Core::LevelDefinition{});
        }
        return out;
    };
    Core::LevelCatalog catalog;
    catalog.coopLevels = convert(levels.coopLevels);
    catalog.pvpLevels = convert(levels.pvpLevels);
    // Without a tutorial in the kitchen data the shell's tutorial level is left as it was
    // default-made.
    if (levels.tutorialLevel) {
        catalog.tutorialLevel =
            Core::LevelDefinition{levels.tutorialLevel->levelId, levels.tutorialLevel->builtScenePath};
    }
    return catalog;
}

}  // namespace

std::string LevelCatalogService::Start(GameContext& context) {
    Gameplay::Match::KitchenData::LoadResult loaded = Gameplay::Match::KitchenData::LoadPackaged();
    if (!loaded.data) {
        // A failed load must return some text, because an empty string would tell the root that
        // the service started.
        return loaded.error.empty() ? std::string("unknown error") : loaded.error;
    }
    context.kitchen = std::move(loaded.data);
    if (!context.LeaveUnbound("LevelSession catalog loader")) {
        std::shared_ptr<const Gameplay::Kitchen::LevelCatalog> levels = context.kitchen->levels;
        Core::LevelSession::SetCatalogLoader(
            [levels]() -> std::optional<Core::LevelCatalog> { return ShellCatalogOf(*levels); });
    }
    // The lobby's purchase popup shows the recipes of a locked level's order pool.
    std::shared_ptr<const Gameplay::Kitchen::LevelCatalog> levels = context.kitchen->levels;
    HN::UI::Screens::LobbyScreen::SetLevelRecipeSource(
        [levels](int levelNumber) -> std::optional<std::vector<std::string>> {
            // Level numbers count from 1 while the list counts from 0. With 12 co-op levels, 1 to
            // 12 are accepted and 12 reads index 11; 0 and 13 give no answer.
            if (levels == nullptr || levelNumber < 1 ||
                levelNumber > static_cast<int>(levels->coopLevels.size())) {
                return std::nullopt;
            }
            const Gameplay::Kitchen::LevelCatalog::Definition& level =
                levels->coopLevels[static_cast<std::size_t>(levelNumber - 1)];
            // An empty order pool counts as no answer, so a list that is returned has at least one
            // id.
            if (level == nullptr || level->levelConfig == nullptr || level->levelConfig->OrderPool().empty()) {
                return std::nullopt;
            }
            std::vector<std::string> ids;
            for (const auto& entry : level->levelConfig->OrderPool()) {
                ids.push_back(entry.itemId);
            }
            return ids;
        });
    return {};
}

void LevelCatalogService::DeclarePorts(PortChecklist& ports, const GameContext&) const {
    ports.Require("LevelSession catalog loader", [] { return Core::LevelSession::Catalog() != nullptr; });
}

void LevelCatalogService::Stop(GameContext& context) {
    HN::UI::Screens::LobbyScreen::SetLevelRecipeSource({});
    Core::LevelSession::SetCatalogLoader({});
    Core::LevelSession::ResetStatics();
    context.kitchen.reset();
}

}  // namespace Hobnook::App
