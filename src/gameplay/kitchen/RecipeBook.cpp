/*
 * Turns recipe JSON into a sorted, searchable list and answers what tokens make together, what a
 * station action yields and whether a dish is complete. Text passes through FromJson and the field
 * readers, the constructor sorts the result, and Load keeps one parsed book in a static cache
 * until ResetStatics clears it. Combining is permissive: ResolveCombine accepts tokens that fit
 * inside a recipe, so a half-built dish can be held. Completeness is strict: HaveEnoughIngredients
 * wants the exact multiset. Both rest on RecipeIngredientCounts and the same treatment of plates,
 * so a change there shifts the two together.
 */
#include "gameplay/kitchen/RecipeBook.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "gameplay/kitchen/JsonFieldReader.h"
#include "gameplay/kitchen/KitchenGameplayMath.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Json = nlohmann::json;

// Returns a reference to the one static slot, so Load can fill it and ResetStatics can empty it.
// The slot is created on the first call.
std::shared_ptr<const RecipeBook>& CachedBook() {
    static std::shared_ptr<const RecipeBook> cached;
    return cached;
}

TokenList WithoutPlates(const TokenList& tokens) {
    TokenList copy;
    copy.reserve(tokens.size());
    for (const std::string& token : tokens) {
        if (token != PlateItemType) {
            copy.push_back(token);
        }
    }
    return copy;
}

// Walks the tokens, spending one count per token; false at the first token
// the counts cannot cover.
bool CountsCoverTokens(std::map<std::string, int> counts, const TokenList& tokens) {
    for (const std::string& token : tokens) {
        auto found = counts.find(token);
        // A token that has been used up stays in the map with a count of 0, so finding it is not
        // enough. With cheese counted twice, a third cheese stops here.
        if (found == counts.end() || found->second <= 0) {
            return false;
        }
        --found->second;
    }
    return true;
}

int SumOfCounts(const std::map<std::string, int>& counts) {
    int sum = 0;
    for (const auto& [token, count] : counts) {
        sum += count;
    }
    return sum;
}

// The action may be stored as its number or its name.
std::string ReadAction(const Json& entry, const char* key, KitchenActionType& out) {
    auto found = entry.find(key);
    // A missing key is no error: the empty string means success and out keeps its default.
    if (found == entry.end()) {
        return {};
    }
    std::optional<KitchenActionType> action;
    // Other JSON types, a fractional number such as 2.0 included, leave the action unset and are
    // refused below.
    if (found->is_number_integer()) {
        action = KitchenActionTypeNames::FromInt(found->get<std::int64_t>());
    } else if (found->is_string()) {
        action = KitchenActionTypeNames::FromString(found->get<std::string>());
    }
    if (!action) {
        return std::string("\"") + key + "\" is not a known station action";
    }
    out = *action;
    return {};
}

// Gives an empty string on success, otherwise the tail of a sentence that FromJson starts with
// "recipe" and the index. On failure the recipe may be partly filled, and the caller drops it.
std::string ReadRecipe(const Json& entry, RecipeEntry& recipe) {
    if (!entry.is_object()) {
        return "is not an object";
    }
    // The readers run in the order listed, even after one has failed, and the loop below reports
    // the first error in that order.
    const std::string errors[] = {
        JsonFieldReader::ReadString(entry, "output", recipe.output),
        JsonFieldReader::ReadTokens(entry, "ingredients", recipe.ingredients),
        JsonFieldReader::ReadString(entry, "failOutput", recipe.failOutput),
        JsonFieldReader::ReadInt32(entry, "point", recipe.point),
        JsonFieldReader::ReadFloat(entry, "step", recipe.step),
        JsonFieldReader::ReadFloat(entry, "waitingTime", recipe.waitingTime),
        ReadAction(entry, "actionType", recipe.actionType),
        JsonFieldReader::ReadBool(entry, "addPlate", recipe.addPlate),
        JsonFieldReader::ReadBool(entry, "useInRule", recipe.useInRule),
        JsonFieldReader::ReadBool(entry, "extractIngredient", recipe.extractIngredient),
        JsonFieldReader::ReadBool(entry, "justCompareOutput", recipe.justCompareOutput),
        JsonFieldReader::ReadBool(entry, "customPoint", recipe.customPoint),
    };
    for (const std::string& error : errors) {
        if (!error.empty()) {
            return error;
        }
    }
    // Tested after the field errors, so an output of the wrong type is reported as such and not as
    // missing.
    if (recipe.output.empty()) {
        return "has no \"output\"";
    }
    return {};
}

}  // namespace

RecipeBook::RecipeBook(std::vector<RecipeEntry> recipes) : _recipes(std::move(recipes)) {
    SortByIngredientCount();
}

DataParseResult<RecipeBook> RecipeBook::FromJson(std::string_view json) {
    // The last argument turns exceptions off: malformed text yields a discarded value, which has
    // to be ruled out before the root is used.
    const Json root = Json::parse(json.begin(), json.end(), nullptr, false);
    if (root.is_discarded()) {
        return DataParseResult<RecipeBook>::Failure("recipe book is not valid JSON");
    }
    if (!root.is_object()) {
        return DataParseResult<RecipeBook>::Failure("recipe book must be a JSON object");
    }
    std::vector<RecipeEntry> recipes;
    auto list = root.find("recipes");
    // A root object without "recipes" gives an empty book, not a failure.
    if (list != root.end()) {
        if (!list->is_array()) {
            return DataParseResult<RecipeBook>::Failure("recipe book \"recipes\" must be a list");
        }
        for (std::size_t index = 0; index < list->size(); ++index) {
            RecipeEntry recipe;
            const std::string error = ReadRecipe((*list)[index], recipe);
            if (!error.empty()) {
                // The index counts from 0 in the order of the JSON list, before sorting, so it
                // points at the entry in the source text.
                return DataParseResult<RecipeBook>::Failure("recipe " + std::to_string(index) + " " + error);
            }
            recipes.push_back(std::move(recipe));
        }
    }
    return DataParseResult<RecipeBook>::Success(RecipeBook(std::move(recipes)));
}

std::shared_ptr<const RecipeBook> RecipeBook::Load(const ResourceReader& readResource) {
    std::shared_ptr<const RecipeBook>& cached = CachedBook();
    // A cached book is returned even without a reader. With neither, the result is null.
    if (cached || !readResource) {
        return cached;
    }
    const std::optional<std::string> text = readResource(ResourcesPath);
    // Failures return before the cache is written, so the next call reads the resource again.
    if (!text) {
        return nullptr;
    }
    DataParseResult<RecipeBook> parsed = FromJson(*text);
    if (!parsed.Ok()) {
        Platform::Engine::Log::Error("[RecipeBook] \"RecipeBook\" refused: " + parsed.error);
        return nullptr;
    }
    cached = std::make_shared<const RecipeBook>(std::move(*parsed.value));
    return cached;
}

// Drops the cache's own share only; callers that still hold the pointer keep their book alive.
void RecipeBook::ResetStatics() {
    CachedBook().reset();
}

// Moves entries within the vector, so a recipe pointer obtained from a lookup before this call may
// point at a different recipe afterwards.
void RecipeBook::SortByIngredientCount() {
    std::stable_sort(_recipes.begin(), _recipes.end(), [](const RecipeEntry& a, const RecipeEntry& b) {
        return a.ingredients.size() < b.ingredients.size();
    });
}

// When several recipes share an output, the first in sorted order wins. The pointer refers into
// this book and must not outlive it.
const RecipeEntry* RecipeBook::FindByOutput(std::string_view output) const {
    for (const RecipeEntry& recipe : _recipes) {
        if (recipe.output == output) {
            return &recipe;
        }
    }
    return nullptr;
}

const RecipeEntry* RecipeBook::FindActionRecipe(std::string_view inputType, KitchenActionType action) const {
    for (const RecipeEntry& recipe : _recipes) {
        // The size test comes before the index, so a recipe without ingredients is not read out of
        // range.
        if (recipe.actionType == action && recipe.ingredients.size() == 1 &&
            recipe.ingredients[0] == inputType) {
            return &recipe;
        }
    }
    return nullptr;
}

bool RecipeBook::Can(std::string_view inputType, KitchenActionType action) const {
    return FindActionRecipe(inputType, action) != nullptr;
}

// Unlike FindActionRecipe, this puts no limit on the ingredient count, so a two-ingredient recipe
// of the action qualifies too.
bool RecipeBook::IsOutputOfAction(std::string_view itemType, KitchenActionType action) const {
    for (const RecipeEntry& recipe : _recipes) {
        if (recipe.actionType == action && recipe.output == itemType) {
            return true;
        }
    }
    return false;
}

std::map<std::string, int> RecipeBook::RecipeIngredientCounts(const RecipeEntry& recipe) {
    std::map<std::string, int> counts;
    for (const std::string& token : recipe.ingredients) {
        ++counts[token];
    }
    // Bread and meat with addPlate give three counts of 1. A single tomato gives one count and no
    // plate, whatever addPlate says.
    if (recipe.addPlate && recipe.ingredients.size() > 1) {
        ++counts[std::string(PlateItemType)];
    }
    return counts;
}

bool RecipeBook::HaveEnoughIngredients(std::string_view output, const TokenList& provided) const {
    const RecipeEntry* recipe = FindByOutput(output);
    if (recipe == nullptr) {
        return false;
    }
    const TokenList copy = recipe->addPlate ? provided : WithoutPlates(provided);
    const std::map<std::string, int> counts = RecipeIngredientCounts(*recipe);
    // Coverage alone would accept a dish with something missing; with equal totals it means an
    // exact match. Bread and meat without the plate are 2 tokens against a total of 3 and stop
    // here.
    if (SumOfCounts(counts) != static_cast<int>(copy.size())) {
        return false;
    }
    return CountsCoverTokens(counts, copy);
}

bool RecipeBook::HaveEnoughIngredientsForVisual(std::string_view output, const TokenList& provided) const {
    TokenList copy = provided;
    // A plate is added only when none is there, as a second one would break the exact total. For a
    // one-ingredient recipe with addPlate the added plate makes 2 tokens against 1, so the match
    // fails.
    if (CountToken(copy, PlateItemType) == 0) {
        copy.emplace_back(PlateItemType);
    }
    return HaveEnoughIngredients(output, copy);
}

bool RecipeBook::IsSubsetMatch(const RecipeEntry& recipe, const TokenList& provided) {
    const TokenList copy = recipe.addPlate ? provided : WithoutPlates(provided);
    // Tested after plates are removed: a lone plate against a no-plate recipe leaves an empty
    // list, which the coverage walk would accept.
    if (copy.empty()) {
        return false;
    }
    return CountsCoverTokens(RecipeIngredientCounts(recipe), copy);
}

std::optional<CombineResult> RecipeBook::TryCombine(const TokenList& a, const TokenList& b) const {
    TokenList merged = a;
    merged.insert(merged.end(), b.begin(), b.end());
    return ResolveCombine(merged);
}

std::optional<CombineResult> RecipeBook::TryCombineWithIngredient(const TokenList& a,
                                                                  std::string_view token) const {
    TokenList merged = a;
    merged.emplace_back(token);
    return ResolveCombine(merged);
}

std::optional<CombineResult> RecipeBook::ResolveCombine(const TokenList& merged) const {
    if (merged.size() < 2) {
        return std::nullopt;
    }
    // Plating comes before any recipe: a plate and any single food combine
    // whether or not a recipe mentions that food.
    if (KitchenGameplayMath::IsPlatingPair(merged)) {
        return CombineResult{merged, std::nullopt};
    }
    // Sorted order decides between recipes that fit. Bread and cooked meat fit both a
    // two-ingredient and a three-ingredient burger, and the smaller one is returned until a
    // further token rules it out.
    for (const RecipeEntry& recipe : _recipes) {
        if (IsSubsetMatch(recipe, merged)) {
            return CombineResult{merged, recipe};
        }
    }
    return std::nullopt;
}

TokenList RecipeBook::ExpandDisplayIngredients(const RecipeEntry* recipe, const RecipeBook* book) {
    TokenList display;
    if (recipe == nullptr) {
        return display;
    }
    for (const std::string& token : recipe->ingredients) {
        const RecipeEntry* inner =
            (recipe->extractIngredient && book != nullptr) ? book->FindByOutput(token) : nullptr;
        // An ingredient whose own recipe lists nothing is shown as itself, so it does not vanish
        // from the display.
        if (inner != nullptr && !inner->ingredients.empty()) {
            display.insert(display.end(), inner->ingredients.begin(), inner->ingredients.end());
        } else {
            display.push_back(token);
        }
    }
    return display;
}

std::vector<ItemTypeId> RecipeBook::CollectUseInRuleOutputs(const RecipeBook* book) {
    // Lets a null book share the other overload's path, fallback included, without copying a
    // recipe list.
    static const std::vector<RecipeEntry> NoRecipes;
    return CollectUseInRuleOutputs(book != nullptr ? book->Recipes() : NoRecipes);
}

std::vector<ItemTypeId> RecipeBook::CollectUseInRuleOutputs(const std::vector<RecipeEntry>& recipes) {
    std::vector<ItemTypeId> outputs;
    for (const RecipeEntry& recipe : recipes) {
        if (!recipe.useInRule || recipe.output.empty()) {
            continue;
        }
        if (std::find(outputs.begin(), outputs.end(), recipe.output) == outputs.end()) {
            outputs.push_back(recipe.output);
        }
    }
    // The fallbacks go in before the sort, so "cheese_burger" comes out first although it is
    // appended second.
    if (outputs.empty()) {
        outputs.emplace_back(FallbackRuleRecipeA);
        outputs.emplace_back(FallbackRuleRecipeB);
    }
    std::sort(outputs.begin(), outputs.end());
    return outputs;
}

int RecipeBook::CountToken(const TokenList& tokens, std::string_view token) {
    return KitchenGameplayMath::CountToken(tokens, token);
}

}  // namespace Hobnook::Gameplay::Kitchen
