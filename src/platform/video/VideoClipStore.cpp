/*
 * Keeps clips in a map by path, shared process-wide through Shared. Add and Load apply the same
 * path rule, so a refused path can neither enter nor be looked up.
 */
#include "platform/video/VideoClipStore.h"

#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"

namespace Platform::Video {

VideoClipStore& VideoClipStore::Shared() {
    static VideoClipStore store;
    return store;
}

bool VideoClipStore::Add(const std::string& path, VideoClipPtr clip) {
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path) || clip == nullptr) {
        Platform::Engine::Log::Warning("Video clip path refused: " + path);
        return false;
    }
    // Adding under a path already in use replaces its clip.
    _clips[path] = std::move(clip);
    return true;
}

VideoClipPtr VideoClipStore::Load(const std::string& path) const {
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path)) {
        Platform::Engine::Log::Warning("Video clip path refused: " + path);
        return nullptr;
    }
    const auto found = _clips.find(path);
    // An unknown but allowed path gives null without a warning.
    return found != _clips.end() ? found->second : nullptr;
}

}  // namespace Platform::Video
