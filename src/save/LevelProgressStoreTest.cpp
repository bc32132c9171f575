/*
 * Tests the text format and merging on plain maps first, then the stored lists through SaveData on
 * the fixture's files. Several fixture tests compare the file replacement count before and after a
 * call, so a needless write fails them even when the stored text is right. The expected texts also
 * fix the order and the separators of the format.
 */
#include "save/LevelProgressStore.h"

#include <gtest/gtest.h>

#include "save/SaveTestFixture.h"

namespace Hobnook::Save {
namespace {

TEST(LevelProgressStoreText, DecodeSkipsMalformedPairs) {
    struct Case {
        const char* text;
        LevelStarMap levels;
    };
    // In the first row only "3:2" and "4:3" survive; "3:1" is valid but loses to the larger 2. In
    // "1:2:3,9" the first piece has a colon too many and the second has none. 99999999999 does not
    // fit in 32 bits.
    const Case cases[] = {
        {"3:2,3:1,:4,5:,x:1,2:0,4:3", {{3, 2}, {4, 3}}},
        {" 2 : 3 ,+7:1", {{2, 3}, {7, 1}}},
        {"-1:2,1:-2,0:1", {}},
        {"1:1,1:3,1:2", {{1, 3}}},
        {",,1:2,,", {{1, 2}}},
        {"1:2:3,9", {}},
        {"99999999999:1", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelProgressStore::Decode(c.text), c.levels) << c.text;
    }
}

TEST(LevelProgressStoreText, EncodeWritesAscendingPairs) {
    EXPECT_EQ(LevelProgressStore::Encode({{7, 1}, {2, 3}}), "2:3,7:1");
    EXPECT_EQ(LevelProgressStore::Encode({}), "");
    const LevelStarMap many = {{1, 3}, {12, 2}, {40, 1}};
    EXPECT_EQ(LevelProgressStore::Decode(LevelProgressStore::Encode(many)), many);
}

TEST(LevelProgressStoreText, MergeBestOnlyRaises) {
    LevelStarMap target = {{1, 3}, {2, 1}};
    // Nothing here may change the target: 2 stars are fewer than the 3 held, and level 0 and 0
    // stars are not valid entries.
    EXPECT_FALSE(LevelProgressStore::MergeBest(target, {{1, 2}, {0, 3}, {3, 0}}));
    EXPECT_TRUE(LevelProgressStore::MergeBest(target, {{2, 2}, {5, 1}}));
    EXPECT_EQ(target, (LevelStarMap{{1, 3}, {2, 2}, {5, 1}}));
}

class LevelProgressStoreTest : public Testing::SaveTestFixture {};

TEST_F(LevelProgressStoreTest, RecordStarsKeepsTheBest) {
    SaveData::SetLevelStars("4:3");
    struct Step {
        int level;
        int stars;
        bool stored;
        const char* text;
    };
    // The steps share one save and run in order, so each expected text includes what the earlier
    // steps stored. Level 2 ends up before level 4 although it was recorded later.
    const Step steps[] = {
        {4, 2, false, "4:3"}, {4, 3, false, "4:3"}, {4, 4, true, "4:4"},
        {0, 3, false, "4:4"}, {2, 0, false, "4:4"}, {2, 1, true, "2:1,4:4"},
    };
    for (const Step& s : steps) {
        // Read afresh for each step, so the check below sees the writes of that step alone: one
        // when stored, none otherwise.
        const int writes = files->ReplaceCount();
        EXPECT_EQ(LevelProgressStore::RecordStars(s.level, s.stars), s.stored) << s.level << ":" << s.stars;
        EXPECT_EQ(SaveData::GetLevelStars(), s.text);
        EXPECT_EQ(files->ReplaceCount(), writes + (s.stored ? 1 : 0));
    }
    EXPECT_EQ(LevelProgressStore::GetStars(4), 4);
    EXPECT_EQ(LevelProgressStore::GetStars(3), 0);
    EXPECT_EQ(LevelProgressStore::GetStars(-1), 0);
}

TEST_F(LevelProgressStoreTest, ServerStarsNeverLowerTheDevice) {
    SaveData::SetLevelStars("1:3");
    const int writes = files->ReplaceCount();
    LevelProgressStore::MergeFromServer({{1, 1}});
    LevelProgressStore::MergeFromServer({});
    EXPECT_EQ(files->ReplaceCount(), writes);

    // One valid entry among invalid ones is still merged, and level 1, which the server does not
    // mention, keeps its stars.
    LevelProgressStore::MergeFromServer({{2, 1}, {0, 3}, {5, 0}});
    EXPECT_EQ(SaveData::GetLevelStars(), "1:3,2:1");
}

TEST_F(LevelProgressStoreTest, PendingQueueKeepsTheBestUntilResolved) {
    EXPECT_FALSE(LevelProgressStore::HasPending());
    // Without a uid these calls share the empty one, so the second clear of level 2 meets the
    // first and loses with 1 star against 3. Level 0 is ignored.
    LevelProgressStore::EnqueuePending(2, 3);
    LevelProgressStore::EnqueuePending(2, 1);
    LevelProgressStore::EnqueuePending(9, 1);
    LevelProgressStore::EnqueuePending(0, 2);
    EXPECT_EQ(LevelProgressStore::PendingSnapshot(), (std::vector<std::pair<int, int>>{{2, 3}, {9, 1}}));

    const int writes = files->ReplaceCount();
    LevelProgressStore::ResolvePending(5);
    EXPECT_EQ(files->ReplaceCount(), writes) << "nothing to remove, nothing written";
    LevelProgressStore::ResolvePending(2);
    EXPECT_EQ(SaveData::GetPendingLevelResults(), "9:1");
    EXPECT_TRUE(LevelProgressStore::HasPending());

    LevelProgressStore::Clear();
    EXPECT_FALSE(LevelProgressStore::HasPending());
    EXPECT_EQ(LevelProgressStore::GetHighestClearedStoryLevel(), 0);
}

TEST_F(LevelProgressStoreTest, PendingClearsKeepTheirAccount) {
    SaveData::SetPendingLevelResults("3:1,5:2");  // as queued before clears carried their account
    LevelProgressStore::EnqueuePending(3, 2, "alice");
    LevelProgressStore::EnqueuePending(4, 1, "bob");
    LevelProgressStore::EnqueuePending(4, 3, "bad,uid");
    // Level 3 keeps two entries, because the old one without an account and alice's have different
    // keys. The uid with a comma was refused, so bob's clear is the only one for level 4.
    EXPECT_EQ(SaveData::GetPendingLevelResults(), "3:1,3:2:alice,4:1:bob,5:2");
    using R = LevelProgressStore::PendingResult;
    EXPECT_EQ(LevelProgressStore::PendingFor("alice"),
              (std::vector<R>{{"", 3, 1}, {"alice", 3, 2}, {"", 5, 2}}));
    EXPECT_EQ(LevelProgressStore::PendingFor("bob"), (std::vector<R>{{"", 3, 1}, {"bob", 4, 1}, {"", 5, 2}}));
    // The snapshot drops the accounts, so level 3 shows the larger of 1 and 2 stars.
    EXPECT_EQ(LevelProgressStore::PendingSnapshot(),
              (std::vector<std::pair<int, int>>{{3, 2}, {4, 1}, {5, 2}}));
    EXPECT_EQ(LevelProgressStore::PendingStars(4, "alice"), 0);
    EXPECT_EQ(LevelProgressStore::PendingStars(4, "bob"), 1);

    LevelProgressStore::ResolvePending(3, "alice");
    // Alice has no clear of level 4, so this must leave bob's in place.
    LevelProgressStore::ResolvePending(4, "alice");
    EXPECT_EQ(SaveData::GetPendingLevelResults(), "3:1,4:1:bob,5:2");
    // Pieces that are no clear are left out, as before.
    SaveData::SetPendingLevelResults("2:1:,x:1:bob,7:2:carol,8");
    // "2:1:" has an empty uid, "x" is no level and "8" has no colon, so only carol's piece is
    // read.
    EXPECT_EQ(LevelProgressStore::PendingFor("carol"), (std::vector<R>{{"carol", 7, 2}}));
}

TEST_F(LevelProgressStoreTest, HighestClearedLevelAndAHundredsOfLevelsSurviveARestart) {
    SaveData::SetLevelStars("1:2,9:1");
    EXPECT_EQ(LevelProgressStore::GetHighestClearedStoryLevel(), 9);

    LevelStarMap many;
    for (int level = 1; level <= 500; ++level) {
        // Cycles through 2, 3 and 1 stars: level 1 gets 1 + 1 = 2, and level 500 gets 1 + 2 = 3,
        // as checked below.
        many[level] = 1 + level % 3;
    }
    LevelProgressStore::MergeFromServer(many);
    // The checks after this must find the stars in what was saved, not in values left over from
    // the merge.
    Restart();
    EXPECT_EQ(LevelProgressStore::LoadStars().size(), 500u);
    EXPECT_EQ(LevelProgressStore::GetStars(1), 2);
    EXPECT_EQ(LevelProgressStore::GetStars(500), 3);
    EXPECT_EQ(LevelProgressStore::GetHighestClearedStoryLevel(), 500);
}

}  // namespace
}  // namespace Hobnook::Save
