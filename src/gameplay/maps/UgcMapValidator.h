#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/kitchen/KitchenActionType.h"
#include "gameplay/kitchen/LevelValidator.h"

namespace Hobnook::Gameplay::Kitchen {
class KitchenObjectCatalog;
class RecipeBook;
struct RecipeEntry;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Maps {

class MapDocument;
class MapObjectCatalog;

// Checks of a user map before it is test-played, published or accepted from
// the backend. It never fails by itself: every problem becomes an error or a
// warning text, and a missing catalog or recipe book only skips or softens
// the checks that need it. Many findings block a publish but only warn before
// a test play, so a creator can try an unfinished kitchen.
class UgcMapValidator {
public:
    enum class ValidateMode : std::int32_t { TestPlay = 0, Publish = 1 };

    // A station that orders may need; the name is the text shown for a missing one.
    enum class RequiredStation : std::int32_t { Cutting = 0, CuttingPan = 1, Stove = 2, Oven = 3, NoiCom = 4 };

    // A published map has exactly this many spawn flags, one per player.
    static constexpr int PreferredSpawnFlagCount = 4;
    static constexpr int MinSpawnFlagCountForTest = 1;

    struct Result {
        bool ok = false;
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        // Object types the map lacks, for the editor's "select it" list.
        std::vector<std::string> missingObjectTypes;

        Result() = default;
        // ok holds exactly when there is no error.
        Result(std::vector<std::string> errorTexts, std::vector<std::string> warningTexts,
               std::vector<std::string> missingTypes);

        // "OK" or "FAIL", then "\n  ERR: " per error and "\n  WARN: " per warning.
        std::string ToString() const;
    };

    // Stations and foods in the order they were first asked for.
    using StationList = std::vector<RequiredStation>;
    using FoodList = std::vector<std::string>;

    static Result Validate(const MapDocument* doc, const MapObjectCatalog* catalog,
                           const Kitchen::KitchenObjectCatalog* kitchenCatalog,
                           const Kitchen::RecipeBook* recipeBook, ValidateMode mode = ValidateMode::TestPlay);

    // The raw ingredient a processed item comes from: the name without the
    // first processing suffix it ends with ("bread_sliced" gives "bread",
    // "meat_un_cooked" gives "meat"); other names come back unchanged.
    static std::string IngredientSourceKey(std::string_view itemType);

    static std::string_view RequiredStationName(RequiredStation station);

    // Objects the map's players spawn at: spawn-flag names, or catalog rows of that kind.
    static int CountSpawnFlags(const MapDocument* doc, const MapObjectCatalog* catalog);

    // The map packed into a throw-away level definition and judged by the
    // kitchen's own level check.
    static Kitchen::LevelValidator::Result ValidateAsLevelDefinition(
        const MapDocument* doc, const MapObjectCatalog* catalog, const Kitchen::KitchenObjectCatalog* kitchenCatalog);

    // What one ordered dish needs: its ingredients' dispensers and stations,
    // then its own station.
    static void AccumulateRecipeRequirements(const Kitchen::RecipeEntry* recipe, const Kitchen::RecipeBook* book,
                                             StationList& stations, FoodList& foods);
    static void AccumulateIngredient(std::string_view ingredient, const Kitchen::RecipeBook* book,
                                     StationList& stations, FoodList& foods);
    static void AccumulateProcessingRequirements(Kitchen::KitchenActionType action, StationList& stations);
};

}  // namespace Hobnook::Gameplay::Maps
