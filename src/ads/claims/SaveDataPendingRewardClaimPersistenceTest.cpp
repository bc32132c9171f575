/*
 * Checks that pending reward claims survive simulated kills of the process. The store tests record
 * something, start another run through StartRun and ask the new store what it finds, so its
 * answers can come only from the save file. The last test leaves the store out and checks the save
 * entry directly.
 */
#include "ads/claims/SaveDataPendingRewardClaimPersistence.h"

#include <gtest/gtest.h>

#include <memory>

#include "ads/claims/PendingRewardClaimPolicy.h"
#include "ads/claims/PendingRewardClaimStore.h"
#include "ads/claims/PendingRewardClaimTestRecords.h"
#include "save/SaveTestFixture.h"

namespace Hobnook::Ads {
namespace {

using namespace Testing;
using Decision = PendingRewardClaimDecision;

class SaveDataPendingRewardClaimPersistenceTest : public Save::Testing::SaveTestFixture {
protected:
    // A store of a fresh run over the save as the last run left it on disk.
    std::unique_ptr<PendingRewardClaimStore> StartRun() {
        // The restart comes before the new store is built, so that store can't read text which the
        // last run held only in memory.
        Restart();
        return std::make_unique<PendingRewardClaimStore>(
            std::make_shared<SaveDataPendingRewardClaimPersistence>());
    }
};

TEST_F(SaveDataPendingRewardClaimPersistenceTest, ARewardRecordedBeforeAKillIsEligibleInTheNextRun) {
    {
        auto store = StartRun();
        ASSERT_TRUE(store->EnsureRewarded(RewardCandidate()));
        // killed here: nothing but the save file survives
    }
    auto nextRun = StartRun();
    EXPECT_EQ(Save::SaveData::GetPendingAdRewardClaim(), RewardCandidate().ToJson()) << "byte for byte";
    EXPECT_EQ(nextRun->PrepareForProcess(RunTwo, DisplayedAt + 600), Decision::Eligible);
    const auto record = nextRun->Load();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->ClaimId, ClaimA);
    EXPECT_EQ(PendingRewardClaimPolicy::Evaluate(&*record, "user-1", DisplayedAt + 600).decision,
              Decision::Eligible);
    // The claim is marked as claiming before it is cleared, and both calls name its id.
    EXPECT_TRUE(nextRun->MarkClaiming(ClaimA));
    EXPECT_TRUE(nextRun->ClearIfMatches(ClaimA));

    auto third = StartRun();
    EXPECT_FALSE(third->Load().has_value()) << "a settled claim is never paid twice";
}

TEST_F(SaveDataPendingRewardClaimPersistenceTest, ARewardTheDiskRefusedIsReportedAndWrittenOnRetry) {
    auto store = StartRun();
    // Writes start failing only after the store exists. The first retry still meets the failing
    // disk and must keep the write pending, or the second retry would have nothing to write.
    files->FailWrites(true);
    EXPECT_FALSE(store->EnsureRewarded(RewardCandidate())) << "only in memory: a kill would lose it";
    EXPECT_TRUE(store->HasUnsavedWrite());
    EXPECT_FALSE(store->RetryUnsavedWrite());
    files->FailWrites(false);
    EXPECT_TRUE(store->RetryUnsavedWrite());

    // killed here
    auto nextRun = StartRun();
    const auto record = nextRun->Load();
    ASSERT_TRUE(record.has_value()) << "the retried write reached the disk";
    EXPECT_EQ(record->ClaimId, ClaimA);
}

TEST_F(SaveDataPendingRewardClaimPersistenceTest, AClickLeftByAKilledRunIsAdoptedWithTheSameClaimId) {
    {
        auto store = StartRun();
        ASSERT_TRUE(store->TryCreateClicked(ClickCandidate(), DisplayedAt + 5));
        ASSERT_TRUE(store->MarkBackgrounded(ClaimA, DisplayedAt + 6));
    }
    auto nextRun = StartRun();
    EXPECT_EQ(nextRun->PrepareForProcess(RunTwo, DisplayedAt + 300), Decision::Eligible);
    const auto record = nextRun->Load();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->ClaimId, ClaimA);
    EXPECT_EQ(record->ProcessSessionId, RunTwo);
    // The expected time is 10 after the backgrounding at DisplayedAt + 6. It is far earlier than
    // DisplayedAt + 300, when the next run adopts the click, so adoption must not restart the
    // wait.
    EXPECT_EQ(record->EligibleAtUtc, DisplayedAt + 16);
}

TEST_F(SaveDataPendingRewardClaimPersistenceTest, MapsToTheSaveEntryAndClearStoresTheEmptyText) {
    SaveDataPendingRewardClaimPersistence persistence;
    EXPECT_TRUE(persistence.Save(R"({"a":1})"));
    EXPECT_EQ(Save::SaveData::GetPendingAdRewardClaim(), R"({"a":1})");
    // The key is spelled out because claims already on disk are found by it; a renamed entry fails
    // here.
    EXPECT_NE(StoredJson().find("pending_ad_reward_claim"), std::string::npos);
    Restart();
    EXPECT_EQ(persistence.Load(), R"({"a":1})");
    EXPECT_TRUE(persistence.Clear());
    EXPECT_EQ(persistence.Load(), "");
}

}  // namespace
}  // namespace Hobnook::Ads
