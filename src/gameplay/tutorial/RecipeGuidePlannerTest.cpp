/*
 * Each test parses a small recipe book from JSON, asks the planner for one output and compares the
 * whole plan, step by step, as text. Comparing the full list rather than picking out steps also
 * catches a step too many or one out of order. Between them the cases cover raw and processed
 * ingredients, a dish processed as a whole, dishes with and without a plate, and inputs that give
 * no plan.
 */
#include "gameplay/tutorial/RecipeGuidePlanner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/kitchen/RecipeBook.h"

namespace Hobnook::Gameplay::Tutorial {
namespace {

using Kitchen::RecipeBook;

// A parse error is reported with EXPECT, which does not stop the test, so the function still has
// to return something: an empty book instead of reading an optional that holds no value.
RecipeBook Book(const char* json) {
    Kitchen::DataParseResult<RecipeBook> parsed = RecipeBook::FromJson(json);
    EXPECT_TRUE(parsed.value.has_value()) << parsed.error;
    return parsed.value ? *parsed.value : RecipeBook();
}

std::vector<std::string> Texts(const std::vector<GuideStep>& steps) {
    std::vector<std::string> texts;
    for (const GuideStep& step : steps) {
        texts.push_back(step.ToString());
    }
    return texts;
}

using Texts_ = std::vector<std::string>;

// "bread" has no recipe here, so it is fetched and added as it is. "ham_sliced" has one with an
// action, so it becomes fetch "ham", chop, add. Neither recipe mentions addPlate, and the two
// plate steps still come first.
TEST(RecipeGuidePlanner, PlatedBreadAndAProcessedIngredient) {
    const RecipeBook book = Book(R"({"recipes": [
        {"output": "toastie", "ingredients": ["bread", "ham_sliced"]},
        {"output": "ham_sliced", "ingredients": ["ham"], "actionType": "Chop", "step": 2}
    ]})");
    EXPECT_EQ(Texts(RecipeGuidePlanner::Plan("toastie", &book)),
              (Texts_{"PickPlate", "PlacePlate", "GetItem(bread)", "AddToDish(bread)", "GetItem(ham)",
                      "Process(ham-Chop->ham_sliced)", "AddToDish(ham_sliced)", "Deliver"}));
}

// Going back from "d" the plan uses the recipes of "d", "c" and "b", which makes three, and stops
// at "a". The recipe that makes "a" from "seed" is left alone, so the player is told to fetch "a".
TEST(RecipeGuidePlanner, AChainOfProcessingIsFollowedBackThreeRecipesAtMost) {
    const RecipeBook book = Book(R"({"recipes": [
        {"output": "bowl", "ingredients": ["d", "water"], "addPlate": false},
        {"output": "d", "ingredients": ["c"], "actionType": "Fry"},
        {"output": "c", "ingredients": ["b"], "actionType": "Chop"},
        {"output": "b", "ingredients": ["a"], "actionType": "Oven"},
        {"output": "a", "ingredients": ["seed"], "actionType": "NoiCom"}
    ]})");
    EXPECT_EQ(Texts(RecipeGuidePlanner::Plan("bowl", &book)),
              (Texts_{"GetItem(a)", "Process(a-Oven->b)", "Process(b-Chop->c)", "Process(c-Fry->d)", "AddToDish(d)",
                      "GetItem(water)", "AddToDish(water)", "Deliver"}))
        << "four processing recipes behind d: GetItem names the ingredient of the third found";
}

// The ingredient of "pizza" is itself an assembled dish, so the plan works through the parts of
// "pizza_uncook" and puts the Oven step after the last AddToDish, just before Deliver.
TEST(RecipeGuidePlanner, AnAssembledDishProcessedWholeIsBuiltThenProcessedOnce) {
    const RecipeBook book = Book(R"({"recipes": [
        {"output": "pizza", "ingredients": ["pizza_uncook"], "actionType": "Oven", "step": 8},
        {"output": "pizza_uncook", "ingredients": ["dough_pan", "cheese_slide"], "addPlate": false},
        {"output": "dough_pan", "ingredients": ["dough"], "actionType": "Pan", "step": 3},
        {"output": "cheese_slide", "ingredients": ["cheese"], "actionType": "Chop", "step": 3}
    ]})");
    const std::vector<GuideStep> plan = RecipeGuidePlanner::Plan("pizza", &book);
    EXPECT_EQ(Texts(plan), (Texts_{"GetItem(dough)", "Process(dough-Pan->dough_pan)", "AddToDish(dough_pan)",
                                   "GetItem(cheese)", "Process(cheese-Chop->cheese_slide)", "AddToDish(cheese_slide)",
                                   "Process(pizza_uncook-Oven->pizza)", "Deliver"}));
    // ASSERT, not EXPECT, because the next line indexes plan[6] and must not run on a shorter
    // plan.
    ASSERT_EQ(plan.size(), 8u);
    EXPECT_EQ(plan[6], GuideStep(GuideStepKind::ProcessItem, "pizza_uncook", "pizza", Kitchen::KitchenActionType::Oven));
}

// "air" has a recipe but no ingredients, and its plan is empty rather than a lone Deliver.
TEST(RecipeGuidePlanner, NothingToPlanWithoutABookAnOutputOrIngredients) {
    const RecipeBook book = Book(R"({"recipes": [
        {"output": "air", "ingredients": []},
        {"output": "tea", "ingredients": ["leaf", "plate", ""], "addPlate": false}
    ]})");
    EXPECT_TRUE(RecipeGuidePlanner::Plan("tea", nullptr).empty());
    EXPECT_TRUE(RecipeGuidePlanner::Plan("", &book).empty());
    EXPECT_TRUE(RecipeGuidePlanner::Plan("unknown_dish", &book).empty());
    EXPECT_TRUE(RecipeGuidePlanner::Plan("air", &book).empty());
    EXPECT_EQ(Texts(RecipeGuidePlanner::Plan("tea", &book)), (Texts_{"GetItem(leaf)", "AddToDish(leaf)", "Deliver"}))
        << "no plate steps for an unplated dish; plate and empty tokens are skipped";
}

// The steps follow the order of the burger's ingredients, not the order of recipes in the book,
// where the burger itself comes last.
TEST(RecipeGuidePlanner, TheCheeseBurgerPlan) {
    const RecipeBook packaged = Book(R"({"recipes": [
        {"output": "meat_cooked", "ingredients": ["meat_uncook"], "actionType": "Fry", "step": 5},
        {"output": "cheese_slide", "ingredients": ["cheese"], "actionType": "Chop", "step": 3},
        {"output": "cheese_burger", "ingredients": ["bread", "meat_cooked", "cheese_slide"]}
    ]})");
    EXPECT_EQ(Texts(RecipeGuidePlanner::Plan("cheese_burger", &packaged)),
              (Texts_{"PickPlate", "PlacePlate", "GetItem(bread)", "AddToDish(bread)", "GetItem(meat_uncook)",
                      "Process(meat_uncook-Fry->meat_cooked)", "AddToDish(meat_cooked)", "GetItem(cheese)",
                      "Process(cheese-Chop->cheese_slide)", "AddToDish(cheese_slide)", "Deliver"}));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Tutorial
