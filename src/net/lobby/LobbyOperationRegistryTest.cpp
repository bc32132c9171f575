/*
 * Exercises the ticket order of the registry: which kinds raise the generation, who gets a turn
 * and when, and what ending a ticket does to the rest of the line. Each test builds its own
 * registry instead of using the process-wide one, so sequences and generations start fresh. Where
 * coroutines wait for turns, a TestScheduler is created first and run until idle before the
 * results are compared.
 */
#include "net/lobby/LobbyOperationRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/TestScheduler.h"

namespace Hobnook::Net::Lobby {
namespace {

using Kind = LobbyOperationKind;

TEST(LobbyOperationRegistry, MembershipRequestsRaiseTheGenerationOthersDoNot) {
    struct Case {
        Kind kind;
        bool membership;
    };
    const Case cases[] = {{Kind::Create, true}, {Kind::Join, true},  {Kind::Leave, true},
                          {Kind::Destroy, true}, {Kind::Kick, false}, {Kind::UpdateAttributes, false},
                          {Kind::Search, false}};
    for (const Case& c : cases) {
        LobbyOperationRegistry registry;
        const LobbyOperationTicket first = registry.Begin("session", Kind::Join);
        // The second operation decides the first one's fate: after a leave the generation is 2 and
        // the join's ticket, still 1, is stale; after a kick it stays 1 and both are current.
        const LobbyOperationTicket second = registry.Begin("session", c.kind);
        EXPECT_EQ(LobbyOperationRegistry::IsMembershipKind(c.kind), c.membership) << static_cast<int>(c.kind);
        EXPECT_EQ(registry.IsCurrent(first), !c.membership) << static_cast<int>(c.kind);
        EXPECT_TRUE(registry.IsCurrent(second)) << static_cast<int>(c.kind);
        EXPECT_EQ(registry.Generation("session"), c.membership ? 2u : 1u) << static_cast<int>(c.kind);
    }
}

TEST(LobbyOperationRegistry, OwnersAreIndependentAndNoTicketIsNeverCurrent) {
    LobbyOperationRegistry registry;
    const LobbyOperationTicket session = registry.Begin("session", Kind::Join);
    // Another owner's create raises that owner's generation alone, so the session's ticket stays
    // current.
    registry.Begin("orchestrator", Kind::Create);
    EXPECT_TRUE(registry.IsCurrent(session));
    EXPECT_FALSE(registry.IsCurrent(LobbyOperationTicket{}));
    EXPECT_EQ(registry.Generation("nobody"), 0u);
}

TEST(LobbyOperationRegistry, MembershipOperationsTakeTurnsInRequestOrder) {
    Platform::Async::TestScheduler scheduler;
    LobbyOperationRegistry registry;
    std::vector<std::string> order;

    // Ticket and name are taken by value so that they live in the coroutine while it waits. The
    // lambda itself must outlive the coroutines too, since they reach their captures through it.
    auto run = [&](LobbyOperationTicket ticket, std::string name) -> Platform::Async::Task<void> {
        co_await registry.WaitTurnAsync(ticket);
        order.push_back(name);
    };
    const LobbyOperationTicket create = registry.Begin("session", Kind::Create);
    const LobbyOperationTicket search = registry.Begin("session", Kind::Search);
    const LobbyOperationTicket leave = registry.Begin("session", Kind::Leave);
    const LobbyOperationTicket join = registry.Begin("session", Kind::Join);
    const LobbyOperationTicket other = registry.Begin("orchestrator", Kind::Join);
    // Started in a different order from Begin, to show that the place in line comes from Begin and
    // not from who waits first.
    run(join, "join");
    run(leave, "leave");
    run(search, "search");
    run(create, "create");
    run(other, "other owner");
    scheduler.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"search", "create", "other owner"}))
        << "the first membership operation and every other kind go at once";
    // Create, leave and join count; the search does not queue, and the other join belongs to
    // another owner.
    EXPECT_EQ(registry.PendingMembershipCount("session"), 3u);

    // The join's caller gives up before its turn: it leaves the line.
    registry.End(join);
    // With the join gone, the leave is next. The join's wait ended cancelled, so its name is not
    // added to the order.
    registry.End(create);
    scheduler.RunUntilIdle();
    EXPECT_EQ(order.back(), "leave");
    registry.End(create);  // a second end changes nothing
    registry.End(leave);
    scheduler.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"search", "create", "other owner", "leave"}));
    EXPECT_EQ(registry.PendingMembershipCount("session"), 0u);
}

TEST(LobbyOperationRegistry, ScopeEndsTheTicketWhenTheOperationEnds) {
    Platform::Async::TestScheduler scheduler;
    LobbyOperationRegistry registry;
    const LobbyOperationTicket next = [&] {
        // The leave is queued while the join still holds the front. The scope is destroyed after
        // the return value is made, and that gives the leave its turn.
        LobbyOperationRegistry::Scope first(registry, registry.Begin("session", Kind::Join));
        return registry.Begin("session", Kind::Leave);
    }();
    bool ran = false;
    auto run = [&]() -> Platform::Async::Task<void> {
        co_await registry.WaitTurnAsync(next);
        ran = true;
    };
    run();
    scheduler.RunUntilIdle();
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace Hobnook::Net::Lobby
