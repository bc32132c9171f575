#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace Platform::Engine {
class Transform;
}

namespace Platform::Anim {

using Platform::Engine::Quaternion;
using Platform::Engine::Vector3;

// One key of a bone's track: where the bone stands, in its parent's space, at a time.
struct BoneKey {
    float time = 0.0f;
    Quaternion localRotation = Quaternion::Identity();
    std::optional<Vector3> localPosition;  // none: the position is not animated
};

// A bone's pose as a clip gives it at one time.
struct BonePose {
    Quaternion localRotation = Quaternion::Identity();
    std::optional<Vector3> localPosition;
};

// A named animation: key tracks per bone, each bone found by its path below
// the animated root ("Armature/Hips/Spine", "" for the root itself). Sampling
// between keys slerps rotations and lerps positions; before the first key or
// after the last the end key holds.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, bool looping = true);

    const std::string& Name() const { return _name; }
    bool Looping() const { return _looping; }
    // The time of the last key of any track.
    float LengthSeconds() const;

    // Adds a key to a bone's track, kept in time order (a key at the same
    // time replaces the old one).
    void AddKey(const std::string& bonePath, const BoneKey& key);
    const std::map<std::string, std::vector<BoneKey>>& Tracks() const { return _tracks; }

    // Every animated bone's pose at a time.
    std::map<std::string, BonePose> Evaluate(float time) const;
    // Writes the pose at a time onto the bones below root; paths that name no
    // bone are skipped. Returns the number of bones written.
    int SampleAnimation(Platform::Engine::Transform& root, float time) const;

    static BonePose SampleTrack(const std::vector<BoneKey>& keys, float time);

private:
    std::string _name;
    bool _looping;
    std::map<std::string, std::vector<BoneKey>> _tracks;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace Platform::Anim
