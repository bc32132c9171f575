#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/kitchen/CombineResult.h"
#include "gameplay/kitchen/DataParseResult.h"
#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/KitchenActionType.h"
#include "gameplay/kitchen/RecipeEntry.h"

namespace Hobnook::Gameplay::Kitchen {

// The kitchen's table of what can be made. Every rule that asks what two
// items make together, whether a station can process an item or whether a
// dish is complete asks the book; it never changes the kitchen.
//
// Recipes are kept sorted by ingredient count (stable), so each "first
// recipe" rule prefers the recipe with the fewest ingredients.
class RecipeBook {
public:
    static constexpr std::string_view ResourcesPath = "RecipeBook";
    static constexpr std::string_view FallbackRuleRecipeA = "meat_burger_complete";
    static constexpr std::string_view FallbackRuleRecipeB = "cheese_burger";

    // Reads the text of a packaged resource by path; none when it is missing.
    using ResourceReader = std::function<std::optional<std::string>(std::string_view path)>;

    RecipeBook() = default;
    // Takes the recipes and sorts them, as a loaded asset is.
    explicit RecipeBook(std::vector<RecipeEntry> recipes);

    // Reads a stored book: {"recipes": [{"output": ..., "ingredients": [...], ...}]}.
    // Fields are read by name and missing ones keep their defaults; a field
    // of the wrong type or a recipe without an output refuses the whole book.
    static DataParseResult<RecipeBook> FromJson(std::string_view json);

    // The shared copy for code that runs without a match: loaded through the
    // reader from "RecipeBook" when the cache is empty. None when the
    // resource is missing or refused (the reason is logged).
    static std::shared_ptr<const RecipeBook> Load(const ResourceReader& readResource);
    static void ResetStatics();

    const std::vector<RecipeEntry>& Recipes() const { return _recipes; }

    void SortByIngredientCount();

    const RecipeEntry* FindByOutput(std::string_view output) const;
    const RecipeEntry* FindActionRecipe(std::string_view inputType, KitchenActionType action) const;
    bool Can(std::string_view inputType, KitchenActionType action) const;
    bool IsOutputOfAction(std::string_view itemType, KitchenActionType action) const;

    // Token counts of a recipe; a multi-ingredient recipe with addPlate
    // counts one "plate" as well.
    static std::map<std::string, int> RecipeIngredientCounts(const RecipeEntry& recipe);

    // Exact multiset match of the tokens against the recipe of the output.
    bool HaveEnoughIngredients(std::string_view output, const TokenList& provided) const;
    // The same with a plate assumed present: whether the dish looks finished.
    bool HaveEnoughIngredientsForVisual(std::string_view output, const TokenList& provided) const;
    // The tokens fit inside the recipe (missing ones do not matter).
    static bool IsSubsetMatch(const RecipeEntry& recipe, const TokenList& provided);

    std::optional<CombineResult> TryCombine(const TokenList& a, const TokenList& b) const;
    std::optional<CombineResult> TryCombineWithIngredient(const TokenList& a, std::string_view token) const;
    std::optional<CombineResult> ResolveCombine(const TokenList& merged) const;

    // Tokens to show for a recipe; with extractIngredient, ingredients that
    // are outputs of the book show their own ingredients (one level deep).
    static TokenList ExpandDisplayIngredients(const RecipeEntry* recipe, const RecipeBook* book);

    // Sorted distinct outputs offered in map deliver rules; the two fallback
    // dishes when nothing is offered or there is no book.
    static std::vector<ItemTypeId> CollectUseInRuleOutputs(const RecipeBook* book);
    static std::vector<ItemTypeId> CollectUseInRuleOutputs(const std::vector<RecipeEntry>& recipes);

    static int CountToken(const TokenList& tokens, std::string_view token);

private:
    std::vector<RecipeEntry> _recipes;
};

}  // namespace Hobnook::Gameplay::Kitchen
