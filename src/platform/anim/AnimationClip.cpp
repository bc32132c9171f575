/*
 * Keeps bone keys in tracks sorted by time and turns them into poses. AddKey maintains the order
 * that the length and sampling code depend on; SampleAnimation applies what Evaluate computes
 * through SampleTrack to a transform tree.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Transform.h"

namespace Platform::Anim {

namespace {

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }

}  // namespace

AnimationClip::AnimationClip(std::string name, bool looping) : _name(std::move(name)), _looping(looping) {}

float AnimationClip::LengthSeconds() const {
    float length = 0.0f;
    for (const auto& [path, keys] : _tracks) {
        if (!keys.empty()) {
            // Keys are in time order, so the last one is the latest. A clip without keys has
            // length 0.
            length = std::max(length, keys.back().time);
        }
    }
    return length;
}

void AnimationClip::AddKey(const std::string& bonePath, const BoneKey& key) {
    // A NaN or infinite time would break the ordering that the binary searches need.
    if (!std::isfinite(key.time)) {
        return;
    }
    std::vector<BoneKey>& keys = _tracks[bonePath];
    const auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                                     [](const BoneKey& existing, float time) { return existing.time < time; });
    BoneKey stored = key;
    stored.localRotation = key.localRotation.Normalized();
    // Only an exactly equal time replaces a key, so times within a track strictly increase.
    if (at != keys.end() && at->time == key.time) {
        *at = stored;
    } else {
        keys.insert(at, stored);
    }
}

BonePose AnimationClip::SampleTrack(const std::vector<BoneKey>& keys, float time) {
    BonePose pose;
    if (keys.empty()) {
        return pose;
    }
    if (time <= keys.front().time) {
        return {keys.front().localRotation, keys.front().localPosition};
    }
    if (time >= keys.back().time) {
        return {keys.back().localRotation, keys.back().localPosition};
    }
    // Finds the first key later than the time. With keys at 0, 1 and 3 and time 2, after is the
    // key at 3, before the one at 1, the span is 2 and t is 0.5.
    const auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                       [](float t, const BoneKey& key) { return t < key.time; });
    const BoneKey& after = *next;
    const BoneKey& before = *(next - 1);
    const float span = after.time - before.time;
    const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
    pose.localRotation = Quaternion::Slerp(before.localRotation, after.localRotation, t);
    if (before.localPosition && after.localPosition) {
        pose.localPosition = Lerp(*before.localPosition, *after.localPosition, t);
    } else {
        // With a position on one side only there is nothing to blend, so the nearer key decides,
        // and the result may be no position.
        pose.localPosition = t < 0.5f ? before.localPosition : after.localPosition;
    }
    return pose;
}

// The time is not wrapped, even for a looping clip: past the end, the last key holds.
std::map<std::string, BonePose> AnimationClip::Evaluate(float time) const {
    std::map<std::string, BonePose> poses;
    for (const auto& [path, keys] : _tracks) {
        if (!keys.empty()) {
            poses[path] = SampleTrack(keys, time);
        }
    }
    return poses;
}

int AnimationClip::SampleAnimation(Platform::Engine::Transform& root, float time) const {
    int written = 0;
    for (const auto& [path, pose] : Evaluate(time)) {
        Platform::Engine::Transform* bone = path.empty() ? &root : root.Find(path);
        if (bone == nullptr) {
            continue;
        }
        bone->SetLocalRotation(pose.localRotation);
        // A bone whose position is not animated keeps the one it has.
        if (pose.localPosition) {
            bone->SetLocalPosition(*pose.localPosition);
        }
        ++written;
    }
    return written;
}

}  // namespace Platform::Anim
