/*
 * Pins down the naming rules with tables of names and expected results, one table each for station
 * kinds, template paths and inferred items. The remaining cases cover the recognisers, the compact
 * form, instance names and container ids. Many rows exist to fix the order of the rules, so a
 * failing row after a change often means that a name now meets a different rule first. Only the
 * instance-name case depends on the order of its calls, because they share one use count.
 */
#include "gameplay/maps/CounterPlacementResolver.h"

#include <gtest/gtest.h>

namespace Hobnook::Gameplay::Maps {
namespace {

using K = StationKind;

// Rows whose name is recognised pass in a kind other than the expected one, so they fail if the
// incoming kind is simply returned. The "shelf" rows do the reverse: no word matches, so the kind
// and the item decide.
TEST(CounterPlacementResolver, NameDecidesTheStationKind) {
    struct Case {
        const char* godotType;
        K kind;
        const char* itemType;
        K expected;
    };
    const Case cases[] = {
        {"", K::Base, "bread", K::FoodSpawn},
        {"", K::Unknown, "bread", K::Unknown},
        {"", K::Sink, "", K::Sink},
        {"Spawn Flag", K::Base, "", K::SpawnFlag},
        {"gach_tile", K::Base, "", K::Floor},
        {"fridge", K::Base, "", K::Decor},
        {"pineapple_counter", K::Unknown, "", K::Cutting},  // "pin" before every food word
        {"lo_than counter", K::Base, "", K::Stove},
        {"noi com", K::Base, "", K::NoiCom},
        {"sink_counter", K::Base, "", K::Sink},
        {"trash", K::Base, "", K::Trash},
        {"deliver_counter", K::Base, "", K::Deliver},
        {"conveyor", K::Base, "", K::Conveyer},
        {"pizza_oven", K::Decor, "", K::Oven},
        {"chop_counter", K::Base, "", K::Cutting},
        {"fry_counter", K::Base, "", K::Stove},
        {"base", K::Sink, "", K::Base},
        {"base_counter_corner", K::Sink, "", K::Base},
        {"table_counter", K::FoodSpawn, "", K::Base},
        {"table_counter_plate", K::Base, "", K::FoodSpawn},
        {"Steak Counter", K::Base, "", K::FoodSpawn},
        {"bow_counter", K::Base, "", K::FoodSpawn},
        {"shelf", K::Unknown, "bread", K::FoodSpawn},
        {"shelf", K::Sink, "bread", K::Sink},
        {"shelf", K::Trash, "", K::Trash},
    };
    // The table passes "Spawn Flag" and "Steak Counter" with capitals to check that the name is
    // lowered before matching.
    for (const Case& c : cases) {
        EXPECT_EQ(CounterPlacementResolver::CorrectStationKind(c.godotType, c.kind, c.itemType), c.expected)
            << "godot type '" << c.godotType << "' kind " << static_cast<int>(c.kind);
    }
}

TEST(CounterPlacementResolver, TemplatePathsFollowTheNameThenTheKind) {
    struct Case {
        K kind;
        const char* godotType;
        const char* itemType;
        std::optional<std::string> path;
    };
    // "stove" with the SpawnFlag kind has no template, so here the kind overrules the name. The
    // fridge, pin, lo than and corner rows expect templates that the corrected kind alone could
    // not supply. The row with nothing known still expects a path, "Unknown".
    const Case cases[] = {
        {K::Base, "floor outside", "", "floor_outside"},
        {K::Floor, "", "", "floor_inside"},
        {K::Unknown, "bread", "", "FoodSpawnVariants/bread"},
        {K::FoodSpawn, "", "", "FoodSpawn"},
        {K::FoodSpawn, "", "cheese", "FoodSpawnVariants/cheese"},
        {K::SpawnFlag, "stove", "", std::nullopt},
        {K::Base, "player_spawn", "", std::nullopt},
        {K::Unknown, "", "", "Unknown"},
        {K::Base, "fridge_big", "", "fridge"},
        {K::Base, "pin_counter", "", "CuttingPan"},
        {K::Base, "noi_com", "", "NoiCom"},
        {K::Base, "lo than counter", "", "StoveLoThan"},
        {K::Base, "corner counter", "", "BaseCorner"},
        {K::Decor, "", "", std::nullopt},
        {K::Base, "stove counter", "", "Stove"},
    };
    for (const Case& c : cases) {
        // Comparing optionals keeps "no template" apart from an empty path.
        EXPECT_EQ(CounterPlacementResolver::ResolvePrefabRelativePath(c.kind, c.godotType, c.itemType),
                  c.path)
            << "godot type '" << c.godotType << "' kind " << static_cast<int>(c.kind);
    }
}

TEST(CounterPlacementResolver, ItemsInferredFromEarlierEditionNames) {
    struct Case {
        const char* godotType;
        std::optional<std::string> item;
    };
    // "ic-b" shows that the hyphen is stripped before the lookup: it becomes "icb", which maps
    // back to "ic_b". "bread_plate" holds two item words and must give the plate. "stove" names a
    // station but no item, so nothing is inferred.
    const Case cases[] = {
        {"Steak Counter", "meat_uncook"}, {"plate", "plate"},           {"ic-b", "ic_b"},
        {"lettuce_box", "cabbage"},       {"rice counter", "rice_raw"}, {"suon", "suon_raw"},
        {"Cookie Jar", "cookie_stick"},   {"bowl_counter", "bowl"},     {"bread_plate", "plate"},
        {"stove", std::nullopt},          {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CounterPlacementResolver::InferItemTypeFromGodotType(c.godotType), c.item)
            << "godot type '" << c.godotType << "'";
    }
}

TEST(CounterPlacementResolver, RecognisersAndCompactForm) {
    for (const char* name : {"spawn flag", "SpawnFlag", "spawn_point", "player_spawn", "my_spawn_flag_2"}) {
        EXPECT_TRUE(CounterPlacementResolver::IsSpawnFlag(name)) << name;
    }
    // Half of a compound name is not enough to make a spawn flag.
    for (const char* name : {"", "spawn", "flag"}) {
        EXPECT_FALSE(CounterPlacementResolver::IsSpawnFlag(name)) << name;
    }
    for (const char* name : {"gach", "floor_in", "Outside Floor"}) {
        EXPECT_TRUE(CounterPlacementResolver::IsFloorType(name)) << name;
    }
    for (const char* name : {"", "big_gach", "flo or"}) {
        // Only "flo or" is expected to pass, since removing the space makes it "floor". The empty
        // name fails, and so does "big_gach", where "gach" is not at the start.
        EXPECT_EQ(CounterPlacementResolver::IsFloorType(name), std::string(name) == "flo or") << name;
    }
    EXPECT_TRUE(CounterPlacementResolver::IsPlateCounter("table_counter_plate"));
    EXPECT_FALSE(CounterPlacementResolver::IsPlateCounter("plate"));
    EXPECT_EQ(CounterPlacementResolver::Compact("Base_Counter"), "basecounter");
    EXPECT_EQ(CounterPlacementResolver::Compact("base counter"), "basecounter");
    EXPECT_EQ(CounterPlacementResolver::Compact("A.b-C d"), "abcd");
    EXPECT_EQ(CounterPlacementResolver::Compact(""), "");
    EXPECT_TRUE(CounterPlacementResolver::IsCounterStation(K::NoiCom));
    EXPECT_FALSE(CounterPlacementResolver::IsCounterStation(K::Decor));
    EXPECT_FALSE(CounterPlacementResolver::IsCounterStation(K::Unknown));
    // The name is matched regardless of case and is enough without a path; the next check shows
    // that the path is enough without a name.
    EXPECT_TRUE(CounterPlacementResolver::RequiresPanAction("Pin_Counter", ""));
    EXPECT_TRUE(CounterPlacementResolver::RequiresPanAction("", "CuttingPan"));
    EXPECT_FALSE(CounterPlacementResolver::RequiresPanAction("cutting", "Cutting"));
    EXPECT_TRUE(CounterPlacementResolver::IsDecorPrefabRelativePath("", "Fridge"));
    EXPECT_TRUE(CounterPlacementResolver::IsDecorPrefabRelativePath("Floor_inside", "stove"));
    // A path that is present outranks the name, so the fridge name is ignored here but decides two
    // checks earlier, where the path is empty.
    EXPECT_FALSE(CounterPlacementResolver::IsDecorPrefabRelativePath("Stove", "fridge"));
}

// The calls share nameUse, so their order matters: each suffix is the number of earlier uses of
// the same base name.
TEST(CounterPlacementResolver, InstanceNamesAndContainerIds) {
    std::map<std::string, std::int32_t, std::less<>> nameUse;
    EXPECT_EQ(CounterPlacementResolver::UniqueInstanceName("Stove", -1, nameUse, false), "Stove");
    EXPECT_EQ(CounterPlacementResolver::UniqueInstanceName("Stove", -1, nameUse, false), "Stove__1");
    // With ids ignored, id 7 leaves no trace in the name and the count simply goes on to 2.
    EXPECT_EQ(CounterPlacementResolver::UniqueInstanceName("Stove", 7, nameUse, true), "Stove__2");
    EXPECT_EQ(CounterPlacementResolver::UniqueInstanceName("Stove", 4, nameUse, false), "Stove#4");
    // A repeated id gives the same name again; the use count does not tell the two apart.
    EXPECT_EQ(CounterPlacementResolver::UniqueInstanceName("Stove", 4, nameUse, false), "Stove#4");
    // Another base name starts its own count, so the five uses of "Stove" do not matter.
    EXPECT_EQ(CounterPlacementResolver::UniqueInstanceName("Sink", -1, nameUse, false), "Sink");
    // Id 0 is kept, because only negative ids fall back to the placed index.
    EXPECT_EQ(CounterPlacementResolver::ResolveContainerId(0, 5), 0);
    EXPECT_EQ(CounterPlacementResolver::ResolveContainerId(-1, 5), 5);

    // The placement is filled in step by step to show the order of sources: a sink with no item
    // gives plates, a food dispenser reads its name, and a stated item beats both, even on a sink.
    CounterPlacement p;
    EXPECT_EQ(CounterPlacementResolver::ResolveFoodSpawnItemType(p, K::Sink), "plate");
    p.godotType = "cheese_counter";
    EXPECT_EQ(CounterPlacementResolver::ResolveFoodSpawnItemType(p, K::FoodSpawn), "cheese");
    p.itemType = "tomato";
    EXPECT_EQ(CounterPlacementResolver::ResolveFoodSpawnItemType(p, K::Sink), "tomato");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
