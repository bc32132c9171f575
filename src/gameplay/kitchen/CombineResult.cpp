/*
 * Classifies a merge by counting its tokens and reads its output through the optional recipe.
 */
#include "gameplay/kitchen/CombineResult.h"

#include <algorithm>

namespace Hobnook::Gameplay::Kitchen {

bool CombineResult::IsDishCombine() const {
    // The count must be exactly one: two plates also make two tokens but are no dish.
    return Ingredients.size() == 2 && Count(Ingredients, PlateItemType) == 1;
}

ItemTypeId CombineResult::Output() const {
    return Recipe ? Recipe->output : ItemTypeId();
}

int CombineResult::Count(const TokenList& tokens, std::string_view value) {
    return static_cast<int>(std::count(tokens.begin(), tokens.end(), value));
}

}  // namespace Hobnook::Gameplay::Kitchen
