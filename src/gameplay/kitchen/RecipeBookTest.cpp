/*
 * Checks the recipe book at two levels: against small books built in code, where sorting, plate
 * handling, matching and JSON errors can be traced by hand, and against the packaged
 * RecipeBook.json, where the data itself is under test. Helpers build entries and a shared small
 * kitchen, and two fixtures handle setup. One clears the static cache around its tests; the other
 * parses the packaged book anew and stops a test early if the book is refused. Tests of the
 * packaged data depend on its recipes, so editing that JSON can fail them without a code change.
 */
#include "gameplay/kitchen/RecipeBook.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

// The default arguments describe a plated assembly made without a station. Fields not set here
// keep the defaults of RecipeEntry, so tests assign points or flags afterwards.
RecipeEntry Recipe(std::string output, TokenList ingredients,
                   KitchenActionType action = KitchenActionType::None, bool addPlate = true) {
    RecipeEntry recipe;
    recipe.output = std::move(output);
    recipe.ingredients = std::move(ingredients);
    recipe.actionType = action;
    recipe.addPlate = addPlate;
    return recipe;
}

// A small kitchen: two burgers that share a base, a chop, a fry, a
// one-ingredient dish and a no-plate assembly. Listed largest first so the
// sort on load is what puts the smaller recipes ahead.
RecipeBook SmallBook() {
    // Bread with cooked meat fits both burgers, so which one a combine returns depends on the sort
    // and not on this listing.
    return RecipeBook({
        Recipe("cheese_burger", {"bread", "meat_cooked", "cheese"}),
        Recipe("meat_burger_complete", {"bread", "meat_cooked"}),
        Recipe("double_cheese", {"cheese", "cheese"}),
        Recipe("tomato_slide", {"tomato"}, KitchenActionType::Chop),
        Recipe("meat_cooked", {"meat_uncook"}, KitchenActionType::Fry),
        Recipe("fry_combo", {"meat_uncook", "bread"}, KitchenActionType::Fry),
        Recipe("soup", {"tomato"}),
        Recipe("wrap", {"bread", "tomato_slide"}, KitchenActionType::None, false),
    });
}

TEST(RecipeBook, LoadedRecipesAreSortedByIngredientCountKeepingBookOrder) {
    const RecipeBook book = SmallBook();
    std::vector<std::string> outputs;
    for (const RecipeEntry& recipe : book.Recipes()) {
        outputs.push_back(recipe.output);
    }
    // The three one-ingredient recipes lead and the four two-ingredient ones follow, both groups
    // in listing order. The burger with three ingredients was listed first and ends last, which an
    // unstable sort could also give, but not reliably the order inside the groups.
    const std::vector<std::string> expected = {"tomato_slide",  "meat_cooked", "soup", "meat_burger_complete",
                                               "double_cheese", "fry_combo",   "wrap", "cheese_burger"};
    EXPECT_EQ(outputs, expected);
}

TEST(RecipeBook, CombineFindsPlatingFirstThenTheSmallestRecipe) {
    const RecipeBook book = SmallBook();
    struct Case {
        const char* name;
        TokenList a;
        TokenList b;
        bool combines;
        std::string output;
        bool isDishCombine;
    };
    // An empty output marks a plating pair, which combines without a recipe. Two plates fail
    // because they are no such pair, plated recipes count at most one plate, and the no-plate
    // recipe has nothing left once plates are removed. Two cheeses reach double_cheese because the
    // cheese burger has just one to spend.
    const Case cases[] = {
        {"plate and a food no recipe lists", {"plate"}, {"carrot"}, true, "", true},
        {"food onto a plate", {"bread"}, {"plate"}, true, "", true},
        {"plated bread and cooked meat",
         {"bread", "plate"},
         {"meat_cooked"},
         true,
         "meat_burger_complete",
         false},
        {"bread and cooked meat unplated", {"bread"}, {"meat_cooked"}, true, "meat_burger_complete", false},
        {"adding cheese moves to the bigger recipe",
         {"bread", "plate", "meat_cooked"},
         {"cheese"},
         true,
         "cheese_burger",
         false},
        {"assembly onto a plate is not a plating pair",
         {"bread", "meat_cooked"},
         {"plate"},
         true,
         "meat_burger_complete",
         false},
        {"a plated dish and a second plate", {"bread", "plate", "meat_cooked"}, {"plate"}, false, "", false},
        {"two plates", {"plate"}, {"plate"}, false, "", false},
        {"two foods that make nothing", {"carrot"}, {"cheese"}, false, "", false},
        {"duplicates count", {"cheese"}, {"cheese"}, true, "double_cheese", false},
        {"no-plate recipe ignores the plate", {"bread", "plate"}, {"tomato_slide"}, true, "wrap", false},
        {"a single token", {"bread"}, {}, false, "", false},
    };
    for (const Case& c : cases) {
        const std::optional<CombineResult> result = book.TryCombine(c.a, c.b);
        // ASSERT ends the test at a wrong verdict, so the checks below do not run on a result the
        // row did not expect.
        ASSERT_EQ(result.has_value(), c.combines) << c.name;
        if (!result) {
            continue;
        }
        // The expected tokens are the first hand followed by the second, plates included: matching
        // may ignore a plate, but the result keeps it.
        TokenList merged = c.a;
        merged.insert(merged.end(), c.b.begin(), c.b.end());
        EXPECT_EQ(result->Ingredients, merged) << c.name;
        EXPECT_EQ(result->Output(), c.output) << c.name;
        // Plating carries no recipe, so a recipe must be present exactly in the rows that name an
        // output.
        EXPECT_EQ(result->Recipe.has_value(), !c.output.empty()) << c.name;
        EXPECT_EQ(result->IsDishCombine(), c.isDishCombine) << c.name;
    }
}

TEST(RecipeBook, CombineWithIngredientAppendsTheToken) {
    const RecipeBook book = SmallBook();
    const std::optional<CombineResult> result =
        book.TryCombineWithIngredient({"bread", "plate"}, "meat_cooked");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Ingredients, (TokenList{"bread", "plate", "meat_cooked"}));
    EXPECT_EQ(result->Output(), "meat_burger_complete");
    // The single-token entry point follows the same plate rule: a second plate is refused.
    EXPECT_FALSE(book.TryCombineWithIngredient({"plate"}, "plate"));
}

TEST(RecipeBook, ExactAndVisualMatchFollowThePlateRule) {
    // The burgers and the tomato dishes come in pairs that differ in addPlate alone, so differing
    // results within a pair are due to the plate.
    RecipeBook book({
        Recipe("burger", {"bread", "meat_cooked"}),
        Recipe("open_burger", {"bread", "meat_cooked"}, KitchenActionType::None, false),
        Recipe("tomato_dish", {"tomato"}),
        Recipe("tomato_bare", {"tomato"}, KitchenActionType::None, false),
        Recipe("double_cheese", {"cheese", "cheese"}),
    });
    struct Case {
        const char* output;
        TokenList provided;
        bool exact;
        bool visual;
    };
    // An unplated burger has 2 tokens against a total of 3, so it fails the exact check and passes
    // the visual one, which adds the plate. The plated tomato dish goes the other way: its total
    // is 1, and the added plate makes 2. Cheese, plate and tomato have the right total for
    // double_cheese, 3, and fail on the tomato itself.
    const Case cases[] = {
        {"burger", {"bread", "plate", "meat_cooked"}, true, true},
        {"burger", {"meat_cooked", "bread"}, false, true},
        {"burger", {"bread", "plate", "meat_cooked", "meat_cooked"}, false, false},
        {"burger", {"bread", "plate"}, false, false},
        {"burger", {"bread", "plate", "plate", "meat_cooked"}, false, false},
        {"open_burger", {"bread", "meat_cooked"}, true, true},
        {"open_burger", {"bread", "plate", "meat_cooked", "plate"}, true, true},
        {"tomato_dish", {"tomato"}, true, false},
        {"tomato_dish", {"tomato", "plate"}, false, false},
        {"tomato_bare", {"tomato"}, true, true},
        {"tomato_bare", {"tomato", "plate"}, true, true},
        {"double_cheese", {"cheese", "plate", "cheese"}, true, true},
        {"double_cheese", {"cheese", "plate", "tomato"}, false, false},
        {"unknown_dish", {"tomato"}, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(book.HaveEnoughIngredients(c.output, c.provided), c.exact) << c.output << " exact";
        EXPECT_EQ(book.HaveEnoughIngredientsForVisual(c.output, c.provided), c.visual)
            << c.output << " visual";
    }
}

TEST(RecipeBook, IngredientCountsAddOnePlateOnlyToPlatedMultiIngredientRecipes) {
    using Counts = std::map<std::string, int>;
    // Two breads, one meat and one plate: the repeated ingredient raises its count, while the
    // plate is added once per recipe.
    EXPECT_EQ(RecipeBook::RecipeIngredientCounts(Recipe("a", {"bread", "bread", "meat"})),
              (Counts{{"bread", 2}, {"meat", 1}, {"plate", 1}}));
    EXPECT_EQ(
        RecipeBook::RecipeIngredientCounts(Recipe("b", {"bread", "meat"}, KitchenActionType::None, false)),
        (Counts{{"bread", 1}, {"meat", 1}}));
    // With fewer than two ingredients no plate is counted, even though the helper leaves addPlate
    // on.
    EXPECT_EQ(RecipeBook::RecipeIngredientCounts(Recipe("c", {"tomato"})), (Counts{{"tomato", 1}}));
    EXPECT_TRUE(RecipeBook::RecipeIngredientCounts(Recipe("d", {})).empty());
}

TEST(RecipeBook, SubsetMatchNeedsSomeFoodThatFits) {
    const RecipeEntry plated = Recipe("burger", {"bread", "meat_cooked"});
    const RecipeEntry bare = Recipe("open", {"bread", "meat_cooked"}, KitchenActionType::None, false);
    // The same lone plate fits the plated recipe, whose counts include one, but leaves nothing to
    // match once the bare recipe removes it.
    EXPECT_TRUE(RecipeBook::IsSubsetMatch(plated, {"plate"}));
    EXPECT_FALSE(RecipeBook::IsSubsetMatch(bare, {"plate"}));
    EXPECT_FALSE(RecipeBook::IsSubsetMatch(plated, {}));
    // Both plates are removed and the bread that remains fits. The next check fails because the
    // burger has one bread to spend, not two.
    EXPECT_TRUE(RecipeBook::IsSubsetMatch(bare, {"plate", "bread", "plate"}));
    EXPECT_FALSE(RecipeBook::IsSubsetMatch(plated, {"bread", "bread"}));
}

TEST(RecipeBook, ActionLookupsTakeOnlyOneIngredientRecipesOfThatAction) {
    const RecipeBook book = SmallBook();
    ASSERT_NE(book.FindActionRecipe("meat_uncook", KitchenActionType::Fry), nullptr);
    EXPECT_EQ(book.FindActionRecipe("meat_uncook", KitchenActionType::Fry)->output, "meat_cooked");
    EXPECT_TRUE(book.Can("tomato", KitchenActionType::Chop));
    EXPECT_FALSE(book.Can("tomato", KitchenActionType::Fry));
    EXPECT_FALSE(book.Can("bread", KitchenActionType::Fry)) << "two-ingredient fry recipes never match";
    // Two one-ingredient recipes take a tomato, and the action tells them apart: None leads to
    // soup, Chop to the slice.
    EXPECT_EQ(book.FindActionRecipe("tomato", KitchenActionType::None)->output, "soup");
    EXPECT_TRUE(book.IsOutputOfAction("tomato_slide", KitchenActionType::Chop));
    EXPECT_FALSE(book.IsOutputOfAction("tomato_slide", KitchenActionType::Fry));
    // The two-ingredient fry recipe counts as an output of frying although an input lookup does
    // not find it.
    EXPECT_TRUE(book.IsOutputOfAction("fry_combo", KitchenActionType::Fry));
    EXPECT_EQ(book.FindByOutput("missing"), nullptr);
}

TEST(RecipeBook, DisplayExpansionGoesOneLevelDeepWhenAsked) {
    // The function is handed this local entry, so switching its flag below does not touch the copy
    // stored in the book.
    RecipeEntry salad = Recipe("salad", {"tomato_slide", "lettuce", "dressing"});
    RecipeBook book({
        Recipe("tomato_slide", {"tomato"}, KitchenActionType::Chop),
        Recipe("dressing", {"oil", "tomato_slide"}),
        Recipe("empty_output", {}),
        salad,
    });
    EXPECT_EQ(RecipeBook::ExpandDisplayIngredients(&salad, &book), salad.ingredients);
    salad.extractIngredient = true;
    // Lettuce has no recipe and stays as it is. Dressing opens into oil and tomato_slide, and that
    // inner slice is not opened again, whereas the salad's own slice becomes tomato.
    EXPECT_EQ(RecipeBook::ExpandDisplayIngredients(&salad, &book),
              (TokenList{"tomato", "lettuce", "oil", "tomato_slide"}));
    // Without a book there is nothing to look ingredients up in, so the flag has no effect.
    EXPECT_EQ(RecipeBook::ExpandDisplayIngredients(&salad, nullptr), salad.ingredients);
    EXPECT_TRUE(RecipeBook::ExpandDisplayIngredients(nullptr, &book).empty());
}

TEST(RecipeBook, DeliverableOutputsAreSortedDistinctWithAFallback) {
    RecipeEntry zeta = Recipe("zeta", {"a", "b"});
    zeta.useInRule = true;
    RecipeEntry alpha = Recipe("alpha", {"c", "d"});
    alpha.useInRule = true;
    RecipeEntry hidden = Recipe("hidden", {"e", "f"});
    RecipeEntry blank = Recipe("", {"g"});
    blank.useInRule = true;
    // The repeated zeta must appear once, hidden lacks the flag, and blank has the flag but no
    // output to offer.
    const RecipeBook book({zeta, hidden, alpha, zeta, blank});
    EXPECT_EQ(RecipeBook::CollectUseInRuleOutputs(&book), (std::vector<std::string>{"alpha", "zeta"}));

    // Written in sorted order, which is the reverse of the order in which the two fallbacks are
    // appended.
    const std::vector<std::string> fallback = {"cheese_burger", "meat_burger_complete"};
    EXPECT_EQ(RecipeBook::CollectUseInRuleOutputs(nullptr), fallback);
    // A list with recipes but none offered falls back just as a null book does.
    EXPECT_EQ(RecipeBook::CollectUseInRuleOutputs(std::vector<RecipeEntry>{hidden}), fallback);
}

TEST(RecipeBook, FromJsonReadsFieldsByNameWithDefaults) {
    // The action appears once as a number and once as a name, and both forms must be read. The
    // unknown field with a list value must be ignored, not refused.
    const DataParseResult<RecipeBook> parsed = RecipeBook::FromJson(R"({"recipes": [
        {"output": "burger", "ingredients": ["bread", "meat"], "point": 25, "waitingTime": 40.5,
         "useInRule": true, "justCompareOutput": true, "customPoint": true, "extractIngredient": true,
         "unknownField": [1, 2]},
        {"output": "meat", "ingredients": ["meat_raw"], "actionType": 2, "step": 5, "failOutput": "meat_burned",
         "addPlate": false},
        {"output": "slice", "ingredients": ["loaf"], "actionType": "Chop"}
    ]})");
    ASSERT_TRUE(parsed.Ok()) << parsed.error;
    const RecipeBook& book = *parsed.value;
    ASSERT_EQ(book.Recipes().size(), 3u);

    const RecipeEntry* burger = book.FindByOutput("burger");
    ASSERT_NE(burger, nullptr);
    // Sets just the fields that the JSON names on top of the helper's values, so the comparison
    // expects the others to be left alone.
    RecipeEntry expectedBurger = Recipe("burger", {"bread", "meat"});
    expectedBurger.point = 25;
    expectedBurger.waitingTime = 40.5f;
    expectedBurger.useInRule = true;
    expectedBurger.justCompareOutput = true;
    expectedBurger.customPoint = true;
    expectedBurger.extractIngredient = true;
    EXPECT_EQ(*burger, expectedBurger);

    const RecipeEntry* meat = book.FindByOutput("meat");
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(meat->actionType, KitchenActionType::Fry);
    EXPECT_EQ(meat->step, 5.0f);
    EXPECT_EQ(meat->failOutput, "meat_burned");
    EXPECT_FALSE(meat->addPlate);
    EXPECT_EQ(meat->waitingTime, 20.0f) << "absent fields keep the defaults";
    EXPECT_EQ(meat->point, 0);
    EXPECT_EQ(book.FindByOutput("slice")->actionType, KitchenActionType::Chop);
    // Meat and slice have one ingredient each and meat is listed earlier, so it leads; the burger,
    // first in the text, moves to the end.
    EXPECT_EQ(book.Recipes().front().output, "meat") << "sorted on load";
}

TEST(RecipeBook, FromJsonRefusesABadBookWithAReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Cases run from broken text through the outer shape to single fields. The row with "recipe 1"
    // shows that a good recipe ahead of a bad one does not save the book. 2.5 is refused for not
    // being whole, while 3000000000 is whole but above the 32-bit limit of 2147483647.
    const Case cases[] = {
        {"", "not valid JSON"},
        {R"({"recipes": [)", "not valid JSON"},
        {"[1, 2]", "must be a JSON object"},
        {R"({"recipes": {}})", "\"recipes\" must be a list"},
        {R"({"recipes": [7]})", "recipe 0 is not an object"},
        {R"({"recipes": [{"ingredients": ["a"]}]})", "recipe 0 has no \"output\""},
        {R"({"recipes": [{"output": "a"}, {"output": "b", "ingredients": "bread"}]})",
         "recipe 1 \"ingredients\" must be a list of strings"},
        {R"({"recipes": [{"output": "a", "ingredients": ["x", 3]}]})",
         "\"ingredients\" must be a list of strings"},
        {R"({"recipes": [{"output": "a", "point": 2.5}]})", "\"point\" must be a whole number"},
        {R"({"recipes": [{"output": "a", "point": 3000000000}]})", "\"point\" is out of range"},
        {R"({"recipes": [{"output": "a", "step": "5"}]})", "\"step\" must be a number"},
        {R"({"recipes": [{"output": "a", "waitingTime": 1e300}]})", "\"waitingTime\" is out of range"},
        {R"({"recipes": [{"output": "a", "actionType": 6}]})",
         "\"actionType\" is not a known station action"},
        {R"({"recipes": [{"output": "a", "actionType": "Bake"}]})",
         "\"actionType\" is not a known station action"},
        {R"({"recipes": [{"output": "a", "addPlate": 1}]})", "\"addPlate\" must be true or false"},
        {R"({"recipes": [{"output": 5}]})", "\"output\" must be a string"},
    };
    for (const Case& c : cases) {
        const DataParseResult<RecipeBook> parsed = RecipeBook::FromJson(c.json);
        EXPECT_FALSE(parsed.Ok()) << c.json;
        // Looks for the reason anywhere in the message, so a row may leave out the "recipe 0"
        // prefix.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.json << " gave: " << parsed.error;
    }
    EXPECT_TRUE(RecipeBook::FromJson("{}").Ok()) << "a book without recipes is an empty book";
}

// The cache is static and outlives a test. Clearing it on both sides keeps a book loaded elsewhere
// out of these tests, and theirs out of later ones.
class RecipeBookLoadTest : public ::testing::Test {
protected:
    void SetUp() override { RecipeBook::ResetStatics(); }
    void TearDown() override { RecipeBook::ResetStatics(); }
};

TEST_F(RecipeBookLoadTest, LoadCachesTheBookUntilStaticsAreReset) {
    // Counts the calls to the reader, which is how the test tells a cached answer from a fresh
    // load.
    int reads = 0;
    const RecipeBook::ResourceReader reader = [&reads](std::string_view path) -> std::optional<std::string> {
        ++reads;
        EXPECT_EQ(path, "RecipeBook");
        return R"({"recipes": [{"output": "soup", "ingredients": ["tomato"]}]})";
    };
    const std::shared_ptr<const RecipeBook> first = RecipeBook::Load(reader);
    ASSERT_NE(first, nullptr);
    // Compares pointers, so an equal book parsed a second time would not pass.
    EXPECT_EQ(RecipeBook::Load(reader), first);
    EXPECT_EQ(reads, 1);

    RecipeBook::ResetStatics();
    // The reset forces a second read even though the first book is still alive through the pointer
    // held above.
    EXPECT_NE(RecipeBook::Load(reader), nullptr);
    EXPECT_EQ(reads, 2);
}

TEST_F(RecipeBookLoadTest, MissingOrRefusedResourceGivesNoBookAndIsRetried) {
    Platform::Engine::LogCapture log;
    int reads = 0;
    // The reader captures this by reference, so assigning it below changes what the next Load
    // receives. It starts without a value, which stands for a missing resource.
    std::optional<std::string> text;
    const RecipeBook::ResourceReader reader = [&](std::string_view) {
        ++reads;
        return text;
    };
    EXPECT_EQ(RecipeBook::Load(reader), nullptr);
    EXPECT_TRUE(log.Lines().empty()) << "a missing resource is not an error";

    text = R"({"recipes": [{"point": 1}]})";
    // Clearly refused text is logged and leaves the cache empty, just as a missing resource does,
    // so the following Load reads again.
    EXPECT_EQ(RecipeBook::Load(reader), nullptr);
    EXPECT_TRUE(log.Contains("recipe 0 has no \"output\"", Platform::Engine::LogLevel::Error));

    text = R"({"recipes": []})";
    // A book with no recipes is still a valid book, so the result is not null. The three reads
    // show that neither failure was cached.
    EXPECT_NE(RecipeBook::Load(reader), nullptr);
    EXPECT_EQ(reads, 3);
}

// A file that cannot be opened gives empty text, which FromJson refuses as invalid JSON, so the
// failure shows up in the fixture's SetUp.
std::string ReadPackagedResource(const std::string& name) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/" + name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class PackagedRecipeBookTest : public ::testing::Test {
protected:
    void SetUp() override {
        DataParseResult<RecipeBook> parsed = RecipeBook::FromJson(ReadPackagedResource("RecipeBook.json"));
        // Must pass before the value is dereferenced. A fatal failure in SetUp also keeps the test
        // body from running against an empty book.
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        book = std::move(*parsed.value);
    }

    // Every step of making a dish the way players do: a station action
    // for each raw food, then combining the results one at a time.
    std::optional<TokenList> Assemble(const TokenList& first,
                                      const std::vector<std::string>& additions) const {
        // Carries the growing list from one combine to the next, as the result holds the tokens
        // gathered so far. The first refused addition ends the attempt with no value.
        TokenList held = first;
        for (const std::string& token : additions) {
            const std::optional<CombineResult> result = book.TryCombineWithIngredient(held, token);
            if (!result) {
                return std::nullopt;
            }
            held = result->Ingredients;
        }
        return held;
    }

    RecipeBook book;
};

TEST_F(PackagedRecipeBookTest, StationActionsTurnRawFoodIntoIngredients) {
    struct Case {
        const char* input;
        KitchenActionType action;
        const char* output;
        const char* burnt;
    };
    // Raw meat appears under two actions with the same output, but only frying names a burnt
    // result, so the lookup has to respect the action. An empty burnt name means the recipe sets
    // no failOutput.
    const Case cases[] = {
        {"meat_uncook", KitchenActionType::Fry, "meat_cooked", "meat_burned"},
        {"meat_uncook", KitchenActionType::Pan, "meat_cooked", ""},
        {"cheese", KitchenActionType::Chop, "cheese_slide", ""},
        {"tomato", KitchenActionType::Chop, "tomato_slide", ""},
        {"rice_raw", KitchenActionType::NoiCom, "rice_cooked", "rice_burned"},
        {"pizza_uncook", KitchenActionType::Oven, "pizza", ""},
    };
    for (const Case& c : cases) {
        const RecipeEntry* recipe = book.FindActionRecipe(c.input, c.action);
        // Guards the dereferences below and names the input whose recipe is gone.
        ASSERT_NE(recipe, nullptr) << c.input;
        EXPECT_EQ(recipe->output, c.output) << c.input;
        EXPECT_EQ(recipe->failOutput, c.burnt) << c.input;
        EXPECT_GT(recipe->step, 0.0f) << c.input;
    }
    EXPECT_FALSE(book.Can("cheese", KitchenActionType::Fry));
    EXPECT_TRUE(book.IsOutputOfAction("cheese_slide", KitchenActionType::Chop));
}

TEST_F(PackagedRecipeBookTest, EveryDishCanBeAssembledOnAPlateAndDelivered) {
    for (const RecipeEntry& recipe : book.Recipes()) {
        // Recipes made by a station action are left out, because Assemble does nothing but combine
        // tokens.
        if (!recipe.useInRule || recipe.actionType != KitchenActionType::None) {
            continue;
        }
        // With two or more ingredients the plate is part of the counts. A plated one-ingredient
        // dish would have a token too many for the exact match below.
        ASSERT_GE(recipe.ingredients.size(), 2u) << recipe.output;
        // The first addition joins the plate as a plating pair and needs no recipe. From then on,
        // the tokens held so far must fit inside some recipe at each step, in the order the book
        // lists the ingredients.
        const std::optional<TokenList> plated = Assemble({"plate"}, recipe.ingredients);
        ASSERT_TRUE(plated) << recipe.output;
        EXPECT_TRUE(book.HaveEnoughIngredients(recipe.output, *plated)) << recipe.output;
        // Fails if another recipe that sorts earlier also fits the finished tokens and would take
        // the dish's place.
        EXPECT_EQ(book.ResolveCombine(*plated)->Output(), recipe.output) << recipe.output;
        EXPECT_GT(recipe.point, 0) << recipe.output;
    }
}

TEST_F(PackagedRecipeBookTest, PizzaIsAssembledUnplatedBeforeTheOven) {
    // Starts from the pan without a plate, so the first addition already has to fit a recipe
    // instead of passing as a plating pair.
    const std::optional<TokenList> raw = Assemble({"dough_pan"}, {"tomato_slide", "cheese_slide"});
    ASSERT_TRUE(raw);
    EXPECT_EQ(book.ResolveCombine(*raw)->Output(), "pizza_uncook");
    EXPECT_TRUE(book.HaveEnoughIngredients("pizza_uncook", *raw))
        << "the oven takes only a complete assembly";
    // Two of the three parts can be combined on the way, but the exact match refuses them: 2
    // tokens against a total of 3.
    EXPECT_FALSE(book.HaveEnoughIngredients("pizza_uncook", {"dough_pan", "tomato_slide"}));
}

TEST_F(PackagedRecipeBookTest, OffersTheDeliverableDishesSorted) {
    // Names the full set of offered dishes, so adding or removing a useInRule flag in the packaged
    // book means updating this list, in sorted order.
    EXPECT_EQ(RecipeBook::CollectUseInRuleOutputs(&book),
              (std::vector<std::string>{"cheese_burger", "com_suon", "meat_burger_complete", "onion_burger",
                                        "pizza", "salad"}));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
