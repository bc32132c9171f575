/*
 * Plans backwards and emits forwards: the recipe is looked up by its output, each ingredient is
 * traced back to what must be fetched, and the steps are then listed in cooking order with Deliver
 * last. Plan picks the dish to assemble, and AppendAssemblySteps adds its steps to the same list.
 */
#include "gameplay/tutorial/RecipeGuidePlanner.h"

#include <string>

#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/kitchen/RecipeEntry.h"

namespace Hobnook::Gameplay::Tutorial {

using Kitchen::KitchenActionType;
using Kitchen::RecipeEntry;

std::vector<GuideStep> RecipeGuidePlanner::Plan(std::string_view output, const Kitchen::RecipeBook* book) {
    std::vector<GuideStep> steps;
    if (book == nullptr || output.empty()) {
        return steps;
    }
    const RecipeEntry* recipe = book->FindByOutput(output);
    if (recipe == nullptr || recipe->ingredients.empty()) {
        return steps;
    }
    // A dish assembled first and then processed whole (a pizza baked in the oven).
    if (recipe->ingredients.size() == 1 && recipe->actionType != KitchenActionType::None) {
        // The steps come from the inner dish, and the recipe's own action then follows on that
        // dish as a whole, before delivery.
        const RecipeEntry* inner = book->FindByOutput(recipe->ingredients.front());
        if (inner != nullptr && inner->actionType == KitchenActionType::None && inner->ingredients.size() > 1) {
            AppendAssemblySteps(steps, *inner, *book);
            steps.emplace_back(GuideStepKind::ProcessItem, inner->output, recipe->output, recipe->actionType);
            steps.emplace_back(GuideStepKind::Deliver, "", "", KitchenActionType::None);
            return steps;
        }
    }
    AppendAssemblySteps(steps, *recipe, *book);
    steps.emplace_back(GuideStepKind::Deliver, "", "", KitchenActionType::None);
    return steps;
}

void RecipeGuidePlanner::AppendAssemblySteps(std::vector<GuideStep>& steps, const RecipeEntry& dish,
                                             const Kitchen::RecipeBook& book) {
    if (dish.addPlate) {
        steps.emplace_back(GuideStepKind::PickPlate, "", "", KitchenActionType::None);
        steps.emplace_back(GuideStepKind::PlacePlate, "", "", KitchenActionType::None);
    }
    for (const std::string& token : dish.ingredients) {
        // The plate is no item to fetch; its two steps come from addPlate above.
        if (token.empty() || token == "plate") {
            continue;
        }
        std::string raw = token;
        std::vector<const RecipeEntry*> chain;
        // Walks from the ingredient to its source: cheese_slide made by Chop from cheese puts that
        // recipe in the chain and goes on with cheese. The depth limit also ends the walk when
        // recipes lead back to each other.
        for (int depth = 0; depth < MaxChainDepth; ++depth) {
            const RecipeEntry* made = book.FindByOutput(raw);
            if (made == nullptr || made->actionType == KitchenActionType::None || made->ingredients.size() != 1) {
                break;
            }
            chain.push_back(made);
            raw = made->ingredients.front();
        }
        steps.emplace_back(GuideStepKind::GetItem, raw, "", KitchenActionType::None);
        // The chain was gathered from the finished ingredient back, so it is read in reverse: get
        // cheese, chop it into cheese_slide, then add cheese_slide to the dish.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            steps.emplace_back(GuideStepKind::ProcessItem, (*it)->ingredients.front(), (*it)->output,
                               (*it)->actionType);
        }
        steps.emplace_back(GuideStepKind::AddToDish, token, "", KitchenActionType::None);
    }
}

}  // namespace Hobnook::Gameplay::Tutorial
