/*
 * Turns relative resource paths into text, bytes, parsed fields and registered templates. Each
 * load first puts its path through Allowed, and those that read files then join it to the root
 * folder. Text is cached here, while the record and asset caches are filled by the templates in
 * the header, which build on these loads.
 */
#include "platform/engine/ResourceStore.h"

#include <algorithm>
#include <filesystem>

#include "platform/engine/ApplicationPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/ResourcePathRules.h"

namespace Platform::Engine {

namespace {

const std::vector<std::string> TextExtensions = {".txt", ".json", ".csv"};

}  // namespace

ResourceStore::ResourceStore(std::string root) : _root(std::move(root)) {}

ResourceStore& ResourceStore::Shared() {
    static ResourceStore store(ApplicationPaths::ResourcePath());
    return store;
}

bool ResourceStore::Allowed(const std::string& path) const {
    if (ResourcePathRules::IsAllowed(path)) {
        return true;
    }
    Log::Warning("resource path refused: \"" + path + "\"");
    return false;
}

std::optional<std::string> ResourceStore::ReadFile(const std::string& path,
                                                   const std::vector<std::string>& extensions) {
    for (const std::string& extension : extensions) {
        if (std::optional<std::string> text = Files::ReadAllText(Files::Join(_root, path + extension))) {
            return text;
        }
    }
    return std::nullopt;
}

std::optional<std::string> ResourceStore::LoadText(const std::string& path) {
    if (!Allowed(path)) {
        return std::nullopt;
    }
    const auto cached = _textCache.find(path);
    if (cached != _textCache.end()) {
        return cached->second;
    }
    std::optional<std::string> text = ReadFile(path, TextExtensions);
    // A miss is stored as well, so a file added later stays unseen until ClearCache.
    _textCache[path] = text;
    return text;
}

std::vector<TextAsset> ResourceStore::LoadAllText(const std::string& folder) {
    std::vector<TextAsset> assets;
    if (!Allowed(folder)) {
        return assets;
    }
    // With an error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Files::Join(_root, folder), error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::string extension = entry.path().extension().string();
        if (std::find(TextExtensions.begin(), TextExtensions.end(), extension) == TextExtensions.end()) {
            continue;
        }
        if (std::optional<std::string> text = Files::ReadAllText(entry.path().string())) {
            assets.push_back({entry.path().stem().string(), std::move(*text)});
        }
    }
    // Directory order is unspecified, so sorting by name keeps the result from depending on the
    // file system.
    std::sort(assets.begin(), assets.end(),
              [](const TextAsset& a, const TextAsset& b) { return a.name < b.name; });
    return assets;
}

// Parses the file anew on each call; LoadData is what keeps the finished record. A missing file
// gives none silently, while one that fails to parse is also logged with the parser's reason.
std::optional<FieldReader> ResourceStore::LoadFields(const std::string& path) {
    if (!Allowed(path)) {
        return std::nullopt;
    }
    const std::optional<std::string> text = ReadFile(path, {".json"});
    if (!text) {
        return std::nullopt;
    }
    std::string error;
    std::optional<FieldReader> fields = FieldReader::Parse(*text, &error);
    if (!fields) {
        Log::Warning("data asset \"" + path + "\" refused: " + error);
    }
    return fields;
}

std::optional<std::vector<std::uint8_t>> ResourceStore::LoadBytes(const std::string& path,
                                                                  const std::string& extension) {
    if (!Allowed(path)) {
        return std::nullopt;
    }
    // Not cached: each call reads the disk again, so callers that need the bytes often should go
    // through LoadAsset.
    return Files::ReadAllBytes(Files::Join(_root, path + extension));
}

// Registering a path again replaces its template in place.
void ResourceStore::RegisterTemplate(const std::string& path, ObjectTemplate objectTemplate) {
    _templates[path] = std::move(objectTemplate);
}

const ObjectTemplate* ResourceStore::LoadTemplate(const std::string& path) const {
    if (!Allowed(path)) {
        return nullptr;
    }
    const auto found = _templates.find(path);
    // The pointer is into the map, whose entries do not move when others are added, so it stays
    // valid while the store lives.
    return found == _templates.end() ? nullptr : &found->second;
}

// Records and assets already handed out live on through their shared pointers; later loads make
// new ones, so the two no longer compare equal.
void ResourceStore::ClearCache() {
    _textCache.clear();
    _dataCache.clear();
    _assetCache.clear();
}

}  // namespace Platform::Engine
