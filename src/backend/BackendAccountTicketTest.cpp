/*
 * Checks tickets against one fake account whose uid, generation and presence change between
 * capture and check. The fixture installs a lookup that reads its current pointer at every call,
 * so setting that pointer to null signs the player out without a new Install.
 */
#include "backend/BackendAccountTicket.h"

#include <gtest/gtest.h>

#include "backend/CurrentBackendAccount.h"
#include "backend/BackendTestFakes.h"
#include "backend/IBackendAccount.h"

namespace Hobnook::Backend {
namespace {

class BackendAccountTicketTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentBackendAccount::Install([this]() -> IBackendAccount* { return current; });
    }
    // The installed lookup captures this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { CurrentBackendAccount::ResetStatics(); }

    Testing::IdentityAccount account;
    IBackendAccount* current = &account;
};

TEST_F(BackendAccountTicketTest, HoldsOnlyWhileTheSameSignInIsCurrent) {
    struct Case {
        const char* name;
        const char* uid;
        std::uint64_t generation;
        bool signedIn;
        bool holds;
    };
    const Case cases[] = {
        {"unchanged", "u1", 1, true, true},
        {"another player at the same address", "u2", 2, true, false},
        {"the same player signed in again", "u1", 2, true, false},
        {"another uid, same generation", "u2", 1, true, false},
        {"signed out", "u1", 1, false, false},
    };
    for (const Case& c : cases) {
        account.uid = "u1";
        account.generation = 1;
        current = &account;
        const BackendAccountTicket ticket = BackendAccountTicket::OfCurrent();
        ASSERT_FALSE(ticket.IsEmpty());
        EXPECT_EQ(ticket.Uid(), "u1");
        // The account object stays at one address in every row, so a ticket that compared pointers
        // would wrongly hold in rows two to four.
        account.uid = c.uid;
        account.generation = c.generation;
        current = c.signedIn ? &account : nullptr;
        EXPECT_EQ(ticket.IsStillCurrent(), c.holds) << c.name;
        EXPECT_EQ(ticket.CurrentIfSame(), c.holds ? &account : nullptr) << c.name;
    }
}

TEST_F(BackendAccountTicketTest, AnEmptyTicketNeverHolds) {
    current = nullptr;
    const BackendAccountTicket nobody = BackendAccountTicket::OfCurrent();
    EXPECT_TRUE(nobody.IsEmpty());
    // Someone signing in later does not bring the empty ticket to life.
    current = &account;
    EXPECT_FALSE(nobody.IsStillCurrent());
    EXPECT_TRUE(BackendAccountTicket::Of(nullptr).IsEmpty());
    EXPECT_TRUE(BackendAccountTicket::Of(&account).IsStillCurrent());
}

}  // namespace
}  // namespace Hobnook::Backend
