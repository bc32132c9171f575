/*
 * Recognises the dish in two stages: a plate token must be present, then the caller's ingredient
 * test judges the whole list, plate included.
 */
#include "gameplay/tutorial/TutorialDishRules.h"

#include <algorithm>

namespace Hobnook::Gameplay::Tutorial {

bool TutorialDishRules::ContainsPlate(const std::vector<std::string>* ingredients) {
    return ingredients != nullptr && std::find(ingredients->begin(), ingredients->end(), "plate") != ingredients->end();
}

bool TutorialDishRules::IsCompleteTutorialDish(const std::vector<std::string>* heldIngredients,
                                               const IngredientTest& haveEnoughIngredients) {
    // Tested before the call below, since calling an empty std::function throws.
    if (heldIngredients == nullptr || !haveEnoughIngredients || !ContainsPlate(heldIngredients)) {
        return false;
    }
    return haveEnoughIngredients(TutorialRecipeId, *heldIngredients);
}

}  // namespace Hobnook::Gameplay::Tutorial
