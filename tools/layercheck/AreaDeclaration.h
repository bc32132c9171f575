#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::LayerCheck {

// One area as its folder's CMakeLists.txt declares it. The folder is the
// path below src/ ("gameplay/kitchen"), or below the repository for tools
// ("tools/devserver").
struct AreaDeclaration {
    std::string name;
    std::string folder;
    std::vector<std::string> depends;
    std::vector<std::string> testDepends;
};

// Reads the hobnook_area(...) call of an area's CMakeLists.txt: its name, its
// DEPENDS and its TEST_DEPENDS. LIBS, DEV_TOOLS (file names), SUBFOLDERS
// (folders the area builds as its own) and anything after the call are not
// areas and are skipped.
class AreaDeclarationReader {
public:
    // None when the text holds no hobnook_area call or the call is not closed.
    static std::optional<AreaDeclaration> Parse(std::string_view cmakeText, std::string folder);
};

}  // namespace Hobnook::LayerCheck
