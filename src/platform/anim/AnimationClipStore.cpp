/*
 * Keeps shared animation clips in a map keyed by resource path and checks paths against the
 * resource rules before storing or looking up. Refusals are logged and reported as false, null or
 * an empty list rather than thrown.
 */
#include "platform/anim/AnimationClipStore.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"

namespace Platform::Anim {

AnimationClipStore& AnimationClipStore::Shared() {
    static AnimationClipStore store;
    return store;
}

bool AnimationClipStore::Add(const std::string& path, AnimationClipPtr clip) {
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path) || clip == nullptr) {
        Platform::Engine::Log::Warning("Animation clip path refused: " + path);
        return false;
    }
    // Adding to a path already in use replaces its clip; holders of the old pointer keep the old
    // clip alive.
    _clips[path] = std::move(clip);
    return true;
}

AnimationClipPtr AnimationClipStore::Load(const std::string& path) const {
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path)) {
        Platform::Engine::Log::Warning("Animation clip path refused: " + path);
        return nullptr;
    }
    const auto found = _clips.find(path);
    return found != _clips.end() ? found->second : nullptr;
}

std::vector<AnimationClipPtr> AnimationClipStore::LoadAll(const std::string& folder) const {
    std::vector<AnimationClipPtr> clips;
    if (!folder.empty() && !Platform::Engine::ResourcePathRules::IsAllowed(folder)) {
        Platform::Engine::Log::Warning("Animation clip folder refused: " + folder);
        return clips;
    }
    // The slash stops folder "Duck" from matching "Ducks/idle". An empty folder gives an empty
    // prefix, which matches every clip.
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (const auto& [path, clip] : _clips) {
        if (path.compare(0, prefix.size(), prefix) == 0) {
            clips.push_back(clip);
        }
    }
    return clips;
}

}  // namespace Platform::Anim
