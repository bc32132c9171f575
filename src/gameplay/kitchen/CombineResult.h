#pragma once

#include <optional>
#include <string_view>

#include "gameplay/kitchen/ItemTypeId.h"
#include "gameplay/kitchen/RecipeEntry.h"

namespace Hobnook::Gameplay::Kitchen {

// What two items make together: the merged tokens and the recipe they now
// belong to (none when a food is simply being plated).
struct CombineResult {
    TokenList Ingredients;
    std::optional<RecipeEntry> Recipe;

    // Exactly two tokens of which exactly one is "plate".
    bool IsDishCombine() const;
    // The recipe's output, or empty when there is no recipe.
    ItemTypeId Output() const;

    static int Count(const TokenList& tokens, std::string_view value);
};

}  // namespace Hobnook::Gameplay::Kitchen
