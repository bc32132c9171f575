/*
 * Follows a cleared co-op level from submission to reply, unlock, report and queue, over a fake
 * HTTP layer and a save held in memory. A test sets up a reply, submits or flushes, then reads the
 * effects from the requests sent, the stored stars and pending queue, the fake account's owned
 * levels and the last analytics event. The service and the save keep static state, which the
 * fixture resets around each test. Queued clears belong to an account, so later tests change the
 * fake account's uid between queueing, reply and flush.
 */
#include "backend/LevelProgressionService.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "backend/BackendTestFakes.h"
#include "backend/CurrentBackendAccount.h"
#include "backend/IBackendAccount.h"
#include "gameplay/levels/LevelSession.h"
#include "save/LevelProgressStore.h"
#include "save/MemorySaveFileSystem.h"
#include "save/MemorySaveSetup.h"
#include "save/SaveData.h"
#include "telemetry/AnalyticsRecorder.h"

namespace Hobnook::Backend {
namespace {

using Config::LevelSubmitOutcome;
using Platform::Http::FakeHttpReply;
using Save::LevelProgressStore;

// Plays the signed-in player. Tests change uid and generation together to act out another sign-in,
// and read owned to see which levels an accepted clear unlocked.
class FakeAccount : public IBackendAccount {
public:
    std::set<int> owned;
    std::string uid = "u1";
    std::uint64_t generation = 1;

    std::string Uid() const override { return uid; }
    std::uint64_t SignInGeneration() const override { return generation; }
    int Coin() const override { return 0; }
    int Gem() const override { return 0; }
    std::int64_t WalletRevision() const override { return 0; }
    void ApplyWalletGrant(std::optional<int>, std::optional<int>) override {}
    // Levels below 1 leave no trace, so an empty set after the last level does not tell whether a
    // call with level 0 was made. A repeated unlock looks like a single one.
    void EnsureLevelOwnedLocally(int level, int) override {
        if (level >= 1) {
            owned.insert(level);
        }
    }
};

using Pending = std::vector<std::pair<int, int>>;

// Gives each test a memory save, the fallback levels and one fake account. The installed lambda
// reads signedIn on every call, so a test can sign the player out after SetUp has run.
class LevelProgressionServiceTest : public Testing::BackendClientFixture {
protected:
    void SetUp() override {
        Hobnook::Save::Testing::ConfigureMemorySave();
        // No catalog: the 15 co-op levels of the fallback.
        Core::LevelSession::SetCatalogLoader([] { return std::optional<Core::LevelCatalog>(); });
        LevelProgressionService::ResetStatics();
        CurrentBackendAccount::Install([this] { return signedIn ? &account : nullptr; });
    }

    void TearDown() override {
        // The installed lambda captures this fixture, so it has to be dropped before the fixture
        // is destroyed.
        CurrentBackendAccount::ResetStatics();
        LevelProgressionService::ResetStatics();
        Save::SaveData::ResetStatics();
    }

    std::optional<LevelSubmitOutcome> Submit(int level, int stars) {
        return Run(LevelProgressionService::SubmitCoopResultWithOutcomeAsync(level, stars));
    }

    // The last "level_progress_saved" as success|level|stars|unlocked|error.
    std::string LastProgressEvent() const {
        const auto event = analytics.Last("level_progress_saved");
        if (!event) {
            return "";
        }
        // A missing number shows as -1 and a missing error as "?", which keeps them apart from a
        // real 0 and from the empty error of an accepted clear.
        return std::to_string(event->IntegerOf("success").value_or(-1)) + "|" +
               std::to_string(event->IntegerOf("level_index").value_or(-1)) + "|" +
               std::to_string(event->IntegerOf("stars").value_or(-1)) + "|" +
               std::to_string(event->IntegerOf("unlocked_next").value_or(-1)) + "|" +
               event->TextOf("error").value_or("?");
    }

    Telemetry::AnalyticsRecorder analytics;
    FakeAccount account;
    bool signedIn = true;
};

// Level 3 goes out as level 2, because the backend counts from 0, and its acceptance unlocks level
// 4.
TEST_F(LevelProgressionServiceTest, AnAcceptedClearUnlocksTheNextLevelAndGivesTheRewards) {
    Answer(200, R"({"coinsRewarded":30,"matchBonus":{"gems":2,"coins":9}})");
    const std::optional<LevelSubmitOutcome> outcome = Submit(3, 2);

    ASSERT_TRUE(outcome.has_value());
    // The 30 coins and the 2 gems arrive in the outcome; the bonus's own 9 coins appear nowhere in
    // it.
    EXPECT_EQ(*outcome, LevelSubmitOutcome(3, 2, 30, 0, 2));
    EXPECT_EQ(LastFunction(), "addScoreLevel");
    EXPECT_EQ(LastParams(), R"({"uid":"u1","stars":2,"level":2})");
    EXPECT_EQ(LevelProgressStore::GetStars(3), 2);
    EXPECT_EQ(Save::SaveData::GetClearedStoryLevelCount(), 1);
    EXPECT_EQ(account.owned, std::set<int>{4});
    EXPECT_EQ(LastProgressEvent(), "1|3|2|4|");
    EXPECT_EQ(LevelProgressionService::LastSubmittedLevel(), 3);
    EXPECT_EQ(LevelProgressionService::LastSubmittedStars(), 2);
    EXPECT_TRUE(
        log.Contains("[Progression] level 3 cleared with 2\xE2\x98\x85 \xE2\x80\x94 unlocked level 4"));
}

// Each case plays its steps on one level, which lets a single running best stand for the stars the
// store must hold.
TEST_F(LevelProgressionServiceTest, SubmissionCases) {
    struct Step {
        int level;
        int stars;
        int status;  // the backend's answer; 0: no backend client
        bool sent;
        bool outcome;
        const char* event;  // the last progress event after the step, "" for none yet
    };
    // Pending results and owned levels are compared once, after the last step, so they show the
    // sum of all the steps.
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Pending pendingAfter;
        std::set<int> ownedAfter;
    };
    // A failed or unsent clear still names the next level in its event, yet unlocks nothing: level
    // 6 without a client reports 7 and leaves owned empty. A failed send does not count for the
    // de-dup, so 4 with 2 stars goes out again. An accepted clear removes a queued one only with
    // at least as many stars: 3 resolves a queued 2, while 1 leaves a queued 3 waiting.
    const std::vector<Case> cases = {
        {"no star earned: nothing at all", {{2, 0, 200, false, false, ""}}, {}, {}},
        {"the run's de-dup: same stars skipped, more stars sent",
         {{2, 2, 200, true, true, "1|2|2|3|"},
          {2, 2, 200, false, false, "1|2|2|3|"},
          {2, 3, 200, true, true, "1|2|3|3|"}},
         {},
         {3}},
        {"a failed send, then a replay of the same stars",
         {{4, 2, 500, true, false, "0|4|2|5|request_failed"}, {4, 2, 200, true, true, "1|4|2|5|"}},
         {},
         {5}},
        {"the last level unlocks nothing but still gives an outcome",
         {{15, 3, 200, true, true, "1|15|3|0|"}},
         {},
         {}},
        {"no backend client: queued", {{6, 1, 0, false, false, "0|6|1|7|no_api"}}, {{6, 1}}, {}},
        {"a queued better clear stays after a weaker accepted one",
         {{5, 3, 500, true, false, "0|5|3|6|request_failed"}, {5, 1, 200, true, true, "1|5|1|6|"}},
         {{5, 3}},
         {6}},
        {"an accepted clear at least as good resolves the queued one",
         {{5, 2, 500, true, false, "0|5|2|6|request_failed"}, {5, 3, 200, true, true, "1|5|3|6|"}},
         {},
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear must empty the queue as well as the stars: the case without a client leaves level
        // 6 queued, and the next one expects only level 5. ResetStatics forgets the last accepted
        // clear, which would otherwise feed the de-dup of the next case.
        LevelProgressStore::Clear();
        LevelProgressionService::ResetStatics();
        analytics.Clear();
        account.owned.clear();
        int best = 0;
        for (const Step& step : c.steps) {
            if (step.status == 0) {
                api.reset();
            } else {
                Answer(step.status, step.status == 200 ? R"({"coinsRewarded":10})" : R"({"message":"down"})");
            }
            // The count runs on through all cases, so each step is measured against its own start.
            const std::size_t before = http.RequestCount();
            const std::optional<LevelSubmitOutcome> outcome = Submit(step.level, step.stars);
            // The client is rebuilt only after the submission, so that the step itself ran without
            // one and the next step has one again.
            if (api == nullptr) {
                MakeClient();
            }
            // A step answered with 500 counts as sent; only a skipped clear or a missing client
            // adds no request.
            EXPECT_EQ(http.RequestCount(), before + (step.sent ? 1 : 0));
            EXPECT_EQ(outcome.has_value(), step.outcome);
            // A skipped step reports nothing, so its expected text repeats the event of the step
            // before.
            EXPECT_EQ(LastProgressEvent(), step.event);
            best = std::max(best, step.stars);
            EXPECT_EQ(LevelProgressStore::GetStars(step.level), step.stars >= 1 ? best : 0);
        }
        EXPECT_EQ(LevelProgressStore::PendingSnapshot(), c.pendingAfter);
        EXPECT_EQ(account.owned, c.ownedAfter);
    }
}

// A throw while sending ends like a refused request, with the clear queued and no outcome, but the
// event says "exception" instead of "request_failed". The last submitted level stays -1, so a
// retry is not taken for a duplicate.
TEST_F(LevelProgressionServiceTest, AFaultWhileSendingQueuesTheClear) {
    http.throwOnSend = true;
    EXPECT_FALSE(Submit(2, 1).has_value());
    EXPECT_EQ(LevelProgressStore::PendingSnapshot(), (Pending{{2, 1}}));
    EXPECT_EQ(LastProgressEvent(), "0|2|1|3|exception");
    EXPECT_TRUE(log.Contains("[Progression] addScoreLevel threw for level=2"));
    EXPECT_EQ(LevelProgressionService::LastSubmittedLevel(), -1);
}

// The event still names level 2 as the next one although no account was there to receive it.
TEST_F(LevelProgressionServiceTest, NobodySignedInSkipsOnlyTheOwnedLevel) {
    signedIn = false;
    Answer(200, "{}");
    EXPECT_TRUE(Submit(1, 3).has_value());
    EXPECT_TRUE(account.owned.empty());
    EXPECT_EQ(LastProgressEvent(), "1|1|3|2|");
}

// The clears are queued as 7, 2, 5 to show that the flush sorts them. Level 2 gets the 200, level
// 5 the 500, and level 7 is not tried.
TEST_F(LevelProgressionServiceTest, FlushSendsInOrderAndStopsAtTheFirstFailure) {
    LevelProgressStore::EnqueuePending(7, 1);
    LevelProgressStore::EnqueuePending(2, 3);
    LevelProgressStore::EnqueuePending(5, 2);
    http.SetReply(Url, FakeHttpReply::Answer(200, "{}"));
    http.Current().Script(Url, FakeHttpReply::Answer(500, R"({"message":"down"})"));
    // This reply would be there for level 7 if the flush went on after the failure; the request
    // count of 2 shows that it does not.
    http.Current().Script(Url, FakeHttpReply::Answer(200, "{}"));

    Run(LevelProgressionService::FlushPendingAsync());

    ASSERT_EQ(http.RequestCount(), 2u);
    EXPECT_EQ(LastParams(), R"({"uid":"u1","stars":2,"level":4})");
    EXPECT_EQ(LevelProgressStore::PendingSnapshot(), (Pending{{5, 2}, {7, 1}}));
    EXPECT_TRUE(log.Contains("[Progression] pending clear submitted: level=2 stars=3"));
    EXPECT_TRUE(log.Contains("[Progression] pending flush failed at level=5"));
    // A flush unlocks nothing and reports nothing.
    EXPECT_TRUE(account.owned.empty());
    EXPECT_EQ(analytics.Count("level_progress_saved"), 0);
    EXPECT_EQ(LevelProgressionService::LastSubmittedLevel(), -1);

    // The second flush sends the two clears left over, 5 and 7, which brings the total to 4
    // requests.
    Answer(200, "{}");
    Run(LevelProgressionService::FlushPendingAsync());
    EXPECT_FALSE(LevelProgressStore::HasPending());
    EXPECT_EQ(http.RequestCount(), 4u);
}

// An empty queue and a missing client both end the flush without a request; in the second case the
// clear must stay queued for a later try.
TEST_F(LevelProgressionServiceTest, FlushWithoutWorkOrClientSendsNothing) {
    Answer(200, "{}");
    Run(LevelProgressionService::FlushPendingAsync());
    EXPECT_EQ(http.RequestCount(), 0u);

    LevelProgressStore::EnqueuePending(3, 1);
    api.reset();
    Run(LevelProgressionService::FlushPendingAsync());
    EXPECT_EQ(http.RequestCount(), 0u);
    EXPECT_TRUE(LevelProgressStore::HasPending());
}

// The queue has to come back from the save, since the reset drops what the service held in memory.
TEST_F(LevelProgressionServiceTest, TheQueueSurvivesARestart) {
    Answer(503, "");
    EXPECT_FALSE(Submit(4, 2).has_value());
    // A new run: the statics reset, the save is read again.
    LevelProgressionService::ResetStatics();
    EXPECT_EQ(LevelProgressStore::PendingSnapshot(), (Pending{{4, 2}}));
    Answer(200, "{}");
    Run(LevelProgressionService::FlushPendingAsync());
    EXPECT_FALSE(LevelProgressStore::HasPending());
}

TEST_F(LevelProgressionServiceTest, AQueuedClearIsSentOnlyByTheAccountThatMadeIt) {
    Answer(503, "");
    EXPECT_FALSE(Submit(4, 2).has_value());
    // An entry is stored as level, stars and uid joined by colons; the uid decides at flush time
    // whose clear it is.
    EXPECT_EQ(Save::SaveData::GetPendingLevelResults(), "4:2:u1");

    // Another player signs in on the device.
    account.uid = "u2";
    account.generation = 2;
    LevelProgressStore::EnqueuePending(6, 1, "u2");
    Answer(200, "{}");
    Run(LevelProgressionService::FlushPendingAsync());
    // One request is the failed submission at the start, the other the flush of level 6.
    ASSERT_EQ(http.RequestCount(), 2u) << "only the second player's own clear";
    // The request's uid reads u1 although the fake account is now u2, so here the level and stars
    // identify the clear: wire level 5 with 1 star is the second player's level 6.
    EXPECT_EQ(LastParams(), R"({"uid":"u1","stars":1,"level":5})");
    EXPECT_EQ(LevelProgressStore::PendingFor("u1"),
              (std::vector<LevelProgressStore::PendingResult>{{"u1", 4, 2}}));
    EXPECT_TRUE(LevelProgressStore::PendingFor("u2").empty());

    // The first player again: a new sign-in sends the clear.
    account.uid = "u1";
    account.generation = 3;
    Run(LevelProgressionService::FlushPendingAsync());
    EXPECT_EQ(http.RequestCount(), 3u);
    EXPECT_EQ(LastParams(), R"({"uid":"u1","stars":2,"level":3})");
    EXPECT_FALSE(LevelProgressStore::HasPending());
}

// The account changes while a request is under way, so the clear must be tied to the player who
// started it, not to the one signed in when the reply lands.
TEST_F(LevelProgressionServiceTest, AClearFailingAfterASignOutStaysWithItsAccount) {
    FakeHttpReply slow = FakeHttpReply::Answer(503, "");
    slow.delay = std::chrono::milliseconds(100);
    http.SetReply(Url, slow);
    auto submit = LevelProgressionService::SubmitCoopResultWithOutcomeAsync(2, 3);
    // This gets the request going but does not pass the 100 ms delay, which leaves a gap in which
    // to switch accounts.
    scheduler.RunUntilIdle();
    ASSERT_FALSE(submit.IsCompleted());
    account.uid = "u2";
    account.generation = 2;
    scheduler.Advance(std::chrono::milliseconds(100));
    EXPECT_FALSE(Run(submit).has_value());
    EXPECT_EQ(LevelProgressStore::PendingFor("u2").size(), 0u) << "the clear is not the new player's";
    EXPECT_EQ(LevelProgressStore::PendingFor("u1"),
              (std::vector<LevelProgressStore::PendingResult>{{"u1", 2, 3}}));

    // An accepted clear landing after the switch unlocks nothing for the new player.
    slow = FakeHttpReply::Answer(200, "{}");
    // The assignment above replaced the whole reply, its delay included, so the delay is set
    // again.
    slow.delay = std::chrono::milliseconds(100);
    http.SetReply(Url, slow);
    auto accepted = LevelProgressionService::SubmitCoopResultWithOutcomeAsync(5, 3);
    scheduler.RunUntilIdle();
    account.uid = "u3";
    account.generation = 3;
    scheduler.Advance(std::chrono::milliseconds(100));
    // The caller still gets its outcome, as the backend did accept the clear; only the unlock is
    // withheld from u3.
    EXPECT_TRUE(Run(accepted).has_value());
    EXPECT_TRUE(account.owned.empty());
}

// No task comes back to the caller, so the queue is where the fault shows. The same clear then
// goes out again, because the failed try was not recorded as submitted, and its acceptance empties
// the queue.
TEST_F(LevelProgressionServiceTest, TheDetachedSubmitLogsAFaultInsteadOfThrowing) {
    http.throwOnSend = true;
    LevelProgressionService::SubmitCoopResult(2, 2);
    scheduler.RunUntilIdle();
    EXPECT_EQ(LevelProgressStore::PendingSnapshot(), (Pending{{2, 2}}));

    http.throwOnSend = false;
    Answer(200, "{}");
    LevelProgressionService::SubmitCoopResult(2, 2);
    scheduler.RunUntilIdle();
    EXPECT_FALSE(LevelProgressStore::HasPending());
    EXPECT_EQ(LevelProgressionService::LastSubmittedLevel(), 2);
}

}  // namespace
}  // namespace Hobnook::Backend
