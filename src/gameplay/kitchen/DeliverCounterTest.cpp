/*
 * Drives a delivery window against a fake order board and checks the dish, the analytics and the
 * effects after each attempt. The fake answers from plain fields and logs what it was asked, so a
 * test sets the outcome first and then inspects the request. The board is installed through a
 * process-wide pointer to a test's local object, which the fixture clears before the scene is
 * destroyed.
 */
#include "gameplay/kitchen/DeliverCounter.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/IDeliveryOrderBoard.h"
#include "gameplay/kitchen/KitchenTestScene.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::Vector3;
using Testing::KitchenTestScene;
using Testing::Make;

// The order stream as the window sees it: open orders by output, and which
// of them a dish would satisfy.
class FakeOrderBoard : public IDeliveryOrderBoard {
public:
    // Kept apart from accepts, so a test can have an open order for the dish that still refuses
    // it, as when ingredients are missing.
    std::vector<std::string> openOutputs;
    bool accepts = false;
    std::vector<std::string> requests;

    int PendingOrderCount() const override { return static_cast<int>(openOutputs.size()); }
    bool HasOrderWithOutput(std::string_view output) const override {
        return std::find(openOutputs.begin(), openOutputs.end(), output) != openOutputs.end();
    }
    bool RequestDelivery(KitchenObject* dish, TeamType team, int playerObjectId, int joinOrder) override {
        // Logged before the answer, so refused requests are recorded too. The team is written as
        // its number, and Blue appears as 1.
        requests.push_back(dish->ObjectType.Value() + " team " + std::to_string(static_cast<int>(team)) + " player " +
                           std::to_string(playerObjectId) + " join " + std::to_string(joinOrder));
        return accepts;
    }
};

class DeliverCounterTest : public ::testing::Test {
protected:
    DeliverCounterTest()
        : scene(1, {{Vector3(0.0f, 0.5f, 0.0f), -1, Make<DeliverCounter>()}}, RecipeBook(std::vector<RecipeEntry>{})) {}
    // Runs before the scene member is destroyed, so teardown finds no board instead of one that
    // went out of scope with the test.
    ~DeliverCounterTest() override { IDeliveryOrderBoard::Install(nullptr); }

    DeliverCounter& Window() { return scene.ServerCounter<DeliverCounter>(0); }

    Telemetry::AnalyticsRecorder analytics;
    KitchenTestScene scene;
};

TEST_F(DeliverCounterTest, DeliveriesAreScoredOrRefusedWithTheRightReports) {
    struct Case {
        const char* name;
        bool boardInstalled;
        std::vector<std::string> openOutputs;
        bool accepts;
        bool despawned;
        bool rejectEffect;
        bool noMatchingOrderReport;
    };
    // The second and third rows are both refused and differ only in the open order. With an order
    // for cheese_burger, no_matching_order is not reported; with only a salad order, it is.
    const Case cases[] = {
        {"matching order", true, {"cheese_burger"}, true, true, false, false},
        {"order for the dish, ingredients short", true, {"cheese_burger"}, false, false, true, false},
        {"no order asks for it", true, {"salad"}, false, false, true, true},
        {"no order stream", false, {}, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOrderBoard board;
        board.openOutputs = c.openOutputs;
        board.accepts = c.accepts;
        // Each row has its own board, and installing it replaces the pointer left by the row
        // before. The last row installs null to play a session without orders.
        IDeliveryOrderBoard::Install(c.boardInstalled ? &board : nullptr);
        // The recorder and the effect log are shared by the rows, so both are emptied before each
        // one to keep its counts its own.
        analytics.Clear();
        scene.feel.calls.clear();
        KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
        // A join order set on the player is used as it is, so no resolver is needed and the
        // request must say join 2.
        player.joinOrder = 2;
        KitchenObject* dish = scene.ServerManager().SpawnToPlayer(&player, "cheese_burger", {"bread", "plate"});

        Window().ServerInteract(&player);
        const auto attempted = analytics.Last("delivery_attempted");
        ASSERT_TRUE(attempted.has_value());
        EXPECT_EQ(attempted->TextOf("team"), "blue") << "a window without level data serves Blue";
        EXPECT_EQ(attempted->IntegerOf("pending_orders"), static_cast<int>(c.openOutputs.size()));
        if (c.boardInstalled) {
            EXPECT_EQ(board.requests, (std::vector<std::string>{"cheese_burger team 1 player " +
                                                                std::to_string(player.ObjectId()) + " join 2"}));
        }
        EXPECT_EQ(dish->IsDestroying(), c.despawned);
        EXPECT_EQ(scene.ServerManager().GetHeld(&player) == dish, !c.despawned) << "a refused dish stays in hand";
        EXPECT_EQ(analytics.Count("delivery_rejected"), c.noMatchingOrderReport ? 1 : 0);
        if (c.noMatchingOrderReport) {
            const auto rejected = analytics.Last("delivery_rejected");
            EXPECT_EQ(rejected->TextOf("reason"), "no_matching_order");
            EXPECT_EQ(rejected->TextOf("order_id"), "");
        }
        scene.Sync();
        // A refusal plays once on each of the two clients, hence 2.
        EXPECT_EQ(scene.feel.Count("reject"), c.rejectEffect ? 2 : 0);

        // The scene is shared by the rows, so each removes its own dish and player before the next
        // spawns another at the same spot.
        scene.ServerManager().DespawnObject(dish, false);
        scene.ServerManager().ServerOnPlayerDespawned(&player);
    }
}

TEST_F(DeliverCounterTest, EmptyHandsOrAPlacementDoNothing) {
    FakeOrderBoard board;
    IDeliveryOrderBoard::Install(&board);
    KitchenPlayer& player = scene.SpawnPlayer(Vector3(0.0f, 0.0f, -1.0f));
    Window().ServerInteract(&player);
    // With nothing in the hands the window returns before reporting, so not even an attempt is
    // recorded.
    EXPECT_TRUE(analytics.EventNames().empty());
    KitchenObject* dish = scene.ServerManager().SpawnToPlayer(&player, "bread", {});
    EXPECT_FALSE(Window().CanAcceptPlacement(*dish));
    EXPECT_FALSE(Window().CanBeMergeCounter());
    Window().ApplyImportedTeam(TeamType::Red);
    Window().ServerInteract(&player);
    // The board refuses this bread, but the attempt is reported before the decision and already
    // carries the new team.
    EXPECT_EQ(analytics.Last("delivery_attempted")->TextOf("team"), "red");
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
