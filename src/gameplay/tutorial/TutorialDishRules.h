#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Gameplay::Tutorial {

// The one dish the tutorial teaches and how a held item is recognised as it.
class TutorialDishRules {
public:
    static constexpr std::string_view TutorialRecipeId = "cheese_burger";

    // The recipe book's exact-ingredients test: (recipe output, tokens) -> match.
    using IngredientTest = std::function<bool(std::string_view output, const std::vector<std::string>& tokens)>;

    // A token equals "plate"; false for an absent list.
    static bool ContainsPlate(const std::vector<std::string>* ingredients);
    // The tokens are plated and make the tutorial recipe exactly; false when
    // either argument is absent.
    static bool IsCompleteTutorialDish(const std::vector<std::string>* heldIngredients,
                                       const IngredientTest& haveEnoughIngredients);
};

}  // namespace Hobnook::Gameplay::Tutorial
