/*
 * Exercises two static memories, one of ad passes and one of purchases, each bound to a single
 * user id. The fixture clears both around each test because their state outlives a test object.
 * Each scenario binds a user, records entries for maps, asks for them again with different padding
 * or letter case, and then switches to a second user to check that nothing of the first one is
 * left.
 */
#include "gameplay/maps/UgcMapAdPassMemory.h"

#include <gtest/gtest.h>

#include "gameplay/maps/UgcMapSessionPurchaseMemory.h"

namespace Hobnook::Gameplay::Maps {
namespace {

class SessionMemoriesTest : public ::testing::Test {
protected:
    // Without this reset a test would start with the user and the entries left behind by the one
    // before it.
    void SetUp() override {
        UgcMapAdPassMemory::ResetStatics();
        UgcMapSessionPurchaseMemory::ResetStatics();
    }
    void TearDown() override { SetUp(); }
};

TEST_F(SessionMemoriesTest, APassHoldsForItsUserUntilItsExpiry) {
    constexpr std::int64_t T = 1'800'000'000;
    UgcMapAdPassMemory::BindUid(" u1 ");
    EXPECT_EQ(UgcMapAdPassMemory::BoundUid(), "u1");
    EXPECT_FALSE(UgcMapAdPassMemory::Record("u2", "m1", T)) << "another user's pass is refused";
    EXPECT_FALSE(UgcMapAdPassMemory::Record("u1", "  ", T));
    EXPECT_FALSE(UgcMapAdPassMemory::Record("u1", "m1", 0));
    ASSERT_TRUE(UgcMapAdPassMemory::Record("u1", " M1 ", T));
    EXPECT_TRUE(UgcMapAdPassMemory::HasActivePass("m1", T - 1));
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePass("m1", T));
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePass("m2", T - 1));
    // After trimming and case folding this is the same map as " M1 " above, so the entry is
    // overwritten, and the count of 1 checked below depends on that.
    ASSERT_TRUE(UgcMapAdPassMemory::Record("u1", "m1", T + 100));
    EXPECT_TRUE(UgcMapAdPassMemory::HasActivePass("M1", T)) << "a newer pass replaces the older";

    UgcMapAdPassMemory::BindUid("u1");
    EXPECT_EQ(UgcMapAdPassMemory::PassCount(), 1) << "binding the same user keeps the passes";
    UgcMapAdPassMemory::BindUid("u2");
    EXPECT_EQ(UgcMapAdPassMemory::PassCount(), 0) << "rebinding forgets every pass";
    // The replaced pass ran to T + 100, so a false answer at T means it was forgotten, not that it
    // expired.
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePass("m1", T));
}

TEST_F(SessionMemoriesTest, PurchasesAreCreditedOnlyToTheBoundUser) {
    UgcMapSessionPurchaseMemory::BindUid("u1");
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::TryRecordPurchaseForUid("u2", "m1"));
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::WasPurchased("m1"));
    EXPECT_TRUE(UgcMapSessionPurchaseMemory::TryRecordPurchaseForUid(" u1", "m1"));
    EXPECT_TRUE(UgcMapSessionPurchaseMemory::WasPurchased(" M1 "));
    // Marks the tracker busy so that the rebinding on the next line has a flag to clear.
    UgcMapSessionPurchaseMemory::Tracker()->TryBegin();
    UgcMapSessionPurchaseMemory::BindUid("u2");
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::WasPurchased("m1")) << "rebinding clears purchases";
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::Tracker()->IsBusy()) << "and the busy flag";
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::WasPurchased(""));
}

TEST_F(SessionMemoriesTest, AMemoryAskedForAnotherUserNeverAnswersWithTheFormerOnes) {
    constexpr std::int64_t T = 1'800'000'000;
    UgcMapSessionPurchaseMemory::BindUid("u1");
    ASSERT_TRUE(UgcMapSessionPurchaseMemory::TryRecordPurchaseForUid("u1", "m1"));
    UgcMapAdPassMemory::BindUid("u1");
    ASSERT_TRUE(UgcMapAdPassMemory::Record("u1", "m1", T + 10));
    EXPECT_TRUE(UgcMapSessionPurchaseMemory::WasPurchasedBy(" u1 ", "m1"));
    EXPECT_TRUE(UgcMapAdPassMemory::HasActivePassFor("u1", "m1", T));

    // Asking for u2 also binds u2, and that side effect makes the later u1 questions fail; the
    // order of these checks matters.
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::WasPurchasedBy("u2", "m1"));
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePassFor("u2", "m1", T));
    EXPECT_FALSE(UgcMapSessionPurchaseMemory::WasPurchasedBy("u1", "m1"))
        << "the former user's maps are forgotten";
    EXPECT_FALSE(UgcMapAdPassMemory::HasActivePassFor("u1", "m1", T));
}

}  // namespace
}  // namespace Hobnook::Gameplay::Maps
