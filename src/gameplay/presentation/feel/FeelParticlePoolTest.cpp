/*
 * Exercises the feel particle pool against an engine runtime driven by a manual clock. The first
 * tests follow systems through warming, renting, returning, destruction and clearing, and compare
 * the free, live and in-use counts after each step. The later ones rent each kind and compare its
 * shape, renderer, motion, fade and size with tables of expected values. The shader flag,
 * materials and meshes are static, so the fixture resets the pool's statics before each test. A
 * system stays in use until it is returned, which is how lookups by kind find systems rented
 * earlier in a loop.
 */
#include "gameplay/presentation/feel/FeelParticlePool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/fx/ParticleSystemRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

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

// The members are built in declaration order: the runtime takes the clock, the root object is
// created while the runtime exists, and the pool gets the root's transform. Reordering them would
// hand one of them something not yet built. The pool's statics outlive the fixture, hence the
// reset in SetUp.
class FeelParticlePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        FeelParticlePool::ResetStaticsOnDomainReload();
        FeelParticlePool::SetParticleShaderAvailable(true);
    }
    void TearDown() override { FeelParticlePool::SetParticleShaderAvailable(true); }

    // Empty handles are kept too, so index i is the i-th attempt. Callers that drop the result
    // still leave the systems in use.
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

// Warm fills up to a level and does not add: a second Warm(4) leaves the total at 7 kinds times 4,
// or 28, and a negative count changes nothing. Warm(30) stops at 24 per kind, giving 168.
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
    EXPECT_EQ(ring->Main().maxParticles, 22);
    EXPECT_EQ(ring->Renderer()->SortingOrder(), 32);
}

// Attempt 25 gets an empty handle and logs the warning; attempt 26 gets an empty handle and logs
// nothing. The cap is per kind, so a DustRing can still be rented. Returning one burst makes room,
// and the next rental gets that same system back, so LiveCount stays at 24.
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

// A return under the wrong kind still lands in the free list of the kind it was rented as. It also
// stops playback, deactivates the object, puts it back under the root and resets its local
// position. A second return must leave the free count at 1, since a system listed twice could be
// handed to two renters.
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

    // This system was not rented from the pool, so Return must not adopt it. An empty handle has
    // to be accepted as well.
    GameObject* stranger = GameObject::Create("Stranger");
    const FeelParticlePool::SystemHandle other(stranger->AddComponent<Platform::Fx::ParticleSystem>());
    pool.Return(other, Kind::Burst);
    pool.Return({}, Kind::Burst);
    EXPECT_EQ(pool.FreeCount(Kind::Burst), 0);
    EXPECT_EQ(pool.LiveCount(Kind::ChopComplete), 1);
}

// A rental destroyed by other code still counts as in use until it is returned or swept, but the
// lookup by kind skips it. Returning it drops the record, so no dead system is filed as free.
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
    // Each of the seven kinds was warmed to 2, so the total is 14 with the dead system still
    // counted. Renting two bursts discards the dead one and creates another, 14 - 1 + 1, which
    // leaves the total unchanged.
    const int liveBefore = pool.TotalPooledCount();
    RentMany(Kind::Burst, 2);
    EXPECT_EQ(pool.TotalPooledCount(), liveBefore) << "the dead free system is dropped and one is created";

    std::vector<FeelParticlePool::SystemHandle> dust = RentMany(Kind::RunDust, 3);
    Object::DestroyImmediate(&dust[1].Raw()->GetGameObject());
    // The sweep removes destroyed rentals only: of three dust systems, index 1 goes and the other
    // two stay in use.
    pool.AbandonDestroyedInUse();
    EXPECT_FALSE(pool.IsInUse(dust[1]));
    EXPECT_TRUE(pool.IsInUse(dust[0]));
    EXPECT_EQ(pool.LiveCount(Kind::RunDust), 2);
}

// Reclaiming frees the living rentals and forgets the dead one, so three coins with one destroyed
// leave 2 free and 2 live. ClearAll drops free and rented systems alike, and the pool still works
// afterwards.
TEST_F(FeelParticlePoolTest, ReclaimTakesEverythingBackAndClearAllEmptiesThePool) {
    std::vector<FeelParticlePool::SystemHandle> coins = RentMany(Kind::DeliverCoin, 3);
    Object::DestroyImmediate(&coins[0].Raw()->GetGameObject());
    pool.ReclaimAllInUse();
    EXPECT_EQ(pool.InUseCount(), 0);
    EXPECT_EQ(pool.FreeCount(Kind::DeliverCoin), 2);
    EXPECT_EQ(pool.LiveCount(Kind::DeliverCoin), 2);

    RentMany(Kind::Burst, 2);
    pool.ClearAll();
    // Objects may still be queued for destruction after ClearAll, so the queue is flushed before
    // the root's children are counted.
    runtime.FlushDestroys();
    EXPECT_EQ(pool.InUseCount(), 0);
    EXPECT_EQ(pool.TotalPooledCount(), 0);
    EXPECT_EQ(pool.FreeCount(Kind::DeliverCoin), 0);
    EXPECT_EQ(rootObject->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(pool.Rent(Kind::Burst));
    EXPECT_EQ(pool.LiveCount(Kind::Burst), 1);
}

// Three bursts take slots 0, 1 and 2, and returning the first frees slot 0. The smoke takes slot 0
// and the next burst gets slot 3, so the first burst in slot order is bursts[1]. Once slots 1 and
// 2 are freed, only slot 3 holds a burst.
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

// Without the shader there is no material to draw with, so Warm and Rent create nothing and the
// material getters return null. Code that rents has to allow for an empty handle.
TEST_F(FeelParticlePoolTest, WithoutAParticleShaderNothingIsCreated) {
    FeelParticlePool::SetParticleShaderAvailable(false);
    pool.Warm(4);
    EXPECT_EQ(pool.TotalPooledCount(), 0);
    EXPECT_FALSE(pool.Rent(Kind::Burst));
    EXPECT_EQ(FeelParticlePool::SharedMaterial(), nullptr);
    EXPECT_EQ(FeelParticlePool::MaterialForKind(Kind::DeliverCoin), nullptr);
}

// The money texture may be absent where the tests run, so the expected number of warnings follows
// from the material: 0 if it has a texture, 1 if not. The extra MoneyMaterial call would raise the
// count to 2 if the warning repeated.
TEST_F(FeelParticlePoolTest, MaterialsPerKindAndTheMissingBillPictureWarnsOnce) {
    LogCapture logs;
    EXPECT_EQ(FeelParticlePool::MaterialForKind(Kind::DeliverCoin)->Name(), "FeelDeliverCoin");
    EXPECT_EQ(FeelParticlePool::MaterialForKind(Kind::Burst)->Name(), "FeelParticleShared");
    const auto money = FeelParticlePool::MaterialForKind(Kind::DeliverMoney);
    EXPECT_EQ(money->Name(), "FeelDeliverMoney");
    EXPECT_TRUE(Color::Approximately(money->MainColor(), FeelParticlePool::DeliverMoneyColor));
    FeelParticlePool::MoneyMaterial();
    int warnings = 0;
    for (const auto& line : logs.Lines()) {
        warnings += line.text.find("Missing money texture") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, money->MainTexture() != nullptr ? 0 : 1);
}

// The first two figures fit a 0.25 s margin on a lifetime of at least 0.05 s: 0.4 gives 0.65 and 0
// gives 0.3. A null system still yields a usable hold time, so a caller can wait without checking
// first.
TEST_F(FeelParticlePoolTest, HoldTimes) {
    EXPECT_FLOAT_EQ(FeelParticlePool::RecycleHoldSeconds(0.4f), 0.65f);
    EXPECT_FLOAT_EQ(FeelParticlePool::RecycleHoldSeconds(0.0f), 0.3f);
    EXPECT_FLOAT_EQ(FeelParticlePool::HoldSecondsFromSystem(pool.Rent(Kind::DeliverCoin).Get(), 0.0f), 1.25f);
    EXPECT_FLOAT_EQ(FeelParticlePool::HoldSecondsFromSystem(pool.Rent(Kind::DeliverMoney).Get(), 0.0f), 2.25f);
    EXPECT_FLOAT_EQ(FeelParticlePool::HoldSecondsFromSystem(nullptr, 0.1f), 0.85f);
    EXPECT_FLOAT_EQ(FeelParticlePool::ResidualHoldAfterEmitWindow(pool.Rent(Kind::DashSmoke).Get()), 0.8f);
    EXPECT_FLOAT_EQ(FeelParticlePool::ResidualHoldAfterEmitWindow(nullptr), 0.7f);
}

// Burst counts are held to 1..32: 100 gives 32 and 0 gives 1. A zero lifetime becomes 0.05, and
// the system's duration follows the lifetime. Particles are counted right after Play with no frame
// run, so the burst has to go out in Play itself.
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
        EXPECT_FLOAT_EQ(system->Main().duration, c.expectedLifetime) << c.count;
        EXPECT_FLOAT_EQ(system->Main().startLifetime.constantMax, c.expectedLifetime) << c.count;
        EXPECT_TRUE(Color::Approximately(system->ColorOverLifetime().color.gradient.ColorKeys().back().color, red));
    }

    const FeelParticlePool::SystemHandle first = pool.Rent(Kind::Burst);
    const FeelParticlePool::SystemHandle second = pool.Rent(Kind::Burst);
    FeelParticlePool::ApplyBurstParams(first.Get(), 5, Color::Red(), 0.4f, 1.0f);
    FeelParticlePool::ApplyBurstParams(second.Get(), 5, Color::Blue(), 0.4f, 1.0f);
    // Read after the second burst was tinted blue. If the two systems shared one gradient, the
    // first would have turned blue with it.
    const Color firstFade = first->ColorOverLifetime().color.gradient.ColorKeys().front().color;
    EXPECT_TRUE(Color::Approximately(firstFade, Color::Red())) << "a refill for the next burst";

    const FeelParticlePool::SystemHandle smoke = pool.Rent(Kind::DashSmoke);
    FeelParticlePool::ApplyDashSmokeParams(smoke.Get(), 0.2f, 6, 1.0f);
    // At full scale the rate of 20 per second adds 4 particles over 0.2 s to the burst of 6, which
    // matches the minimum of 10 expected below. A scale of 0 turns the rate off and lowers the
    // particle limit from 18 to 15.
    EXPECT_FLOAT_EQ(smoke->Emission().rateOverTime.constant, 20.0f);
    EXPECT_EQ(smoke->Main().maxParticles, 18);
    ASSERT_EQ(smoke->Emission().bursts.size(), 1u);
    EXPECT_EQ(smoke->Emission().bursts[0].count, 6);
    FeelParticlePool::ApplyDashSmokeParams(smoke.Get(), 0.2f, 6, 0.0f);
    EXPECT_FLOAT_EQ(smoke->Emission().rateOverTime.constant, 0.0f);
    EXPECT_EQ(smoke->Main().maxParticles, 15);
    EXPECT_EQ(FeelParticlePool::DashTrailMinParticleCount(0.2f, 6), 10);

    // Counts are limited to 1..32767, the top of a signed 16-bit integer, so 40000 and -5 land on
    // the two ends.
    Platform::Fx::EmissionModule emission;
    FeelParticlePool::SetBurstCount(emission, 40000);
    EXPECT_EQ(emission.bursts[0].count, 32767);
    FeelParticlePool::SetBurstCount(emission, -5);
    EXPECT_EQ(emission.bursts[0].count, 1);

    // Five puffs are already out when 40 are requested with a limit of 22. Neither they nor the
    // larger request may push the ring past 22.
    const FeelParticlePool::SystemHandle ring = pool.Rent(Kind::DustRing);
    ring->Emit(5);
    FeelParticlePool::PlayOneShotEmit(ring.Get(), 40, 22);
    EXPECT_EQ(ring->ParticleCount(), 22);
    EXPECT_EQ(ring->Main().maxParticles, 22);
    EXPECT_TRUE(ring->IsPlaying());

    FeelParticlePool::ApplyBurstParams(nullptr, 3, Color::White(), 1.0f, 1.0f);
    FeelParticlePool::PlayOneShotEmit(nullptr, 3, 3);
}


// ---- how each kind looks and moves ----

using Platform::Fx::MinMaxCurve;
using Platform::Fx::ParticleRenderMode;
using Platform::Fx::ShapeType;
using Platform::Fx::SimulationSpace;

// The tolerance is absolute. Even at 4 pi, the largest value used here, neighbouring floats lie
// about 1e-6 apart, so a correctly rounded value still passes.
bool SameRange(const MinMaxCurve& curve, float min, float max) {
    return std::fabs(curve.constantMin - min) < 1e-5f && std::fabs(curve.constantMax - max) < 1e-5f;
}

// One system of each kind is rented and kept, which the lookups after the loop depend on. Shadow
// and instancing settings are checked only for the mesh kinds and the bills. Simulation is in
// world space, so particles already out do not follow when the emitter moves.
TEST_F(FeelParticlePoolTest, EveryKindHasItsShapeAndRenderer) {
    struct Case {
        Kind kind;
        ShapeType shape;
        float radius;
        Platform::Engine::Vector3 rotation;
        ParticleRenderMode mode;
        const char* mesh;  // "" for none
        const char* material;
    };
    const Case cases[] = {
        {Kind::Burst, ShapeType::Sphere, 0.12f, {}, ParticleRenderMode::Billboard, "", "FeelParticleShared"},
        {Kind::DustRing, ShapeType::Circle, 0.2f, {-90.0f, 0.0f, 0.0f}, ParticleRenderMode::Mesh, "FeelSoftSphere",
         "FeelParticleShared"},
        {Kind::ChopComplete, ShapeType::Sphere, 0.2f, {}, ParticleRenderMode::Billboard, "", "FeelParticleShared"},
        {Kind::DeliverCoin, ShapeType::Cone, 0.08f, {-90.0f, 0.0f, 0.0f}, ParticleRenderMode::Mesh, "FeelCoinDisc",
         "FeelDeliverCoin"},
        {Kind::DeliverMoney, ShapeType::Cone, 0.1f, {-75.0f, 25.0f, 0.0f}, ParticleRenderMode::Billboard, "",
         "FeelDeliverMoney"},
        {Kind::DashSmoke, ShapeType::Sphere, 0.22f, {}, ParticleRenderMode::Mesh, "FeelSoftSphere",
         "FeelParticleShared"},
        {Kind::RunDust, ShapeType::Box, 1.0f, {}, ParticleRenderMode::Mesh, "FeelSoftSphere", "FeelParticleShared"},
    };
    for (const Case& c : cases) {
        const std::string kind = FeelParticlePool::KindName(c.kind);
        const FeelParticlePool::SystemHandle system = pool.Rent(c.kind);
        ASSERT_TRUE(system) << kind;
        EXPECT_FALSE(system->IsPlaying()) << kind << ": waits for its caller";
        EXPECT_FALSE(system->Main().playOnAwake) << kind;
        EXPECT_EQ(system->Main().simulationSpace, SimulationSpace::World) << kind;
        const Platform::Fx::ShapeModule& shape = system->Shape();
        EXPECT_EQ(shape.shapeType, c.shape) << kind;
        EXPECT_FLOAT_EQ(shape.radius, c.radius) << kind;
        EXPECT_EQ(shape.rotation, c.rotation) << kind;
        if (c.shape == ShapeType::Cone) {
            EXPECT_FLOAT_EQ(shape.angle, 30.0f) << kind;
        }
        const Platform::Fx::ParticleSystemRenderer* renderer = system->Renderer();
        ASSERT_NE(renderer, nullptr) << kind;
        EXPECT_EQ(renderer->RenderMode(), c.mode) << kind;
        EXPECT_EQ(renderer->GetMesh() ? renderer->GetMesh()->Name() : std::string(), c.mesh) << kind;
        ASSERT_TRUE(renderer->SharedMaterial()) << kind;
        EXPECT_EQ(renderer->SharedMaterial()->Name(), c.material) << kind;
        if (c.mode == ParticleRenderMode::Mesh || c.kind == Kind::DeliverMoney) {
            EXPECT_EQ(renderer->ShadowCasting(), Platform::Render::ShadowCastingMode::Off) << kind;
            EXPECT_FALSE(renderer->ReceiveShadows()) << kind;
            EXPECT_TRUE(renderer->EnableGpuInstancing()) << kind;
        }
    }

    const FeelParticlePool::SystemHandle ring = pool.TryGetFirstInUse(Kind::DustRing);
    EXPECT_FLOAT_EQ(ring->Shape().radiusThickness, 0.0f) << "puffs from the rim only";
    EXPECT_FLOAT_EQ(ring->Renderer()->SortingFudge(), -5.0f);
    EXPECT_FLOAT_EQ(ring->Renderer()->MaxParticleSize(), 0.35f);
    EXPECT_EQ(pool.TryGetFirstInUse(Kind::DeliverCoin)->Renderer()->Alignment(),
              Platform::Fx::ParticleRenderSpace::Velocity);
    EXPECT_EQ(pool.TryGetFirstInUse(Kind::RunDust)->Shape().scale, Platform::Engine::Vector3(0.35f, 0.08f, 0.35f));
    EXPECT_EQ(pool.TryGetFirstInUse(Kind::DashSmoke)->Renderer()->GetMesh(), ring->Renderer()->GetMesh())
        << "the sphere kinds share one mesh";

    // A system whose renderer lost its material gets its kind's back when rented again.
    const FeelParticlePool::SystemHandle coin = pool.TryGetFirstInUse(Kind::DeliverCoin);
    // The coin gets another kind's material, not null, so Rent has to compare the material with
    // the one its kind needs. Only one coin system exists at this point, so the next rental is
    // this same object.
    coin->Renderer()->SetSharedMaterial(FeelParticlePool::SharedMaterial());
    pool.Return(coin, Kind::DeliverCoin);
    EXPECT_EQ(pool.Rent(Kind::DeliverCoin)->Renderer()->SharedMaterial()->Name(), "FeelDeliverCoin");
}

// A false flag means the module must be disabled, and the zeros after it are fillers that the loop
// does not read. Ranges with equal ends, such as 0.4 to 0.4 for ChopComplete, stand for a
// constant.
TEST_F(FeelParticlePoolTest, EveryKindMovesAsConfigured) {
    struct Case {
        Kind kind;
        bool velocity;
        float radial;
        float yMin, yMax;
        bool noise;
        float noiseStrength, noiseFrequency;
        int octaves;
        bool spin;
        float spinXMin, spinXMax;
    };
    const Case cases[] = {
        {Kind::Burst, false, 0, 0, 0, false, 0, 0, 0, false, 0, 0},
        {Kind::DustRing, true, 0.65f, 0.06f, 0.14f, false, 0, 0, 0, false, 0, 0},
        {Kind::ChopComplete, true, 0.6f, 0.4f, 0.4f, false, 0, 0, 0, false, 0, 0},
        {Kind::DeliverCoin, false, 0, 0, 0, false, 0, 0, 0, true, 2.5f, 5.0f},
        {Kind::DeliverMoney, false, 0, 0, 0, true, 0.5f, 0.5f, 2, true, 0.5f, 1.5f},
        {Kind::DashSmoke, true, 0.22f, 0.45f, 0.45f, true, 0.2f, 0.45f, 1, false, 0, 0},
        {Kind::RunDust, true, 0.35f, 0.55f, 1.0f, true, 0.25f, 0.55f, 2, false, 0, 0},
    };
    for (const Case& c : cases) {
        const std::string kind = FeelParticlePool::KindName(c.kind);
        const FeelParticlePool::SystemHandle system = pool.Rent(c.kind);
        Platform::Fx::VelocityOverLifetimeModule& velocity = system->VelocityOverLifetime();
        EXPECT_EQ(velocity.enabled, c.velocity) << kind;
        if (c.velocity) {
            EXPECT_FLOAT_EQ(velocity.radial.constant, c.radial) << kind;
            EXPECT_TRUE(SameRange(velocity.y, c.yMin, c.yMax)) << kind;
            // ChopComplete is the one kind whose drift is relative to its emitter, so turning the
            // emitter turns the drift; the others drift along world axes.
            EXPECT_EQ(velocity.space, c.kind == Kind::ChopComplete ? SimulationSpace::Local : SimulationSpace::World)
                << kind;
        }
        Platform::Fx::NoiseModule& noise = system->Noise();
        EXPECT_EQ(noise.enabled, c.noise) << kind;
        if (c.noise) {
            EXPECT_FLOAT_EQ(noise.strength.constant, c.noiseStrength) << kind;
            EXPECT_FLOAT_EQ(noise.frequency, c.noiseFrequency) << kind;
            EXPECT_EQ(noise.octaveCount, c.octaves) << kind;
            EXPECT_TRUE(noise.damping) << kind;
        }
        Platform::Fx::RotationOverLifetimeModule& spin = system->RotationOverLifetime();
        EXPECT_EQ(spin.enabled, c.spin) << kind;
        if (c.spin) {
            EXPECT_TRUE(spin.separateAxes) << kind;
            EXPECT_TRUE(SameRange(spin.x, c.spinXMin, c.spinXMax)) << kind;
        }
        EXPECT_EQ(system->LimitVelocityOverLifetime().enabled, c.kind == Kind::DustRing) << kind;
    }
    const FeelParticlePool::SystemHandle ring = pool.TryGetFirstInUse(Kind::DustRing);
    EXPECT_FLOAT_EQ(ring->LimitVelocityOverLifetime().dampen, 0.65f);
    EXPECT_FLOAT_EQ(ring->LimitVelocityOverLifetime().limit.constant, 1.6f);
    const FeelParticlePool::SystemHandle coin = pool.TryGetFirstInUse(Kind::DeliverCoin);
    EXPECT_TRUE(coin->Main().startRotation3D);
    // Angles are in radians: the coin starts anywhere within two full turns, the bill below within
    // half a turn either way.
    EXPECT_TRUE(SameRange(coin->Main().startRotationZ, 0.0f, 4.0f * 3.14159265f));
    const FeelParticlePool::SystemHandle bill = pool.TryGetFirstInUse(Kind::DeliverMoney);
    EXPECT_TRUE(bill->Main().startSize3D);
    EXPECT_FLOAT_EQ(bill->Main().startSizeZ.constant, 0.02f) << "a bill is a thin quad";
    EXPECT_TRUE(SameRange(bill->Main().startRotationX, -3.14159265f, 3.14159265f));
}

// Sizes are sampled at the start, at 0.15 of the lifetime and at the end; a DustRing puff goes
// 0.9, 1.08, 0.35. Kinds that do not swell still read 1.0 at 0.15. The alpha follows the same
// course for each kind.
TEST_F(FeelParticlePoolTest, EveryKindFadesAndGrowsOnItsCurve) {
    struct Case {
        Kind kind;
        Color tint;
        float sizeStart, sizePeak, sizeEnd;
    };
    const Case cases[] = {
        {Kind::Burst, Color::White(), 1.0f, 1.0f, 0.0f},
        {Kind::DustRing, Color::White(), 0.9f, 1.08f, 0.35f},
        {Kind::ChopComplete, Color(1.0f, 0.92f, 0.4f, 1.0f), 0.5f, 1.15f, 0.0f},
        {Kind::DeliverCoin, Color::White(), 1.0f, 1.0f, 0.55f},
        {Kind::DeliverMoney, Color::White(), 1.0f, 1.0f, 0.6f},
        {Kind::DashSmoke, Color(0.92f, 0.93f, 0.96f, 1.0f), 0.75f, 1.25f, 0.25f},
        {Kind::RunDust, Color::White(), 0.55f, 1.15f, 0.2f},
    };
    for (const Case& c : cases) {
        const std::string kind = FeelParticlePool::KindName(c.kind);
        const FeelParticlePool::SystemHandle system = pool.Rent(c.kind);
        ASSERT_TRUE(system->ColorOverLifetime().enabled) << kind;
        const Platform::Fx::Gradient& fade = system->ColorOverLifetime().color.gradient;
        EXPECT_TRUE(Color::Approximately(fade.Evaluate(0.0f), c.tint)) << kind;
        EXPECT_NEAR(fade.Evaluate(0.4f).a, 0.85f, 1e-5f) << kind << ": dims slightly";
        EXPECT_NEAR(fade.Evaluate(1.0f).a, 0.0f, 1e-5f) << kind << ": then fades out";
        // Alpha has already dropped at this point, so it is set back to 1 and only the tint is
        // compared.
        EXPECT_TRUE(Color::Approximately(fade.Evaluate(0.55f).WithAlpha(1.0f), c.tint)) << kind;
        ASSERT_TRUE(system->SizeOverLifetime().enabled) << kind;
        const MinMaxCurve& size = system->SizeOverLifetime().size;
        EXPECT_NEAR(size.Evaluate(0.0f), c.sizeStart, 1e-5f) << kind;
        EXPECT_NEAR(size.Evaluate(0.15f), c.sizePeak, 1e-5f) << kind;
        EXPECT_NEAR(size.Evaluate(1.0f), c.sizeEnd, 1e-5f) << kind;
    }
}

// The coin disc and the shared material are each fetched twice and must be the same object both
// times, since many systems draw with them. The coin material must be set up for blending, or the
// fade to zero alpha would not show.
TEST_F(FeelParticlePoolTest, SharedMeshesAndMaterialsHaveTheirSizesAndBlending) {
    const auto disc = FeelParticlePool::CoinDiscMesh();
    ASSERT_TRUE(disc);
    EXPECT_TRUE(Platform::Engine::Vector3::Approximately(disc->GetBounds().Size(), {0.21f, 0.036f, 0.21f}))
        << "a coin 0.21 across and 0.036 thick";
    EXPECT_EQ(FeelParticlePool::CoinDiscMesh(), disc);
    const auto sphere = FeelParticlePool::SphereMesh();
    ASSERT_TRUE(sphere);
    EXPECT_NEAR(sphere->GetBounds().Size().x, 1.0f, 1e-4f);
    EXPECT_NE(sphere, Platform::Render::Primitives::SharedMesh(Platform::Render::PrimitiveType::Sphere))
        << "a copy, so renaming it leaves the engine's primitive alone";

    const auto coin = FeelParticlePool::CoinMaterial();
    EXPECT_EQ(coin->RenderQueue(), 3000);
    EXPECT_EQ(coin->GetTag("RenderType"), "Transparent");
    EXPECT_TRUE(coin->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_TRUE(Color::Approximately(coin->MainColor(), FeelParticlePool::DeliverCoinColor));
    EXPECT_EQ(FeelParticlePool::SharedMaterial(), FeelParticlePool::SharedMaterial());
}

// Ten frames of 0.05 s are followed by one of 1.0 s. The ring's puffs survive the first half
// second and are gone at 1.5 s, while the looping run dust goes on emitting through the long
// frame.
TEST_F(FeelParticlePoolTest, PlayedSystemsLiveTheirLifetimeThenRestFromFrames) {
    // Raised above the 1.0 s jump below, so that frame is simulated in full and not cut to a
    // shorter step.
    runtime.SetMaximumDeltaTime(10.0f);
    const FeelParticlePool::SystemHandle ring = pool.Rent(Kind::DustRing);
    FeelParticlePool::PlayOneShotEmit(ring.Get(), 22, 22);
    const FeelParticlePool::SystemHandle dust = pool.Rent(Kind::RunDust);
    dust->Emission().rateOverTime = 14.0f;
    dust->Play();
    for (int frame = 0; frame < 10; ++frame) {
        clock->Advance(0.05);
        runtime.RunFrame();
    }
    EXPECT_EQ(ring->ParticleCount(), 22) << "ring puffs live at least 0.75 s";
    EXPECT_GT(dust->ParticleCount(), 0);
    EXPECT_LE(dust->ParticleCount(), 7) << "at most 14 per second for half a second";
    clock->Advance(1.0);
    runtime.RunFrame();
    EXPECT_EQ(ring->ParticleCount(), 0);
    EXPECT_FALSE(ring->IsPlaying()) << "a one-shot ring is done once its puffs are gone";
    EXPECT_TRUE(dust->IsEmitting()) << "run dust loops";
    EXPECT_LE(dust->ParticleCount(), 48);
}

}  // namespace
}  // namespace Hobnook::Gameplay::Feel
