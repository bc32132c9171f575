#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace Platform::Audio {

// The packaged audio clips, by resource path without extension
// ("Audio/SFX_pan_sizzle_loop"). Clips come from two places: those added in
// code (tests, generated sounds) and the sound files found under the resource
// folder on disk (".wav", ".ogg", ".mp3"), which become clips named after the
// file. A path that could leave the resource folder is refused.
class AudioClipStore {
public:
    explicit AudioClipStore(std::string root);
    // The store over ApplicationPaths::ResourcePath(), made on first use.
    static AudioClipStore& Shared();

    // Adds or replaces the clip at a path; false when the path is refused.
    bool Add(const std::string& path, AudioClipPtr clip);
    void Clear();

    // The clip at a path; null when there is none.
    AudioClipPtr Load(const std::string& path);
    // Every clip inside a folder and its subfolders, ordered by path.
    std::vector<AudioClipPtr> LoadAll(const std::string& folder);

private:
    void ScanDisk(const std::string& folder);

    std::string _root;
    std::map<std::string, AudioClipPtr> _clips;
};

}  // namespace Platform::Audio
