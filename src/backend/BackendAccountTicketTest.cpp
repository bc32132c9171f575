#include "backend/BackendAccountTicket.h"

#include <gtest/gtest.h>

#include "backend/CurrentBackendAccount.h"
#include "backend/IBackendAccount.h"

namespace Hobnook::Backend {
namespace {

class TicketAccount : public IBackendAccount {
public:
    std::string uid = "u1";
    std::uint64_t generation = 1;

    std::string Uid() const override { return uid; }
    std::uint64_t SignInGeneration() const override { return generation; }
    int Coin() const override { return 0; }
    int Gem() const override { return 0; }
    std::int64_t WalletRevision() const override { return 0; }
    void ApplyWalletGrant(std::optional<int>, std::optional<int>) override {}
    void EnsureLevelOwnedLocally(int, int) override {}
};

class BackendAccountTicketTest : public ::testing::Test {
protected:
    void SetUp() override {
        CurrentBackendAccount::Install([this]() -> IBackendAccount* { return current; });
    }
    void TearDown() override { CurrentBackendAccount::ResetStatics(); }

    TicketAccount account;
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
    current = &account;
    EXPECT_FALSE(nobody.IsStillCurrent());
    EXPECT_TRUE(BackendAccountTicket::Of(nullptr).IsEmpty());
    EXPECT_TRUE(BackendAccountTicket::Of(&account).IsStillCurrent());
}

}  // namespace
}  // namespace Hobnook::Backend
