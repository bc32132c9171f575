#pragma once

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Replay {

// A position or direction as the replay file keeps it.
struct ReplayVec3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    ReplayVec3() = default;
    ReplayVec3(float x, float y, float z) : X(x), Y(y), Z(z) {}

    static ReplayVec3 From(const Platform::Engine::Vector3& v) { return {v.x, v.y, v.z}; }
    Platform::Engine::Vector3 ToVector3() const { return {X, Y, Z}; }

    bool operator==(const ReplayVec3&) const = default;
};

}  // namespace Hobnook::Gameplay::Replay
