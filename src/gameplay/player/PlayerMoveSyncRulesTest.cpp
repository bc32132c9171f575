#include "gameplay/player/PlayerMoveSyncRules.h"

#include <gtest/gtest.h>

#include "gameplay/kitchen/BalanceConfig.h"

namespace Hobnook::Gameplay::Player {
namespace {

TEST(PlayerMoveSyncRules, TheLimitIsTheFastestTheCharacterGoesWithSlack) {
    struct Case {
        float moveSpeed;
        float dashMultiplier;
        float maxSpeed;
    };
    const Case cases[] = {
        {8.0f, 2.0f, 8.0f * 2.0f * 1.25f + 2.0f},  // the shipped tuning: 22 m/s
        {8.0f, 0.5f, 8.0f * 1.25f + 2.0f},         // a dash that slows is no limit below walking
        {-3.0f, 2.0f, 2.0f},                       // a broken speed leaves the ride allowance
    };
    for (const Case& c : cases) {
        Kitchen::BalanceConfig config;
        config.moveSpeed = c.moveSpeed;
        config.dashSpeedMultiplier = c.dashMultiplier;
        const Platform::Netcode::OwnerMoveLimit limit = PlayerMoveSyncRules::LimitFor(config);
        EXPECT_FLOAT_EQ(limit.MaxSpeed, c.maxSpeed) << c.moveSpeed << " x " << c.dashMultiplier;
        EXPECT_FLOAT_EQ(limit.SlackDistance, PlayerMoveSyncRules::SlackDistance);
    }
}

}  // namespace
}  // namespace Hobnook::Gameplay::Player
