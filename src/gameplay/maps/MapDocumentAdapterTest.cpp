/*
 * Checks the translation between map documents and kitchen placements in both directions, with the
 * runtime fallback catalog and without a catalog. Most tests build a small document or placement
 * list by hand, run one adapter call and compare the result with a table of expected rows. The
 * order pool test also captures the log, because a warning is part of the expected outcome there.
 * The last test sends placements out to a document and back, which shows what is lost or
 * renumbered on the way.
 */
#include "gameplay/maps/MapDocumentAdapter.h"

#include <gtest/gtest.h>

#include "gameplay/maps/CounterPlacementResolver.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Maps {
namespace {

using Platform::Engine::Vector2;
using Platform::Engine::Vector3;
using K = StationKind;

// With the default zero world position the adapter has to derive the place from the cell, so tests
// that give only a cell check the grid size as well.
MapDocument::MapObjectEntry Entry(const char* objectType, std::int32_t layer, Vector2 cell = {},
                                  Vector3 world = {}) {
    MapDocument::MapObjectEntry entry;
    entry.objectType = objectType;
    entry.type = layer;
    entry.gridPosition = cell;
    entry.worldPosition = world;
    return entry;
}

// Ten entries go in and six come out. The first four are dropped for four different reasons: floor
// layer, floor name, plain decoration and empty name. The spawn point entry sits on the decor
// layer as wall does, but its name keeps it.
TEST(MapDocumentAdapter, PlacementsSkipFloorsAndPlainDecorAndNumberTheRest) {
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    MapDocument doc;
    doc.objects = {
        Entry("floor_inside", 0),
        Entry("wood_floor", 1),
        Entry("wall", 3),
        Entry("", 1),
        Entry("spawn_flag", 1, {1, 1}),
        Entry("Stove", 1, {2, 3}),
        Entry("cheese", 1),
        Entry("spawn point", 3),
        Entry("pin counter", 2),
        Entry("mystery_box", 5),
    };
    // Index 5 in the document is the Stove, which becomes placement 1 once the dropped entries are
    // gone.
    doc.objects[5].rotationDegrees = Vector3{0, 90, 0};
    doc.objects[5].scale = Vector3{0, 0, 0};
    struct Expected {
        const char* name;
        const char* godotType;
        K kind;
        const char* itemType;
    };
    const Expected withCatalog[] = {
        {"spawn_flag", "spawn_flag", K::SpawnFlag, ""},       {"Stove", "stove counter", K::Stove, ""},
        {"cheese", "cheese_counter", K::FoodSpawn, "cheese"}, {"spawn point", "spawn_flag", K::SpawnFlag, ""},
        {"pin counter", "pin_counter", K::Cutting, ""},       {"mystery_box", "mystery_box", K::Base, ""},
    };
    // Without a catalog the godot type is the entry's own name, so Stove stays Stove instead of
    // becoming stove counter. The kinds and items are expected to match the catalog run, as the
    // name rules must reach the same answer.
    const Expected withoutCatalog[] = {
        {"spawn_flag", "spawn_flag", K::SpawnFlag, ""}, {"Stove", "Stove", K::Stove, ""},
        {"cheese", "cheese", K::FoodSpawn, "cheese"},   {"spawn point", "spawn_flag", K::SpawnFlag, ""},
        {"pin counter", "pin counter", K::Cutting, ""}, {"mystery_box", "mystery_box", K::Base, ""},
    };
    // The cast gives both list elements the same pointer type; a bare nullptr would keep the
    // loop's initializer list from being deduced.
    for (const MapObjectCatalog* source : {&catalog, static_cast<const MapObjectCatalog*>(nullptr)}) {
        const auto placements = MapDocumentAdapter::ToPlacements(&doc, source);
        const Expected* expected = source ? withCatalog : withoutCatalog;
        // Fatal on purpose: the loop below indexes the six expected rows by placement number.
        ASSERT_EQ(placements.size(), 6u);
        for (std::size_t i = 0; i < placements.size(); ++i) {
            const auto& p = placements[i];
            EXPECT_EQ(p.name, expected[i].name) << i;
            EXPECT_EQ(p.godotType, expected[i].godotType) << i << (source ? " catalog" : "");
            EXPECT_EQ(p.stationKind, expected[i].kind) << i << (source ? " catalog" : "");
            EXPECT_EQ(p.itemType, expected[i].itemType) << i << (source ? " catalog" : "");
            EXPECT_EQ(p.counterId, static_cast<std::int32_t>(i)) << i;
            EXPECT_EQ(p.teamType, Kitchen::TeamType::Blue) << i;
        }
        // Cells (1, 1) and (2, 3) at a counter cell size of 2 give (2, 0, 2) and (4, 0, 6).
        EXPECT_EQ(placements[0].position, (Vector3{2, 0, 2}));
        EXPECT_EQ(placements[1].position, (Vector3{4, 0, 6}));
        EXPECT_EQ(placements[1].rotationEuler, (Vector3{0, 90, 0}));
        EXPECT_EQ(placements[1].scale, (Vector3{1, 1, 1}));
    }
    EXPECT_TRUE(MapDocumentAdapter::ToPlacements(nullptr, &catalog).empty());
}

TEST(MapDocumentAdapter, SpawnPositionsIgnoreTheLayer) {
    MapDocument doc;
    doc.objects = {Entry("player_spawn", 3, {0, 0}, {1, 0, 1}), Entry("Stove", 1),
                   Entry("SpawnFlag", 0, {2, 0}), Entry("spawn_flag", 1, {-1, 2})};
    // The player_spawn entry uses its stored world position; the other two are derived from their
    // cells. Cell 2 on the floor layer gives 8, a size of 4, while cells -1 and 2 on the counter
    // layer give -2 and 4.
    const auto positions = MapDocumentAdapter::ToSpawnPositions(&doc, nullptr);
    // A floor-layer flag takes the floor cell size.
    EXPECT_EQ(positions, (std::vector<Vector3>{{1, 0, 1}, {8, 0, 0}, {-2, 0, 4}}));
}

TEST(MapDocumentAdapter, OrderPoolAndDeliverRules) {
    MapDocument doc;
    // The rule with an empty id is dropped, and the rates 0 and -1 both become 0.5, which leaves
    // three entries.
    doc.deliverRules = {{"burger", 2}, {"", 1}, {"salad", 0}, {"soup", -1}};
    const auto pool = MapDocumentAdapter::ToOrderPool(&doc);
    ASSERT_EQ(pool.size(), 3u);
    EXPECT_EQ(pool[0].rate, 2.0f);
    EXPECT_EQ(pool[1].rate, 0.5f);
    EXPECT_EQ(pool[2].rate, 0.5f);

    const auto onlyBurger = [](std::string_view id) { return id == "burger"; };
    const auto nothingKnown = [](std::string_view) { return false; };
    struct Case {
        const char* name;
        bool withRules;
        MapDocumentAdapter::RecipeFilter filter;
        std::vector<std::string> poolAfter;
        bool warned;
    };
    // The last two cases both keep the base pool and differ in the warning alone: rules that name
    // no known dish are reported, a map without rules is not.
    const Case cases[] = {
        {"one known rule", true, onlyBurger, {"burger"}, false},
        {"no filter", true, {}, {"burger", "salad", "soup"}, false},
        {"nothing known", true, nothingKnown, {"base"}, true},
        {"no rules", false, nothingKnown, {"base"}, false},
    };
    for (const Case& c : cases) {
        // Made anew for each case, so the line count below covers that case's call and nothing
        // before it.
        Platform::Engine::LogCapture capture;
        Kitchen::LevelConfig config;
        config.orderPool = {{"base", 1.0f}};
        MapDocument source = c.withRules ? doc : MapDocument();
        MapDocumentAdapter::ApplyDeliverRules(&source, &config, c.filter);
        std::vector<std::string> ids;
        for (const auto& entry : config.orderPool) {
            ids.push_back(entry.itemId);
        }
        EXPECT_EQ(ids, c.poolAfter) << c.name;
        EXPECT_EQ(capture.Lines().size(), c.warned ? 1u : 0u) << c.name;
        EXPECT_EQ(
            capture.Contains(MapDocumentAdapter::NoKnownRecipesWarning, Platform::Engine::LogLevel::Warning),
            c.warned)
            << c.name;
    }
    MapDocumentAdapter::ApplyDeliverRules(&doc, nullptr, {});  // no configuration: nothing happens
}

TEST(MapDocumentAdapter, ExportNamesAndRoundTrip) {
    const MapObjectCatalog catalog = MapObjectCatalog::CreateRuntimeFallback();
    struct Case {
        K kind;
        const char* godotType;
        const char* itemType;
        const MapObjectCatalog* catalog;
        const char* objectType;
    };
    // Each row stops at a different step of the name search. The spawn flag ignores its godot
    // type, tomato is found by item, and fry_counter becomes Stove through the catalog but stays
    // as it is without one. Cutting and Oven have no names at all and fall back to the kind's
    // name.
    const Case cases[] = {
        {K::Cutting, "", "", nullptr, "Cutting"},
        {K::SpawnFlag, "stove", "", &catalog, "spawn_flag"},
        {K::FoodSpawn, "food_spawn", "tomato", &catalog, "tomato"},
        {K::FoodSpawn, "food_spawn", "unicorn", &catalog, "FoodSpawn"},  // item unknown: its godot type
        {K::FoodSpawn, "", "unicorn", &catalog, "unicorn"},
        {K::Stove, "fry_counter", "", &catalog, "Stove"},
        {K::Stove, "fry_counter", "", nullptr, "fry_counter"},
        {K::Oven, "", "", &catalog, "Oven"},
    };
    for (const Case& c : cases) {
        CounterPlacement p;
        p.stationKind = c.kind;
        p.godotType = c.godotType;
        p.itemType = c.itemType;
        EXPECT_EQ(MapDocumentAdapter::ResolveExportObjectType(p, c.catalog), c.objectType)
            << c.godotType << "/" << c.itemType;
    }

    std::vector<CounterPlacement> placements(4);
    placements[0].stationKind = K::Stove;
    placements[0].godotType = "stove counter";
    placements[0].position = Vector3{4, 0, 6};
    placements[0].rotationEuler = Vector3{0, 180, 0};
    // An id that the document has no field for; the way back numbers from 0 again.
    placements[0].counterId = 17;
    placements[1].stationKind = K::SpawnFlag;
    placements[1].position = Vector3{-2, 0, 2};
    placements[1].scale = Vector3{0, 0, 0};
    placements[2].stationKind = K::Floor;
    placements[2].godotType = "floor_inside";
    placements[2].position = Vector3{8, 0, 8};
    placements[3].stationKind = K::Decor;
    placements[3].godotType = "wall";
    const MapDocument doc =
        MapDocumentAdapter::FromPlacements(placements, {{"burger", 0}, {"", 2}}, &catalog);
    ASSERT_EQ(doc.objects.size(), 4u);
    EXPECT_EQ(doc.objects[0].objectType, "Stove");
    EXPECT_EQ(doc.objects[0].gridPosition, (Vector2{2, 3}));
    EXPECT_EQ(doc.objects[1].type, 1);
    EXPECT_EQ(doc.objects[1].scale, (Vector3{1, 1, 1}));
    EXPECT_EQ(doc.objects[2].type, 0);
    // Position 8 on the floor layer divides by 4, whereas the stove at (4, 0, 6) divides by 2 to
    // give cell (2, 3).
    EXPECT_EQ(doc.objects[2].gridPosition, (Vector2{2, 2}));
    EXPECT_EQ(doc.objects[3].type, 3);
    ASSERT_EQ(doc.deliverRules.size(), 1u);
    EXPECT_EQ(doc.deliverRules[0].itemRate, 0.0f);  // rates are taken over unchanged

    const auto back = MapDocumentAdapter::ToPlacements(&doc, &catalog);
    ASSERT_EQ(back.size(), 2u);  // the floor and the decoration do not come back
    EXPECT_EQ(back[0].position, placements[0].position);
    EXPECT_EQ(back[0].rotationEuler, placements[0].rotationEuler);
    EXPECT_EQ(back[0].counterId, 0);
    EXPECT_EQ(back[1].stationKind, K::SpawnFlag);
    EXPECT_EQ(back[1].position, placements[1].position);
    // The zero scale was already replaced on export, so it comes back as ones and not as the value
    // that went in.
    EXPECT_EQ(back[1].scale, (Vector3{1, 1, 1}));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
