#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/document/Style.h"

namespace Platform::UI::Document {

// Inline styles as templates write them: "width: 50%; flex-grow: 1;
// background-image: UI/Icons/Star". Lengths take "px" (or no unit), "%" or
// "auto"; colours "#rrggbb" or "#rrggbbaa"; rotate takes "deg".
class StyleParser {
public:
    // Applies every declaration in turn; on the first bad one the style keeps
    // what came before it and the error names the property.
    static std::optional<std::string> ApplyInline(Style& style, std::string_view declarations);
    static std::optional<std::string> ApplyProperty(Style& style, const std::string& property,
                                                    const std::string& value);
    // Splits "a: 1; b: 2" into its (property, value) pairs, without checking them.
    static std::optional<std::string> SplitDeclarations(
        std::string_view declarations, std::vector<std::pair<std::string, std::string>>& out);
};

}  // namespace Platform::UI::Document
