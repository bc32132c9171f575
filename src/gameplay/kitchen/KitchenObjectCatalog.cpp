/*
 * Looks up what the kitchen knows about an item type, from a list of rows and an index into it
 * built on first use. The size, throw and model queries go through TryGet, so an empty or unknown
 * type falls back alike in each.
 */
#include "gameplay/kitchen/KitchenObjectCatalog.h"

#include "platform/engine/ResourceStore.h"

namespace Hobnook::Gameplay::Kitchen {

void KitchenObjectCatalog::RebuildLookup() const {
    _byType.clear();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].objectType.empty()) {
            _byType[entries[i].objectType] = i;
        }
    }
    _built = true;
}

std::optional<KitchenObjectCatalog::Entry> KitchenObjectCatalog::TryGet(std::string_view objectType) const {
    if (objectType.empty()) {
        return std::nullopt;
    }
    // Built once and then kept: rows edited after the first lookup need another RebuildLookup call
    // to be found.
    if (!_built) {
        RebuildLookup();
    }
    const auto found = _byType.find(objectType);
    // The index stores positions, so a list that has shrunk since the build is caught here.
    if (found == _byType.end() || found->second >= entries.size()) {
        return std::nullopt;
    }
    return entries[found->second];
}

Platform::Engine::Vector3 KitchenObjectCatalog::GetRenderedSize(std::string_view objectType) const {
    const std::optional<Entry> entry = TryGet(objectType);
    return entry ? entry->renderedSize : defaultSize;
}

bool KitchenObjectCatalog::IsThrowable(std::string_view objectType) const {
    const std::optional<Entry> entry = TryGet(objectType);
    return entry && entry->throwable;
}

const Platform::Engine::ObjectTemplate* KitchenObjectCatalog::GetVisualPrefab(std::string_view objectType) const {
    const std::optional<Entry> entry = TryGet(objectType);
    if (entry && entry->visualPrefab != nullptr) {
        return entry->visualPrefab;
    }
    if (objectType.empty()) {
        return nullptr;
    }
    // Reached for an unknown type or a row without its own model.
    return Platform::Engine::ResourceStore::Shared().LoadTemplate(std::string(FoodModelFolder) +
                                                                  std::string(objectType));
}

}  // namespace Hobnook::Gameplay::Kitchen
