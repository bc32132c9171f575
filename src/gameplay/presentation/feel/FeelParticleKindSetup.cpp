/*
 * Turns a particle system into one of the pool's effect kinds by writing its modules and then its
 * renderer. The entry point picks the kind's function, which fills the main module first and then
 * adds emission, shape, motion, fade and size through small shared helpers. The renderer comes
 * last and needs only the kind. Nothing is stored here: tuning numbers, materials and meshes come
 * from the pool, and the helpers write straight into the system passed in. Modules are only ever
 * switched on, so a system should keep the kind it was first given.
 */
#include "gameplay/presentation/feel/FeelParticleKindSetup.h"

#include "platform/fx/ParticleSystemRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace Hobnook::Gameplay::Feel {

namespace {

using Kind = FeelParticlePool::Kind;
using Platform::Engine::Color;
using Platform::Engine::Vector3;
using Platform::Fx::AnimationCurve;
using Platform::Fx::CullingMode;
using Platform::Fx::MinMaxCurve;
using Platform::Fx::ParticleRenderMode;
using Platform::Fx::ParticleRenderSpace;
using Platform::Fx::ParticleSystem;
using Platform::Fx::ParticleSystemRenderer;
using Platform::Fx::ScalingMode;
using Platform::Fx::ShapeModule;
using Platform::Fx::ShapeType;
using Platform::Fx::SimulationSpace;

// Start rotations are in radians: 0 to TwoPi and -Pi to Pi both span one full turn.
constexpr float TwoPi = 6.2831853f;
constexpr float Pi = 3.14159265f;
// These three apply to the dust ring alone, at the end of ConfigureRenderer.
constexpr float DustRingSortingFudge = -5.0f;
constexpr float DustRingMinScreenSize = 0.01f;
constexpr float DustRingMaxScreenSize = 0.35f;

// The settings every kind shares, then the ones of the kind's table row.
struct MainSettings {
    // Callers fill these by position, so the order matters: swapping lifetime and speed would
    // still compile. In ConfigureBurst, 0.5, false, 0.4, 1.6 and 0.08 are duration, loop,
    // lifetime, speed and size.
    float duration;
    bool loop;
    // A plain number gives one fixed value; a Range gives each particle its own value between the
    // two ends.
    MinMaxCurve lifetime;
    MinMaxCurve speed;
    MinMaxCurve size;
    Color color;
    float gravity;
    int maxParticles;
};

// Must run before a kind's own edits to the main module: it sets startSize3D back to false, which
// would undo the per-axis size of the money bills. Rotation, scaling and culling are not touched
// here, so kinds that need them set them afterwards.
void ApplyMain(ParticleSystem& system, const MainSettings& settings) {
    Platform::Fx::MainModule& main = system.Main();
    main.playOnAwake = false;
    // Particles already emitted stay where they are in the world when the emitter moves on, so
    // smoke and dust trail behind a moving body.
    main.simulationSpace = SimulationSpace::World;
    main.duration = settings.duration;
    main.loop = settings.loop;
    main.startLifetime = settings.lifetime;
    main.startSpeed = settings.speed;
    main.startSize3D = false;
    main.startSize = settings.size;
    main.startColor = settings.color;
    main.gravityModifier = settings.gravity;
    main.maxParticles = settings.maxParticles;
}

// The rate is in particles per second and the burst is a count. Most kinds pass a rate of 0 and
// live off the burst alone.
void SetEmission(ParticleSystem& system, float rate, int burst) {
    system.Emission().enabled = true;
    system.Emission().rateOverTime = rate;
    // Old bursts go first, so a burst of 0 really leaves none and the effect emits by rate only,
    // as the run dust does.
    system.Emission().bursts.clear();
    if (burst > 0) {
        FeelParticlePool::SetBurstCount(system.Emission(), burst);
    }
}

void SetSphereShape(ParticleSystem& system, float radius) {
    ShapeModule& shape = system.Shape();
    shape.enabled = true;
    shape.shapeType = ShapeType::Sphere;
    shape.radius = radius;
}

// Coins and bills share one spread angle from the pool; only the radius and the direction of the
// cone differ between them.
void SetConeShape(ParticleSystem& system, float radius, const Vector3& rotation) {
    ShapeModule& shape = system.Shape();
    shape.enabled = true;
    shape.shapeType = ShapeType::Cone;
    shape.angle = FeelParticlePool::DeliverConeSpreadDegrees;
    shape.radius = radius;
    shape.rotation = rotation;
}

void SetNoise(ParticleSystem& system, float strength, float frequency, float scrollSpeed, int octaves) {
    Platform::Fx::NoiseModule& noise = system.Noise();
    noise.enabled = true;
    noise.strength = strength;
    noise.frequency = frequency;
    noise.scrollSpeed = scrollSpeed;
    noise.damping = true;
    noise.octaveCount = octaves;
}

// Each axis gets its own range, which needs separateAxes on, so the pieces tumble instead of
// turning about one axis.
void SetSpin(ParticleSystem& system, const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z) {
    Platform::Fx::RotationOverLifetimeModule& rotation = system.RotationOverLifetime();
    rotation.enabled = true;
    rotation.separateAxes = true;
    rotation.x = x;
    rotation.y = y;
    rotation.z = z;
}

void SetFade(ParticleSystem& system, const Color& tint) {
    Platform::Fx::Gradient fade;
    // The three colour keys carry the same tint, so the hue holds for the whole life. Only the
    // alpha keys change: 1 at birth, FadeMidAlpha at FadeMidAlphaTime, 0 at death, so no particle
    // pops out while still visible.
    fade.SetKeys({{tint, 0.0f}, {tint, FeelParticleKindSetup::FadeMidColorTime}, {tint, 1.0f}},
                 {{1.0f, 0.0f}, {FeelParticleKindSetup::FadeMidAlpha, FeelParticleKindSetup::FadeMidAlphaTime},
                  {0.0f, 1.0f}});
    system.ColorOverLifetime().enabled = true;
    system.ColorOverLifetime().color = fade;
}

void SetSizeCurve(ParticleSystem& system, float start, float peak, float end) {
    AnimationCurve curve({{0.0f, start}, {FeelParticleKindSetup::SizePeakTime, peak}, {1.0f, end}});
    system.SizeOverLifetime().enabled = true;
    // With a multiplier of 1 the curve values are plain factors on the start size. A dash puff
    // born at 0.4 with the curve 0.75, 1.25, 0.25 measures 0.3, then 0.5 at SizePeakTime, and 0.1
    // at the end.
    system.SizeOverLifetime().size = MinMaxCurve::FromCurve(1.0f, curve);
}

}  // namespace

// The renderer step follows the switch so that it runs for whichever kind was chosen. A new kind
// needs a case here and a look at ConfigureRenderer, where kinds not named get the sphere mesh.
void FeelParticleKindSetup::Configure(ParticleSystem& system, Kind kind) {
    switch (kind) {
        case Kind::Burst:
            ConfigureBurst(system);
            break;
        case Kind::DustRing:
            ConfigureDustRing(system);
            break;
        case Kind::ChopComplete:
            ConfigureChopComplete(system);
            break;
        case Kind::DeliverCoin:
            ConfigureDeliverCoin(system);
            break;
        case Kind::DeliverMoney:
            ConfigureDeliverMoney(system);
            break;
        case Kind::DashSmoke:
            ConfigureDashSmoke(system);
            break;
        case Kind::RunDust:
            ConfigureRunDust(system);
            break;
    }
    ConfigureRenderer(system, kind);
}

void FeelParticleKindSetup::ConfigureBurst(ParticleSystem& system) {
    ApplyMain(system, {0.5f, false, 0.4f, 1.6f, 0.08f, Color::White(), 0.6f, 32});
    // The system does nothing to itself when it finishes, so it remains available to be played
    // again.
    system.Main().stopAction = Platform::Fx::StopAction::None;
    // The cap of 32 holds two overlapping bursts of 12; a third while both are alive has room for
    // only 8.
    SetEmission(system, 0.0f, 12);
    SetSphereShape(system, 0.12f);
    SetFade(system, Color::White());
    SetSizeCurve(system, 1.0f, 1.0f, 0.0f);
}

void FeelParticleKindSetup::ConfigureDustRing(ParticleSystem& system) {
    // The cap equals the burst count, so one ring fits exactly, and puffs still alive from an
    // earlier play take room from the next. The start speed is 0 because the velocity module below
    // does all the moving.
    ApplyMain(system, {0.12f, false,
                       MinMaxCurve::Range(FeelParticlePool::DustRingLifetimeMin, FeelParticlePool::DustRingLifetimeMax),
                       0.0f, MinMaxCurve::Range(FeelParticlePool::DustRingSizeMin, FeelParticlePool::DustRingSizeMax),
                       FeelParticlePool::DustRingStartColor, 0.02f, FeelParticlePool::DustRingParticleCount});
    system.Main().startRotation = MinMaxCurve::Range(0.0f, TwoPi);
    system.Main().scalingMode = ScalingMode::Local;
    // Keeps the puffs ageing while off screen, so a ring does not freeze and resume when the
    // camera returns to it.
    system.Main().cullingMode = CullingMode::AlwaysSimulate;
    SetEmission(system, 0.0f, FeelParticlePool::DustRingParticleCount);

    // A flat ring: a circle turned to lie on the ground, puffs from its rim only.
    ShapeModule& shape = system.Shape();
    shape.enabled = true;
    shape.shapeType = ShapeType::Circle;
    shape.radius = FeelParticlePool::DustRingRadius;
    shape.radiusThickness = 0.0f;
    shape.arc = 360.0f;
    shape.rotation = Vector3(-90.0f, 0.0f, 0.0f);
    shape.alignToDirection = false;

    Platform::Fx::VelocityOverLifetimeModule& velocity = system.VelocityOverLifetime();
    velocity.enabled = true;
    velocity.space = SimulationSpace::World;
    // Pushes each puff away from the centre, which widens the ring evenly; x and z stay 0 so that
    // it does not drift sideways.
    velocity.radial = FeelParticlePool::DustRingRadialSpeed;
    velocity.x = 0.0f;
    velocity.y = MinMaxCurve::Range(FeelParticlePool::DustRingWorldYVelMin, FeelParticlePool::DustRingWorldYVelMax);
    velocity.z = 0.0f;

    system.LimitVelocityOverLifetime().enabled = true;
    // Speed above the limit of 1.6 is damped rather than cut at once, since dampen is below 1, so
    // a fast puff eases down to it.
    system.LimitVelocityOverLifetime().dampen = 0.65f;
    system.LimitVelocityOverLifetime().limit = 1.6f;

    SetFade(system, Color::White());
    SetSizeCurve(system, 0.9f, 1.08f, 0.35f);
}

void FeelParticleKindSetup::ConfigureChopComplete(ParticleSystem& system) {
    // Gravity is negative, so the sparks are drawn upward, together with the 0.4 lift in the
    // velocity module below.
    ApplyMain(system, {0.15f, false, MinMaxCurve::Range(0.25f, 0.45f), MinMaxCurve::Range(2.2f, 4.5f),
                       MinMaxCurve::Range(0.06f, 0.14f), Color(1.0f, 0.9f, 0.35f, 1.0f), -0.35f, 48});
    system.Main().startRotation = MinMaxCurve::Range(0.0f, TwoPi);
    // A full burst of 30 fits under the cap of 48, but a second one while all 30 are alive has
    // room for only 18.
    SetEmission(system, 0.0f, 30);
    SetSphereShape(system, 0.2f);

    Platform::Fx::VelocityOverLifetimeModule& velocity = system.VelocityOverLifetime();
    velocity.enabled = true;
    // Local space ties the lift to the emitter's own axes, so a tilted emitter tilts it too.
    velocity.space = SimulationSpace::Local;
    velocity.radial = 0.6f;
    velocity.y = 0.4f;

    SetFade(system, Color(1.0f, 0.92f, 0.4f, 1.0f));
    SetSizeCurve(system, 0.5f, 1.15f, 0.0f);
}

void FeelParticleKindSetup::ConfigureDeliverCoin(ParticleSystem& system) {
    ApplyMain(system, {0.2f, false, FeelParticlePool::DeliverCoinLifetime,
                       MinMaxCurve::Range(FeelParticlePool::DeliverSpeedMin, FeelParticlePool::DeliverSpeedMax),
                       MinMaxCurve::Range(FeelParticlePool::DeliverCoinStartSizeMin,
                                          FeelParticlePool::DeliverCoinStartSizeMax),
                       Color::White(), 1.1f, 24});
    system.Main().startRotation3D = true;
    system.Main().startRotationX = MinMaxCurve::Range(0.0f, TwoPi);
    system.Main().startRotationY = MinMaxCurve::Range(0.0f, TwoPi);
    system.Main().startRotationZ = MinMaxCurve::Range(0.0f, 2.0f * TwoPi);
    SetEmission(system, 0.0f, FeelParticlePool::DeliverParticleCount);
    // The same turn that lays the dust ring flat stands this cone upright, so coins shoot up
    // before gravity of 1.1 brings them down.
    SetConeShape(system, 0.08f, Vector3(-90.0f, 0.0f, 0.0f));
    SetSpin(system, MinMaxCurve::Range(2.5f, 5.0f), MinMaxCurve::Range(1.5f, 4.0f), MinMaxCurve::Range(3.0f, 6.0f));
    SetFade(system, Color::White());
    SetSizeCurve(system, 1.0f, 1.0f, 0.55f);
}

void FeelParticleKindSetup::ConfigureDeliverMoney(ParticleSystem& system) {
    // The size of 1.0 only fills the slot: the per-axis sizes below replace it once startSize3D is
    // on. Gravity is weaker than the coins' 1.1, so bills fall more slowly.
    ApplyMain(system, {0.2f, false, FeelParticlePool::DeliverMoneyLifetime,
                       MinMaxCurve::Range(FeelParticlePool::DeliverSpeedMin, FeelParticlePool::DeliverSpeedMax),
                       1.0f, Color::White(), 0.85f, 24});
    // A bill is a thin quad: its own size per axis.
    system.Main().startSize3D = true;
    system.Main().startSizeX = FeelParticlePool::DeliverMoneyQuadSize;
    system.Main().startSizeY = FeelParticlePool::DeliverMoneyQuadSize;
    system.Main().startSizeZ = 0.02f;
    system.Main().startRotation3D = true;
    system.Main().startRotationX = MinMaxCurve::Range(-Pi, Pi);
    system.Main().startRotationY = MinMaxCurve::Range(-Pi, Pi);
    system.Main().startRotationZ = MinMaxCurve::Range(-Pi, Pi);
    SetEmission(system, 0.0f, FeelParticlePool::DeliverParticleCount);
    // At -75 instead of -90 the cone leans 15 degrees off upright, and the 25 turns that lean
    // about the vertical, so bills do not follow the coins' path exactly.
    SetConeShape(system, 0.1f, Vector3(-75.0f, 25.0f, 0.0f));
    SetNoise(system, 0.5f, 0.5f, 0.35f, 2);
    SetSpin(system, MinMaxCurve::Range(0.5f, 1.5f), MinMaxCurve::Range(1.5f, 3.5f), MinMaxCurve::Range(0.5f, 2.0f));
    SetFade(system, Color::White());
    SetSizeCurve(system, 1.0f, 1.0f, 0.6f);
}

void FeelParticleKindSetup::ConfigureDashSmoke(ParticleSystem& system) {
    const Color puff(0.92f, 0.93f, 0.96f, 0.82f);
    ApplyMain(system, {0.2f, false, MinMaxCurve::Range(0.35f, 0.55f), MinMaxCurve::Range(0.2f, 0.7f),
                       MinMaxCurve::Range(0.22f, 0.42f), puff, -0.08f, 56});
    system.Main().startRotation = MinMaxCurve::Range(0.0f, TwoPi);
    system.Main().scalingMode = ScalingMode::Local;
    // Smoke mixes both ways of emitting: 6 puffs at once, then 36 per second over 0.2 seconds,
    // about 7 more. Some 13 per dash stay well below the cap of 56.
    SetEmission(system, 36.0f, 6);
    SetSphereShape(system, 0.22f);

    Platform::Fx::VelocityOverLifetimeModule& velocity = system.VelocityOverLifetime();
    velocity.enabled = true;
    velocity.space = SimulationSpace::World;
    velocity.y = 0.45f;
    velocity.radial = 0.22f;

    SetNoise(system, 0.2f, 0.45f, 0.3f, 1);
    // The tint is made opaque because the fade has its own alpha keys; the puff's 0.82 stays in
    // the start colour alone.
    SetFade(system, puff.WithAlpha(1.0f));
    SetSizeCurve(system, 0.75f, 1.25f, 0.25f);
}

void FeelParticleKindSetup::ConfigureRunDust(ParticleSystem& system) {
    // The one looping kind: it keeps emitting until it is stopped, and the duration of 1 second is
    // just the length of a cycle.
    ApplyMain(system, {1.0f, true, MinMaxCurve::Range(0.35f, 0.65f), MinMaxCurve::Range(0.35f, 1.05f),
                       MinMaxCurve::Range(0.28f, 0.48f), Color(1.0f, 1.0f, 1.0f, 0.88f), 0.55f, 48});
    system.Main().startRotation = MinMaxCurve::Range(0.0f, TwoPi);
    system.Main().scalingMode = ScalingMode::Local;
    system.Main().cullingMode = CullingMode::AlwaysSimulate;
    // No burst, only a steady rate. With lives of at most 0.65 seconds, about 12 puffs are alive
    // at a time (18.9 times 0.65), so the cap of 48 leaves ample room.
    SetEmission(system, 18.9f, 0);

    ShapeModule& shape = system.Shape();
    shape.enabled = true;
    shape.shapeType = ShapeType::Box;
    // A thin slab, 0.35 wide and deep but 0.08 high, spreads the puffs across the ground rather
    // than up the body.
    shape.scale = Vector3(0.35f, 0.08f, 0.35f);

    Platform::Fx::VelocityOverLifetimeModule& velocity = system.VelocityOverLifetime();
    velocity.enabled = true;
    velocity.space = SimulationSpace::World;
    velocity.x = MinMaxCurve::Range(-0.2f, 0.2f);
    velocity.y = MinMaxCurve::Range(0.55f, 1.0f);
    velocity.z = MinMaxCurve::Range(-0.2f, 0.2f);
    velocity.radial = 0.35f;

    SetNoise(system, 0.25f, 0.55f, 0.25f, 2);
    SetFade(system, Color::White());
    SetSizeCurve(system, 0.55f, 1.15f, 0.2f);
}

// Chooses between flat billboards and meshes by kind. The material is set before that choice, so
// it applies to both.
void FeelParticleKindSetup::ConfigureRenderer(ParticleSystem& system, Kind kind) {
    ParticleSystemRenderer* renderer = system.Renderer();
    // A system without a renderer keeps its module settings and simply gets no drawing setup.
    if (renderer == nullptr) {
        return;
    }
    renderer->SetSharedMaterial(FeelParticlePool::MaterialForKind(kind));
    // These two kinds stop here, leaving mesh, shadow and instancing settings as they were.
    if (kind == Kind::Burst || kind == Kind::ChopComplete) {
        renderer->SetRenderMode(ParticleRenderMode::Billboard);
        return;
    }
    // Every other kind is drawn many at a time: one mesh, instanced, no shadows.
    renderer->SetShadowCasting(Platform::Render::ShadowCastingMode::Off);
    renderer->SetReceiveShadows(false);
    renderer->SetEnableGpuInstancing(true);
    std::shared_ptr<Platform::Render::Mesh> mesh;
    if (kind == Kind::DeliverCoin) {
        mesh = FeelParticlePool::CoinDiscMesh();
        renderer->SetAlignment(ParticleRenderSpace::Velocity);
    } else if (kind != Kind::DeliverMoney) {
        // Money is left out on purpose of the branch: its mesh stays null, which selects the
        // billboard below.
        mesh = FeelParticlePool::SphereMesh();
    }
    // The mode follows the mesh pointer, not the kind, so a coin or sphere mesh that comes back
    // null also falls back to billboards instead of selecting mesh mode with nothing to draw.
    renderer->SetRenderMode(mesh ? ParticleRenderMode::Mesh : ParticleRenderMode::Billboard);
    renderer->SetMesh(mesh);
    if (kind == Kind::DustRing) {
        renderer->SetSortingOrder(FeelParticlePool::DustRingSortingOrder);
        renderer->SetSortingFudge(DustRingSortingFudge);
        renderer->SetMinParticleSize(DustRingMinScreenSize);
        renderer->SetMaxParticleSize(DustRingMaxScreenSize);
    }
}

}  // namespace Hobnook::Gameplay::Feel
