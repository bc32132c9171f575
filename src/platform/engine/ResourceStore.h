#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/engine/FieldReader.h"
#include "platform/engine/ObjectTemplate.h"

namespace Platform::Engine {

// A text asset: its name (the file name without extension) and content.
struct TextAsset {
    std::string name;
    std::string text;
};

// The packaged, read-only resources, by path relative to the resource folder
// and without extension ("RecipeBook", "UI/Results/ResultsScreen").
// - Data assets are "<path>.json", read into plain records by LoadData.
// - Text assets are "<path>.txt", "<path>.json" or "<path>.csv".
// - Binary assets (pictures) are "<path><extension>", read by LoadBytes.
// - Typed assets (textures, sprites, materials) are made from those by the
//   layer that knows their types, through LoadAsset, which keeps them.
// - Object templates are registered in code.
// Loads are cached; a missing or unreadable resource gives none, and a path
// that could leave the folder (see ResourcePathRules) is refused with a warning.
class ResourceStore {
public:
    explicit ResourceStore(std::string root);
    // The store over ApplicationPaths::ResourcePath(), made on first use.
    static ResourceStore& Shared();

    const std::string& Root() const { return _root; }

    std::optional<std::string> LoadText(const std::string& path);
    // Every text asset directly inside a folder, ordered by name.
    std::vector<TextAsset> LoadAllText(const std::string& folder);
    // The JSON object of a data asset; none when missing, refused or malformed.
    std::optional<FieldReader> LoadFields(const std::string& path);

    // A data asset read into T through T::Read(const FieldReader&); the same
    // shared record for every later load of the path.
    template <typename T>
    std::shared_ptr<const T> LoadData(const std::string& path);

    // The bytes of "<path><extension>" (extension with its dot, ".png").
    std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& path, const std::string& extension);

    // A typed asset made by make(store, path) on the first load of the path and
    // kept for later loads; a refused path gives none without calling make, and
    // a miss is not kept, so the next load tries again.
    template <typename T>
    using AssetMaker = std::function<std::shared_ptr<T>(ResourceStore& store, const std::string& path)>;
    template <typename T>
    std::shared_ptr<T> LoadAsset(const std::string& path, const AssetMaker<T>& make);
    // Whether a path passes the path rules (warns when it does not).
    bool IsPathAllowed(const std::string& path) const { return Allowed(path); }

    void RegisterTemplate(const std::string& path, ObjectTemplate objectTemplate);
    const ObjectTemplate* LoadTemplate(const std::string& path) const;

    // Forgets cached loads (templates stay).
    void ClearCache();

private:
    std::optional<std::string> ReadFile(const std::string& path, const std::vector<std::string>& extensions);
    bool Allowed(const std::string& path) const;

    std::string _root;
    std::map<std::string, std::optional<std::string>> _textCache;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const void>> _dataCache;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<void>> _assetCache;
    std::map<std::string, ObjectTemplate> _templates;
};

template <typename T>
std::shared_ptr<const T> ResourceStore::LoadData(const std::string& path) {
    const std::pair<std::string, std::string> key(typeid(T).name(), path);
    const auto cached = _dataCache.find(key);
    if (cached != _dataCache.end()) {
        return std::static_pointer_cast<const T>(cached->second);
    }
    const std::optional<FieldReader> fields = LoadFields(path);
    if (!fields) {
        return nullptr;
    }
    auto record = std::make_shared<T>();
    record->Read(*fields);
    _dataCache[key] = record;
    return record;
}

template <typename T>
std::shared_ptr<T> ResourceStore::LoadAsset(const std::string& path, const AssetMaker<T>& make) {
    if (!Allowed(path)) {
        return nullptr;
    }
    const std::pair<std::string, std::string> key(typeid(T).name(), path);
    const auto cached = _assetCache.find(key);
    if (cached != _assetCache.end()) {
        return std::static_pointer_cast<T>(cached->second);
    }
    std::shared_ptr<T> asset = make ? make(*this, path) : nullptr;
    if (asset != nullptr) {
        _assetCache[key] = asset;
    }
    return asset;
}

}  // namespace Platform::Engine
