#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace Platform::Anim {

// The packaged animation clips by resource path without extension
// ("Characters/Clips/duck_idle"), registered by the content set-up; a path
// that could leave the resource folder is refused.
class AnimationClipStore {
public:
    static AnimationClipStore& Shared();

    bool Add(const std::string& path, AnimationClipPtr clip);
    // Null when there is none or the path is refused.
    AnimationClipPtr Load(const std::string& path) const;
    // Every clip inside a folder and its subfolders, ordered by path.
    std::vector<AnimationClipPtr> LoadAll(const std::string& folder) const;
    void Clear() { _clips.clear(); }

private:
    std::map<std::string, AnimationClipPtr> _clips;
};

}  // namespace Platform::Anim
