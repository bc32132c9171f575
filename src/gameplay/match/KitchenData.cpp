/*
 * Loads the packaged tuning, recipes and level catalog, in that order, into one new KitchenData.
 * Each step loads text, parses it and moves the parsed value in; the first one that is missing or
 * refused ends the load with an error that names it. The caller therefore gets either the whole
 * set or an error with a null data pointer, never a half-filled set.
 */
#include "gameplay/match/KitchenData.h"

#include "platform/engine/ResourceStore.h"

namespace Hobnook::Gameplay::Match {

KitchenData::LoadResult KitchenData::LoadPackaged() {
    LoadResult result;
    Platform::Engine::ResourceStore& store = Platform::Engine::ResourceStore::Shared();
    auto data = std::make_shared<KitchenData>();

    const std::optional<std::string> tuningText =
        store.LoadText(std::string(Kitchen::BalanceConfig::ResourcesPath));
    if (!tuningText) {
        result.error = "the packaged \"BalanceConfig\" is missing";
        return result;
    }
    Kitchen::DataParseResult<Kitchen::BalanceConfig> tuning = Kitchen::BalanceConfig::FromJson(*tuningText);
    if (!tuning.value) {
        result.error = "the packaged \"BalanceConfig\" was refused: " + tuning.error;
        return result;
    }
    data->tuning = std::move(*tuning.value);

    const std::optional<std::string> recipesText =
        store.LoadText(std::string(Kitchen::RecipeBook::ResourcesPath));
    if (!recipesText) {
        result.error = "the packaged \"RecipeBook\" is missing";
        return result;
    }
    Kitchen::DataParseResult<Kitchen::RecipeBook> recipes = Kitchen::RecipeBook::FromJson(*recipesText);
    if (!recipes.value) {
        result.error = "the packaged \"RecipeBook\" was refused: " + recipes.error;
        return result;
    }
    data->book = std::make_shared<Kitchen::RecipeBook>(std::move(*recipes.value));

    const std::optional<std::string> catalogText =
        store.LoadText(std::string(Kitchen::LevelCatalog::ResourcesPath));
    if (!catalogText) {
        result.error = "the packaged \"LevelCatalog\" is missing";
        return result;
    }
    // The catalog's text is not enough by itself: the parser gets a loader for further paths,
    // which reads from the same store. The lambda holds the store by reference.
    Kitchen::DataParseResult<Kitchen::LevelCatalog> levels = Kitchen::LevelCatalog::FromJson(
        *catalogText, [&store](std::string_view path) { return store.LoadText(std::string(path)); });
    if (!levels.value) {
        result.error = "the packaged \"LevelCatalog\" was refused: " + levels.error;
        return result;
    }
    data->levels = std::make_shared<const Kitchen::LevelCatalog>(std::move(*levels.value));
    // Handed over only here, so every early return above leaves result.data null.
    result.data = std::move(data);
    return result;
}

}  // namespace Hobnook::Gameplay::Match
