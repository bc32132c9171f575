#pragma once

#include <vector>

#include "platform/engine/Vector3.h"

namespace Hobnook::Gameplay::Replay {

// One recorded pose of a peer.
struct ReplayTrackSample {
    float TimeMs = 0.0f;
    Platform::Engine::Vector3 Position;
    float Yaw = 0.0f;
};

// Where a ghost stands between two recorded poses.
class ReplayTrackMath {
public:
    struct Pose {
        Platform::Engine::Vector3 Position;
        float Yaw = 0.0f;
    };

    // The signed turn in (-180, 180] that takes one yaw to the other.
    static float ShortestYawDelta(float fromDegrees, float toDegrees);
    // The pose at the time along a track sorted by time: held at the first
    // sample before it and at the last after it, blended in between. A track
    // without samples gives the origin.
    static Pose PoseAt(const std::vector<ReplayTrackSample>& track, float elapsedMs);
};

}  // namespace Hobnook::Gameplay::Replay
