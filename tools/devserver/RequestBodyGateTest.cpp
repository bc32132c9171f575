/*
 * Drives the gate through a full budget, moved leases and a gate destroyed before its lease.
 * HeldBytes is read after each change of ownership, so room given back twice or not at all shows
 * as a wrong sum.
 */
#include "RequestBodyGate.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace Hobnook::DevServer {
namespace {

// The smallest size that is counted; one byte less would pass without touching the budget.
constexpr std::size_t Large = RequestBodyGate::FreeBodyBytes + 1;

TEST(RequestBodyGate, LargeBodiesShareTheBudgetAndGiveTheirRoomBackWhenTheyGo) {
    RequestBodyGate gate(3 * Large);
    std::optional<RequestBodyGate::Lease> first = gate.Admit(2 * Large);
    ASSERT_TRUE(first);
    std::optional<RequestBodyGate::Lease> second = gate.Admit(Large);
    ASSERT_TRUE(second);
    EXPECT_EQ(gate.HeldBytes(), 3 * Large);
    EXPECT_FALSE(gate.Admit(Large)) << "the budget is full";
    EXPECT_FALSE(gate.Admit(4 * Large)) << "larger than the whole budget";
    for (int i = 0; i < 100; ++i) {
        EXPECT_TRUE(gate.Admit(RequestBodyGate::FreeBodyBytes)) << "a small body needs no room";
    }

    // Moved, a lease still gives its room back once.
    RequestBodyGate::Lease moved = std::move(*first);
    // Destroys the moved-from lease, which carries zero bytes and so subtracts nothing.
    first.reset();
    EXPECT_EQ(gate.HeldBytes(), 3 * Large);
    // Assigning an empty lease releases the 2 * Large held so far; only the second lease's Large
    // remains.
    moved = RequestBodyGate::Lease();
    EXPECT_EQ(gate.HeldBytes(), Large);
    EXPECT_TRUE(gate.Admit(2 * Large));
    EXPECT_EQ(gate.HeldBytes(), Large) << "the lease not kept went at once";
}

TEST(RequestBodyGate, ALeaseMayOutliveItsGate) {
    std::optional<RequestBodyGate::Lease> lease;
    {
        RequestBodyGate gate(2 * Large);
        lease = gate.Admit(Large);
        ASSERT_TRUE(lease);
    }
    EXPECT_EQ(lease->Bytes(), Large);
    // The lease's own share of the Budget keeps the mutex valid for this release.
    lease.reset();
}

}  // namespace
}  // namespace Hobnook::DevServer
