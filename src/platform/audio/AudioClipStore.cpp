/*
 * Keeps clips in a map from resource path to clip and fills it from the disk on demand. Load looks
 * at the disk only when the map has no such path, while LoadAll scans its folder on every call.
 * Both then answer from the map, so a path keeps giving the same clip object until Add replaces it
 * or Clear drops it. The map has no lock, so callers on several threads must take turns.
 */
#include "platform/audio/AudioClipStore.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/AsciiText.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"

namespace Platform::Audio {

namespace {

bool IsSoundFile(const std::filesystem::path& file) {
    // The extension comes with its dot, and lowering it lets "A.WAV" count as well.
    const std::string extension = Engine::AsciiText::ToLower(file.extension().string());
    return extension == ".wav" || extension == ".ogg" || extension == ".mp3";
}

// Asks for the slash after the folder name, so for "Audio" the path "Audio/a" is inside, but
// "Audio2/a" and "Audio" itself are not. The size is compared first, which keeps the index of the
// slash within the path.
bool IsInside(const std::string& path, const std::string& folder) {
    if (folder.empty()) {
        return true;
    }
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

}  // namespace

AudioClipStore::AudioClipStore(std::string root) : _root(std::move(root)) {}

AudioClipStore& AudioClipStore::Shared() {
    // The resource path is read once, on the first call. A later change to it does not reach this
    // store.
    static AudioClipStore store(Platform::Engine::ApplicationPaths::ResourcePath());
    return store;
}

bool AudioClipStore::Add(const std::string& path, AudioClipPtr clip) {
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path) || clip == nullptr) {
        Platform::Engine::Log::Warning("Audio clip path refused: " + path);
        return false;
    }
    // Replaces a clip already at the path. Whoever holds the old one keeps it alive through their
    // own pointer.
    _clips[path] = std::move(clip);
    return true;
}

// Clips from files come back with the next scan, but those added in code have to be added again.
void AudioClipStore::Clear() { _clips.clear(); }

AudioClipPtr AudioClipStore::Load(const std::string& path) {
    if (!Platform::Engine::ResourcePathRules::IsAllowed(path)) {
        Platform::Engine::Log::Warning("Audio clip path refused: " + path);
        return nullptr;
    }
    const auto found = _clips.find(path);
    if (found != _clips.end()) {
        return found->second;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // Scans the whole parent folder with its subfolders, so one miss also brings in the
    // neighbours: "Audio/a" scans "Audio", and a path without a folder scans the entire root. A
    // miss is not remembered, so asking again for a missing clip scans again.
    ScanDisk(parent.generic_string());
    const auto scanned = _clips.find(path);
    return scanned != _clips.end() ? scanned->second : nullptr;
}

std::vector<AudioClipPtr> AudioClipStore::LoadAll(const std::string& folder) {
    std::vector<AudioClipPtr> clips;
    // The empty folder stands for the whole root and is let through before the path rule, which
    // would refuse it.
    if (!folder.empty() && !Platform::Engine::ResourcePathRules::IsAllowed(folder)) {
        Platform::Engine::Log::Warning("Audio folder refused: " + folder);
        return clips;
    }
    ScanDisk(folder);
    // The map is sorted by path, which gives the result its order without a sort.
    for (const auto& [path, clip] : _clips) {
        if (IsInside(path, folder)) {
            clips.push_back(clip);
        }
    }
    return clips;
}

// Clips added in code win over a file at the same path.
void AudioClipStore::ScanDisk(const std::string& folder) {
    // Without a root the folder would be looked up relative to the working directory.
    if (_root.empty()) {
        return;
    }
    const std::filesystem::path base = std::filesystem::path(_root) / folder;
    std::error_code error;
    if (!std::filesystem::is_directory(base, error)) {
        return;
    }
    // With an error code the iterator does not throw. A folder that cannot be read ends the scan,
    // and the clips found so far stay.
    std::filesystem::recursive_directory_iterator it(base, std::filesystem::directory_options::none, error);
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        // Links could lead out of the resource folder.
        if (it->is_symlink(error) || !it->is_regular_file(error) || !IsSoundFile(it->path())) {
            continue;
        }
        // Taken from the root, not from the scanned folder, so the key is the same whichever
        // folder was asked for: "Audio/Music/a.ogg" becomes "Audio/Music/a" in either case.
        const std::filesystem::path relative = std::filesystem::relative(it->path(), _root, error);
        if (error) {
            break;
        }
        std::filesystem::path withoutExtension = relative;
        withoutExtension.replace_extension();
        const std::string path = withoutExtension.generic_string();
        // Files that differ only in their extension share one path, and the first one met gives
        // the clip. The file is not opened, so the clip gets the default length.
        if (_clips.count(path) == 0 && Platform::Engine::ResourcePathRules::IsAllowed(path)) {
            _clips[path] = AudioClip::Create(withoutExtension.filename().string());
        }
    }
}

}  // namespace Platform::Audio
