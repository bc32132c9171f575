/*
 * Pins the map validator's exact output, down to the wording and order of its texts. The main
 * table takes a complete salad kitchen, changes one aspect for each case and compares errors,
 * warnings and missing types for test play or publish. The other tests call the helpers directly:
 * the level check, the requirement lists for one dish, and the suffix stripping that leads from a
 * processed item to its raw food. The packaged recipe book backs many of the expectations, so a
 * change to that data can fail tests here without any change to the validator.
 */
#include "gameplay/maps/UgcMapValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>

#include "gameplay/kitchen/KitchenObjectCatalog.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "gameplay/maps/MapDocument.h"
#include "gameplay/maps/MapObjectCatalog.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Kitchen::KitchenActionType;
using Kitchen::RecipeBook;
using Kitchen::RecipeEntry;
using Mode = UgcMapValidator::ValidateMode;
using Strings = std::vector<std::string>;

// An unreadable file yields an empty string, not an error, so callers have to check the parse
// result that follows.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The check is a non-fatal EXPECT because googletest's ASSERT macros need a function returning
// void. After a failed parse the value is not touched, and the tests go on with an empty book.
RecipeBook PackagedRecipeBook() {
    Kitchen::DataParseResult<RecipeBook> parsed =
        RecipeBook::FromJson(ReadFile(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json"));
    EXPECT_TRUE(parsed.Ok()) << parsed.error;
    return parsed.Ok() ? std::move(*parsed.value) : RecipeBook();
}

// The defaults mean no processing action and no extraction, so a case spells out just the parts it
// depends on.
RecipeEntry Recipe(std::string output, Kitchen::TokenList ingredients,
                   KitchenActionType action = KitchenActionType::None, bool extractIngredient = false) {
    RecipeEntry recipe;
    recipe.output = std::move(output);
    recipe.ingredients = std::move(ingredients);
    recipe.actionType = action;
    recipe.extractIngredient = extractIngredient;
    return recipe;
}

// The layer matters to the expected findings: an unknown type gives a warning on the Counter layer
// but none on Decor.
MapDocument::MapObjectEntry Object(std::string type, MapObjectLayer layer = MapObjectLayer::Counter) {
    MapDocument::MapObjectEntry entry;
    entry.objectType = std::move(type);
    entry.type = LayerValue(layer);
    return entry;
}

// Old flags are erased first, so the count is absolute: 3 on a kitchen with four flags leaves 3,
// not 7, and 0 just removes them.
void SetSpawnFlags(MapDocument& doc, int count) {
    std::erase_if(doc.objects, [](const MapDocument::MapObjectEntry& o) { return o.objectType == "spawn_flag"; });
    for (int i = 0; i < count; ++i) {
        doc.objects.push_back(Object("spawn_flag"));
    }
}

// The deliver rules stay as they are, so orders go on asking for the removed type and the
// validator has something to miss.
void RemoveType(MapDocument& doc, const std::string& type) {
    std::erase_if(doc.objects, [&type](const MapDocument::MapObjectEntry& o) { return o.objectType == type; });
}

// Everything a salad order needs, and four players.
MapDocument SaladKitchen() {
    // The map holds 11 objects: one floor, five counters, a clock and four flags. Cases lean on
    // this total and on salad being the sole order.
    MapDocument doc;
    doc.objects.push_back(Object("floor_inside", MapObjectLayer::Floor));
    for (const char* type : {"Cutting", "Deliver", "Sink", "cabbage", "tomato"}) {
        doc.objects.push_back(Object(type));
    }
    doc.objects.push_back(Object("clock", MapObjectLayer::Decor));
    SetSpawnFlags(doc, 4);
    doc.deliverRules.push_back({"salad", 1.0f});
    return doc;
}

// googletest builds a new fixture for each TEST_F, so the book is read and parsed anew for each
// test, and const keeps a test from altering what its later checks rely on.
class UgcMapValidatorTest : public ::testing::Test {
protected:
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    const RecipeBook book = PackagedRecipeBook();
};

TEST_F(UgcMapValidatorTest, FindingsByMode) {
    // A book whose dish asks for a plate token outright.
    const RecipeBook plateBook({
        Recipe("tomato_slide", {"tomato"}, KitchenActionType::Chop),
        Recipe("plated_tomato", {"plate", "tomato_slide"}),
    });
    // The spawn text is an error in both modes, while the plate and recipe book texts are warnings
    // in test play and errors in publish.
    const std::string spawnText = "missing spawn flag (place at least 1 for test/publish)";
    const std::string plateText = "no plate source or sink (plates may be required for orders)";
    const std::string noBookText = "Recipe book unavailable; cannot validate order requirements";

    struct Case {
        const char* name;
        Mode mode;
        std::function<void(MapDocument&)> edit;
        const RecipeBook* recipes;
        Strings errors;
        Strings warnings;
        Strings missing;
    };
    const RecipeBook* packaged = &book;
    // The flag cases show how the modes differ. None is an error in both; 3 is a warning in test
    // play and an error in publish; 5 passes test play without a finding but fails publish, which
    // wants exactly 4.
    const Case cases[] = {
        {"complete, test play", Mode::TestPlay, [](MapDocument&) {}, packaged, {}, {}, {}},
        {"complete, publish", Mode::Publish, [](MapDocument&) {}, packaged, {}, {}, {}},
        {"no flags, test play", Mode::TestPlay, [](MapDocument& d) { SetSpawnFlags(d, 0); }, packaged,
         {spawnText}, {}, {"spawn_flag"}},
        {"no flags, publish lists the type once", Mode::Publish, [](MapDocument& d) { SetSpawnFlags(d, 0); },
         packaged, {spawnText}, {}, {"spawn_flag"}},
        {"3 flags, test play", Mode::TestPlay, [](MapDocument& d) { SetSpawnFlags(d, 3); }, packaged, {},
         {"spawn flags: 3/4 (publish requires 4)"}, {}},
        {"3 flags, publish", Mode::Publish, [](MapDocument& d) { SetSpawnFlags(d, 3); }, packaged,
         {"publish requires exactly 4 spawn flags (have 3)"}, {}, {"spawn_flag"}},
        {"5 flags, test play", Mode::TestPlay, [](MapDocument& d) { SetSpawnFlags(d, 5); }, packaged, {}, {}, {}},
        {"5 flags, publish", Mode::Publish, [](MapDocument& d) { SetSpawnFlags(d, 5); }, packaged,
         {"publish requires exactly 4 spawn flags (have 5)"}, {}, {"spawn_flag"}},
        {"65 rules, the last one still read", Mode::Publish,
         [](MapDocument& d) {
             // The first 64 rules are good and the 65th has rate 0. Its warning, next to the one
             // about the cap, proves that rules beyond 64 are still checked.
             d.deliverRules.assign(64, {"salad", 1.0f});
             d.deliverRules.push_back({"salad", 0.0f});
         },
         packaged, {}, {"deliver rules capped conceptually at 64", "deliver rule 'salad' has non-positive rate"}, {}},
        {"501 objects", Mode::TestPlay,
         [](MapDocument& d) {
             // Starting from 11 objects, the loop adds 490 to reach 501, one more than the limit
             // of 500 in the expected error.
             while (d.objects.size() < 501) {
                 d.objects.push_back(Object("Base"));
             }
         },
         packaged, {"too many objects (501 > 500)"}, {}, {}},
        {"rate 0 and a rate that is no number", Mode::Publish,
         [](MapDocument& d) {
             // NaN makes every ordered comparison false, so a plain "rate <= 0" test would let it
             // pass. Two identical warnings are expected, one per rule, because texts are not
             // merged.
             d.deliverRules = {{"salad", 0.0f}, {"salad", std::nanf("")}};
         },
         packaged, {},
         {"deliver rule 'salad' has non-positive rate", "deliver rule 'salad' has non-positive rate"}, {}},
        {"empty item id is skipped by the order check", Mode::Publish,
         [](MapDocument& d) { d.deliverRules.push_back({"", 1.0f}); }, packaged, {"deliver rule missing item_id"},
         {}, {}},
        {"no rules", Mode::TestPlay, [](MapDocument& d) { d.deliverRules.clear(); }, packaged,
         {"no deliver rules (order pool empty)"}, {}, {}},
        {"no objects", Mode::TestPlay, [](MapDocument& d) { d.objects.clear(); }, packaged,
         {"no objects placed", "no counters", "missing Deliver counter", spawnText},
         {plateText, "missing station for orders: Cutting", "missing food dispenser: cabbage",
          "missing food dispenser: tomato"},
         {"Deliver", "spawn_flag", "plate", "Cutting", "cabbage", "tomato"}},
        {"no recipe book, test play", Mode::TestPlay, [](MapDocument&) {}, nullptr, {}, {noBookText}, {}},
        {"no recipe book, publish", Mode::Publish, [](MapDocument&) {}, nullptr, {noBookText}, {}, {}},
        {"order without recipe", Mode::TestPlay, [](MapDocument& d) { d.deliverRules.push_back({"unicorn", 1.0f}); },
         packaged, {}, {"no recipe for order item 'unicorn'"}, {}},
        {"no sink nor plate source, test play", Mode::TestPlay,
         [](MapDocument& d) {
             // Replacing the rules drops the salad order. The dish needs a plate and chopped
             // tomato, and the tomato dispenser and Cutting are still there, so the plate is the
             // single thing lacking.
             RemoveType(d, "Sink");
             d.deliverRules = {{"plated_tomato", 1.0f}};
         },
         &plateBook, {}, {plateText}, {"plate"}},
        {"no sink nor plate source, publish", Mode::Publish,
         [](MapDocument& d) {
             // The same gap gives two errors when publishing, yet "plate" is listed once among the
             // missing types.
             RemoveType(d, "Sink");
             d.deliverRules = {{"plated_tomato", 1.0f}};
         },
         &plateBook, {plateText, "missing plate source or sink for orders"}, {}, {"plate"}},
        {"a plate dispenser stands in for the sink", Mode::Publish,
         [](MapDocument& d) {
             RemoveType(d, "Sink");
             d.objects.push_back(Object("plate"));
             d.deliverRules = {{"plated_tomato", 1.0f}};
         },
         &plateBook, {}, {}, {}},
        {"missing dispenser and station", Mode::Publish,
         [](MapDocument& d) {
             // The tomato is removed first but reported last: the validator names stations before
             // foods, whatever the order of the edits.
             RemoveType(d, "tomato");
             RemoveType(d, "Cutting");
         },
         packaged, {"missing station for orders: Cutting", "missing food dispenser: tomato"}, {},
         {"Cutting", "tomato"}},
        {"CuttingPan serves a pan dish", Mode::Publish,
         [](MapDocument& d) {
             // With the salad order replaced, nothing needs Cutting any more, so its removal must
             // go unreported.
             RemoveType(d, "Cutting");
             d.objects.push_back(Object("CuttingPan"));
             d.objects.push_back(Object("dough"));
             d.deliverRules = {{"dough_pan", 1.0f}};
         },
         packaged, {}, {}, {}},
        {"CuttingPan does not chop", Mode::TestPlay,
         [](MapDocument& d) {
             // The salad rule stays here, so Cutting is still required, and the added "pin
             // counter" object must not count as one.
             RemoveType(d, "Cutting");
             d.objects.push_back(Object("pin counter"));
         },
         packaged, {}, {"missing station for orders: Cutting"}, {"Cutting"}},
        {"no Deliver counter", Mode::TestPlay, [](MapDocument& d) { RemoveType(d, "Deliver"); }, packaged,
         {"missing Deliver counter"}, {}, {"Deliver"}},
        {"object unknown to the catalog", Mode::Publish,
         [](MapDocument& d) {
             // Both types are unknown but just the Counter one is reported, and as a mere warning,
             // so the map can still be published.
             d.objects.push_back(Object("mystery_box"));
             d.objects.push_back(Object("mystery_rug", MapObjectLayer::Decor));
         },
         packaged, {}, {"object_type 'mystery_box' not in MapObjectCatalog (resolver fallback)"}, {}},
    };
    for (const Case& c : cases) {
        // Each case edits its own new kitchen, so no edit leaks into the next one.
        MapDocument doc = SaladKitchen();
        c.edit(doc);
        // The kitchen catalog is null throughout the table, which leaves out findings about item
        // types it doesn't list; a later test covers them.
        const UgcMapValidator::Result result = UgcMapValidator::Validate(&doc, &catalog, nullptr, c.recipes, c.mode);
        EXPECT_EQ(result.errors, c.errors) << c.name;
        EXPECT_EQ(result.warnings, c.warnings) << c.name;
        EXPECT_EQ(result.missingObjectTypes, c.missing) << c.name;
        // The flag is derived from the expected errors alone, so warnings and missing types must
        // never turn a result into a failure.
        EXPECT_EQ(result.ok, c.errors.empty()) << c.name;
    }
}

TEST_F(UgcMapValidatorTest, NullDocumentAndResultText) {
    // The mode is left at its default, test play. Exactly one error is expected, so no further
    // check may add a finding for a null document.
    const UgcMapValidator::Result result = UgcMapValidator::Validate(nullptr, &catalog, nullptr, &book);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errors, Strings{"MapDocument is null"});
    EXPECT_EQ(result.ToString(), "FAIL\n  ERR: MapDocument is null");

    MapDocument doc = SaladKitchen();
    // Two flags are enough for test play but short of 4, which gives a result that is OK and still
    // prints a warning line.
    SetSpawnFlags(doc, 2);
    EXPECT_EQ(UgcMapValidator::Validate(&doc, &catalog, nullptr, &book).ToString(),
              "OK\n  WARN: spawn flags: 2/4 (publish requires 4)");
}

TEST_F(UgcMapValidatorTest, LevelCheckSeesKitchenCatalogAndDuplicateIds) {
    Kitchen::KitchenObjectCatalog kitchen;
    // The kitchen catalog knows one of the map's two foods, so tomato must be reported and cabbage
    // must not.
    kitchen.entries.push_back({.objectType = "cabbage"});
    MapDocument doc = SaladKitchen();
    const UgcMapValidator::Result result = UgcMapValidator::Validate(&doc, &catalog, &kitchen, &book, Mode::Publish);
    EXPECT_EQ(result.errors, Strings{"itemType 'tomato' not in KitchenObjectCatalog"});

    // Without a catalog the spawn flag is still recognised by its name.
    EXPECT_EQ(UgcMapValidator::CountSpawnFlags(&doc, nullptr), 4);
    // The four spawn flags are identical entries, since the helper sets nothing but type and
    // layer. The level check must accept such repeats, and do so with both catalogs null.
    const auto level = UgcMapValidator::ValidateAsLevelDefinition(&doc, nullptr, nullptr);
    EXPECT_TRUE(level.ok) << level.ToString();
}

TEST_F(UgcMapValidatorTest, RequirementsOfOneDish) {
    UgcMapValidator::StationList stations;
    UgcMapValidator::FoodList foods;
    // If the book had no such dish, the null recipe would add nothing and the comparisons below
    // would fail without a crash.
    UgcMapValidator::AccumulateRecipeRequirements(book.FindByOutput("com_suon"), &book, stations, foods);
    EXPECT_EQ(foods, (Strings{"rice", "suon"}));
    using S = UgcMapValidator::RequiredStation;
    // Lists are compared with their order, which is that of first request, so NoiCom has to be
    // asked for before Stove.
    EXPECT_EQ(stations, (UgcMapValidator::StationList{S::NoiCom, S::Stove}));

    // Without a book the ingredient's suffix decides.
    stations.clear();
    // The accumulate calls append to what the lists already hold, so both are emptied between
    // dishes.
    foods.clear();
    // Six names give four foods and three stations: "egg" and "egg_chop" share one food entry,
    // "leek_cut" and "egg_chop" share Cutting, and the empty name adds nothing.
    for (const char* ingredient : {"bun_pan", "ham_fried", "leek_cut", "egg", "egg_chop", ""}) {
        UgcMapValidator::AccumulateIngredient(ingredient, nullptr, stations, foods);
    }
    EXPECT_EQ(foods, (Strings{"bun", "ham", "leek", "egg"}));
    EXPECT_EQ(stations, (UgcMapValidator::StationList{S::CuttingPan, S::Stove, S::Cutting}));

    // A dish built from what its first ingredient is made of.
    const RecipeBook extractBook({
        Recipe("pizza", {"dough_pan", "tomato"}, KitchenActionType::None, true),
        Recipe("dough", {"flour", "water"}, KitchenActionType::Oven),
    });
    stations.clear();
    foods.clear();
    // Extraction goes from "dough_pan" to its source "dough" and takes that recipe's ingredients,
    // flour and water. The tomato is not asked for, nor is the Oven that makes the dough, hence
    // the empty station list.
    UgcMapValidator::AccumulateRecipeRequirements(extractBook.FindByOutput("pizza"), &extractBook, stations, foods);
    EXPECT_EQ(foods, (Strings{"flour", "water"}));
    EXPECT_TRUE(stations.empty());
    // A null recipe leaves the lists alone, so the two foods from the call above remain.
    UgcMapValidator::AccumulateRecipeRequirements(nullptr, &extractBook, stations, foods);
    EXPECT_EQ(foods.size(), 2u);
}

TEST_F(UgcMapValidatorTest, AuthoredKitchenValidatesInBothModes) {
    const MapDocument::ReadResult read = MapDocument::TryFromJson(
        ReadFile(std::string(HOBNOOK_SOURCE_DIR) + "/src/gameplay/maps/testdata/AuthoredTestKitchen.json"),
        false);
    // This one is fatal, because the checks below would say nothing useful about a document that
    // was not read.
    ASSERT_TRUE(read.Ok()) << read.error.value_or("");
    // Four is the one count that publish accepts, so a wrong fixture shows up here before the
    // general checks.
    ASSERT_EQ(UgcMapValidator::CountSpawnFlags(&read.doc, &catalog), 4);
    // Warnings are checked as well as errors, since test play turns many publish errors into
    // warnings and could pass with them.
    for (const Mode mode : {Mode::TestPlay, Mode::Publish}) {
        const UgcMapValidator::Result result =
            UgcMapValidator::Validate(&read.doc, &catalog, nullptr, &book, mode);
        EXPECT_TRUE(result.ok) << result.ToString();
        EXPECT_TRUE(result.warnings.empty()) << result.ToString();
        EXPECT_TRUE(result.missingObjectTypes.empty()) << result.ToString();
    }
}

// A plain TEST, as the names need neither catalog nor book. Its suite name must differ from the
// fixture's, because googletest refuses to mix TEST and TEST_F in one suite.
TEST(UgcMapValidator, IngredientSourceKeyStripsTheFirstMatchingSuffix) {
    struct Case {
        const char* name;
        const char* key;
    };
    // "meat_uncooked" stays whole because no underscore stands right before "cooked", so it
    // doesn't end in "_cooked". "_raw" shows that a name which is not empty can still give an
    // empty key.
    const Case cases[] = {
        {"bread_sliced", "bread"},
        {"meat_uncook", "meat"},
        {"rice_raw", "rice"},
        {"meat_cooked", "meat"},
        {"meat_un_cooked", "meat"},  // "_un" goes with "_cooked"
        {"meat_uncooked", "meat_uncooked"},
        {"cheese_chop", "cheese"},
        {"onion_fried", "onion"},
        {"cheese_slide", "cheese"},
        {"dough_pan", "dough"},
        {"bun_un_pan", "bun_un"},  // "_un" only follows "_cooked"
        {"tomato", "tomato"},
        {"", ""},
        {"_raw", ""},
        {"steak_burned_raw", "steak_burned"},  // only one suffix is removed
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UgcMapValidator::IngredientSourceKey(c.name), c.key) << "name '" << c.name << "'";
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
