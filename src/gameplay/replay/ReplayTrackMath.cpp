/*
 * Finds the samples on either side of a time and blends linearly between them, turning the yaw the
 * shorter way.
 */
#include "gameplay/replay/ReplayTrackMath.h"

#include <algorithm>
#include <cmath>

namespace Hobnook::Gameplay::Replay {

float ReplayTrackMath::ShortestYawDelta(float fromDegrees, float toDegrees) {
    float delta = std::fmod(toDegrees - fromDegrees, 360.0f);
    // fmod keeps the sign of the difference: 350 to 10 gives -340, which becomes 20, while 10 to
    // 350 gives 340, which becomes -20 below.
    if (delta < 0.0f) {
        delta += 360.0f;
    }
    return delta > 180.0f ? delta - 360.0f : delta;
}

ReplayTrackMath::Pose ReplayTrackMath::PoseAt(const std::vector<ReplayTrackSample>& track, float elapsedMs) {
    if (track.empty()) {
        return {};
    }
    const ReplayTrackSample* previous = &track.front();
    for (const ReplayTrackSample& sample : track) {
        if (sample.TimeMs <= elapsedMs) {
            previous = &sample;
        }
    }
    const ReplayTrackSample* next = &track.back();
    for (const ReplayTrackSample& sample : track) {
        if (sample.TimeMs >= elapsedMs) {
            next = &sample;
            break;
        }
    }
    const float span = next->TimeMs - previous->TimeMs;
    // On an exact hit, or outside the track, both pointers meet on one sample; the zero span then
    // gives blend 0 instead of a division by zero.
    const float blend = span > 0.0f ? std::clamp((elapsedMs - previous->TimeMs) / span, 0.0f, 1.0f) : 0.0f;
    Pose pose;
    pose.Position = previous->Position + (next->Position - previous->Position) * blend;
    pose.Yaw = previous->Yaw + ShortestYawDelta(previous->Yaw, next->Yaw) * blend;
    return pose;
}

}  // namespace Hobnook::Gameplay::Replay
