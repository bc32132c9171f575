#pragma once

#include <optional>
#include <string_view>

namespace Hobnook::Save {

// Whole numbers as the stored texts write them: decimal digits with an
// optional leading sign, white space allowed around them, 32-bit range.
class InvariantInteger {
public:
    static std::optional<int> TryParse(std::string_view text);
    static bool IsWhiteSpace(char c);
    static std::string_view Trim(std::string_view text);
};

}  // namespace Hobnook::Save
