/*
 * Keeps text assets per folder in the order they were added; a repeated name is kept twice, and an
 * unknown folder gives an empty list.
 */
#include "core/TextAssetSource.h"

namespace Hobnook::Core {

void MemoryTextAssetSource::Add(const std::string& folder, const std::string& name, const std::string& text) {
    _folders[folder].push_back(TextAsset{name, text});
}

std::vector<TextAsset> MemoryTextAssetSource::LoadTextAssets(std::string_view folder) const {
    const auto found = _folders.find(folder);
    if (found == _folders.end()) {
        return {};
    }
    return found->second;
}

}  // namespace Hobnook::Core
