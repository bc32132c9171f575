#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::Tools {

// Finds the art a text names and says where the resource folder must hold it. An art path is a
// whole string literal (not one piece of a concatenation, no placeholder) under one of the
// packaged art roots:
//   "Textures/..."     a UI sprite or texture: "UI/Textures/...{.png,.jpg,.jpeg}" (the UI kit
//                      loads sprites below "UI/")
//   "UI/Textures/...", "Feel/..."   a texture at that path, same extensions
//   "Shaders/..."      a shader resource: "Shaders/....shader"
//   ".../Materials/..." or "Materials/..."   a material: "<path>.json"
class ArtReferenceScan {
public:
    struct Reference {
        std::string path;                     // as the text names it
        std::vector<std::string> candidates;  // resource files (relative) any one of which serves
    };

    static std::vector<Reference> Scan(std::string_view text);
    // The reference's file in the resource folder, or empty when none of its candidates is there.
    static std::string Resolve(const Reference& reference, const std::filesystem::path& resourceRoot);
    // The source files whose literals count: headers and sources other than tests and test fixtures.
    static bool IsScannedSource(const std::filesystem::path& file);
    // The packaged data files whose strings count (JSON and text assets).
    static bool IsScannedData(const std::filesystem::path& file);
};

}  // namespace Hobnook::Tools
