#pragma once

#include "core/TextAssetSource.h"

namespace Hobnook::App {

// The shell's text resources from the packaged resource store.
class ResourceTextAssets : public Core::ITextAssetSource {
public:
    std::vector<Core::TextAsset> LoadTextAssets(std::string_view folder) const override;
};

}  // namespace Hobnook::App
