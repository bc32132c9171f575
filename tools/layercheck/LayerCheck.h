#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "AreaDeclaration.h"

namespace Hobnook::LayerCheck {

// One include that crosses the layers the wrong way.
struct LayerViolation {
    std::string file;  // relative to the repository root
    int line = 0;
    std::string include;
    std::string reason;

    // "src/platform/physics/LayerTable.cpp:4: #include "gameplay/kitchen/X.h": forbidden pair ..."
    std::string Describe() const;
};

struct LayerReport {
    std::vector<AreaDeclaration> areas;
    int filesChecked = 0;
    int includesChecked = 0;
    std::vector<LayerViolation> violations;
};

// Checks a source tree: every folder below src/ and tools/ with a
// CMakeLists.txt calling hobnook_area is an area; every .h and .cpp in an area
// has each of its quoted includes judged by LayerRules. An include is resolved
// as the compiler does it here: beside the including file first, then below
// src/. Includes that resolve to no project file (library headers written with
// quotes) are not judged. Folders named "testdata" hold fixtures and are skipped.
class LayerCheck {
public:
    static LayerReport Run(const std::filesystem::path& root);
};

}  // namespace Hobnook::LayerCheck
