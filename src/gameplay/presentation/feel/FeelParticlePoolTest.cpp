#include "gameplay/presentation/feel/FeelParticlePool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

namespace Hobnook::Gameplay::Feel {
namespace {

using Kind = FeelParticlePool::Kind;
using Platform::Engine::Color;
using Platform::Engine::GameObject;
using Platform::Engine::LogCapture;
using Platform::Engine::ManualClock;
using Platform::Engine::Object;
using Platform::Engine::Runtime;

constexpr const char* CapWarning = "hit MaxPerKind=24";

class FeelParticlePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeelParticlePool::ResetStaticsOnDomainReload();
        FeelParticlePool::SetParticleShaderAvailable(true);
    }
    void TearDown() override { FeelParticlePool::SetParticleShaderAvailable(true); }

    std::vector<FeelParticlePool::SystemHandle> RentMany(Kind kind, int count) {
        std::vector<FeelParticlePool::SystemHandle> rented;
        for (int i = 0; i < count; ++i) {
            rented.push_back(pool.Rent(kind));
        }
        return rented;
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    Runtime runtime{clock};
    GameObject* rootObject = GameObject::Create("[FeelParticlePool]");
    FeelParticlePool pool{&rootObject->GetTransform()};
};

TEST_F(FeelParticlePoolTest, WarmFillsEveryKindUpToTheCap) {
    pool.Warm(4);
    for (int k = 0; k < FeelParticlePool::KindCount; ++k) {
        EXPECT_EQ(pool.FreeCount(static_cast<Kind>(k)), 4) << k;
        EXPECT_EQ(pool.LiveCount(static_cast<Kind>(k)), 4) << k;
    }
    EXPECT_EQ(pool.TotalPooledCount(), 28);
    EXPECT_EQ(rootObject->GetTransform().ChildCount(), 28);
    pool.Warm(4);
    EXPECT_EQ(pool.TotalPooledCount(), 28);
    pool.Warm(-1);
    EXPECT_EQ(pool.TotalPooledCount(), 28);
    pool.Warm(30);
    EXPECT_EQ(pool.FreeCount(Kind::DustRing), 24);
    EXPECT_EQ(pool.TotalPooledCount(), 7 * 24);

    const FeelParticlePool::SystemHandle ring = pool.Rent(Kind::DustRing);
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->GetGameObject().Name(), "FeelPS_DustRing");
    EXPECT_TRUE(ring->GetGameObject().ActiveSelf());
    EXPECT_EQ(ring->Settings().maxParticles, 22);
    EXPECT_EQ(ring->Settings().sortingOrder, 32);
}

TEST_F(FeelParticlePoolTest, RentStopsAtTheCapWarnsOnceAndRecoversAfterAReturn) {
    LogCapture logs;
    std::vector<FeelParticlePool::SystemHandle> rented = RentMany(Kind::Burst, 24);
    for (const auto& system : rented) {
        ASSERT_TRUE(system);
    }
    EXPECT_EQ(pool.InUseCount(), 24);
    EXPECT_FALSE(pool.Rent(Kind::Burst));
    EXPECT_TRUE(logs.Contains("[FeelParticlePool] Rent(Burst) hit MaxPerKind=24; dropping one-shot VFX under load."));
    logs.Clear();
    EXPECT_FALSE(pool.Rent(Kind::Burst));
    EXPECT_FALSE(logs.Contains(CapWarning));
    EXPECT_TRUE(pool.Rent(Kind::DustRing)) << "other kinds keep their own cap";

    pool.Return(rented[5], Kind::Burst);
    const FeelParticlePool::SystemHandle again = pool.Rent(Kind::Burst);
    EXPECT_EQ(again, rented[5]);
    EXPECT_EQ(pool.LiveCount(Kind::Burst), 24);
}

TEST_F(FeelParticlePoolTest, ReturnIsIgnoredTwiceAndForStrangers) {
    const FeelParticlePool::SystemHandle system = pool.Rent(Kind::ChopComplete);
    system->GetTransform().SetLocalPosition({3.0f, 1.0f, 2.0f});
    system->Play();
    pool.Return(system, Kind::DustRing);  // filed by its rented kind, not this one
    EXPECT_EQ(pool.FreeCount(Kind::ChopComplete), 1);
    EXPECT_EQ(pool.FreeCount(Kind::DustRing), 0);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FALSE(system->GetGameObject().ActiveSelf());
    EXPECT_EQ(system->GetTransform().Parent(), &rootObject->GetTransform());
    EXPECT_EQ(system->GetTransform().LocalPosition(), Platform::Engine::Vector3::Zero());

    pool.Return(system, Kind::ChopComplete);
    EXPECT_EQ(pool.FreeCount(Kind::ChopComplete), 1);
    EXPECT_EQ(pool.InUseCount(), 0);

    GameObject* stranger = GameObject::Create("Stranger");
    const FeelParticlePool::SystemHandle other(stranger->AddComponent<FeelParticleEmitter>());
    pool.Return(other, Kind::Burst);
    pool.Return({}, Kind::Burst);
    EXPECT_EQ(pool.FreeCount(Kind::Burst), 0);
    EXPECT_EQ(pool.LiveCount(Kind::ChopComplete), 1);
}

TEST_F(FeelParticlePoolTest, SystemsDestroyedBehindThePoolsBackAreForgotten) {
    const FeelParticlePool::SystemHandle rented = pool.Rent(Kind::DeliverCoin);
    Object::DestroyImmediate(&rented.Raw()->GetGameObject());
    EXPECT_TRUE(pool.IsInUse(rented));
    EXPECT_FALSE(pool.TryGetFirstInUse(Kind::DeliverCoin));
    pool.Return(rented, Kind::DeliverCoin);
    EXPECT_EQ(pool.LiveCount(Kind::DeliverCoin), 0);
    EXPECT_EQ(pool.FreeCount(Kind::DeliverCoin), 0);
    EXPECT_EQ(pool.InUseCount(), 0);

    pool.Warm(2);
    for (GameObject* child : {&rootObject->GetTransform().GetChild(0)->GetGameObject()}) {
        Object::DestroyImmediate(child);
    }
    const int liveBefore = pool.TotalPooledCount();
    RentMany(Kind::Burst, 2);
    EXPECT_EQ(pool.TotalPooledCount(), liveBefore) << "the dead free system is dropped and one is created";

    std::vector<FeelParticlePool::SystemHandle> dust = RentMany(Kind::RunDust, 3);
    Object::DestroyImmediate(&dust[1].Raw()->GetGameObject());
    pool.AbandonDestroyedInUse();
    EXPECT_FALSE(pool.IsInUse(dust[1]));
    EXPECT_TRUE(pool.IsInUse(dust[0]));
    EXPECT_EQ(pool.LiveCount(Kind::RunDust), 2);
}

TEST_F(FeelParticlePoolTest, ReclaimTakesEverythingBackAndClearAllEmptiesThePool) {
    std::vector<FeelParticlePool::SystemHandle> coins = RentMany(Kind::DeliverCoin, 3);
    Object::DestroyImmediate(&coins[0].Raw()->GetGameObject());
    pool.ReclaimAllInUse();
    EXPECT_EQ(pool.InUseCount(), 0);
    EXPECT_EQ(pool.FreeCount(Kind::DeliverCoin), 2);
    EXPECT_EQ(pool.LiveCount(Kind::DeliverCoin), 2);

    RentMany(Kind::Burst, 2);
    pool.ClearAll();
    runtime.FlushDestroys();
    EXPECT_EQ(pool.InUseCount(), 0);
    EXPECT_EQ(pool.TotalPooledCount(), 0);
    EXPECT_EQ(pool.FreeCount(Kind::DeliverCoin), 0);
    EXPECT_EQ(rootObject->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(pool.Rent(Kind::Burst));
    EXPECT_EQ(pool.LiveCount(Kind::Burst), 1);
}

TEST_F(FeelParticlePoolTest, FirstInUseFollowsSlotOrderWithFreedSlotsReusedFirst) {
    std::vector<FeelParticlePool::SystemHandle> bursts = RentMany(Kind::Burst, 3);
    pool.Return(bursts[0], Kind::Burst);
    const FeelParticlePool::SystemHandle smoke = pool.Rent(Kind::DashSmoke);
    const FeelParticlePool::SystemHandle burst = pool.Rent(Kind::Burst);
    EXPECT_EQ(pool.TryGetFirstInUse(Kind::DashSmoke), smoke);
    EXPECT_EQ(pool.TryGetFirstInUse(Kind::Burst), bursts[1]);
    pool.Return(bursts[1], Kind::Burst);
    pool.Return(bursts[2], Kind::Burst);
    EXPECT_EQ(pool.TryGetFirstInUse(Kind::Burst), burst);
}

TEST_F(FeelParticlePoolTest, WithoutAParticleShaderNothingIsCreated) {
    FeelParticlePool::SetParticleShaderAvailable(false);
    pool.Warm(4);
    EXPECT_EQ(pool.TotalPooledCount(), 0);
    EXPECT_FALSE(pool.Rent(Kind::Burst));
    EXPECT_EQ(FeelParticlePool::SharedMaterial(), nullptr);
    EXPECT_EQ(FeelParticlePool::MaterialForKind(Kind::DeliverCoin), nullptr);
}

TEST_F(FeelParticlePoolTest, MaterialsPerKindAndTheMissingBillPictureWarnsOnce) {
    LogCapture logs;
    EXPECT_EQ(FeelParticlePool::MaterialForKind(Kind::DeliverCoin)->name, "FeelDeliverCoin");
    EXPECT_EQ(FeelParticlePool::MaterialForKind(Kind::Burst)->name, "FeelParticleShared");
    const FeelParticleMaterial* money = FeelParticlePool::MaterialForKind(Kind::DeliverMoney);
    EXPECT_EQ(money->name, "FeelDeliverMoney");
    EXPECT_TRUE(Color::Approximately(money->tint, FeelParticlePool::DeliverMoneyColor));
    FeelParticlePool::MoneyMaterial();
    int warnings = 0;
    for (const auto& line : logs.Lines()) {
        warnings += line.text.find("Missing money texture") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, money->hasBillTexture ? 0 : 1);
}

TEST_F(FeelParticlePoolTest, HoldTimes) {
    EXPECT_FLOAT_EQ(FeelParticlePool::RecycleHoldSeconds(0.4f), 0.65f);
    EXPECT_FLOAT_EQ(FeelParticlePool::RecycleHoldSeconds(0.0f), 0.3f);
    EXPECT_FLOAT_EQ(FeelParticlePool::HoldSecondsFromSystem(pool.Rent(Kind::DeliverCoin).Get(), 0.0f), 1.25f);
    EXPECT_FLOAT_EQ(FeelParticlePool::HoldSecondsFromSystem(pool.Rent(Kind::DeliverMoney).Get(), 0.0f), 2.25f);
    EXPECT_FLOAT_EQ(FeelParticlePool::HoldSecondsFromSystem(nullptr, 0.1f), 0.85f);
    EXPECT_FLOAT_EQ(FeelParticlePool::ResidualHoldAfterEmitWindow(pool.Rent(Kind::DashSmoke).Get()), 0.8f);
    EXPECT_FLOAT_EQ(FeelParticlePool::ResidualHoldAfterEmitWindow(nullptr), 0.7f);
}

TEST_F(FeelParticlePoolTest, EmissionRules) {
    struct BurstCase {
        int count;
        float lifetime;
        int expectedBurst;
        float expectedLifetime;
    };
    const BurstCase bursts[] = {{100, 0.4f, 32, 0.4f}, {0, 0.4f, 1, 0.4f}, {12, 0.0f, 12, 0.05f}};
    for (const BurstCase& c : bursts) {
        const FeelParticlePool::SystemHandle system = pool.Rent(Kind::Burst);
        const Color red(1.0f, 0.25f, 0.2f, 1.0f);
        FeelParticlePool::ApplyBurstParams(system.Get(), c.count, red, c.lifetime, 2.0f);
        system->Play();
        EXPECT_EQ(system->ParticleCount(), c.expectedBurst) << c.count;
        EXPECT_FLOAT_EQ(system->Settings().duration, c.expectedLifetime) << c.count;
        EXPECT_FLOAT_EQ(system->Settings().startLifetimeMax, c.expectedLifetime) << c.count;
        EXPECT_TRUE(Color::Approximately(system->Settings().fadeEndColor, red));
    }

    const FeelParticlePool::SystemHandle first = pool.Rent(Kind::Burst);
    const FeelParticlePool::SystemHandle second = pool.Rent(Kind::Burst);
    FeelParticlePool::ApplyBurstParams(first.Get(), 5, Color::Red(), 0.4f, 1.0f);
    FeelParticlePool::ApplyBurstParams(second.Get(), 5, Color::Blue(), 0.4f, 1.0f);
    EXPECT_TRUE(Color::Approximately(first->Settings().fadeStartColor, Color::Red())) << "a refill for the next burst";

    const FeelParticlePool::SystemHandle smoke = pool.Rent(Kind::DashSmoke);
    FeelParticlePool::ApplyDashSmokeParams(smoke.Get(), 0.2f, 6, 1.0f);
    EXPECT_FLOAT_EQ(smoke->Settings().rateOverTime, 20.0f);
    EXPECT_EQ(smoke->Settings().maxParticles, 18);
    ASSERT_EQ(smoke->Settings().bursts.size(), 1u);
    EXPECT_EQ(smoke->Settings().bursts[0].count, 6);
    FeelParticlePool::ApplyDashSmokeParams(smoke.Get(), 0.2f, 6, 0.0f);
    EXPECT_FLOAT_EQ(smoke->Settings().rateOverTime, 0.0f);
    EXPECT_EQ(smoke->Settings().maxParticles, 15);
    EXPECT_EQ(FeelParticlePool::DashTrailMinParticleCount(0.2f, 6), 10);

    FeelParticleSettings emission;
    FeelParticlePool::SetBurstCount(emission, 40000);
    EXPECT_EQ(emission.bursts[0].count, 32767);
    FeelParticlePool::SetBurstCount(emission, -5);
    EXPECT_EQ(emission.bursts[0].count, 1);

    const FeelParticlePool::SystemHandle ring = pool.Rent(Kind::DustRing);
    ring->Emit(5);
    FeelParticlePool::PlayOneShotEmit(ring.Get(), 40, 22);
    EXPECT_EQ(ring->ParticleCount(), 22);
    EXPECT_EQ(ring->Settings().maxParticles, 22);
    EXPECT_TRUE(ring->IsPlaying());

    FeelParticlePool::ApplyBurstParams(nullptr, 3, Color::White(), 1.0f, 1.0f);
    FeelParticlePool::PlayOneShotEmit(nullptr, 3, 3);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Feel
