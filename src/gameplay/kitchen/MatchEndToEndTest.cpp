// A whole match in one process: a host and one client play a co-op level
// with real counters. The players' actions are the server-side interactions
// a player controller calls; the round runs from its countdown to the end
// of its clock.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/CuttingCounter.h"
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

// Positions in the list Kitchen() returns, which is what ServerCounter() takes. The counters' ids
// happen to have the same values here.
enum Station { BreadCrate = 0, MeatCrate = 1, Stove = 2, PlateCrate = 3, Table = 4, Window = 5 };

RecipeBook PackagedRecipes() {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json");
    std::stringstream text;
    text << file.rdbuf();
    return std::move(*RecipeBook::FromJson(text.str()).value);
}

// The lambda holds the item pointer itself, so callers have to pass text that outlives the
// factory, such as a literal.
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

// Reads the host's record of what the player holds. Empty hands give a word instead of a null
// pointer, so a failed comparison prints something readable.
std::string HeldType(KitchenTestScene& scene, KitchenPlayer& player) {
    const KitchenObject* held = scene.ServerManager().GetHeld(&player);
    return held != nullptr ? held->ObjectType.Value() : std::string("nothing");
}

// A 30-second round of meat burgers, one order at a time, with a target score of 20.
std::shared_ptr<LevelConfig> OneBurgerAtATimeLevel() {
    auto level = std::make_shared<LevelConfig>();
    level->orderPool = {{"meat_burger_complete", 1.0f}};
    level->roundSeconds = 30.0f;
    level->baseTargetScore = 20;
    // With room for a single pending order, the counts in the test are exact: one while the burger
    // is open, none right after its delivery.
    level->maxPendingOrdersOverride = 1;
    return level;
}

TEST(MatchEndToEnd, AHostAndAClientPlayALevelToItsStars) {
    Testing::RecordingReport report;
    // The hook keeps a pointer to this local report, so it has to be cleared before the test
    // returns.
    MatchReportHooks::Install(&report);
    KitchenTestScene scene(1, Kitchen(), PackagedRecipes());
    MatchOnEveryPeer match(scene, OneBurgerAtATimeLevel());
    Testing::PeerMatch& host = match.On(scene.Host());
    Testing::PeerMatch& client = match.On(scene.Client(0));
    KitchenPlayer& cook = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    KitchenPlayer& server = scene.SpawnPlayer(Vector3(2.0f, 0.0f, -1.0f), 0);
    // Two frames follow each action, so the next one meets the kitchen after its updates have run.
    auto interact = [&scene](KitchenPlayer& player, Station station) {
        scene.ServerCounter(station).ServerInteract(&player);
        scene.Frames(2);
    };

    ASSERT_TRUE(host.round->MatchActive.Value());
    // 4.6 s is enough to pass the countdown, and the 1.1 s after it reaches the first order, 5.7 s
    // from the start.
    scene.Seconds(4.6f);
    EXPECT_TRUE(host.round->GameplayBegun()) << "the countdown ran on the tick clock";
    scene.Seconds(1.1f);
    ASSERT_EQ(host.orders->PendingCount(), 1) << "the first order comes after the initial delay";
    // The client's copies are read after a Sync(), which lets the host's latest changes reach
    // them.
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
    // Empty hands show that the stove accepted the raw patty; without this a refused patty would
    // surface much later.
    EXPECT_EQ(HeldType(scene, cook), "nothing");
    interact(server, Table);
    // Together with the eight frames since the patty went down, this is long enough to cook it and
    // too short to burn it, as the next check confirms.
    scene.Seconds(5.2f);
    interact(cook, Stove);
    ASSERT_EQ(HeldType(scene, cook), "meat_cooked");
    // The table already holds the plate with bread, so the meat is combined with it there. The
    // finished burger stays on the table for the other player to pick up.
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
    // A score of 20 reaches the first threshold of 20 but not the second of 30, which makes one
    // star.
    EXPECT_EQ(host.round->FinalStars.Value(), 1) << "targets 20 / 30 / 40 for two players";
    EXPECT_EQ(host.round->FinalStarThreshold1.Value(), 20);
    EXPECT_EQ(host.round->FinalStarThreshold3.Value(), 40);
    EXPECT_EQ(host.orders->PendingCount(), 0);
    EXPECT_TRUE(report.Has("match_end 20 1"));
    scene.Sync();
    EXPECT_FALSE(client.round->MatchActive.Value());
    // Built from the client's services alone, which shows that a client can fill its own result
    // screen from replicated state.
    const MatchOverPayload payload =
        RoundController::BuildMatchOverPayload(client.score, client.round, client.orders, false, "Level_1_1_1");
    EXPECT_EQ(payload.BlueScore, 20);
    EXPECT_EQ(payload.Stars, 1);
    EXPECT_EQ(payload.BlueDelivered, 1);
    // The order still open when the clock ran out was cleared without counting as a failure.
    EXPECT_EQ(payload.BlueFailed, 0);
    EXPECT_EQ(payload.PlayerCount, 2);
    MatchReportHooks::Install(nullptr);
}

// The path comes without its extension, which is added here. A file that can't be opened gives no
// value, so LevelCatalog::Load, which takes this function as its reader, can tell a missing file
// from an empty one.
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
    // Taken by value, because making a root persistent may change the scene's own list while the
    // loop is walking it.
    const std::vector<Platform::Engine::GameObject*> roots = runtime.ActiveScene()->RootObjects();
    for (Platform::Engine::GameObject* root : roots) {
        runtime.DontDestroyOnLoad(root);
    }
    // The scene is registered with an empty builder, so loading it changes the active scene's name
    // and adds no objects of its own.
    runtime.RegisterScene(name, [](Platform::Engine::Scene&) {});
    runtime.LoadScene(name);
}

TEST(MatchEndToEnd, AVersusMatchOnThePackagedLevelScoresEachTeamByJoinOrder) {
    Testing::RecordingReport report;
    MatchReportHooks::Install(&report);
    KitchenTestScene scene(1, {{Vector3(-1.0f, 0.5f, 0.0f), 7, Make<DeliverCounter>()},
                               {Vector3(1.0f, 0.5f, 0.0f), 17, Make<DeliverCounter>()}},
                           PackagedRecipes());
    // The catalog keeps static state, so it is cleared here and again at the end; otherwise tests
    // in the same process could share a loaded catalog.
    LevelCatalog::ResetStatics();
    const std::shared_ptr<const LevelCatalog> catalog = LevelCatalog::Load(ReadPackaged);
    ASSERT_NE(catalog, nullptr);
    const LevelCatalog::Definition duel = LevelConfigBinder::FindDefinition(*catalog, "Scenes/Pvp_1", "Pvp_1");
    ASSERT_NE(duel, nullptr);
    ASSERT_EQ(duel->mode, LevelDefinition::LevelMode::Pvp);
    // The counters were built in the harness's scene, so they have to be carried over before
    // ApplyDeliverTeams can find them in Pvp_1. Below, ServerCounter() still takes list positions
    // 0 and 1, not the ids 7 and 17.
    EnterScene(scene, "Pvp_1");
    LevelConfigBinder::ApplyDeliverTeams(duel.get());
    EXPECT_EQ(scene.ServerCounter<DeliverCounter>(0).Team(), TeamType::Red);
    EXPECT_EQ(scene.ServerCounter<DeliverCounter>(1).Team(), TeamType::Blue);

    // Works on a clone, so shortening the round leaves the catalog's shared definition as it was
    // loaded.
    auto level = std::make_shared<LevelConfig>(duel->levelConfig->CloneRuntime());
    level->roundSeconds = 20.0f;
    MatchOnEveryPeer match(scene, level);
    Testing::PeerMatch& host = match.On(scene.Host());
    ASSERT_TRUE(host.orders->IsPvp());
    KitchenPlayer& red = scene.SpawnPlayer(Vector3(-1.0f, 0.0f, -1.0f));
    KitchenPlayer& blue = scene.SpawnPlayer(Vector3(1.0f, 0.0f, -1.0f), 0);
    // Set by hand, because a delivery is credited by the player's join order. In this match 1
    // plays for Red and 3 for Blue.
    red.joinOrder = 1;
    blue.joinOrder = 3;

    scene.Seconds(4.6f + 1.1f);
    ASSERT_EQ(host.orders->PendingCount(), 2);
    EXPECT_EQ(host.orders->Orders.At(0).team, TeamType::Red) << "Red's order first";
    EXPECT_EQ(host.orders->Orders.At(1).team, TeamType::Blue);

    const TokenList burger = {"bread", "meat_cooked", "plate"};
    // The finished dish is put straight into the player's hands with its ingredient list, since
    // this test is about scoring and not cooking.
    scene.ServerManager().SpawnToPlayer(&red, "meat_burger_complete", burger);
    scene.ServerCounter(0).ServerInteract(&red);
    EXPECT_EQ(host.score->RedScore(), 20);
    scene.ServerManager().SpawnToPlayer(&blue, "meat_burger_complete", burger);
    scene.ServerCounter(0).ServerInteract(&blue);  // the Red window: the team still follows the join order
    EXPECT_EQ(host.score->BlueScore(), 20);
    EXPECT_EQ(host.orders->RedSuccessCount(), 1);
    EXPECT_EQ(host.orders->SuccessCount(), 1);
    // No frame has run since the first delivery, so no new Red order can have appeared. Red's dish
    // is therefore refused although Blue's window is a valid place to hand in.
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

// ---------------------------------------------------------------- idle stations sleeping

enum BusyStation {
    // The numbering has to stay in step with BusyKitchen(), which appends the board, the tomato
    // crate, the spare stove and then the spare tables. With eight tables from 9 on, the stations
    // run from 0 to 16.
    BusyBread = 0,
    BusyMeat = 1,
    BusyStove = 2,
    BusyPlates = 3,
    BusyTable = 4,
    BusyWindow = 5,
    BusyBoard = 6,
    BusyTomatoes = 7,
    SpareStove = 8,
    FirstSpareTable = 9,
};
constexpr int SpareTables = 8;

std::vector<CounterSpec> BusyKitchen() {
    std::vector<CounterSpec> counters = Kitchen();
    counters.push_back({Vector3(4.0f, 0.5f, 0.0f), 6, Make<CuttingCounter>()});
    counters.push_back(Crate(5.0f, 7, "tomato"));
    counters.push_back({Vector3(-3.0f, 0.5f, 0.0f), 8, Make<StoveCounter>()});
    for (int i = 0; i < SpareTables; ++i) {
        // The id 9 + i equals the table's position in the list, so table i is reached as
        // FirstSpareTable + i.
        counters.push_back({Vector3(-4.0f + static_cast<float>(i), 0.5f, 2.0f), 9 + i, Make<BaseCounter>()});
    }
    return counters;
}

// Hexadecimal notation writes the value exactly, so two floats that differ in their last bit give
// different text. Six decimals from std::to_string would hide such a difference. The longest
// double in this form fits easily in 32 characters.
std::string Bits(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%a", static_cast<double>(value));
    return text;
}

std::string TypeOf(const KitchenObject* item) {
    return item != nullptr ? item->ObjectType.Value() : std::string("-");
}

// What a player of either peer could see of the kitchen after a frame.
std::string Observe(KitchenTestScene& scene, Testing::PeerMatch& host, Testing::PeerMatch& client,
                    const std::vector<KitchenPlayer*>& players) {
    // This text is the unit of comparison between the two runs, so state that isn't written here
    // isn't compared. Score and items are given for both peers, the rest as the host has it.
    std::string seen = "score " + std::to_string(host.score->BlueScore()) + "/" +
                       std::to_string(client.score->BlueScore()) + " orders " +
                       std::to_string(host.orders->PendingCount()) + " done " +
                       std::to_string(host.orders->SuccessCount()) + " clock " +
                       Bits(host.round->TimeRemaining.Value()) + " |";
    for (int i = 0; i < FirstSpareTable + SpareTables; ++i) {
        const KitchenObject* item = scene.ServerCounter(i).CurrentObject();
        // Host and client types stand side by side, as in "meat_burned/meat_burned", so an item
        // that differs on the client shows in the text.
        seen += " " + TypeOf(item) + "/" + TypeOf(scene.OnClient(0, item));
    }
    for (const StoveCounter* stove :
         {&scene.ServerCounter<StoveCounter>(BusyStove), &scene.ServerCounter<StoveCounter>(SpareStove)}) {
        seen += " stove " + std::to_string(stove->IsCooking.Value()) +
                std::to_string(stove->IsBurning.Value()) + Bits(stove->CookProgress01.Value());
    }
    const CuttingCounter& board = scene.ServerCounter<CuttingCounter>(BusyBoard);
    // The flags and the count are written without separators: "board 11" begins with a board that
    // is chopping and a count that starts with 1.
    seen += " board " + std::to_string(board.IsChopping.Value()) +
            std::to_string(board.ChopProgress.Value()) + std::to_string(board.AutoCutActive()) + " hands";
    for (KitchenPlayer* player : players) {
        seen += " " + HeldType(scene, *player);
    }
    return seen;
}

struct PlayedMatch {
    std::vector<std::string> frames;
    int sleptAtMost = 0;           // the most host stations asleep after one frame
    bool spareStoveSlept = false;  // before its meat was put down
};

// The same scripted round each time: a burger cooked, plated and delivered,
// a tomato chopped and put down on a spare table, and a second patty put on a
// spare stove (asleep until then) and left to burn.
PlayedMatch PlayScriptedMatch(bool sleepAllowed) {
    KitchenTestScene scene(1, BusyKitchen(), PackagedRecipes());
    // Set before the first frame, so in the run without sleep no station has had a chance to fall
    // asleep.
    scene.Harness().Runtime().SetFrameCallbackSleepAllowed(sleepAllowed);
    MatchOnEveryPeer match(scene, OneBurgerAtATimeLevel());
    Testing::PeerMatch& host = match.On(scene.Host());
    Testing::PeerMatch& client = match.On(scene.Client(0));
    KitchenPlayer& cook = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    KitchenPlayer& waiter = scene.SpawnPlayer(Vector3(2.0f, 0.0f, -1.0f), 0);
    KitchenPlayer& chopper = scene.SpawnPlayer(Vector3(4.0f, 0.0f, -1.0f));
    const std::vector<KitchenPlayer*> players = {&cook, &waiter, &chopper};

    PlayedMatch played;
    // Advances one frame at a time and records each, so a difference that lasts a single frame is
    // still caught and can be placed.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            scene.Frames(1);
            played.frames.push_back(Observe(scene, host, client, players));
            int asleep = 0;
            for (int station = 0; station < FirstSpareTable + SpareTables; ++station) {
                // Adds one for a host station whose update callback is asleep. The loop covers all
                // 17 stations, and the highest count of the run is kept.
                asleep += scene.ServerCounter(station).FrameCallbacksAsleep(
                    Platform::Engine::Component::CallsUpdate);
            }
            played.sleptAtMost = std::max(played.sleptAtMost, asleep);
        }
    };
    auto interact = [&](KitchenPlayer& player, int station) {
        scene.ServerCounter(station).ServerInteract(&player);
        frames(2);
    };

    // 342 frames at 60 per second are 5.7 s, the same wait for the first order as 4.6 s and 1.1 s
    // in the test above.
    frames(342);  // the countdown and the first order
    interact(cook, BusyMeat);
    interact(cook, BusyStove);
    interact(waiter, BusyPlates);
    interact(waiter, BusyBread);
    interact(waiter, BusyTable);
    interact(chopper, BusyTomatoes);
    interact(chopper, BusyBoard);
    // One chop call is enough: the board works on through the frames that follow and the tomato is
    // sliced by the time it is picked up.
    scene.ServerCounter(BusyBoard).ServerChop(&chopper);
    frames(90);
    interact(cook, BusyMeat);
    // Has to be read before the patty goes down, since the question is whether a sleeping stove
    // wakes up for it.
    played.spareStoveSlept =
        scene.ServerCounter(SpareStove).FrameCallbacksAsleep(Platform::Engine::Component::CallsUpdate);
    interact(cook, SpareStove);
    interact(chopper, BusyBoard);
    // Station 9 + 5 = 14, one of the spare tables, so a table that has been idle until now also
    // gets used.
    interact(chopper, FirstSpareTable + 5);
    // With the frames run by the actions in between, the first patty has been on the stove for 330
    // frames, or 5.5 s, when the cook takes it off.
    frames(220);
    interact(cook, BusyStove);
    interact(cook, BusyTable);
    interact(waiter, BusyTable);
    interact(waiter, BusyWindow);
    // 32 s is longer than the 30 s round, so the end of the match is part of the comparison too.
    frames(60 * 32);  // the spare patty burns; the round runs out
    return played;
}

TEST(MatchEndToEnd, IdleStationsThatSleepPlayTheSameRoundAsStationsCalledEveryFrame) {
    Testing::RecordingReport report;
    MatchReportHooks::Install(&report);
    // The run without sleep is the reference. Each call builds its own scene, so nothing carries
    // over from one kitchen to the other.
    const PlayedMatch everyFrame = PlayScriptedMatch(false);
    const PlayedMatch sleeping = PlayScriptedMatch(true);
    MatchReportHooks::Install(nullptr);

    // Shows that the switch really kept the reference run awake; otherwise two sleeping runs would
    // be compared with each other.
    EXPECT_EQ(everyFrame.sleptAtMost, 0);
    // At least 8 + 4 = 12 of the 17 stations have to be asleep after the same frame, so a single
    // sleeping station isn't enough.
    EXPECT_GE(sleeping.sleptAtMost, SpareTables + 4) << "the idle stations slept";
    EXPECT_TRUE(sleeping.spareStoveSlept) << "the spare stove was asleep when its patty came";
    // Stops the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(sleeping.frames.size(), everyFrame.frames.size());
    for (std::size_t frame = 0; frame < sleeping.frames.size(); ++frame) {
        // Ends at the first difference, since the frames after it would mostly repeat the same
        // divergence.
        ASSERT_EQ(sleeping.frames[frame], everyFrame.frames[frame]) << "first difference at frame " << frame;
    }

    // The script did what it says, so the comparison covered it.
    auto seenAnywhere = [&](const std::string& what) {
        // Searches the sleeping run alone, which is enough because the loop above has already
        // found both runs equal.
        return std::any_of(sleeping.frames.begin(), sleeping.frames.end(),
                           [&](const std::string& frame) { return frame.find(what) != std::string::npos; });
    };
    EXPECT_TRUE(seenAnywhere("score 20/20")) << "the burger was delivered";
    // The text has the host's type before the slash and the client's after it, so this also needs
    // the slices to have reached the client.
    EXPECT_TRUE(seenAnywhere("tomato_slide/tomato_slide")) << "the tomato was chopped";
    EXPECT_TRUE(seenAnywhere("board 11")) << "chops were counted";
    EXPECT_TRUE(seenAnywhere("meat_burned/meat_burned")) << "the spare patty burnt";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
