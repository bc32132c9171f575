// A whole match in one process: a host and one client play a co-op level
// with real counters. The players' actions are the server-side interactions
// a player controller calls; the round runs from its countdown to the end
// of its clock.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "gameplay/kitchen/LevelCatalog.h"
#include "gameplay/kitchen/LevelConfigBinder.h"
#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::KitchenTestScene;
using Testing::CounterSpec;
using Testing::Make;
using Testing::MatchOnEveryPeer;

enum Station { BreadCrate = 0, MeatCrate = 1, Stove = 2, PlateCrate = 3, Table = 4, Window = 5 };

RecipeBook PackagedRecipes() {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json");
    std::stringstream text;
    text << file.rdbuf();
    return std::move(*RecipeBook::FromJson(text.str()).value);
}

CounterSpec Crate(float x, int id, const char* item) {
    return {Vector3(x, 0.5f, 0.0f), id, Make<FoodSpawnCounter>([item](FoodSpawnCounter& crate) {
                crate.ConfigureItemType(item);
            })};
}

std::vector<CounterSpec> Kitchen() {
    return {Crate(-2.0f, 0, "bread"),
            Crate(-1.0f, 1, "meat_uncook"),
            {Vector3(0.0f, 0.5f, 0.0f), 2, Make<StoveCounter>()},
            Crate(1.0f, 3, "plate"),
            {Vector3(2.0f, 0.5f, 0.0f), 4, Make<BaseCounter>()},
            {Vector3(3.0f, 0.5f, 0.0f), 5, Make<DeliverCounter>()}};
}

std::string HeldType(KitchenTestScene& scene, KitchenPlayer& player) {
    const KitchenObject* held = scene.ServerManager().GetHeld(&player);
    return held != nullptr ? held->ObjectType.Value() : std::string("nothing");
}

TEST(MatchEndToEnd, AHostAndAClientPlayALevelToItsStars) {
    Testing::RecordingReport report;
    MatchReportHooks::Install(&report);
    KitchenTestScene scene(1, Kitchen(), PackagedRecipes());
    auto level = std::make_shared<LevelConfig>();
    level->orderPool = {{"meat_burger_complete", 1.0f}};
    level->roundSeconds = 30.0f;
    level->baseTargetScore = 20;
    level->maxPendingOrdersOverride = 1;
    MatchOnEveryPeer match(scene, level);
    Testing::PeerMatch& host = match.On(scene.Host());
    Testing::PeerMatch& client = match.On(scene.Client(0));
    KitchenPlayer& cook = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    KitchenPlayer& server = scene.SpawnPlayer(Vector3(2.0f, 0.0f, -1.0f), 0);
    auto interact = [&scene](KitchenPlayer& player, Station station) {
        scene.ServerCounter(station).ServerInteract(&player);
        scene.Frames(2);
    };

    ASSERT_TRUE(host.round->MatchActive.Value());
    scene.Seconds(4.6f);
    EXPECT_TRUE(host.round->GameplayBegun()) << "the countdown ran on the tick clock";
    scene.Seconds(1.1f);
    ASSERT_EQ(host.orders->PendingCount(), 1) << "the first order comes after the initial delay";
    scene.Sync();
    ASSERT_EQ(client.orders->AuthoritativeOrders().size(), 1u);
    EXPECT_EQ(client.orders->AuthoritativeOrders()[0].recipeOutput, "meat_burger_complete");
    EXPECT_EQ(client.orders->AuthoritativeOrders(), host.orders->Orders.ToVector())
        << "the client keeps an exact copy";

    // The cook fries the meat while the other player plates the bread.
    interact(cook, MeatCrate);
    interact(cook, Stove);
    interact(server, PlateCrate);
    interact(server, BreadCrate);
    EXPECT_EQ(HeldType(scene, cook), "nothing");
    interact(server, Table);
    scene.Seconds(5.2f);
    interact(cook, Stove);
    ASSERT_EQ(HeldType(scene, cook), "meat_cooked");
    interact(cook, Table);
    ASSERT_NE(scene.ServerCounter(Table).CurrentObject(), nullptr);
    EXPECT_EQ(scene.ServerCounter(Table).CurrentObject()->ObjectType.Value(), "meat_burger_complete");
    interact(server, Table);
    ASSERT_EQ(HeldType(scene, server), "meat_burger_complete");

    interact(server, Window);
    EXPECT_EQ(HeldType(scene, server), "nothing") << "the dish was taken";
    EXPECT_EQ(host.score->BlueScore(), 20);
    EXPECT_EQ(host.orders->SuccessCount(), 1);
    EXPECT_EQ(host.orders->PendingCount(), 0);
    EXPECT_TRUE(report.Has("order_completed 1 20 perfect"));
    scene.Sync();
    EXPECT_EQ(client.orders->SuccessCount(), 1);
    EXPECT_EQ(client.score->BlueScore(), 20) << "the client sees the host's score";
    EXPECT_TRUE(client.orders->AuthoritativeOrders().empty());

    // The rest of the round runs out; one more order comes and is left.
    scene.Seconds(30.0f);
    EXPECT_FALSE(host.round->MatchActive.Value());
    EXPECT_EQ(host.round->FinalStars.Value(), 1) << "targets 20 / 30 / 40 for two players";
    EXPECT_EQ(host.round->FinalStarThreshold1.Value(), 20);
    EXPECT_EQ(host.round->FinalStarThreshold3.Value(), 40);
    EXPECT_EQ(host.orders->PendingCount(), 0);
    EXPECT_TRUE(report.Has("match_end 20 1"));
    scene.Sync();
    EXPECT_FALSE(client.round->MatchActive.Value());
    const MatchOverPayload payload =
        RoundController::BuildMatchOverPayload(client.score, client.round, client.orders, false, "Level_1_1_1");
    EXPECT_EQ(payload.BlueScore, 20);
    EXPECT_EQ(payload.Stars, 1);
    EXPECT_EQ(payload.BlueDelivered, 1);
    EXPECT_EQ(payload.BlueFailed, 0);
    EXPECT_EQ(payload.PlayerCount, 2);
    MatchReportHooks::Install(nullptr);
}

std::optional<std::string> ReadPackaged(std::string_view path) {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/" + std::string(path) + ".json");
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Moves a running kitchen into a scene of the given name, keeping its objects.
void EnterScene(KitchenTestScene& scene, const std::string& name) {
    Platform::Engine::Runtime& runtime = scene.Harness().Runtime();
    const std::vector<Platform::Engine::GameObject*> roots = runtime.ActiveScene()->RootObjects();
    for (Platform::Engine::GameObject* root : roots) {
        runtime.DontDestroyOnLoad(root);
    }
    runtime.RegisterScene(name, [](Platform::Engine::Scene&) {});
    runtime.LoadScene(name);
}

TEST(MatchEndToEnd, AVersusMatchOnThePackagedLevelScoresEachTeamByJoinOrder) {
    Testing::RecordingReport report;
    MatchReportHooks::Install(&report);
    KitchenTestScene scene(1, {{Vector3(-1.0f, 0.5f, 0.0f), 7, Make<DeliverCounter>()},
                               {Vector3(1.0f, 0.5f, 0.0f), 17, Make<DeliverCounter>()}},
                           PackagedRecipes());
    LevelCatalog::ResetStatics();
    const std::shared_ptr<const LevelCatalog> catalog = LevelCatalog::Load(ReadPackaged);
    ASSERT_NE(catalog, nullptr);
    const LevelCatalog::Definition duel = LevelConfigBinder::FindDefinition(*catalog, "Scenes/Pvp_1", "Pvp_1");
    ASSERT_NE(duel, nullptr);
    ASSERT_EQ(duel->mode, LevelDefinition::LevelMode::Pvp);
    EnterScene(scene, "Pvp_1");
    LevelConfigBinder::ApplyDeliverTeams(duel.get());
    EXPECT_EQ(scene.ServerCounter<DeliverCounter>(0).Team(), TeamType::Red);
    EXPECT_EQ(scene.ServerCounter<DeliverCounter>(1).Team(), TeamType::Blue);

    auto level = std::make_shared<LevelConfig>(duel->levelConfig->CloneRuntime());
    level->roundSeconds = 20.0f;
    MatchOnEveryPeer match(scene, level);
    Testing::PeerMatch& host = match.On(scene.Host());
    ASSERT_TRUE(host.orders->IsPvp());
    KitchenPlayer& red = scene.SpawnPlayer(Vector3(-1.0f, 0.0f, -1.0f));
    KitchenPlayer& blue = scene.SpawnPlayer(Vector3(1.0f, 0.0f, -1.0f), 0);
    red.joinOrder = 1;
    blue.joinOrder = 3;

    scene.Seconds(4.6f + 1.1f);
    ASSERT_EQ(host.orders->PendingCount(), 2);
    EXPECT_EQ(host.orders->Orders.At(0).team, TeamType::Red) << "Red's order first";
    EXPECT_EQ(host.orders->Orders.At(1).team, TeamType::Blue);

    const TokenList burger = {"bread", "meat_cooked", "plate"};
    scene.ServerManager().SpawnToPlayer(&red, "meat_burger_complete", burger);
    scene.ServerCounter(0).ServerInteract(&red);
    EXPECT_EQ(host.score->RedScore(), 20);
    scene.ServerManager().SpawnToPlayer(&blue, "meat_burger_complete", burger);
    scene.ServerCounter(0).ServerInteract(&blue);  // the Red window: the team still follows the join order
    EXPECT_EQ(host.score->BlueScore(), 20);
    EXPECT_EQ(host.orders->RedSuccessCount(), 1);
    EXPECT_EQ(host.orders->SuccessCount(), 1);
    scene.ServerManager().SpawnToPlayer(&red, "meat_burger_complete", burger);
    scene.ServerCounter(1).ServerInteract(&red);
    EXPECT_EQ(host.score->RedScore(), 20) << "no Red order left";
    EXPECT_NE(scene.ServerManager().GetHeld(&red), nullptr) << "a refused dish stays in the hands";

    scene.Seconds(20.0f);
    EXPECT_FALSE(host.round->MatchActive.Value());
    EXPECT_EQ(host.round->FinalStars.Value(), 0) << "stars come from Blue's 20 against a target of 70";
    scene.Sync();
    Testing::PeerMatch& client = match.On(scene.Client(0));
    EXPECT_EQ(client.score->BlueScore(), 20);
    EXPECT_EQ(client.score->RedScore(), 20);
    const MatchOverPayload payload =
        RoundController::BuildMatchOverPayload(client.score, client.round, client.orders, true, "Pvp_1");
    EXPECT_EQ(payload.BlueDelivered, 1);
    EXPECT_EQ(payload.RedDelivered, 1);
    EXPECT_EQ(payload.BlueScore, 20);
    EXPECT_EQ(payload.RedScore, 20);
    EXPECT_TRUE(payload.IsPvp);
    LevelCatalog::ResetStatics();
    MatchReportHooks::Install(nullptr);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
