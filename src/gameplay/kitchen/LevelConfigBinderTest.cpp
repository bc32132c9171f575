/*
 * Builds small kitchen scenes in code, lets their match object wake, and compares the outcome with
 * a hand-made catalog. LoadScene returns pointers into the scene it loaded, so a test can look at
 * services, binder and windows after waking, while a LogCapture created before loading collects
 * the messages. The tests cover a successful bind, then the failures one by one. A last test
 * drives a one-client match rig and compares the debug readout with exact text.
 */
#include "gameplay/kitchen/LevelConfigBinder.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/MatchDebugReadout.h"
#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/OrderService.h"
#include "gameplay/kitchen/RoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Kind = LevelDefinition::StationKind;
using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;

// Holds one level that binds and one that cannot. The duel has a configuration and delivery
// placements; level_empty has a scene path but no levelConfig, so its scene is matched and binding
// still fails.
std::shared_ptr<LevelCatalog> VersusCatalog() {
    auto duel = std::make_shared<LevelDefinition>();
    duel->levelId = "pvp_1";
    duel->mode = LevelDefinition::LevelMode::Pvp;
    duel->builtScenePath = "Assets/Scenes/Pvp_1.unity";
    duel->levelConfig = std::make_shared<LevelConfig>();
    duel->levelConfig->baseTargetScore = 55;
    auto deliver = [](int id, TeamType team) {
        LevelDefinition::CounterPlacement placement;
        placement.stationKind = Kind::Deliver;
        placement.counterId = id;
        placement.teamType = team;
        return placement;
    };
    // Id 7 appears twice with different teams to show which placement wins, and id 17 is Red
    // because Blue is what an unassigned window reports.
    duel->counters = {deliver(7, TeamType::Red), deliver(7, TeamType::Blue), deliver(17, TeamType::Red)};
    auto noConfig = std::make_shared<LevelDefinition>();
    noConfig->levelId = "level_empty";
    noConfig->builtScenePath = "Scenes/Level_Empty";
    auto catalog = std::make_shared<LevelCatalog>();
    catalog->pvpLevels = {duel};
    catalog->coopLevels = {noConfig};
    return catalog;
}

// The pointers are borrowed from the loaded scene's objects, so the Runtime has to outlive their
// use. orders and round stay null when the scene is loaded without services, and windows keeps the
// creation order 7, 17, 30.
struct BuiltScene {
    OrderService* orders = nullptr;
    RoundController* round = nullptr;
    LevelConfigBinder* binder = nullptr;
    std::vector<DeliverCounter*> windows;
};

// Loads a scene whose match object binds itself when it wakes.
BuiltScene LoadScene(Platform::Engine::Runtime& runtime, const std::string& name,
                     std::shared_ptr<const LevelCatalog> catalog, bool withServices = true) {
    BuiltScene built;
    // The builder captures this function's locals by reference, so it has to run inside the
    // LoadScene call below and not after this function returns.
    runtime.RegisterScene(name, [&](Platform::Engine::Scene&) {
        // Ids 7 and 17 have placements in VersusCatalog and 30 has none, which covers both
        // outcomes of the team lookup.
        for (int id : {7, 17, 30}) {
            DeliverCounter* window =
                Platform::Engine::GameObject::Create("Window" + std::to_string(id))->AddComponent<DeliverCounter>();
            window->containerId = id;
            built.windows.push_back(window);
        }
        Platform::Engine::GameObject* shell = Platform::Engine::GameObject::Create("LevelMatchShell");
        if (withServices) {
            built.orders = shell->AddComponent<OrderService>();
            built.round = shell->AddComponent<RoundController>();
        }
        built.binder = shell->AddComponent<LevelConfigBinder>();
        // Awake reads the catalog, yet it is assigned after AddComponent. This works because the
        // object wakes after the builder has filled it in.
        built.binder->catalog = std::move(catalog);
    });
    runtime.LoadScene(name);
    return built;
}

TEST(LevelConfigBinder, BindsTheScenesLevelAndGivesVersusWindowsTheirTeams) {
    Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
    LogCapture log;
    const BuiltScene scene = LoadScene(runtime, "Pvp_1", VersusCatalog());
    ASSERT_NE(scene.orders->Level(), nullptr);
    EXPECT_EQ(scene.orders->Level()->baseTargetScore, 55);
    // Both services must hold the same configuration object, not merely equal values.
    EXPECT_EQ(scene.round->Level(), scene.orders->Level());
    EXPECT_EQ(scene.round->levelAssetName, "pvp_1");
    EXPECT_TRUE(log.Contains("[LevelConfigBinder] Pvp_1 -> pvp_1 / pvp_1 (bound 2 service(s))"));
    EXPECT_EQ(scene.windows[0]->Team(), TeamType::Red) << "the first placement of an id wins";
    EXPECT_EQ(scene.windows[1]->Team(), TeamType::Red);
    EXPECT_EQ(scene.windows[2]->Team(), TeamType::Blue) << "a window without a placement keeps its team";
}

// Each row breaks one precondition and leaves the others intact, so the logged error can be tied
// to that cause.
TEST(LevelConfigBinder, EachReasonALevelCannotBeBound) {
    struct Case {
        const char* scene;
        bool catalog;
        bool services;
        const char* error;
    };
    const Case cases[] = {
        {"Pvp_1", false, true, "[LevelConfigBinder] No LevelCatalog assigned \u2014 scene 'Pvp_1'"},
        {"Level_9", true, true,
         "[LevelConfigBinder] Scene 'Level_9' (Scenes/Level_9) has no level config in the catalog (no LevelDefinition "
         "matched). The match will not start."},
        {"Level_Empty", true, true, "(definition has no levelConfig)"},
        {"Pvp_1", true, false,
         "[LevelConfigBinder] Found neither OrderService nor RoundController on 'LevelMatchShell' \u2014 nothing to "
         "bind."},
    };
    for (const Case& c : cases) {
        // A fresh runtime and log per row keep one row's scene and messages out of the next.
        Platform::Engine::Runtime runtime(std::make_shared<Platform::Engine::ManualClock>());
        LogCapture log;
        const BuiltScene scene =
            LoadScene(runtime, c.scene, c.catalog ? VersusCatalog() : nullptr, c.services);
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error)) << c.scene;
        EXPECT_EQ(scene.binder->BoundDefinition(), nullptr) << c.scene;
        if (scene.orders != nullptr) {
            EXPECT_EQ(scene.orders->Level(), nullptr) << c.scene;
        }
        // The catalog gives id 7 to Red, so Blue here shows that a failed bind left the team
        // alone, even in the last row where a matching definition exists.
        EXPECT_EQ(scene.windows[0]->Team(), TeamType::Blue) << c.scene;
    }
}

TEST(MatchDebugReadout, ShowsScoreClockGateAndBothHashes) {
    Testing::MatchRig rig(Testing::MatchRigOptions{.clients = 1, .withRound = true});
    // With a single item in the pool, both generated orders have to be soup, which makes the
    // expected text predictable.
    rig.level->orderPool = {{"soup", 1.0f}};
    OrderService& orders = *rig.Server().orders;
    RoundController& round = *rig.Server().round;
    orders.GenerateOrder();
    orders.GenerateOrder();
    rig.Server().score->Award(TeamType::Blue, 12);
    // The readout rounds up: 41.2 seconds is shown as 42s, where rounding to nearest would give
    // 41s.
    round.TimeRemaining.Set(41.2f);
    const std::string hash = std::to_string(orders.OrderIntegrity());
    EXPECT_EQ(MatchDebugReadout::BuildText(&round, rig.Server().score, &orders),
              "SCORE 12   TIME 42s   ORDERS(2) REV " + std::to_string(orders.OrderRevision()) + " HASH " + hash + "/" +
                  hash + ": #1=soup #2=soup ");
    // Ending the match brings the shown time to 0s and adds the over mark. The compared prefix is
    // exactly 27 characters, so the order part that follows is left out.
    round.EndMatch(false);
    EXPECT_EQ(MatchDebugReadout::BuildText(&round, rig.Server().score, &orders)->substr(0, 27),
              "SCORE 12   TIME 0s  [OVER] ");
    EXPECT_EQ(MatchDebugReadout::BuildText(&round, nullptr, &orders), std::nullopt);
    EXPECT_FLOAT_EQ(MatchDebugReadout::LabelWidth(1280.0f), 1240.0f);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
