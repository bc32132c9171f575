/*
 * Exercises the order stream from the server's side: orders created on a timer, expired with a
 * penalty, matched against delivered dishes, cleared and replayed. The tests build a MatchRig, put
 * a dish in the level's pool and, where waiting matters, pass the seconds by hand through
 * ServerStep, which generates and expires, or TickExpiry, which only expires. Results are read
 * from the replicated list, the counters, the team scores and the rig's event report, and client
 * effects are counted after rig.Sync. A pool with a single entry fixes which dish the next order
 * asks for.
 */
#include "gameplay/kitchen/OrderService.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/OrderSyncPolicy.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Testing::MatchRig;
using Testing::MatchRigOptions;

// Flattens each order to its dish and team, such as "soup/red", so one comparison checks content,
// team and list order together. Any team other than Red is labelled blue.
std::vector<std::string> Outputs(const std::vector<OrderState>& orders) {
    std::vector<std::string> outputs;
    for (const OrderState& order : orders) {
        outputs.push_back(order.recipeOutput + (order.team == TeamType::Red ? "/red" : "/blue"));
    }
    return outputs;
}

// The position is the same for every dish, so the outcomes in these tests depend on type, tokens,
// team and join order only.
DeliveredDish Dish(std::string type, TokenList tokens) {
    return DeliveredDish{std::move(type), std::move(tokens), Platform::Engine::Vector3(1.0f, 0.0f, 2.0f)};
}

TEST(OrderService, GeneratesOnTheScaledIntervalUpToTheCap) {
    struct Case {
        const char* name;
        int clients;  // the host's own client makes one more connection
        // 0 leaves the tuning's cap in force, and a positive value replaces it.
        int capOverride;
        float interval;
        int cap;
    };
    const Case cases[] = {
        {"one connection, tuning cap", 0, 0, 10.0f, 5},
        {"four connections halve the interval", 3, 0, 5.0f, 5},
        {"level cap overrides the tuning", 0, 3, 10.0f, 3},
    };
    for (const Case& c : cases) {
        MatchRig rig(MatchRigOptions{.clients = c.clients});
        rig.level->orderPool = {{"soup", 1.0f}};
        // Soup has only 10 s of patience, so without the freeze orders would expire during the
        // long steps and the count would never show the cap.
        rig.level->freezeOrderExpiry = true;
        rig.level->maxPendingOrdersOverride = c.capOverride;
        OrderService& orders = *rig.Server().orders;
        EXPECT_EQ(orders.OrderRevision(), 1u) << c.name << ": the empty list is published at server start";
        orders.StartGeneration();
        // The steps straddle the 1 s initial delay: 0.99 is just short of it, and 0.99 + 0.02 =
        // 1.01 is past it.
        orders.ServerStep(0.99f);
        EXPECT_EQ(orders.PendingCount(), 0) << c.name << ": the first order waits for the initial delay";
        orders.ServerStep(0.02f);
        EXPECT_EQ(orders.PendingCount(), 1) << c.name;
        // The same straddle around the interval: for 10 s the steps are 9.95 and then 0.1, so the
        // second order must fall between 9.95 and 10.05 s after the first. The small margins
        // absorb float rounding and whatever the first step overshot.
        orders.ServerStep(c.interval - 0.05f);
        EXPECT_EQ(orders.PendingCount(), 1) << c.name;
        orders.ServerStep(0.1f);
        EXPECT_EQ(orders.PendingCount(), 2) << c.name;
        // Ten more intervals are well beyond what either cap needs, since two orders are already
        // open and the larger cap is 5.
        for (int i = 0; i < 10; ++i) {
            orders.ServerStep(c.interval);
        }
        EXPECT_EQ(orders.PendingCount(), c.cap) << c.name;
        std::vector<std::int32_t> ids;
        for (const OrderState& order : orders.Orders) {
            ids.push_back(order.orderId);
        }
        // The last id equals the cap although many more intervals have passed, so an interval that
        // finds the list full uses up no id.
        EXPECT_EQ(ids.front(), 1) << c.name;
        EXPECT_EQ(ids.back(), c.cap) << c.name << ": ids count up from 1";
        EXPECT_TRUE(rig.report.Has("created 1 soup")) << c.name;
    }
}

TEST(OrderService, WeightedPickAndWhatProducesNoOrder) {
    MatchRig rig;
    OrderService& orders = *rig.Server().orders;
    rig.level->orderPool = {{"soup", 1.0f}, {"burger", 3.0f}};
    rig.roll = 0.25f;  // 4 x 0.25 = 1 is not below soup's running total of 1
    orders.GenerateOrder(TeamType::Blue);
    // With all weights at zero the draw is 0 x 0.25 = 0, which is below no running total, and the
    // last entry, toast, is taken instead of no order at all.
    rig.level->orderPool = {{"soup", 0.0f}, {"toast", 0.0f}};
    orders.GenerateOrder(TeamType::Blue);
    EXPECT_EQ(Outputs(orders.Orders.ToVector()), (std::vector<std::string>{"burger/blue", "toast/blue"}));

    // The next three calls must add nothing: a dish without a recipe, an empty pool, and a team
    // that does not play here. The count stays at the two orders made above.
    rig.level->orderPool = {{"unknown_dish", 1.0f}};
    orders.GenerateOrder(TeamType::Blue);
    rig.level->orderPool.clear();
    orders.GenerateOrder(TeamType::Blue);
    rig.level->orderPool = {{"soup", 1.0f}};
    orders.GenerateOrder(TeamType::Red);  // no Red team outside a versus match
    EXPECT_EQ(orders.PendingCount(), 2);
    EXPECT_EQ(orders.PendingOrderCount(), 2);
    EXPECT_TRUE(orders.HasOrderWithOutput("toast"));
    EXPECT_FALSE(orders.HasOrderWithOutput("soup"));
    EXPECT_FALSE(orders.HasOrderWithOutput(""));

    const OrderState& burger = orders.Orders.At(0);
    EXPECT_FLOAT_EQ(burger.totalWaitingTime, 40.0f);
    // The multiplier is applied when an order is created. The pool still holds soup from above, so
    // this order gets 10 x 1.5 = 15 s.
    rig.tuning.coopOrderWaitMultiplier = 1.5f;
    orders.GenerateOrder(TeamType::Blue);
    EXPECT_FLOAT_EQ(orders.Orders.At(2).totalWaitingTime, 15.0f) << "soup's 10 s times the multiplier";
}

TEST(OrderService, ExpiryTakesThePenaltyFromTheTeamAndCountsAFailure) {
    MatchRig rig;
    OrderService& orders = *rig.Server().orders;
    ScoreService& score = *rig.Server().score;
    rig.level->orderPool = {{"soup", 1.0f}};
    orders.StartGeneration();
    orders.GenerateOrder(TeamType::Blue);  // soup: 7 points, 10 s
    rig.level->orderPool = {{"tea", 1.0f}};
    orders.GenerateOrder(TeamType::Blue);  // tea: no patience, never expires
    // The points are awarded first so that the penalty has something to take: the score cannot go
    // below 0, and a loss from 0 would not show.
    score.Award(TeamType::Blue, 10);

    orders.TickExpiry(9.5f);
    EXPECT_EQ(orders.PendingCount(), 2);
    // 9.5 + 0.5 is exactly the 10 s of patience, so an order expires on reaching its limit, not
    // only after passing it.
    orders.TickExpiry(0.5f);
    EXPECT_EQ(Outputs(orders.Orders.ToVector()), (std::vector<std::string>{"tea/blue"}));
    // Soup's 7 points x 0.5 = 3.5 is cut to 3, which leaves 10 - 3 = 7.
    EXPECT_EQ(score.BlueScore(), 7) << "7 points x 0.5 = 3";
    EXPECT_EQ(orders.FailedCount(), 1);
    EXPECT_TRUE(rig.report.Has("order_failed 1 timeout"));
    EXPECT_TRUE(rig.report.Has("removed 1 failed"));

    rig.level->orderPool = {{"soup", 1.0f}};
    orders.GenerateOrder(TeamType::Blue);
    orders.GenerateOrder(TeamType::Blue);
    // Both soups run out in this one step, so several orders can expire in the same tick and each
    // takes its own penalty: 7 - 3 - 3 = 1. The 1000 s that follow show that tea, with no patience
    // set, outlasts any wait.
    orders.TickExpiry(10.0f);
    orders.TickExpiry(1000.0f);
    EXPECT_EQ(score.BlueScore(), 1) << "two more penalties of 3";
    orders.GenerateOrder(TeamType::Blue);
    // The penalty is 3 but only 1 point is left, so the score stops at 0 while the failure is
    // still counted.
    orders.TickExpiry(10.0f);
    EXPECT_EQ(score.BlueScore(), 0) << "the score never falls below 0";
    EXPECT_EQ(orders.FailedCount(), 4);
    EXPECT_EQ(Outputs(orders.Orders.ToVector()), (std::vector<std::string>{"tea/blue"}));

    rig.Sync();
    const int clientsThatSawFailures = rig.presentation.Count("order fail");
    EXPECT_EQ(clientsThatSawFailures, 8) << "four expiries, on the host's client and the remote one";
    EXPECT_EQ(rig.OnClient(0).orders->FailedCount(), 4);
}

TEST(OrderService, FrozenPatienceStillCountsTheWait) {
    MatchRig rig;
    OrderService& orders = *rig.Server().orders;
    rig.level->orderPool = {{"soup", 1.0f}};
    rig.level->freezeOrderExpiry = true;
    orders.GenerateOrder(TeamType::Blue);
    orders.TickExpiry(50.0f);
    EXPECT_EQ(orders.PendingCount(), 1);
    // The freeze holds back the expiry, not the clock. Soup has already waited 50 s of its 10, so
    // the first tick after the freeze ends removes it, however short that tick is.
    rig.level->freezeOrderExpiry = false;
    orders.TickExpiry(0.01f);
    EXPECT_EQ(orders.PendingCount(), 0) << "the frozen time counted";
}

TEST(OrderService, DeliveriesMatchTheFirstOrderOfTheDishAndCheckItsIngredients) {
    struct Case {
        const char* name;
        DeliveredDish dish;
        // Seconds all orders wait before the delivery. Burger has 40 s, so the perfect limit is
        // 0.4 x 40 = 16 s: 16.0 still counts as perfect and 16.5 does not.
        float waitedSeconds;
        bool delivered;
        int score;
        // The open orders expected afterwards, without the toast order that the check below takes
        // off.
        std::vector<std::string> left;
        // The event the delivery must report. Empty means that nothing at all may be reported,
        // which is how a dish without a matching order differs from one with wrong ingredients.
        std::string event;
    };
    // The first two burgers list the same tokens in a different order and both match, so token
    // order does not matter. The plate counts as an ingredient like the others, and a rejected
    // dish leaves its order open.
    const Case cases[] = {
        {"perfect: within 0.4 of the patience", Dish("burger", {"bread", "meat_cooked", "plate"}), 16.0f, true, 20,
         {"burger/blue"}, "order_completed 1 20 perfect"},
        {"in time but not perfect", Dish("burger", {"plate", "meat_cooked", "bread"}), 16.5f, true, 20,
         {"burger/blue"}, "order_completed 1 20"},
        {"unplated burger", Dish("burger", {"bread", "meat_cooked"}), 0.0f, false, 0, {"burger/blue", "burger/blue"},
         "delivery_rejected incomplete_ingredients 1 blue"},
        {"missing ingredient", Dish("burger", {"bread", "plate"}), 0.0f, false, 0, {"burger/blue", "burger/blue"},
         "delivery_rejected incomplete_ingredients 1 blue"},
        {"a dish nobody ordered", Dish("pizza", {"plate"}), 0.0f, false, 0, {"burger/blue", "burger/blue"}, ""},
        {"type alone for a type-only recipe", Dish("toast", {}), 0.0f, true, 3, {"burger/blue", "burger/blue"},
         "order_completed 3 3 perfect"},
        {"an empty type", Dish("", {}), 0.0f, false, 0, {"burger/blue", "burger/blue"}, ""},
    };
    for (const Case& c : cases) {
        MatchRig rig;
        OrderService& orders = *rig.Server().orders;
        // Changing the pool before each call gives burger ids 1 and 2 and toast id 3. The expected
        // events name id 1 for burgers because the earliest order of a dish is the one tried.
        for (const char* dish : {"burger", "burger", "toast"}) {
            rig.level->orderPool = {{dish, 1.0f}};
            orders.GenerateOrder(TeamType::Blue);
        }
        orders.TickExpiry(c.waitedSeconds);
        // Creating orders reports events too, so they are dropped here to leave only what the
        // delivery itself reports.
        rig.report.events.clear();
        EXPECT_EQ(orders.MatchDelivery(c.dish, TeamType::Blue, OrderService::UnknownJoinOrder), c.delivered)
            << c.name;
        EXPECT_EQ(rig.Server().score->BlueScore(), c.score) << c.name;
        std::vector<std::string> left = Outputs(orders.Orders.ToVector());
        // Toast was ordered last, so when it was not the dish delivered it must still close the
        // list and can be popped before the comparison.
        if (c.dish.type != "toast") {
            EXPECT_EQ(std::find(left.begin(), left.end(), "toast/blue") != left.end(), true) << c.name;
            left.pop_back();
        }
        EXPECT_EQ(left, c.left) << c.name;
        if (!c.event.empty()) {
            EXPECT_TRUE(rig.report.Has(c.event)) << c.name;
        } else {
            EXPECT_TRUE(rig.report.events.empty()) << c.name << ": nothing reported here";
        }
        EXPECT_EQ(orders.SuccessCount(), c.delivered ? 1 : 0) << c.name;
        if (c.delivered) {
            rig.Sync();
            EXPECT_EQ(rig.presentation.Count(std::string("delivery ") + std::to_string(c.score) +
                                             (c.event.find("perfect") != std::string::npos ? " perfect" : "") +
                                             " blue"),
                      2)
                << c.name << ": the effect plays on the host's client and the remote one";
        }
    }
}

TEST(OrderService, VersusGeneratesPerTeamAndDeliveriesFollowTheJoinOrder) {
    MatchRig rig(MatchRigOptions{.sceneName = "Pvp_Duel"});
    OrderService& orders = *rig.Server().orders;
    ASSERT_TRUE(orders.IsPvp());
    rig.level->orderPool = {{"soup", 1.0f}};
    rig.level->freezeOrderExpiry = true;
    // The cap applies to each team, so a cap of 2 allows four open orders in all.
    rig.tuning.maxPendingOrders = 2;
    orders.StartGeneration();
    orders.ServerStep(1.0f);
    EXPECT_EQ(Outputs(orders.Orders.ToVector()), (std::vector<std::string>{"soup/red", "soup/blue"}))
        << "Red first, then Blue";
    EXPECT_EQ(orders.Orders.At(0).orderId, 1);
    orders.ServerStep(10.0f);
    EXPECT_EQ(orders.PendingCount(), 4);
    orders.ServerStep(10.0f);
    EXPECT_EQ(orders.PendingCount(), 4) << "both at the cap";

    const DeliveredDish soup = Dish("soup", {"water", "carrot", "plate"});
    EXPECT_FALSE(orders.MatchDelivery(soup, TeamType::Blue, OrderService::UnknownJoinOrder))
        << "an unknown join order has no team";
    // Soup is open for both teams and the dish is complete, so the refusal can only come from the
    // join order.
    EXPECT_FALSE(orders.MatchDelivery(soup, TeamType::Blue, 4));
    // In a versus match the join order decides the team and the team argument is overruled: Blue
    // is passed here and Red scores, and below Red is passed with join order 2 and Blue scores.
    EXPECT_TRUE(orders.MatchDelivery(soup, TeamType::Blue, 1)) << "join order 1 cooks for Red";
    EXPECT_EQ(rig.Server().score->RedScore(), 7);
    EXPECT_EQ(rig.Server().score->BlueScore(), 0);
    EXPECT_EQ(orders.RedSuccessCount(), 1);
    EXPECT_EQ(orders.SuccessCount(), 0);
    EXPECT_TRUE(orders.MatchDelivery(soup, TeamType::Red, 2));
    EXPECT_EQ(rig.Server().score->BlueScore(), 7);
    EXPECT_EQ(Outputs(orders.Orders.ToVector()), (std::vector<std::string>{"soup/red", "soup/blue"}));

    // Blue's cap alone decides: Red waits while Blue is full.
    orders.MatchDelivery(soup, TeamType::Red, 0);
    // Red now has no open order and Blue has one. Lowering the cap to 1 makes Blue full, and the
    // step then adds nothing for either team. Frozen patience keeps Blue's soup from expiring
    // during these 10 s.
    rig.tuning.maxPendingOrders = 1;
    orders.ServerStep(10.0f);
    EXPECT_EQ(Outputs(orders.Orders.ToVector()), (std::vector<std::string>{"soup/blue"}));

    rig.level->orderPool = {{"burger", 1.0f}};
    orders.GenerateOrder(TeamType::Blue);
    EXPECT_FALSE(orders.MatchDelivery(Dish("burger", {"bread", "meat_cooked", "plate"}), TeamType::Red, 0))
        << "a Red player cannot serve a dish only Blue ordered";
}

TEST(OrderService, StopAndClearKeepsTheCountersAndIdsNeverRepeat) {
    MatchRig rig;
    OrderService& orders = *rig.Server().orders;
    rig.level->orderPool = {{"soup", 1.0f}};
    orders.StartGeneration();
    orders.GenerateOrder(TeamType::Blue);
    orders.GenerateOrder(TeamType::Blue);
    orders.TickExpiry(10.0f);
    // Taken after the expiries have emptied the list, so the increase by exactly 1 belongs to
    // StopAndClear alone.
    const std::uint32_t revision = orders.OrderRevision();
    orders.StopAndClear();
    EXPECT_EQ(orders.PendingCount(), 0);
    EXPECT_EQ(orders.FailedCount(), 2);
    EXPECT_FALSE(orders.IsGenerating());
    EXPECT_EQ(orders.OrderRevision(), revision + 1) << "published even when already empty";
    orders.StartGeneration();
    EXPECT_EQ(orders.FailedCount(), 0) << "a new stream resets the counters";
    orders.GenerateOrder(TeamType::Blue);
    // Ids 1 and 2 went to the expired orders. Neither clearing nor restarting the stream resets
    // the id counter, so a late message about an old id cannot hit a new order.
    EXPECT_EQ(orders.Orders.At(0).orderId, 3);

    // Of these three calls only the first adds an order: the second repeats id 10 and the third
    // has a negative id. A replayed order may be Red's outside a versus match, where GenerateOrder
    // refuses Red, and its waiting time of 0 is raised to 0.01 s, so it does expire.
    orders.ReplaySpawnOrder(10, "pizza", 0.0f, TeamType::Red);
    orders.ReplaySpawnOrder(10, "soup", 5.0f, TeamType::Blue);
    orders.ReplaySpawnOrder(-1, "soup", 5.0f, TeamType::Blue);
    EXPECT_EQ(Outputs(orders.Orders.ToVector()), (std::vector<std::string>{"soup/blue", "pizza/red"}));
    EXPECT_FLOAT_EQ(orders.Orders.At(1).totalWaitingTime, 0.01f);
    orders.GenerateOrder(TeamType::Blue);
    EXPECT_EQ(orders.Orders.At(2).orderId, 11) << "a replayed id moves the next id past it";
    // One second is past pizza's 0.01 s but well short of soup's 10 s, so only the Red order
    // fails.
    orders.TickExpiry(1.0f);
    EXPECT_EQ(orders.RedFailedCount(), 1) << "a replayed order without a recipe expires, counted for its team";
    EXPECT_EQ(orders.FailedCount(), 0);
}

TEST(OrderService, ServerOperationsOffTheServerOnlyWarn) {
    MatchRig rig;
    // The capture has to exist before the calls below, whose warnings it collects.
    Platform::Engine::LogCapture log;
    OrderService& client = *rig.OnClient(0).orders;
    // A pool that could yield an order is set, so an empty pool cannot be the reason that nothing
    // is created.
    rig.level->orderPool = {{"soup", 1.0f}};
    client.GenerateOrder(TeamType::Blue);
    client.StartGeneration();
    EXPECT_FALSE(client.MatchDelivery(Dish("soup", {"water", "carrot", "plate"}), TeamType::Blue, 0));
    EXPECT_TRUE(log.Contains("OrderService.GenerateOrder: server is not active", Platform::Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("OrderService.StartGeneration: server is not active"));
    EXPECT_EQ(client.Orders.Count(), 0);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen

namespace Hobnook::Gameplay::Kitchen {
namespace {

// A revision starts at 0 before anything is published, so a published one must never be 0 again.
// 4294967294 still counts up to the largest 32-bit value, and from there a plain increment would
// give 0, so the next revision is 1.
TEST(OrderService, RevisionsNeverReturnToZero) {
    struct Case {
        std::uint32_t before;
        std::uint32_t after;
    };
    const Case cases[] = {{0u, 1u}, {1u, 2u}, {4294967294u, 4294967295u}, {4294967295u, 1u}};
    for (const Case& c : cases) {
        EXPECT_EQ(OrderService::NextRevision(c.before), c.after) << c.before;
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
