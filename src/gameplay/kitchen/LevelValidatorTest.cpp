/*
 * Covers the data side of kitchen levels: validation messages, catalog lookup and parsing, the
 * packaged campaign, and the naming rules for level scenes. Most tests build small definitions in
 * memory with Placement. The campaign test instead reads the real resource files through
 * ReadPackaged and runs them through the same validator. Expected messages are compared in full
 * and in order, so rewording or reordering a check in the validator or the parser shows up here.
 */
#include "gameplay/kitchen/LevelValidator.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gameplay/kitchen/KitchenObjectCatalog.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/LevelConfigBinder.h"
#include "gameplay/kitchen/LevelDefinition.h"
#include "gameplay/kitchen/LevelMatchShellContract.h"
#include "gameplay/kitchen/RecipeBook.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Kind = LevelDefinition::StationKind;

// The name is made from the id, so a placement with id 5 appears in messages as P5. The defaults
// describe an object with no id and no item.
LevelDefinition::CounterPlacement Placement(Kind kind, int counterId = -1, std::string itemType = "",
                                            TeamType team = TeamType::Blue) {
    LevelDefinition::CounterPlacement placement;
    placement.name = "P" + std::to_string(counterId);
    placement.stationKind = kind;
    placement.counterId = counterId;
    placement.itemType = std::move(itemType);
    placement.teamType = team;
    return placement;
}

// Serves as the reader handed to LevelCatalog::Load. It takes a resource path without extension,
// appends .json, and returns nothing when the file cannot be opened.
std::optional<std::string> ReadPackaged(std::string_view path) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/" + std::string(path) + ".json");
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LevelValidator, MessagesInOrderOfDiscovery) {
    EXPECT_EQ(LevelValidator::Validate(nullptr, nullptr).ToString(), "FAIL\n  ERR: LevelDefinition is null");

    LevelDefinition onlyDeliverAndSpawnsMissing;
    onlyDeliverAndSpawnsMissing.levelId = "level_x";
    onlyDeliverAndSpawnsMissing.levelConfig = std::make_shared<LevelConfig>();
    // One plain counter keeps the error for an empty layout away, so the missing delivery counter
    // is the sole error.
    onlyDeliverAndSpawnsMissing.counters = {Placement(Kind::Base, 1)};
    EXPECT_EQ(LevelValidator::Validate(&onlyDeliverAndSpawnsMissing, nullptr).ToString(),
              "FAIL\n  ERR: missing Deliver counter\n  WARN: no player spawns");

    LevelDefinition unknowns;
    // Three placements share the id -1 without a duplicate warning, and the unknown kinds are
    // summed into one warning instead of three.
    unknowns.counters = {Placement(Kind::Unknown), Placement(Kind::Unknown), Placement(Kind::Unknown)};
    const LevelValidator::Result result = LevelValidator::Validate(&unknowns, nullptr);
    EXPECT_EQ(result.errors, (std::vector<std::string>{"levelId is empty", "levelConfig missing",
                                                        "missing Deliver counter"}));
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"no player spawns", "3 Unknown stationKind placements"}));

    LevelDefinition ids;
    ids.levelId = "level_y";
    ids.levelConfig = std::make_shared<LevelConfig>();
    ids.playerSpawns = {Platform::Engine::Vector3(0.0f, 0.0f, 0.0f)};
    // The two negative ids are ignored, the three counters with id 4 give two warnings, and the
    // food source without an item gives the only error.
    ids.counters = {Placement(Kind::Deliver, -1), Placement(Kind::Base, -1), Placement(Kind::Base, 4),
                    Placement(Kind::Base, 4),     Placement(Kind::Base, 4),  Placement(Kind::FoodSpawn, 5)};
    const LevelValidator::Result idResult = LevelValidator::Validate(&ids, nullptr);
    EXPECT_FALSE(idResult.ok);
    EXPECT_EQ(idResult.errors, (std::vector<std::string>{"FoodSpawn 'P5' missing itemType"}))
        << "checked even without an item catalog";
    EXPECT_EQ(idResult.warnings, (std::vector<std::string>{"duplicate counterId 4", "duplicate counterId 4"}));
}

TEST(LevelValidator, FoodSourcesMustBeKnownItemsWhenACatalogIsGiven) {
    KitchenObjectCatalog catalog;
    catalog.entries.push_back({"bread"});
    // The entries were filled directly, so the lookup is rebuilt before the validator queries it.
    catalog.RebuildLookup();
    LevelDefinition def;
    def.levelId = "level_z";
    def.levelConfig = std::make_shared<LevelConfig>();
    def.playerSpawns = {Platform::Engine::Vector3(0.0f, 0.0f, 0.0f)};
    // Bread is in the catalog and caviar is not, so exactly one error is expected. The same
    // definition passes when no catalog is given, because items are then not looked up.
    def.counters = {Placement(Kind::Deliver, 1), Placement(Kind::FoodSpawn, 2, "bread"),
                    Placement(Kind::FoodSpawn, 3, "caviar")};
    EXPECT_EQ(LevelValidator::Validate(&def, &catalog).ToString(),
              "FAIL\n  ERR: itemType 'caviar' not in KitchenObjectCatalog");
    EXPECT_TRUE(LevelValidator::Validate(&def, nullptr).ok);
}

// The same id is placed in two groups on purpose, so the returned pointer reveals the search
// order: the tutorial before co-op, and co-op before versus.
TEST(LevelCatalog, LookupsSkipEmptySlotsAndPreferTheTutorialThenCoop) {
    auto level = [](std::string id, std::string path) {
        auto def = std::make_shared<LevelDefinition>();
        def->levelId = std::move(id);
        def->builtScenePath = std::move(path);
        return def;
    };
    LevelCatalog catalog;
    catalog.tutorialLevel = level("shared", "Scenes/Tutorial.unity");
    catalog.coopLevels = {nullptr, level("shared", "A"), level("both", "Assets/Old/Level_1_1_2.unity")};
    catalog.pvpLevels = {level("both", "B"), nullptr, level("pvp_1", "Scenes/Pvp_1")};
    // One tutorial, two co-op and two versus levels remain once the two empty slots are left out.
    EXPECT_EQ(catalog.All().size(), 5u);
    EXPECT_EQ(catalog.FindById("shared"), catalog.tutorialLevel);
    EXPECT_EQ(catalog.FindById("both"), catalog.coopLevels[2]);
    EXPECT_EQ(catalog.FindById("pvp_1"), catalog.pvpLevels[2]);
    EXPECT_EQ(catalog.FindById(""), nullptr);
    EXPECT_EQ(catalog.FindById("nope"), nullptr);

    EXPECT_EQ(LevelConfigBinder::FindDefinition(catalog, "Scenes/Pvp_1", "Pvp_1"), catalog.pvpLevels[2]);
    // The stored path is Assets/Old/Level_1_1_2.unity, so the full path cannot match and the scene
    // name has to find it.
    EXPECT_EQ(LevelConfigBinder::FindDefinition(catalog, "Scenes/Level_1_1_2", "Level_1_1_2"), catalog.coopLevels[2])
        << "found by file name when the folders differ";
    EXPECT_EQ(LevelConfigBinder::FindDefinition(catalog, "Scenes/Level_9", "Level_9"), nullptr);
}

TEST(LevelCatalog, MalformedDataIsRefusedWithAReason) {
    // Stands in for the resource files. An unlisted path returns nothing, which is how the
    // missing-level case arises.
    const auto reader = [](std::string_view path) -> std::optional<std::string> {
        if (path == "Levels/good") {
            // The rate is left out to test its default, and team 0 is Red, which differs from the
            // placement's default Blue and so proves that the value was read.
            return R"({"levelId": "level_a", "mode": 0, "levelConfig": {"orderPool": [{"itemId": "salad"}]},
                       "counters": [{"stationKind": 7, "counterId": 3, "teamType": 0}]})";
        }
        if (path == "Levels/bad_team") {
            return R"({"levelId": "level_b", "counters": [{"stationKind": 7, "teamType": 5}]})";
        }
        if (path == "Levels/bad_json") {
            // The text breaks off after the key, so the level file is found but cannot be parsed.
            return "{\"levelId\": ";
        }
        return std::nullopt;
    };
    struct Case {
        const char* json;
        const char* error;
    };
    // Each message names the place as well as the reason. Empty slots count towards the index: the
    // bad versus level follows a null and is reported as level 1.
    const Case cases[] = {
        {"[]", "level catalog must be a JSON object"},
        {R"({"coopLevels": "Levels/good"})", "\"coopLevels\" must be a list"},
        {R"({"coopLevels": ["Levels/missing"]})", "co-op level 0 \"Levels/missing\" not found"},
        {R"({"pvpLevels": [null, "Levels/bad_team"]})",
         "versus level 1 \"Levels/bad_team\": counter 0 \"teamType\" must be 0 (Red) or 1 (Blue)"},
        {R"({"tutorialLevel": "Levels/bad_json"})", "tutorial level \"Levels/bad_json\": level is not valid JSON"},
    };
    for (const Case& c : cases) {
        const DataParseResult<LevelCatalog> parsed = LevelCatalog::FromJson(c.json, reader);
        EXPECT_FALSE(parsed.Ok()) << c.json;
        EXPECT_EQ(parsed.error, c.error) << c.json;
    }
    // A null slot is accepted in a list, and the level after it is still loaded.
    const DataParseResult<LevelCatalog> good = LevelCatalog::FromJson(R"({"coopLevels": [null, "Levels/good"]})", reader);
    ASSERT_TRUE(good.Ok()) << good.error;
    const auto level = good.value->FindById("level_a");
    ASSERT_NE(level, nullptr);
    ASSERT_NE(level->levelConfig, nullptr);
    EXPECT_EQ(level->levelConfig->orderPool.at(0).rate, 1.0f) << "a missing rate keeps its default";
    EXPECT_EQ(level->counters.at(0).teamType, TeamType::Red);
    EXPECT_EQ(LevelConfigBinder::DeliverTeamFor(level.get(), 3), TeamType::Red);
    // No placement has id 4, so the result is empty and not a default team.
    EXPECT_EQ(LevelConfigBinder::DeliverTeamFor(level.get(), 4), std::nullopt);
}

TEST(LevelCatalog, PackagedCampaignLevelsLoadAndPassValidation) {
    // Resetting here and at the end keeps the catalog's static state from passing between this
    // test and others.
    LevelCatalog::ResetStatics();
    const std::shared_ptr<const LevelCatalog> catalog = LevelCatalog::Load(ReadPackaged);
    ASSERT_NE(catalog, nullptr);
    // These assertions stop the test before the first entries are indexed further down.
    ASSERT_GE(catalog->coopLevels.size(), 3u);
    ASSERT_GE(catalog->pvpLevels.size(), 1u);
    const std::optional<std::string> recipes = ReadPackaged("RecipeBook");
    ASSERT_TRUE(recipes);
    const DataParseResult<RecipeBook> book = RecipeBook::FromJson(*recipes);
    ASSERT_TRUE(book.Ok());
    for (const LevelCatalog::Definition& level : catalog->All()) {
        // No item catalog is passed, so food-source items are not looked up. The loop below checks
        // something else, that each ordered dish is the output of some recipe.
        const LevelValidator::Result result = LevelValidator::Validate(level.get(), nullptr);
        EXPECT_TRUE(result.ok) << level->levelId << ": " << result.ToString();
        // Packaged levels are held to a stricter rule than the validator's verdict: a warning
        // alone also fails the test.
        EXPECT_TRUE(result.warnings.empty()) << level->levelId << ": " << result.ToString();
        for (const LevelConfig::ItemRate& dish : level->levelConfig->orderPool) {
            EXPECT_NE(book.value->FindByOutput(dish.itemId), nullptr) << level->levelId << " orders " << dish.itemId;
        }
    }
    EXPECT_EQ(catalog->FindById("level_1_1_1"), catalog->coopLevels[0]);
    EXPECT_EQ(catalog->pvpLevels[0]->mode, LevelDefinition::LevelMode::Pvp);
    LevelCatalog::ResetStatics();
}

TEST(LevelMatchShellContract, NamesAndMigrationDecisions) {
    using Action = LevelMatchShellContract::ShellMigrationAction;
    // The arguments follow the field order of ShellPresence, which is filled by position.
    auto presence = [](int shell, int network, int events, int match) {
        return LevelMatchShellContract::ShellPresence{shell, network, events, match};
    };
    struct Case {
        LevelMatchShellContract::ShellPresence presence;
        bool instance;
        Action action;
    };
    // The rows cover all five actions. All-zero counts appear twice: without an instance the scene
    // is empty, with one it is incomplete. The last row has all critical systems and an instance,
    // yet the doubled shell root decides.
    const Case cases[] = {
        {presence(0, 1, 1, 1), false, Action::MigrateLegacy},
        {presence(1, 1, 1, 1), true, Action::SkipAlreadyMigrated},
        {presence(0, 0, 0, 0), false, Action::InstantiateEmpty},
        {presence(0, 1, 0, 1), false, Action::FailIncomplete},
        {presence(1, 0, 0, 0), false, Action::FailIncomplete},
        {presence(0, 0, 0, 0), true, Action::FailIncomplete},
        {presence(0, 2, 1, 1), false, Action::FailDuplicate},
        {presence(2, 1, 1, 1), true, Action::FailDuplicate},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelMatchShellContract::DecideMigration(c.presence, c.instance), c.action)
            << c.presence.LevelMatchShellCount << c.presence.NetworkManagerCount << c.presence.EventSystemCount
            << c.presence.MatchManagerCount << " instance " << c.instance;
    }
    struct Name {
        const char* name;
        bool orphanSpawn;
    };
    // The rows probe the pattern's edges: a valid number, no digits, a trailing letter, and a
    // lower-case prefix.
    const Name names[] = {{"Spawn_12", true}, {"Spawn_", false}, {"Spawn_1a", false}, {"spawn_1", false}};
    for (const Name& n : names) {
        EXPECT_EQ(LevelMatchShellContract::IsOrphanSpawnRootName(n.name), n.orphanSpawn) << n.name;
    }
    const std::vector<std::string> roots = {"NetworkManager", "Counters", "Spawn_3", "Floor", "EventSystem", "Kitchen"};
    // The four are NetworkManager, Counters, Spawn_3 and EventSystem. Floor belongs to the scene
    // and Kitchen is in no table, so both stay.
    EXPECT_EQ(LevelMatchShellContract::CountRemovableNames(&roots), 4);
    EXPECT_EQ(LevelMatchShellContract::CountRemovableNames(nullptr), 0);
    EXPECT_FALSE(LevelMatchShellContract::SceneLocalOverlapsShellDefinition());
    // level_2 requires no root, so even a null list satisfies it, while level_1_1_1 needs
    // LevelGeometry and fails both with null and with a list that lacks it.
    EXPECT_TRUE(LevelMatchShellContract::HasRequiredSceneLocal("level_2", nullptr));
    EXPECT_FALSE(LevelMatchShellContract::HasRequiredSceneLocal("level_1_1_1", nullptr));
    EXPECT_FALSE(LevelMatchShellContract::HasRequiredSceneLocal("level_1_1_1", &roots));
    const std::vector<std::string> tutorialRoots = {"TutorialTask", "Floor"};
    EXPECT_TRUE(LevelMatchShellContract::HasRequiredSceneLocal("level_tutorial", &tutorialRoots));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
