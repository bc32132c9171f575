#pragma once

#include <memory>
#include <string>

#include "gameplay/kitchen/BalanceConfig.h"
#include "gameplay/kitchen/KitchenObjectCatalog.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/RecipeBook.h"

namespace Hobnook::Gameplay::Match {

// What every peer's kitchen in one process reads and never changes: the
// tuning, the item looks, the recipes and the level catalog. One copy is
// shared by every network manager the process runs.
struct KitchenData {
    Kitchen::BalanceConfig tuning;
    Kitchen::KitchenObjectCatalog catalog;
    std::shared_ptr<Kitchen::RecipeBook> book = std::make_shared<Kitchen::RecipeBook>();
    std::shared_ptr<const Kitchen::LevelCatalog> levels;

    struct LoadResult {
        std::shared_ptr<KitchenData> data;
        // Why the packaged data could not be read; empty on success.
        std::string error;
    };
    // The packaged tuning, recipes and level catalog from the resource store
    // (the item looks stay empty: no look is packaged yet).
    static LoadResult LoadPackaged();
};

}  // namespace Hobnook::Gameplay::Match
