#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Hobnook::LayerCheck {

struct QuotedInclude {
    int line = 0;  // 1-based
    std::string path;
};

// The #include "..." lines of a source file, in order. Angle-bracket includes
// name libraries outside the project and are left out; so are includes inside
// block comments.
class IncludeScanner {
public:
    static std::vector<QuotedInclude> Scan(std::string_view text);
};

}  // namespace Hobnook::LayerCheck
