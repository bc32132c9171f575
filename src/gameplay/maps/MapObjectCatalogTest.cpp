/*
 * Checks how a catalog of map objects is loaded, completed, searched and labelled, using
 * GoogleTest and fake resource loaders in place of the engine's store. The loaders and the cached
 * catalog are static, so they outlive a fixture object and are reset around each test. Tests of
 * loading install their JSON first and then call Load, because a catalog that is already cached
 * would hide it. The lookup, label and validation tests build the built-in catalog by value
 * instead and query that copy. Row counts and row order are part of what is checked, so adding a
 * built-in object means updating the numbers here.
 */
#include "gameplay/maps/MapObjectCatalog.h"

#include <gtest/gtest.h>

#include <set>

#include "gameplay/maps/MapText.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Platform::Engine::AsciiText;
using K = MapObjectCatalog::StationKind;

class MapObjectCatalogTest : public ::testing::Test {
protected:
    // GoogleTest makes a new fixture for each test, but static members carry over within the
    // process, so the reset has to be explicit.
    void SetUp() override { MapObjectCatalog::ResetStatics(); }
    // Installing empty resources drops the fake loaders, including one that refers to a local
    // variable of its test; with no text loader the next test starts without a packaged catalog.
    void TearDown() override {
        MapObjectCatalog::SetResources({});
        MapObjectCatalog::ResetStatics();
    }

    // Installs a text loader that knows one path and reports every other as absent. It leaves
    // templateExists empty. Call it before Load.
    static void ServePackagedCatalog(std::string json) {
        MapObjectCatalog::Resources resources;
        // The JSON is captured by value because the stored function runs later, after this
        // parameter is gone.
        resources.loadText = [json](std::string_view path) -> std::optional<std::string> {
            if (path == MapObjectCatalog::ResourcesPath) {
                return json;
            }
            return std::nullopt;
        };
        MapObjectCatalog::SetResources(resources);
    }
};

TEST_F(MapObjectCatalogTest, WithoutPackagedCatalogTheBuiltInOneIsCachedUntilReleased) {
    const auto first = MapObjectCatalog::Load();
    ASSERT_EQ(first->entries.size(), 70u);
    EXPECT_TRUE(MapObjectCatalog::IsRuntimeFallback());
    // Comparing shared pointers compares addresses, so this demands the very same object and not
    // merely an equal catalog.
    EXPECT_EQ(MapObjectCatalog::Load(), first);
    MapObjectCatalog::ReleaseCacheReferences();
    EXPECT_FALSE(MapObjectCatalog::IsRuntimeFallback());
    // The pointer held in first keeps the old catalog alive after the release, so a rebuilt one
    // cannot reuse its address and the comparison is reliable.
    EXPECT_NE(MapObjectCatalog::Load(), first);

    std::set<std::string> types;
    for (const auto& entry : first->entries) {
        // Lower-casing before the insert makes two types that differ only in letter case collapse
        // into one, which would leave the set smaller than 70.
        types.insert(AsciiText::ToLower(entry.objectType));
    }
    EXPECT_EQ(types.size(), 70u) << "object types are unique, letter case ignored";
    // With 30 decorations and 25 dispensers, 15 of the 70 rows are left for the other kinds.
    EXPECT_EQ(first->CountOfStation(K::Decor), 30);
    EXPECT_EQ(first->CountOfStation(K::FoodSpawn), 25);
    const auto floors = first->EntriesForLayer(LayerValue(MapObjectLayer::Floor));
    ASSERT_EQ(floors.size(), 2u);
    EXPECT_EQ(floors[0]->objectType, "floor_inside");  // in catalog order
    EXPECT_EQ(floors[1]->objectType, "floor_outside");
    EXPECT_TRUE(first->EntriesForLayer(7).empty());
    // A default-constructed catalog has no rows; the built-in ones appear only through Load or
    // CreateRuntimeFallback.
    EXPECT_TRUE(MapObjectCatalog().EntriesForLayer(LayerValue(MapObjectLayer::Counter)).empty());
}

TEST_F(MapObjectCatalogTest, FallbackRowsCarryPathsLimitsAndOffsets) {
    // The lookups return pointers into this catalog's own entries, so it must stay alive and
    // unchanged while flag, cheese and shelf are in use.
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    const auto* flag = catalog.FindByObjectTypeExact("spawn_flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->resourcesPath, "Decor/SpawnFlag");
    EXPECT_EQ(flag->prefabRelativePath, "SpawnFlag");
    EXPECT_EQ(flag->maxCount, 4);
    EXPECT_EQ(catalog.FindByObjectTypeExact("Deliver")->maxCount, 1);
    EXPECT_EQ(catalog.FindByObjectTypeExact("Stove")->resourcesPath, "Counters/Stove");
    EXPECT_EQ(catalog.FindByObjectTypeExact("floor_inside")->resourcesPath, "Decor/floor_inside");
    const auto* cheese = catalog.FindByObjectTypeExact("cheese");
    EXPECT_EQ(cheese->resourcesPath, "Counters/FoodSpawnVariants/cheese");
    EXPECT_EQ(cheese->godotType, "cheese_counter");
    const auto* shelf = catalog.FindByObjectTypeExact("shelf_papaertowel");
    EXPECT_EQ(shelf->offsetLocal, (Platform::Engine::Vector3{0.0f, 3.0f, -3.3f}));
    EXPECT_EQ(shelf->shiftGrid, (Platform::Engine::Vector3{0.0f, 0.0f, 6.0f}));
    EXPECT_EQ(catalog.FindByObjectTypeExact("door_in")->offsetLocal,
              (Platform::Engine::Vector3{0.0f, 0.0f, 0.7f}));
    EXPECT_EQ(catalog.FindByObjectTypeExact("clock")->offsetLocal, (Platform::Engine::Vector3{}));
    // The exact lookup is not limited to objectType: this query finds the row whose type is
    // "rice_raw". What it leaves out is the looser matching of separators that FindByObjectType
    // adds.
    EXPECT_EQ(catalog.FindByObjectTypeExact("rice counter")->objectType, "rice_raw");
}

// Merging keeps the packaged row first with its own limit of 2 and adds the 69 built-in rows it
// lacks, 1 + 69 = 70. Were "stove" and "Stove" compared with case, the total would be 71. The
// result still counts as packaged, not as the runtime fallback.
TEST_F(MapObjectCatalogTest, PackagedCatalogWithoutDecorIsCompletedFromTheFallback) {
    ServePackagedCatalog(R"({"floorGridSize": 0, "counterGridSize": 0, "decorGridSize": -1, "gridSize": 0,
        "entries": [{"objectType": "stove", "stationKind": 3, "maxCount": 2}]})");
    const auto catalog = MapObjectCatalog::Load();
    EXPECT_FALSE(MapObjectCatalog::IsRuntimeFallback());
    ASSERT_EQ(catalog->entries.size(), 70u);  // the fallback's "Stove" counts as present
    EXPECT_EQ(catalog->entries[0].objectType, "stove");
    EXPECT_EQ(catalog->entries[0].maxCount, 2);
    EXPECT_EQ(catalog->floorGridSize, 4.0f);
    EXPECT_EQ(catalog->counterGridSize, 2.0f);
    EXPECT_EQ(catalog->decorGridSize, 2.0f);
    // The merge repairs the floor, counter and decor sizes when they are zero or negative but
    // leaves gridSize as it was; GridSizeForLayer then supplies the default of 1 for a layer it
    // does not know.
    EXPECT_EQ(catalog->gridSize, 0.0f);
    EXPECT_EQ(catalog->GridSizeForLayer(7), 1.0f);
}

// One decoration is enough to skip the merge, so the catalog keeps its two rows and its stored
// floor size of 0. The size is corrected only on reading, where the floor layer gives 4. The
// number among the aliases does not spoil the entry, since its text alias still matches, with case
// ignored.
TEST_F(MapObjectCatalogTest, PackagedCatalogWithDecorIsUsedAsPackaged) {
    ServePackagedCatalog(R"({"floorGridSize": 0, "entries": [{"objectType": "Stove", "stationKind": 3},
        {"objectType": "plant", "layer": 3, "stationKind": 12, "aliases": ["pot plant", 5]}]})");
    const auto catalog = MapObjectCatalog::Load();
    ASSERT_EQ(catalog->entries.size(), 2u);
    EXPECT_EQ(catalog->floorGridSize, 0.0f);
    EXPECT_EQ(catalog->GridSizeForLayer(LayerValue(MapObjectLayer::Floor)), 4.0f);
    EXPECT_EQ(catalog->FindByObjectType("Pot Plant"), &catalog->entries[1]);
}

TEST_F(MapObjectCatalogTest, UnreadableOrEmptyPackagedCatalogFallsBack) {
    for (const char* json : {"not json", "{\"entries\": []}", "{\"entries\": [{\"maxCount\": \"many\"}]}"}) {
        Platform::Engine::LogCapture capture;
        // Without this release the second and third inputs would never be read, as Load would
        // return the fallback cached by the first.
        MapObjectCatalog::ReleaseCacheReferences();
        ServePackagedCatalog(json);
        EXPECT_EQ(MapObjectCatalog::Load()->entries.size(), 70u) << json;
        EXPECT_TRUE(MapObjectCatalog::IsRuntimeFallback()) << json;
    }
}

TEST_F(MapObjectCatalogTest, TolerantLookupFindsEarlierEditionNames) {
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    struct Case {
        const char* query;
        const char* objectType;  // nullptr for none
    };
    // Each row exercises a different route to an entry, so a change in the order of the passes can
    // show up as a wrong match as well as a missing one. The query of underscores alone must not
    // match an entry through a name that is empty or becomes so once separators are ignored.
    const Case cases[] = {
        {"Meat Counter", "meat_uncook"},   // alias
        {"steak counter", "meat_uncook"},  // renaming of the " counter" form
        {"suon counter", "suon_raw"},
        {"tomato-counter", "tomato"},    // compact pass
        {"Cutting_Counter", "Cutting"},  // godot type, case ignored
        {"stove counter", "Stove"},      // the stove's godot type, not a dispenser
        {"  Oven  ", "Oven"},            // trimmed candidate
        {"Base.Corner", "BaseCorner"},
        {"cheese_counter", "cheese"},
        {"ham", "ham"},
        {"wall window open", "wall_window_open"},
        {"", nullptr},
        {"rocket", nullptr},
        {"___", nullptr},
    };
    for (const Case& c : cases) {
        const MapObjectCatalog::Entry* entry = catalog.FindByObjectType(c.query);
        if (c.objectType == nullptr) {
            EXPECT_EQ(entry, nullptr) << "query '" << c.query << "'";
        } else {
            ASSERT_NE(entry, nullptr) << "query '" << c.query << "'";
            EXPECT_EQ(entry->objectType, c.objectType) << "query '" << c.query << "'";
        }
    }
    ASSERT_NE(catalog.FindByObjectTypeExact("stove counter"), nullptr);
    EXPECT_EQ(catalog.FindByObjectTypeExact("stove counter")->objectType, "Stove");
    EXPECT_EQ(catalog.FindByObjectTypeExact("tomato-counter"), nullptr);
}

// The order is the text as given, the trimmed text if it differs, the stem without its counter
// suffix twice, a renaming if one exists for the " counter" form, then the text with spaces turned
// to underscores and with underscores turned to spaces, each only if it changes something. Repeats
// stay in the list. "old_suon Counter" gets no renaming, because the whole stem has to match, but
// gets both separator forms.
TEST_F(MapObjectCatalogTest, CandidateNamesInOrder) {
    const std::vector<std::string> expected = {" Meat counter", "Meat counter", "Meat",
                                               "Meat",          "meat_uncook",  "Meat_counter"};
    EXPECT_EQ(MapObjectCatalog::ExpandGodotObjectTypeCandidates(" Meat counter"), expected);
    const std::vector<std::string> meat = {"meat counter", "meat", "meat", "meat_uncook", "meat_counter"};
    EXPECT_EQ(MapObjectCatalog::ExpandGodotObjectTypeCandidates("meat counter"), meat);
    const std::vector<std::string> cutting = {"cutting_counter", "cutting", "cutting", "cutting counter"};
    EXPECT_EQ(MapObjectCatalog::ExpandGodotObjectTypeCandidates("cutting_counter"), cutting);
    const std::vector<std::string> rice = {"Rice Counter ", "Rice Counter", "Rice", "Rice", "rice_raw", "Rice_Counter"};
    EXPECT_EQ(MapObjectCatalog::ExpandGodotObjectTypeCandidates("Rice Counter "), rice);
    const std::vector<std::string> both = {"old_suon Counter", "old_suon", "old_suon", "old_suon_Counter",
                                           "old suon Counter"};
    EXPECT_EQ(MapObjectCatalog::ExpandGodotObjectTypeCandidates("old_suon Counter"), both);
    const std::vector<std::string> underscored = {"pin_counter", "pin", "pin", "pin counter"};
    EXPECT_EQ(MapObjectCatalog::ExpandGodotObjectTypeCandidates("pin_counter"), underscored);
    EXPECT_TRUE(MapObjectCatalog::ExpandGodotObjectTypeCandidates("").empty());
}

TEST_F(MapObjectCatalogTest, ValidationLookupFallsBackToTheIngredientSource) {
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    const auto* bread = catalog.FindForValidationRequirement("bread_sliced");
    ASSERT_NE(bread, nullptr);
    EXPECT_EQ(bread->objectType, "FoodSpawn");  // the generic dispenser comes before the "bread" row
    // The generic dispenser does not answer for every ingredient: meat leads to its own row, and
    // an unknown ingredient such as "unicorn_chop" leads to none.
    const auto* meat = catalog.FindForValidationRequirement("meat_cooked");
    ASSERT_NE(meat, nullptr);
    EXPECT_EQ(meat->objectType, "meat_uncook");
    EXPECT_EQ(catalog.FindForValidationRequirement("unicorn_chop"), nullptr);
    EXPECT_EQ(catalog.FindForValidationRequirement(""), nullptr);
}

TEST_F(MapObjectCatalogTest, GridSizesLimitsAndLabels) {
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    MapObjectCatalog::Entry flagOnDecor;
    flagOnDecor.stationKind = K::SpawnFlag;
    flagOnDecor.layer = LayerValue(MapObjectLayer::Decor);
    MapObjectCatalog::Entry floorOnCounter;
    floorOnCounter.stationKind = K::Floor;
    EXPECT_EQ(catalog.GridSizeForEntry(&flagOnDecor), 2.0f);
    // This entry keeps the default Counter layer, whose size is 2, so the result of 4 shows that
    // the Floor kind outranks the layer.
    EXPECT_EQ(catalog.GridSizeForEntry(&floorOnCounter), 4.0f);
    EXPECT_EQ(catalog.GridSizeForEntry(nullptr), 1.0f);

    MapObjectCatalog::Entry entry;
    for (const int maxCount : {0, -1}) {
        entry.maxCount = maxCount;
        EXPECT_TRUE(entry.IsUnlimited()) << maxCount;
    }
    entry.maxCount = 1;
    EXPECT_FALSE(entry.IsUnlimited());
    EXPECT_EQ(MapObjectCatalog::Entry().maxCount, 50);
    EXPECT_FALSE(MapObjectCatalog::Entry().IsUnlimited());
    EXPECT_EQ(MapObjectCatalog::Entry().layer, LayerValue(MapObjectLayer::Counter));
    EXPECT_EQ(MapObjectCatalog::Entry().stationKind, K::Base);
    entry.objectType = "Sink";
    EXPECT_EQ(entry.EffectiveGodotType(), "Sink");
    entry.godotType = "sink_counter";
    EXPECT_EQ(entry.EffectiveGodotType(), "sink_counter");

    struct Case {
        const char* text;
        const char* label;
    };
    // Words split at underscores, spaces and a lower-case letter or digit followed by a capital.
    // Words wholly in capitals stay so, while "BBq" becomes "Bbq". A letter after a hyphen or
    // digit is raised, but not one after an apostrophe. Renamings apply to the spaced text with
    // case ignored, which is why "Meat  Uncook" becomes "Raw Meat".
    const Case cases[] = {
        {"meat_uncook", "Raw Meat"},
        {"rice_raw", "Raw Rice"},
        {"BaseCorner", "Base Corner"},
        {"shelf_papaertowel", "Paper Towel Shelf"},
        {"wall_window_ope_n", "Wall Window Open"},
        {"cabinet_coner_half", "Half Corner Cabinet"},
        {"  ", "Item"},
        {"  big   BBQ_grill ", "Big BBQ Grill"},
        {"ic_a", "Ic A"},
        {"stove2Go", "Stove2 Go"},
        {"MEAT_counter", "MEAT Counter"},
        {"BBq", "Bbq"},
        {"half-baked pie", "Half-Baked Pie"},
        {"2x_speed", "2X Speed"},
        {"chef's_TABLE", "Chef's TABLE"},
        {"_meat_uncook", " Meat Uncook"},  // only the input is trimmed, so no rename matches
        {"Meat  Uncook", "Raw Meat"},
        {"caf\u00e9_table", "Caf\u00e9 Table"},
        {"\u00e9lan_VITAL", "\u00e9lan VITAL"},  // a letter outside ASCII keeps its case
        {nullptr, "Item"},
    };
    for (const Case& c : cases) {
        // Building a string_view from a null pointer is undefined, so the null row is passed as an
        // empty view.
        const std::string_view text = c.text != nullptr ? std::string_view(c.text) : std::string_view();
        EXPECT_EQ(MapObjectCatalog::Entry::FormatDisplayLabel(text), c.label) << "text '" << text << "'";
    }
    // A blank display name counts as none, and the label then comes from objectType even though
    // godotType still holds "sink_counter". A display name that is present goes through the same
    // formatting, as "pizzaOven" shows.
    entry.displayName = " ";
    entry.objectType = "meat_uncook";
    EXPECT_EQ(entry.DisplayLabel(), "Raw Meat");
    entry.displayName = "pizzaOven";
    EXPECT_EQ(entry.DisplayLabel(), "Pizza Oven");
}

TEST_F(MapObjectCatalogTest, TemplateSearchOrder) {
    std::vector<std::string> tried;
    MapObjectCatalog::Resources resources;
    // The probe records each path as its own string, since the view need only be valid during the
    // call, and accepts a single path so that the full search order becomes visible.
    resources.templateExists = [&tried](std::string_view path) {
        tried.emplace_back(path);
        return path == "Decor/Stove";
    };
    MapObjectCatalog::SetResources(resources);
    const MapObjectCatalog catalog;
    MapObjectCatalog::Entry entry;
    entry.prefabRelativePath = "Stove";
    EXPECT_EQ(catalog.TryResolvePrefab(&entry), "Decor/Stove");
    EXPECT_EQ(tried, (std::vector<std::string>{"Counters/Stove", "Stove", "Decor/Stove"}));

    tried.clear();
    // An explicit resource path is tried before the folders, and the first hit ends the search,
    // hence one probe although prefabRelativePath is still set.
    entry.resourcesPath = "Decor/Stove";
    EXPECT_EQ(catalog.TryResolvePrefab(&entry), "Decor/Stove");
    EXPECT_EQ(tried.size(), 1u);

    entry.resourcesPath.clear();
    entry.prefabRelativePath.clear();
    EXPECT_EQ(catalog.TryResolvePrefab(&entry), std::nullopt);
    EXPECT_EQ(catalog.TryResolvePrefab(nullptr), std::nullopt);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
