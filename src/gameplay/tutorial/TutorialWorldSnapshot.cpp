/*
 * Holds one fixed picture of the tutorial's world and answers questions about it by exact,
 * case-sensitive text comparison.
 */
#include "gameplay/tutorial/TutorialWorldSnapshot.h"

#include <algorithm>
#include <utility>

namespace Hobnook::Gameplay::Tutorial {

// Strings and lists are taken by value and moved in, so the snapshot owns its data and does not
// follow later changes in the scene.
TutorialWorldSnapshot::TutorialWorldSnapshot(std::string heldObjectType, std::vector<std::string> heldIngredients,
                                             std::vector<std::string> tableIngredients,
                                             bool isHoldingCompleteBurger, std::int32_t deliverySuccessCount,
                                             std::int32_t deliverySuccessBaseline)
    : _heldObjectType(std::move(heldObjectType)),
      _heldIngredients(std::move(heldIngredients)),
      _tableIngredients(std::move(tableIngredients)),
      _isHoldingCompleteBurger(isHoldingCompleteBurger),
      _deliverySuccessCount(deliverySuccessCount),
      _deliverySuccessBaseline(deliverySuccessBaseline) {}

// A default snapshot has an empty held type, so without the guard an empty query would match empty
// hands.
bool TutorialWorldSnapshot::IsHolding(std::string_view objectType) const {
    return !objectType.empty() && objectType == _heldObjectType;
}

bool TutorialWorldSnapshot::TableHas(std::string_view ingredient) const {
    return !ingredient.empty() &&
           std::find(_tableIngredients.begin(), _tableIngredients.end(), ingredient) != _tableIngredients.end();
}

}  // namespace Hobnook::Gameplay::Tutorial
