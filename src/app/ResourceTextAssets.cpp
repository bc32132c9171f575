/*
 * Reads a folder's texts from the shared resource store and converts each, in the store's order,
 * to the shell's own name-and-text type.
 */
#include "app/ResourceTextAssets.h"

#include "platform/engine/ResourceStore.h"

namespace Hobnook::App {

std::vector<Core::TextAsset> ResourceTextAssets::LoadTextAssets(std::string_view folder) const {
    std::vector<Core::TextAsset> assets;
    for (Platform::Engine::TextAsset& asset :
         Platform::Engine::ResourceStore::Shared().LoadAllText(std::string(folder))) {
        assets.push_back({std::move(asset.name), std::move(asset.text)});
    }
    return assets;
}

}  // namespace Hobnook::App
