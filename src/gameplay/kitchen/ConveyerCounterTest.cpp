/*
 * Runs belt lines in a small kitchen scene with a server and a client, and checks where items are
 * after given times. Spacing and speed set those times: belts 1.3 m apart at 1.3 m/s take about a
 * second per segment. The fixtures cover a straight line, a merge of two belts and a link to a
 * counter that does not exist.
 */
#include "gameplay/kitchen/ConveyerCounter.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/BaseCounter.h"
#include "gameplay/kitchen/CuttingCounter.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "platform/engine/Log.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::CounterSpec;
using Testing::KitchenTestScene;
using Testing::Make;

// The chop recipe gives the cutting board a use for tomato, and the burger combines bread with
// cooked meat. No recipe joins tomato with bread, which the refusal test relies on.
RecipeBook Book() {
    RecipeEntry chop;
    chop.output = "tomato_slide";
    chop.ingredients = {"tomato"};
    chop.actionType = KitchenActionType::Chop;
    chop.step = 2.0f;
    RecipeEntry burger;
    burger.output = "meat_burger_complete";
    burger.ingredients = {"bread", "meat_cooked"};
    return RecipeBook({chop, burger});
}

CounterSpec Belt(float x, int id, int next) {
    return {Vector3(x, 0.5f, 0.0f), id, Make<ConveyerCounter>([next](ConveyerCounter& belt) { belt.nextCounterId = next; })};
}

class ConveyerCounterTest : public ::testing::Test {
protected:
    explicit ConveyerCounterTest(std::vector<CounterSpec> counters) : scene(1, std::move(counters), Book()) {}

    KitchenObjectManager& Server() { return scene.ServerManager(); }
    // The index is the position in the fixture's counter list, not the container id: in the belt
    // line, index 5 is the belt with id 6.
    KitchenObject* PutOn(int index, const ItemTypeId& type) {
        return Server().SpawnToCounter(&scene.ServerCounter(index), type, {});
    }

    // The two recorders are declared before the scene, so they exist before it is built and
    // outlive its teardown.
    Platform::Engine::LogCapture log;
    Telemetry::AnalyticsRecorder analytics;
    KitchenTestScene scene;
};

// Three belts 1.3 m apart feeding a cutting board (ids 1, 2, 6, then 3),
// and a one-belt line feeding a worktop (ids 4, then 5).
class BeltLineTest : public ConveyerCounterTest {
protected:
    BeltLineTest()
        : ConveyerCounterTest({Belt(0.0f, 1, 2), Belt(1.3f, 2, 6),
                               {Vector3(3.9f, 0.5f, 0.0f), 3, Make<CuttingCounter>()},
                               Belt(10.0f, 4, 5),
                               {Vector3(11.3f, 0.5f, 0.0f), 5, Make<BaseCounter>()},
                               Belt(2.6f, 6, 3)}) {}
};

TEST_F(BeltLineTest, ABeltCarriesItsItemToTheNextSegmentInASecondAndTheLastOnePlacesItOnTheStation) {
    KitchenObject* tomato = PutOn(0, "tomato");
    // One frame is enough for the link, because the first attempt is made in the first tick.
    scene.Frames(1);
    ASSERT_EQ(scene.ServerCounter<ConveyerCounter>(0).NextBelt(), &scene.ServerCounter<ConveyerCounter>(1));
    // At 1.3 m/s, 0.75 s covers at most 0.975 m, just short of the metre at which the next segment
    // may take over.
    scene.Seconds(0.75f);
    EXPECT_EQ(scene.ServerCounter(0).CurrentObject(), tomato) << "still within 1 m of its own holder";
    scene.Seconds(0.35f);
    EXPECT_EQ(scene.ServerCounter(1).CurrentObject(), tomato) << "handed over";
    EXPECT_GT(tomato->GetTransform().Position().x, 1.0f);
    EXPECT_LT(tomato->GetTransform().Position().x, 1.3f);
    EXPECT_EQ(tomato->State.Value(), KitchenObjectState::OnCounter) << "a hand-over keeps the state";
    scene.Sync();
    KitchenObject* remote = scene.OnClient(0, tomato);
    ASSERT_NE(remote, nullptr);
    EXPECT_GT(remote->RestPosition.Value().x, 0.9f) << "the client follows the published rest pose";

    scene.Seconds(1.3f);
    CuttingCounter& board = scene.ServerCounter<CuttingCounter>(2);
    EXPECT_EQ(board.CurrentObject(), tomato);
    EXPECT_TRUE(board.IsChopping.Value()) << "placed with notification: armed";
    const auto handoff = analytics.Last("conveyor_item_handoff");
    ASSERT_TRUE(handoff.has_value());
    // The sender is id 6, the last belt, since only a push onto a station is reported; hand-overs
    // between belts are not.
    EXPECT_EQ(handoff->IntegerOf("from_counter_id"), 6);
    EXPECT_EQ(handoff->IntegerOf("to_counter_id"), 3);
}

TEST_F(BeltLineTest, AnItemWaitsWhileTheNextSegmentOrTheStationIsTaken) {
    KitchenObject* first = PutOn(1, "tomato");
    // Bread holds up the line because the board will not take it, so the segment with id 6 stays
    // full and the tomato behind it cannot advance.
    KitchenObject* blocker = PutOn(5, "bread");
    scene.Seconds(2.0f);
    EXPECT_EQ(scene.ServerCounter(1).CurrentObject(), first) << "the downstream segment is full";
    EXPECT_EQ(scene.ServerCounter(5).CurrentObject(), blocker) << "the board refuses bread";
    EXPECT_NEAR(first->GetTransform().Position().x, 1.3f, 1e-4f) << "waiting at its own holder point";

    Server().DespawnObject(blocker, false);
    // The 1.3 m to the board's feeding belt take about 1 s, which leaves half a second for the
    // hand-overs.
    scene.Seconds(1.5f);
    EXPECT_EQ(scene.ServerCounter(2).CurrentObject(), first);
}

TEST_F(BeltLineTest, ABeltCombinesIntoTheStationItemOrOffersAgainEveryHalfSecond) {
    KitchenObject* bun = PutOn(4, "bread");
    ASSERT_NE(bun, nullptr);
    PutOn(3, "tomato");
    scene.Seconds(1.5f);
    EXPECT_EQ(scene.ServerCounter(4).CurrentObject()->ObjectType.Value(), "bread") << "tomato does not combine";
    // Offers the station refused are not reported, however often they were made.
    EXPECT_EQ(analytics.Count("conveyor_item_handoff"), 0);

    Server().DespawnObject(scene.ServerCounter(3).CurrentObject(), false);
    PutOn(3, "meat_cooked");
    // Longer than the 0.5 s cooldown, so at least one offer is due in this time.
    scene.Seconds(0.6f);
    EXPECT_EQ(scene.ServerCounter(4).CurrentObject()->ObjectType.Value(), "meat_burger_complete");
    EXPECT_FALSE(scene.ServerCounter(3).HasObject());
    EXPECT_EQ(analytics.Count("conveyor_item_handoff"), 1);
}

// Two belts merging into one, the merge feeding nothing.
class BeltMergeTest : public ConveyerCounterTest {
protected:
    BeltMergeTest()
        : ConveyerCounterTest({Belt(0.0f, 1, 3), Belt(0.0f, 2, 3), Belt(1.3f, 3, -1)}) {
        // Side by side upstream: move the second one off the first.
        for (int peer = -1; peer < 1; ++peer) {
            // Peer -1 stands for the server and 0 for the client; both copies are moved so that
            // the two sides agree on the position.
            CounterBase& second = peer < 0 ? scene.ServerCounter(1) : scene.ClientCounter(0, 1);
            second.GetTransform().SetPosition(Vector3(0.0f, 0.5f, 1.0f));
        }
    }
};

TEST_F(BeltMergeTest, AnUpstreamBeltWithoutItemsDoesNotHoldTheOtherBack) {
    // The belt with the lower id has the turn, but it never gets an item.
    KitchenObject* waiting = PutOn(1, "bread");
    // From its new place the second belt is about 1.64 m from the merge, some 1.26 s of travel, so
    // 1.5 s is enough.
    scene.Seconds(1.5f);
    EXPECT_EQ(scene.ServerCounter(2).CurrentObject(), waiting);
}

TEST_F(BeltMergeTest, BothUpstreamBeltsTakeTurnsInIdOrder) {
    KitchenObject* fromFirst = PutOn(0, "bread");
    KitchenObject* fromSecond = PutOn(1, "tomato");
    scene.Seconds(1.5f);
    EXPECT_EQ(scene.ServerCounter(2).CurrentObject(), fromFirst) << "id 1 hands over first";
    Server().DespawnObject(fromFirst, false);
    // While the merge was full, the second item headed back to its own holder. In 1 s it covers at
    // most 1.3 m of the 1.64 m, which suffices because a belt takes over on closeness, not on
    // arrival.
    scene.Seconds(1.0f);
    EXPECT_EQ(scene.ServerCounter(2).CurrentObject(), fromSecond);
}

class MissingLinkTest : public ConveyerCounterTest {
protected:
    MissingLinkTest() : ConveyerCounterTest({Belt(0.0f, 1, 42)}) {}
};

TEST_F(MissingLinkTest, AMissingExplicitLinkWarnsOnceAfterTenSeconds) {
    const std::string warning = "nextCounterId=42 not found in the container registry after 10s";
    // Attempts fall at 0, 0.5, 1.0 s and so on, so 9.4 s holds 19 of them and the twentieth, which
    // warns, comes at about 9.5 s.
    scene.Seconds(9.4f);
    EXPECT_FALSE(log.Contains(warning, Platform::Engine::LogLevel::Warning));
    scene.Seconds(0.2f);
    EXPECT_TRUE(log.Contains(warning, Platform::Engine::LogLevel::Warning));
    // Some twenty more attempts fail in this time, and none may add a second warning.
    scene.Seconds(10.0f);
    int warnings = 0;
    for (const auto& line : log.Lines()) {
        warnings += line.text.find(warning) != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    // The link is still open after the warning, so the belt goes on looking for the counter.
    EXPECT_FALSE(scene.ServerCounter<ConveyerCounter>(0).LinkResolved());
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
