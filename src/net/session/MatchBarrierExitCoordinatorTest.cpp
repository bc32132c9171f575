/*
 * Checks the exit coordinator's once-per-arming rule and its handling of failing or absent routes,
 * then runs the connection decision over a table of facts. The coordinator tests build their own
 * local object instead of using the shared instance, so no arming or handler carries over between
 * them. A hand-completed task and a pumped scheduler decide when an exit ends, and a log capture
 * shows what was reported.
 */
#include "net/session/MatchBarrierExitCoordinator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "net/session/MatchConnectionPolicy.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/async/TestScheduler.h"
#include "platform/engine/Log.h"

namespace Hobnook::Net::Session {
namespace {

using Platform::Async::Task;
using Platform::Async::TaskCompletionSource;

TEST(MatchBarrierExitCoordinator, TheRouteRunsOncePerArming) {
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    MatchBarrierExitCoordinator coordinator;
    std::vector<std::string> reasons;
    TaskCompletionSource<void> routeDone;
    // The returned task stays pending until routeDone is set, which keeps the exit running across
    // the next request and Arm.
    const auto id = coordinator.Register([&](const std::string& reason) {
        reasons.push_back(reason);
        return routeDone.Task();
    });

    coordinator.Arm("lobby-a", 1);
    const Task<void> first = coordinator.RequestExitAsync("product-lobby-lost-before-loaded-quorum");
    const Task<void> whileRunning = coordinator.RequestExitAsync("committed-roster-empty-before-loaded-quorum");
    // Ignored while the exit is pending: the key stays on epoch 1 and the arming does not advance,
    // which is why the later "again" request does not run the route.
    coordinator.Arm("lobby-a", 2);
    EXPECT_EQ(coordinator.ArmedKey(), "lobby-a\n1") << "no new arming while the exit runs";
    routeDone.TrySetResult();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(first.IsSucceeded());
    EXPECT_TRUE(whileRunning.IsSucceeded());

    const Task<void> repeat = coordinator.RequestExitAsync("again");
    EXPECT_TRUE(repeat.IsCompleted());
    // The second request shared the running exit and the third found the arming used, so one
    // reason reached the route.
    EXPECT_EQ(reasons, (std::vector<std::string>{"product-lobby-lost-before-loaded-quorum"}));

    // A new arming allows one more exit; a failing route is logged, not passed on.
    coordinator.Arm("lobby-b", 1);
    EXPECT_EQ(coordinator.ArmedKey(), "lobby-b\n1");
    // This id has not been handed out yet, so nothing is removed. Placed after the next Register
    // it would match the new route and clear it.
    coordinator.Unregister(id + 1);
    coordinator.Register([&](const std::string& reason) -> Task<void> {
        reasons.push_back(reason);
        // Thrown before any task exists, so this covers the coordinator's catch around the handler
        // call, not a route that fails while awaited.
        throw std::runtime_error("scene gone");
    });
    const Task<void> failing = coordinator.RequestExitAsync("second");
    scheduler.RunUntilIdle();
    EXPECT_TRUE(failing.IsSucceeded());
    EXPECT_EQ(reasons.back(), "second");
    EXPECT_TRUE(log.Contains("[MatchBarrierExit] requesting match teardown; reason=second"));
    EXPECT_TRUE(log.Contains("scene gone"));
}

TEST(MatchBarrierExitCoordinator, WithoutARouteTheRequestEndsAtOnce) {
    Platform::Async::TestScheduler scheduler;
    Platform::Engine::LogCapture log;
    MatchBarrierExitCoordinator coordinator;
    const auto id = coordinator.Register([](const std::string&) { return Platform::Async::CompletedTask(); });
    // The matching id clears the handler, so the request below reaches the branch for a missing
    // route even though Arm opened a fresh arming.
    coordinator.Unregister(id);
    coordinator.Arm("lobby", 1);
    EXPECT_TRUE(coordinator.RequestExitAsync("lost").IsCompleted());
    EXPECT_TRUE(log.Contains("no exit route registered"));
}

TEST(MatchConnectionPolicy, WhichSideStartsWhichTransport) {
    using A = MatchConnectionAction;
    struct Case {
        const char* what;
        MatchConnectionFacts facts;
        A action;
    };
    // The facts are filled by position: running, in lobby, solo, owner, online transport at index
    // 1. Reordering the struct's fields would change what each row means without a compile error.
    const Case cases[] = {
        {"already running", {true, true, false, true, true}, A::Nothing},
        {"already running solo", {true, false, true, false, false}, A::Nothing},
        {"online owner", {false, true, false, true, true}, A::StartOnlineHost},
        {"online guest", {false, true, false, false, true}, A::StartOnlineClient},
        {"online transport missing", {false, true, false, true, false}, A::RefuseMisplaced},
        {"single play in a room", {false, true, true, true, true}, A::StartLocalHost},
        {"no room", {false, false, false, false, true}, A::StartLocalHost},
    };
    for (const Case& c : cases) {
        // The row's text is added to a failure, and the loop goes on to the remaining rows.
        EXPECT_EQ(MatchConnectionPolicy::Decide(c.facts), c.action) << c.what;
    }
}

}  // namespace
}  // namespace Hobnook::Net::Session
