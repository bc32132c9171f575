#pragma once

#include <map>
#include <string>

#include "platform/video/VideoClip.h"

namespace Platform::Video {

// The packaged video clips by resource path without extension
// ("UI/MatchCountdown/Countdown"), added in code; a path that could leave the
// resource folder is refused.
class VideoClipStore {
public:
    static VideoClipStore& Shared();

    bool Add(const std::string& path, VideoClipPtr clip);
    // Null when there is none.
    VideoClipPtr Load(const std::string& path) const;
    void Clear() { _clips.clear(); }

private:
    std::map<std::string, VideoClipPtr> _clips;
};

}  // namespace Platform::Video
