#pragma once

#include <vector>

#include "platform/engine/Vector3.h"
#include "platform/fx/MinMaxCurve.h"

namespace Platform::Fx {

using Platform::Engine::Vector3;

enum class SimulationSpace { Local, World };
enum class ScalingMode { Hierarchy, Local, Shape };
enum class CullingMode { Automatic, PauseAndCatchup, Pause, AlwaysSimulate };
enum class StopAction { None, Disable, Destroy, Callback };

// The settings every system has. Sizes and rotations are per axis when the
// 3D flags are on; rotations are in radians.
struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    bool startSize3D = false;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startSizeX = 1.0f;
    MinMaxCurve startSizeY = 1.0f;
    MinMaxCurve startSizeZ = 1.0f;
    bool startRotation3D = false;
    MinMaxCurve startRotation = 0.0f;
    MinMaxCurve startRotationX = 0.0f;
    MinMaxCurve startRotationY = 0.0f;
    MinMaxCurve startRotationZ = 0.0f;
    MinMaxGradient startColor;
    MinMaxCurve gravityModifier = 0.0f;
    int maxParticles = 1000;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    ScalingMode scalingMode = ScalingMode::Local;
    CullingMode cullingMode = CullingMode::Automatic;
    StopAction stopAction = StopAction::None;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
};

// Particles released all at once at a time of the system's cycle.
struct EmissionBurst {
    float time = 0.0f;
    int count = 0;
    int cycleCount = 1;
    float repeatInterval = 0.01f;
    float probability = 1.0f;
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;  // particles per second, over the cycle's 0..1 time
    std::vector<EmissionBurst> bursts;
};

enum class ShapeType { Sphere, Hemisphere, Cone, Box, Circle, Edge, Mesh };

struct ShapeModule {
    bool enabled = true;
    ShapeType shapeType = ShapeType::Cone;
    float radius = 1.0f;
    float radiusThickness = 1.0f;  // 0 emits from the edge only
    float angle = 25.0f;           // cone, degrees
    float arc = 360.0f;            // circle and cone, degrees
    Vector3 position;
    Vector3 rotation;  // degrees
    Vector3 scale{1.0f, 1.0f, 1.0f};
    bool alignToDirection = false;
    float randomDirectionAmount = 0.0f;
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    SimulationSpace space = SimulationSpace::Local;
    MinMaxCurve x = 0.0f;
    MinMaxCurve y = 0.0f;
    MinMaxCurve z = 0.0f;
    MinMaxCurve radial = 0.0f;
    MinMaxCurve speedModifier = 1.0f;
};

struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit = 1.0f;
    float dampen = 0.0f;
};

struct NoiseModule {
    bool enabled = false;
    MinMaxCurve strength = 1.0f;
    float frequency = 0.5f;
    MinMaxCurve scrollSpeed = 0.0f;
    bool damping = true;
    int octaveCount = 1;
};

// Radians per second.
struct RotationOverLifetimeModule {
    bool enabled = false;
    bool separateAxes = false;
    MinMaxCurve x = 0.0f;
    MinMaxCurve y = 0.0f;
    MinMaxCurve z = 0.7853982f;
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color;  // multiplies the start colour
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;  // multiplies the start size over the particle's life
};

}  // namespace Platform::Fx
