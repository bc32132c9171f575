#include "gameplay/kitchen/ScoreService.h"

#include <limits>

#include <gtest/gtest.h>

#include "gameplay/kitchen/ScoreRules.h"
#include "platform/engine/Log.h"

namespace Hobnook::Gameplay::Kitchen {
namespace {

TEST(ScoreRules, ScoresNeverGoBelowZeroAndIgnoreNegativeAmounts) {
    struct Case {
        int score, amount, afterAward, afterPenalty;
    };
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

class ScoreServiceTest : public ::testing::Test {
protected:
    bool serverRunning = true;
    ScoreService service{[this] { return serverRunning; }};
};

TEST_F(ScoreServiceTest, TeamsScoreSeparatelyAndUnknownTeamsCountAsBlue) {
    service.Award(TeamType::Red, 30);
    service.Award(20);
    service.Award(static_cast<TeamType>(5), 5);
    service.Penalty(TeamType::Red, 12);
    service.Penalty(100);
    EXPECT_EQ(service.RedScore(), 18);
    EXPECT_EQ(service.BlueScore(), 0);
    EXPECT_EQ(service.ScoreFor(TeamType::Red), 18);
    EXPECT_EQ(service.ScoreFor(static_cast<TeamType>(5)), 0);

    service.SetScoresForReplay(-4, 7);
    EXPECT_EQ(service.BlueScore(), 0);
    EXPECT_EQ(service.RedScore(), 7);
    service.ResetScore();
    EXPECT_EQ(service.BlueScore() + service.RedScore(), 0);
}

TEST_F(ScoreServiceTest, WritesWithoutARunningServerChangeNothing) {
    service.Award(TeamType::Blue, 10);
    serverRunning = false;
    Platform::Engine::LogCapture log;
    service.Award(TeamType::Blue, 10);
    service.Penalty(TeamType::Blue, 5);
    service.ResetScore();
    service.SetScoresForReplay(1, 1);
    EXPECT_EQ(service.BlueScore(), 10);
    EXPECT_EQ(service.RedScore(), 0);
    EXPECT_TRUE(log.Contains("[ScoreService] Award called while the server is not running",
                             Platform::Engine::LogLevel::Warning));
    EXPECT_EQ(log.Lines().size(), 4u);
}

TEST_F(ScoreServiceTest, TheFirstLiveServiceIsTheInstance) {
    EXPECT_EQ(ScoreService::Instance(), &service);
    {
        ScoreService later([] { return true; });
        EXPECT_EQ(ScoreService::Instance(), &service) << "a later copy does not replace it";
    }
    EXPECT_EQ(ScoreService::Instance(), &service) << "destroying the later copy leaves it";
}

TEST(ScoreService, InstanceClearsWhenTheServiceGoes) {
    {
        ScoreService only([] { return true; });
        EXPECT_EQ(ScoreService::Instance(), &only);
    }
    EXPECT_EQ(ScoreService::Instance(), nullptr);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Kitchen
