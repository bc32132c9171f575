/*
 * Runs washes and chops through GameFeelService and the bridge against a fake driver that counts
 * what it shows. The fixture installs a search that can be switched off, so a test can choose
 * whether the driver is found by searching or only by registration. Two helpers imitate a
 * character being rebuilt by following the order of bridge calls that keeps a running wash. The
 * tests then check the latch, the counters and the current action.
 */
#include "gameplay/presentation/feel/FeelAnimationBridge.h"

#include <gtest/gtest.h>

#include <memory>

#include "gameplay/presentation/feel/FeelAnimatorDriver.h"
#include "gameplay/presentation/feel/GameFeelService.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Hobnook::Gameplay::Feel {
namespace {

using Platform::Engine::GameObject;
using Platform::Engine::ManualClock;
using Platform::Engine::Runtime;
using Platform::Engine::Transform;

// A player's driver as the players layer would have it: it shows one action
// at a time and knows its player's id while that player is spawned.
class FakeDriver : public FeelAnimatorDriver {
public:
    FeelActionKind CurrentAction() const override { return action; }
    void PlayChop(Transform*, Transform*, bool) override {
        ++chops;
        action = FeelActionKind::Chop;
    }
    void PlayWash() override {
        // Refusing while an action shows keeps the counter at real starts, so a repeated request
        // does not raise it.
        if (action != FeelActionKind::None) {
            return;
        }
        ++washes;
        action = FeelActionKind::Wash;
    }
    void StopAction() override { action = FeelActionKind::None; }
    void StopWash() override {
        if (action == FeelActionKind::Wash) {
            action = FeelActionKind::None;
        }
    }
    int SpawnedPlayerObjectId() const override { return playerId; }

    FeelActionKind action = FeelActionKind::None;
    int chops = 0;
    int washes = 0;
    int playerId = -1;
};

class FeelAnimationBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameFeelService::ResetStatics();
        // With searchable off the bridge can reach the driver only through its cache, which stands
        // for a player whose character is away.
        FeelAnimationBridge::SetDriverSearch([this](int id) -> FeelAnimatorDriver* {
            return searchable && id == playerId ? driver : nullptr;
        });
        service = GameFeelService::Ensure();
    }
    void TearDown() override {
        // The search captures this fixture while the bridge's state is static, so it has to be
        // removed before the fixture is destroyed.
        FeelAnimationBridge::SetDriverSearch({});
        GameFeelService::ResetStatics();
    }
    // The driver goes away and comes back, as a skin swap rebuilds the character.
    void DisableDriver() {
        // The latch comes first because both the action and the cached id it relies on are gone
        // after the next two calls.
        if (driver->action == FeelActionKind::Wash) {
            FeelAnimationBridge::LatchPendingWashForDriver(driver);
        }
        FeelAnimationBridge::UnregisterPlayerAnimator(driver);
        driver->StopAction();
        driver->SetEnabled(false);
    }
    void EnableDriver() {
        // Enabling must come before the flush, since a flush to a disabled driver only latches the
        // wash again.
        driver->SetEnabled(true);
        FeelAnimationBridge::FlushPendingWashForDriver(driver);
    }

    const int playerId = 12;
    bool searchable = true;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Members are initialised in declaration order, so the runtime exists by the time the driver's
    // object is created below.
    Runtime runtime{clock};
    FakeDriver* driver = GameObject::Create("Player")->AddComponent<FakeDriver>();
    GameFeelService* service = nullptr;
};

TEST_F(FeelAnimationBridgeTest, AWashWithoutADriverIsLatchedAndShownWhenItRegisters) {
    searchable = false;
    service->SetWashPlayerAnim(playerId, true);
    EXPECT_EQ(driver->washes, 0);
    EXPECT_TRUE(FeelAnimationBridge::HasPendingWash(playerId));
    FeelAnimationBridge::RegisterPlayerAnimator(playerId, driver);
    EXPECT_EQ(driver->washes, 1);
    EXPECT_FALSE(FeelAnimationBridge::HasPendingWash(playerId));
}

TEST_F(FeelAnimationBridgeTest, AWashResumesAfterTheDriverIsRebuiltUnlessItStoppedMeanwhile) {
    // Unregistering removes the cache entry, so the driver must report id 12 itself for the later
    // flush to find the latch.
    driver->playerId = playerId;
    service->SetWashPlayerAnim(playerId, true);
    EXPECT_EQ(driver->washes, 1);
    searchable = false;
    DisableDriver();
    EnableDriver();
    EXPECT_EQ(driver->washes, 2) << "the skin swap does not end the wash";

    DisableDriver();
    // Stopping while the driver is away has to drop the latch, otherwise the flush on return would
    // raise the count to 3.
    service->SetWashPlayerAnim(playerId, false);
    EnableDriver();
    EXPECT_EQ(driver->washes, 2) << "a wash that stopped while away is not replayed";
    EXPECT_EQ(driver->action, FeelActionKind::None);
}

TEST_F(FeelAnimationBridgeTest, StopSwingLeavesAWashAndNegativeIdsDoNothing) {
    service->SetWashPlayerAnim(playerId, true);
    // Stopping a chop must leave a running wash alone; the same call further down does end a real
    // chop.
    service->StopChopPlayerAnim(playerId);
    EXPECT_EQ(driver->action, FeelActionKind::Wash);
    service->SetWashPlayerAnim(playerId, false);
    service->PlayChopPlayerAnim(playerId, nullptr, nullptr, false);
    EXPECT_EQ(driver->action, FeelActionKind::Chop);
    service->StopChopPlayerAnim(playerId);
    EXPECT_EQ(driver->action, FeelActionKind::None);

    service->SetWashPlayerAnim(-1, true);
    service->PlayChopPlayerAnim(-1, nullptr, nullptr, false);
    FeelAnimationBridge::LatchPendingWash(-1);
    EXPECT_FALSE(FeelAnimationBridge::HasPendingWash(-1));
    // The single chop is the one played for the valid id; the call with -1 added none.
    EXPECT_EQ(driver->chops, 1);
}

TEST_F(FeelAnimationBridgeTest, ANewRegistrationReplacesTheDriverAndADisabledOneIsNotUsed) {
    searchable = false;
    FeelAnimationBridge::RegisterPlayerAnimator(playerId, driver);
    FakeDriver* rebuilt = GameObject::Create("Rebuilt")->AddComponent<FakeDriver>();
    FeelAnimationBridge::RegisterPlayerAnimator(playerId, rebuilt);
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(playerId), rebuilt);
    // The disabled driver is dropped from the cache and the search is off, so the lookup ends in
    // null and the chop impact reaches neither driver.
    rebuilt->SetEnabled(false);
    EXPECT_EQ(FeelAnimationBridge::FindPlayerAnimator(playerId), nullptr);
    service->PlayChopImpact(nullptr, false, playerId, true);
    EXPECT_EQ(rebuilt->chops + driver->chops, 0);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Feel
