#pragma once

#include <string_view>
#include <vector>

#include "gameplay/tutorial/GuideStep.h"

namespace Hobnook::Gameplay::Kitchen {
class RecipeBook;
struct RecipeEntry;
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Tutorial {

// Turns a recipe into the ordered actions that make it. Pure.
class RecipeGuidePlanner {
public:
    // The longest chain of single-ingredient processing followed back from an ingredient.
    static constexpr int MaxChainDepth = 3;

    // Empty without a book, for an empty output, for an output the book
    // does not know or a recipe without ingredients.
    static std::vector<GuideStep> Plan(std::string_view output, const Kitchen::RecipeBook* book);
    // The steps that assemble one dish (a plate first when it is served on one).
    static void AppendAssemblySteps(std::vector<GuideStep>& steps, const Kitchen::RecipeEntry& dish,
                                    const Kitchen::RecipeBook& book);
};

}  // namespace Hobnook::Gameplay::Tutorial
