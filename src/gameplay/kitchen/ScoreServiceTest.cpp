/*
 * Exercises the score rules directly and the score service through a match rig with one host and
 * its clients. The service tests write on the host, sync the rig and compare what each peer then
 * holds. They also cover a client that joins late, writes attempted off the server, and the
 * lookups while a rig is alive and after it is gone. The log and the list of live services are
 * shared by the process, so the tests control when they capture and when the rig is destroyed.
 */
#include "gameplay/kitchen/ScoreService.h"

#include <functional>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "gameplay/kitchen/MatchTestRig.h"
#include "gameplay/kitchen/ScoreRules.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/netcode/NetworkBehaviour.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

using Platform::Engine::LogCapture;
using Platform::Engine::LogLevel;
using Testing::MatchRig;
using Testing::MatchRigOptions;

TEST(ScoreRules, ScoresNeverGoBelowZeroAndIgnoreNegativeAmounts) {
    struct Case {
        int score, amount, afterAward, afterPenalty;
    };
    // Each row applies the same amount once as a reward and once as a penalty. For 3 and 5 that
    // gives 8, and 3 - 5 held at 0. The last row shows that the int minimum is replaced by 0
    // before the subtraction, so it is never negated.
    const Case cases[] = {
        {3, 5, 8, 0},
        {10, -4, 10, 10},
        {0, 0, 0, 0},
        {std::numeric_limits<int>::max(), 1, std::numeric_limits<int>::max(),
         std::numeric_limits<int>::max() - 1},
        {5, std::numeric_limits<int>::min(), 5, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreRules::AfterAward(c.score, c.amount), c.afterAward) << c.score << " + " << c.amount;
        EXPECT_EQ(ScoreRules::AfterPenalty(c.score, c.amount), c.afterPenalty)
            << c.score << " - " << c.amount;
    }
    EXPECT_EQ(ScoreRules::ReplayScore(-3), 0);
    EXPECT_TRUE(ScoreRules::IsRed(TeamType::Red));
    EXPECT_FALSE(ScoreRules::IsRed(static_cast<TeamType>(7)));
}

// Each host write, in turn, and the scores the host and every client then hold.
TEST(ScoreService, ClientsSeeEveryScoreTheHostWrites) {
    MatchRig rig(MatchRigOptions{.clients = 2});
    ScoreService& host = *rig.Server().score;
    struct Step {
        const char* what;
        std::function<void()> write;
        int blue, red;
    };
    // The rows build on each other, so their order matters: blue goes from 20 to 25 with the
    // unknown team's 5, red drops from 30 to 18 after the penalty of 12, and blue's 25 less 100
    // stops at 0.
    const Step steps[] = {
        {"red delivery", [&] { host.Award(TeamType::Red, 30); }, 0, 30},
        {"blue by default", [&] { host.Award(20); }, 20, 30},
        {"unknown team is blue", [&] { host.Award(static_cast<TeamType>(5), 5); }, 25, 30},
        {"negative reward", [&] { host.Award(TeamType::Blue, -4); }, 25, 30},
        {"red penalty", [&] { host.Penalty(TeamType::Red, 12); }, 25, 18},
        {"penalty held at 0", [&] { host.Penalty(100); }, 0, 18},
        {"replay sets both, held at 0", [&] { host.SetScoresForReplay(-4, 7); }, 0, 7},
        {"replay", [&] { host.SetScoresForReplay(11, 3); }, 11, 3},
        {"reset", [&] { host.ResetScore(); }, 0, 0},
    };
    for (const Step& step : steps) {
        step.write();
        // The clients are read only after the sync, since the write itself happens on the host.
        rig.Sync();
        EXPECT_EQ(host.BlueScore(), step.blue) << step.what;
        EXPECT_EQ(host.RedScore(), step.red) << step.what;
        for (int i = 0; i < 2; ++i) {
            const ScoreService& client = *rig.OnClient(i).score;
            EXPECT_EQ(client.BlueScore(), step.blue) << step.what << ", client " << i;
            EXPECT_EQ(client.RedScore(), step.red) << step.what << ", client " << i;
            EXPECT_EQ(client.ScoreFor(TeamType::Red), step.red) << step.what;
            EXPECT_EQ(client.ScoreFor(static_cast<TeamType>(9)), step.blue) << step.what;
        }
    }
}

TEST(ScoreService, ALateJoinerSeesTheCurrentScores) {
    MatchRig rig;
    rig.Server().score->Award(TeamType::Blue, 42);
    rig.Server().score->Award(TeamType::Red, 17);
    rig.Sync();

    // The client is added after both awards were written and synced, so it has to receive the
    // current values on joining, not see them change. It gets index 1 because the rig already has
    // client 0.
    rig.Harness().AddClient();
    rig.Harness().Step(4);
    const ScoreService& late = *rig.OnClient(1).score;
    // An assertion that ends the test here, since the scores of a client that has not started
    // would say nothing.
    ASSERT_TRUE(late.IsClientInitialized());
    EXPECT_EQ(late.BlueScore(), 42);
    EXPECT_EQ(late.RedScore(), 17);
}

TEST(ScoreService, AWriteOffTheServerOnlyWarns) {
    MatchRig rig;
    ScoreService& host = *rig.Server().score;
    ScoreService& client = *rig.OnClient(0).score;
    host.Award(TeamType::Blue, 10);
    host.Award(TeamType::Red, 4);
    rig.Sync();

    // Capture starts after the host's own awards, so the lines counted below come from the
    // client's six calls.
    LogCapture log;
    client.Award(TeamType::Blue, 10);
    client.Award(5);
    client.Penalty(TeamType::Red, 4);
    client.Penalty(1);
    client.ResetScore();
    client.SetScoresForReplay(99, 99);
    // Syncing after the refused calls would let a stray change show up on either peer before the
    // scores are compared.
    rig.Sync();
    EXPECT_EQ(client.BlueScore(), 10);
    EXPECT_EQ(client.RedScore(), 4);
    EXPECT_EQ(host.BlueScore(), 10);
    EXPECT_EQ(host.RedScore(), 4);
    // Six calls give six lines but only four distinct names, because the overloads of Award and
    // Penalty share theirs.
    EXPECT_EQ(log.Lines().size(), 6u);
    for (const char* operation : {"Award", "Penalty", "ResetScore", "SetScoresForReplay"}) {
        EXPECT_TRUE(log.Contains(std::string("ScoreService.") + operation + ": " +
                                     Platform::Netcode::NetworkBehaviour::ServerNotActiveText,
                                 LogLevel::Warning))
            << operation;
    }

    // Nor does a service that is not networked at all.
    ScoreService* loose = Platform::Engine::GameObject::Create("Loose")->AddComponent<ScoreService>();
    // The client's refused awards already logged the text looked for below, so the old lines must
    // go first.
    log.Clear();
    loose->Award(TeamType::Blue, 3);
    EXPECT_EQ(loose->BlueScore(), 0);
    EXPECT_TRUE(log.Contains("ScoreService.Award: server is not active", LogLevel::Warning));
}

TEST(ScoreService, TheFirstLiveServiceIsTheInstanceAndEachPeerHasItsOwn) {
    {
        // The inner scope destroys the rig before the final check, which relies on the service
        // destructors having emptied the list.
        MatchRig rig;
        EXPECT_EQ(ScoreService::Instance(), rig.Server().score) << "the host's was made first";
        EXPECT_EQ(ScoreService::ForNetwork(&rig.Host()), rig.Server().score);
        EXPECT_EQ(ScoreService::ForNetwork(&rig.Client(0)), rig.OnClient(0).score);
    }
    EXPECT_EQ(ScoreService::Instance(), nullptr) << "cleared when the services go";
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
