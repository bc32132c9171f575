/*
 * Pins down the order in which entries are sorted and the way types are counted and limited.
 * CatalogRowOf makes the found rows, while a default Row stands for a type the catalog does not
 * know. Neither test needs a scene, since the rules work on plain values.
 */
#include "gameplay/maps/builder/MapBuildEntryRules.h"

#include <gtest/gtest.h>

#include <string>

namespace Hobnook::Gameplay::Maps {
namespace {

using Class = MapBuildEntryRules::EntryClass;
using Kind = MapBuildEntryRules::StationKind;
using Row = MapBuildEntryRules::CatalogRow;

Row CatalogRowOf(const std::string& type, std::int32_t layer, Kind kind, std::int32_t maxCount = 50) {
    Row row;
    row.found = true;
    row.objectType = type;
    row.layer = layer;
    row.stationKind = kind;
    row.maxCount = maxCount;
    // A limit below 1 is turned into no limit, as with the wall row below, whose maxCount is 0.
    row.unlimited = maxCount < 1;
    return row;
}

TEST(MapBuildEntryRules, SortsEntriesFloorsFirstThenFlagsThenDecorations) {
    struct Case {
        const char* label;
        std::int32_t layer;
        const char* objectType;
        Row row;
        Class expected;
    };
    // Some cases satisfy two rules at once to show which wins: the gach row is decor by catalog,
    // yet its name makes it a floor because that test runs first.
    const Case cases[] = {
        {"floor layer wins over a counter name", 0, "Stove", {}, Class::Floor},
        {"a tile name on the counter layer", 1, "gach", CatalogRowOf("gach", 3, Kind::Decor), Class::Floor},
        {"a floor name", 1, "floor_outside", {}, Class::Floor},
        {"a spawn flag by name", 1, "player_spawn", {}, Class::SpawnFlag},
        {"a spawn flag by catalog row", 1, "start", CatalogRowOf("spawn_flag", 1, Kind::SpawnFlag),
         Class::SpawnFlag},
        {"decor layer", 3, "lamp", {}, Class::Decor},
        {"catalog says decor by layer", 1, "clock", CatalogRowOf("clock", 3, Kind::Decor), Class::Decor},
        {"catalog says decor by kind", 1, "fridge", CatalogRowOf("fridge", 1, Kind::Decor), Class::Decor},
        {"a counter", 1, "Stove", CatalogRowOf("Stove", 1, Kind::Stove), Class::Counter},
        {"unknown on the counter layer", 1, "../x", {}, Class::Counter},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapBuildEntryRules::Classify(c.layer, c.objectType, c.row), c.expected) << c.label;
    }
}

TEST(MapBuildEntryRules, CountsAliasesUnderTheCatalogsNameAndLimitsOnlyKnownTypes) {
    const Row deliver = CatalogRowOf("Deliver", 1, Kind::Deliver, 1);
    // The row's own name replaces the alias, so both spellings add to one count.
    EXPECT_EQ(MapBuildEntryRules::LimitKey("deliver counter", deliver), "Deliver");
    EXPECT_EQ(MapBuildEntryRules::LimitKey("lamp", Row{}), "lamp");
    struct Case {
        Row row;
        std::int32_t built;
        bool over;
    };
    // Without the test of the found flag, the default maxCount of 50 would hold back the unknown
    // type at 5000.
    const Case cases[] = {
        {deliver, 0, false},
        {deliver, 1, true},
        {CatalogRowOf("wall", 3, Kind::Decor, 0), 5000, false},  // unlimited
        {Row{}, 5000, false},                                    // unknown type
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapBuildEntryRules::IsOverLimit(c.row, c.built), c.over)
            << c.row.objectType << " " << c.built;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
