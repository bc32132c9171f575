// A host and one client play a co-op level to its end with the recorder installed as the game
// installs it. The match leaves one last-match file; it loads, says what was played and by
// whom, and its kitchen events, applied to a fresh host kitchen, make the same dish and end on
// the same scores.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/DeliverCounter.h"
#include "gameplay/kitchen/FoodSpawnCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/StoveCounter.h"
#include "gameplay/replay/ReplayKitchenPlayback.h"
#include "gameplay/replay/ReplayManager.h"
#include "gameplay/replay/ReplayMatchReportHooks.h"
#include "gameplay/replay/ReplayPeerIds.h"
#include "gameplay/replay/ReplayRecorderHooks.h"
#include "gameplay/replay/ReplaySession.h"
#include "gameplay/replay/ReplayStore.h"
#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/TestFolder.h"
#include "HobnookBuildPaths.h"

namespace Hobnook::Gameplay::Replay {
namespace {

using namespace Kitchen;
using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;
using Testing::MatchOnEveryPeer;

// The values match both the position and the container id of the entries in Stations(), and the
// test passes them straight to ServerCounter, so the two lists must change together.
enum Station { BreadCrate = 0, MeatCrate = 1, Stove = 2, PlateCrate = 3, Table = 4, Window = 5 };

// Reads the recipe book from the resource directory fixed at build time. Both kitchens cook by
// this one book, so a difference between them cannot come from the recipes.
RecipeBook PackagedRecipes() {
    std::ifstream file(std::string(HOBNOOK_RESOURCE_DIR) + "/RecipeBook.json");
    std::stringstream text;
    text << file.rdbuf();
    return std::move(*RecipeBook::FromJson(text.str()).value);
}

// The lambda keeps the raw item pointer, so the text must outlive the factory that Make returns.
// The callers pass string literals, which last as long as the program.
CounterSpec Crate(float x, int id, const char* item) {
    return {Vector3(x, 0.5f, 0.0f), id,
            Make<FoodSpawnCounter>([item](FoodSpawnCounter& crate) { crate.ConfigureItemType(item); })};
}

// Used for the recorded kitchen and for the fresh one. Recorded kitchen events and the final
// comparison go by container id, so both layouts need the same ids on the same kinds of counter.
std::vector<CounterSpec> Stations() {
    return {Crate(-2.0f, 0, "bread"),
            Crate(-1.0f, 1, "meat_uncook"),
            {Vector3(0.0f, 0.5f, 0.0f), 2, Make<StoveCounter>()},
            Crate(1.0f, 3, "plate"),
            {Vector3(2.0f, 0.5f, 0.0f), 4, Make<BaseCounter>()},
            {Vector3(3.0f, 0.5f, 0.0f), 5, Make<DeliverCounter>()}};
}

// One dish in the pool and at most one pending order leave no doubt about which order a burger
// completes. The target equals what one burger earns here, 20 points, so a single delivery is
// enough for a win.
std::shared_ptr<LevelConfig> BurgerLevel() {
    auto level = std::make_shared<LevelConfig>();
    level->orderPool = {{"meat_burger_complete", 1.0f}};
    level->roundSeconds = 30.0f;
    level->baseTargetScore = 20;
    level->maxPendingOrdersOverride = 1;
    return level;
}

// What the counters hold, by container id.
std::map<int, std::string> CounterContents(KitchenTestScene& scene) {
    // An empty counter gets no entry, so two maps are equal when the same counters hold the same
    // types. An item that is being destroyed counts as gone, though the counter may still point at
    // it.
    std::map<int, std::string> contents;
    for (CounterBase* counter : scene.ServerManager().Counters()) {
        if (const KitchenObject* item = counter->CurrentObject(); item != nullptr && !item->IsDestroying()) {
            contents[counter->containerId] = item->ObjectType.Value();
        }
    }
    return contents;
}

// Looks on the counters and in the players' hands, because a dish passes between the two. The
// replay loop asks after each applied event, as a delivered dish need not be there at the end.
bool AnyItemOfType(KitchenTestScene& scene, const std::string& type) {
    for (CounterBase* counter : scene.ServerManager().Counters()) {
        if (counter->CurrentObject() != nullptr && counter->CurrentObject()->ObjectType.Value() == type) {
            return true;
        }
    }
    for (KitchenPlayer* player : scene.ServerManager().Players()) {
        const KitchenObject* held = scene.ServerManager().GetHeld(player);
        if (held != nullptr && held->ObjectType.Value() == type) {
            return true;
        }
    }
    return false;
}

// Gives each test its own data folder and clean replay statics, with both hook objects installed
// globally. The statics are reset before and after, so no recording, session flag or ghost passes
// from one test to the next.
class ReplayMatchEndToEnd : public ::testing::Test {
protected:
    Platform::Engine::TestFolder folder;
    ReplayRecorderHooks kitchenHooks;
    ReplayMatchReportHooks reportHooks;

    void SetUp() override {
        Platform::Engine::ApplicationPaths::SetPersistentDataPath(folder.Path());
        ReplayStore::ResetStatics();
        ReplayManager::ResetStatics();
        ReplaySession::ResetStatics();
        ReplayPeerIds::ResetStatics();
        KitchenReplayHooks::Install(&kitchenHooks);
        MatchReportHooks::Install(&reportHooks);
    }
    void TearDown() override {
        // The hooks were installed by address and are members of this fixture, so the global
        // pointers must let go of them before the fixture is destroyed.
        KitchenReplayHooks::Install(nullptr);
        MatchReportHooks::Install(nullptr);
        ReplayManager::ResetStatics();
        ReplayStore::ResetStatics();
        ReplaySession::ResetStatics();
        ReplayPeerIds::ResetStatics();
        Platform::Engine::ApplicationPaths::Reset();
    }
};

// Runs in two halves. The inner block plays and records a match and then destroys its scene; the
// rest works from the file, the two peer ids and the counter contents kept outside the block.
TEST_F(ReplayMatchEndToEnd, AHostMatchLeavesAReplayWhoseKitchenEventsReplayToItsScores) {
    std::map<int, std::string> recordedCounters;
    int hostPeer = -1;
    int guestPeer = -1;
    {
        KitchenTestScene scene(1, Stations(), PackagedRecipes());
        KitchenPlayer& cook = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
        KitchenPlayer& server = scene.SpawnPlayer(Vector3(2.0f, 0.0f, -1.0f), 0);
        hostPeer = cook.Owner().ClientId();
        guestPeer = server.Owner().ClientId();
        MatchOnEveryPeer match(scene, BurgerLevel());
        Testing::PeerMatch& host = match.On(scene.Host());
        // The test does not start the recorder itself: building the match must have done so
        // through the installed hooks.
        ASSERT_TRUE(ReplayManager::IsRecordingActive()) << "the host started recording with the match";
        // Two frames after each interaction let its effect settle before the next player acts on
        // the same counters.
        auto interact = [&scene](KitchenPlayer& player, Station station) {
            scene.ServerCounter(station).ServerInteract(&player);
            scene.Frames(2);
        };

        scene.Seconds(5.7f);
        // The cook puts raw meat on the stove while the other player takes a plate, visits the
        // bread crate with it and sets it down on the table.
        interact(cook, MeatCrate);
        interact(cook, Stove);
        interact(server, PlateCrate);
        interact(server, BreadCrate);
        interact(server, Table);
        // The stove works during this wait. The cook then moves the meat to the table, and the
        // other player picks up the dish and hands it in at the window.
        scene.Seconds(5.2f);
        interact(cook, Stove);
        interact(cook, Table);
        interact(server, Table);
        interact(server, Window);
        ASSERT_EQ(host.score->BlueScore(), 20);
        // The round lasts 30 seconds, so another 30 outlasts it however much had already passed.
        // The match thus ends by the clock, which is why the reason below is a timeout.
        scene.Seconds(30.0f);
        ASSERT_FALSE(host.round->MatchActive.Value());
        EXPECT_FALSE(ReplayManager::IsRecordingActive());
        recordedCounters = CounterContents(scene);
    }

    ASSERT_TRUE(Platform::Engine::Files::Exists(ReplayStore::LastMatchPath()));
    // Without this, LoadLast could answer from memory and the test would say nothing about the
    // written file.
    ReplayStore::InvalidateCache();
    const std::shared_ptr<const ReplayDocument> replay = ReplayStore::LoadLast();
    ASSERT_NE(replay, nullptr) << "the written file loads";
    const ReplayHeader& header = replay->Header;
    EXPECT_EQ(header.PlayerCount, 2);
    EXPECT_EQ(header.LevelId, "level_1_1_1");
    EXPECT_EQ(header.GameMode, "TwoPlayers");
    EXPECT_EQ(header.GameType, "story");
    EXPECT_EQ(header.HostPeerId, hostPeer);
    EXPECT_EQ(header.TimelineEventCount, static_cast<int>(replay->Timeline.size()));
    ASSERT_TRUE(header.Result.has_value());
    EXPECT_EQ(header.Result->Result, "win");
    EXPECT_EQ(header.Result->Reason, "timeout");
    // ReplayPlaybackRunner stops at match_end, so it has to be the last event for the whole
    // timeline to be played.
    EXPECT_EQ(replay->Timeline.back().Type, "match_end");
    ASSERT_EQ(replay->Players.size(), 2u);
    EXPECT_EQ(replay->Players[0].PeerId, hostPeer);
    EXPECT_TRUE(replay->Players[0].IsHost);
    EXPECT_EQ(replay->Players[1].PeerId, guestPeer);
    EXPECT_EQ(replay->InitialSnapshots.Players.size(), 2u);

    // A fresh host kitchen in playback, two ghosts standing in for the recorded peers.
    ReplaySession::SetPlayback(true);
    // Playback mode is already on when this kitchen and its match are built.
    KitchenTestScene fresh(0, Stations(), PackagedRecipes());
    MatchOnEveryPeer match(fresh, BurgerLevel());
    Testing::PeerMatch& host = match.On(fresh.Host());
    // Both ghosts are spawned on the host, so their owner ids cannot tell them apart. Registering
    // them lets ReplayPeerIds name the recorded peer instead.
    ReplayPeerIds::RegisterGhost(hostPeer, &fresh.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f)));
    ReplayPeerIds::RegisterGhost(guestPeer, &fresh.SpawnPlayer(Vector3(2.0f, 0.0f, -1.0f)));
    ReplayKitchenPlayback playback(&fresh.ServerManager(), host.orders);
    // The world is emptied before the snapshot goes in, the same order as in the runner's
    // bootstrap, so that restored items do not join items already there.
    playback.ClearWorld();
    playback.RestoreSnapshot(replay->InitialSnapshots.Kitchen);
    bool dishSeen = false;
    int completedOrders = 0;
    std::set<int> openOrders;
    for (const ReplayTimelineEvent& event : replay->Timeline) {
        // Scores are set from the recording, as the runner does; the last score event therefore
        // decides the final check.
        if (event.Type == "score") {
            host.score->SetScoresForReplay(event.Payload.value("blue_score", 0), event.Payload.value("red_score", 0));
        }
        if (!ReplayKitchenPlayback::HandlesEventType(event.Type)) {
            continue;
        }
        completedOrders += event.Type == "order_removed" && event.Payload.value("was_completed", false) ? 1 : 0;
        if (event.Type == "order_created") {
            // This set is built from the recorded events alone, so it can be held against the
            // orders that playback leaves in the live service.
            openOrders.insert(event.Payload.value("order_id", -1));
        } else if (event.Type == "order_removed") {
            openOrders.erase(event.Payload.value("order_id", -1));
        }
        playback.Apply(event);
        fresh.Frames(1);
        dishSeen = dishSeen || AnyItemOfType(fresh, "meat_burger_complete");
    }
    // Extra frames let work started by the last events finish before the counters are compared.
    fresh.Frames(30);
    EXPECT_TRUE(dishSeen) << "the burger was made again";
    EXPECT_EQ(completedOrders, 1);
    EXPECT_EQ(host.score->BlueScore(), 20) << "the recorded final score";
    EXPECT_EQ(host.score->RedScore(), 0);
    EXPECT_EQ(CounterContents(fresh), recordedCounters) << "the counters end as they did";
    // The order that came last was left when the clock ran out: it is still up, as recorded.
    std::set<int> liveOrders;
    for (const OrderState& order : host.orders->Orders.ToVector()) {
        liveOrders.insert(order.orderId);
    }
    EXPECT_EQ(openOrders.size(), 1u);
    EXPECT_EQ(liveOrders, openOrders);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Replay
