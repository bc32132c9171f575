#pragma once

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

}  // namespace Platform::Engine
